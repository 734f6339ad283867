/*
 * Draws a background swatch into an off-screen view and lets a click change it. Painting only
 * copies the view, so a new kind or colour appears after render() and a repaint. The question a
 * click asks sits in a replaceable slot; its answer goes into the swatch and on to the page in
 * lastCreated, if there is one.
 */
#include "ui/dialogs/widget_bg.h"

#include <QComboBox>
#include <QPainter>

#include <cmath>

#include "ui/common/hook_slot.h"
#include "ui/dialogs/widget_new_standard.h"

namespace {

constexpr uint32_t swatchCheckerLight = 0xffffffffu;
constexpr uint32_t swatchCheckerDark = 0xffe0e0e0u;
constexpr uint32_t swatchOutline = 0xff202020u;
// The checker period in pixels at ratio 1: squares of half of it.
constexpr double swatchCheckerPeriod = 8.0;

struct TBackgroundColourHook : THookSlot<TBackgroundColourHook, TBackgroundColourQuestion> {};

} // namespace

TBackgroundColourQuestion setBackgroundColourQuestion(TBackgroundColourQuestion question)
{
    return TBackgroundColourHook::replace(std::move(question));
}

WidgetBG::WidgetBG(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void WidgetBG::setBackground(int newKind, uint32_t newColour)
{
    kind = newKind;
    colour = newColour;
    render();
}

void WidgetBG::render()
{
    renderAt(devicePixelRatioF());
}

void WidgetBG::renderAt(double ratio)
{
    // Rounded up and at least 1, so the view is never empty: 41 by 20 at ratio 1.5 gives
    // ceil(30.75) = 31 by 30 pixels.
    const int32_t w = std::max(1, int32_t(std::ceil(width() * ratio * 0.5)));
    const int32_t h = std::max(1, int32_t(std::ceil(height() * ratio)));
    view.resize(w, h);
    view.setDevicePixelRatio(ratio);
    // The period grows with the ratio to keep the squares' size on screen: 8 pixels at ratio 1, 12
    // at 1.5.
    if (kind == kindTransparent)
        view.fillChecker(swatchCheckerLight, swatchCheckerDark, int32_t(ratio * swatchCheckerPeriod));
    else
        view.fill(colour);
    view.drawRectOutline(0, 0, view.width, view.height, swatchOutline, 255);
}

void WidgetBG::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    render();
    update();
}

void WidgetBG::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view.drawAt(&painter, 0, 0);
}

void WidgetBG::mousePressEvent(QMouseEvent*)
{
    const TBackgroundColourQuestion question = TBackgroundColourHook::slot();
    if (!question)
        return;
    const std::optional<uint32_t> picked = question(colour);
    if (!picked)
        return;
    kind = kindColor;
    // The alpha of the answer is overridden: 0x00336699 is stored as 0xff336699.
    colour = 0xff000000u | *picked;
    if (WidgetNewStandard* page = WidgetNewStandard::lastCreated)
        page->setBackgroundIndex(1);
    render();
    update();
}
