/*
 * Places the colour information beside the selector and ties the two together: a pick sets the
 * engine's foreground colour, and both children read it back from there. Colours set elsewhere
 * come in through onColorChanged() or rebuild(), which move the markers too, whereas refresh()
 * leaves the markers alone.
 */
#include "ui/panels/widget_color.h"

#include <QHBoxLayout>

#include <algorithm>

#include "engine/document/manga_engine.h"
#include "engine/geometry/display_scale.h"
#include "engine/paint/redud_state.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_color_info.h"
#include "ui/panels/widget_palette.h"

namespace {

constexpr int colorPanelMinimumHeight = 120;
constexpr int colorPanelHintWidth = 200;
constexpr int colorInfoStretch = 1;
constexpr int colorSelectorStretch = 100;

} // namespace

WidgetColor::WidgetColor(QWidget* parent) : QWidget(parent)
{
    colorInfo = new WidgetColorInfo2;
    gradImage = new WidgetColorGradImage;
    colorInfo->takeServicesFrom(*this);
    gradImage->takeServicesFrom(*this);
    gradImage->setObjectName(QStringLiteral("colorGradImage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(colorInfo, colorInfoStretch);
    layout->addWidget(gradImage, colorSelectorStretch);
    applyMinimumHeight();
    connect(gradImage, &WidgetColorGradImage::mousePressed, this, &WidgetColor::mousePressed);
    connect(gradImage, &WidgetColorGradImage::mouseReleased, this, &WidgetColor::mouseReleased);
    connect(gradImage, &WidgetColorGradImage::mouseMoved, this, &WidgetColor::mouseMoved);
    // Slots run in the order they were connected, so the information is up to date before a
    // listener of this panel hears of the change.
    connect(gradImage, &WidgetColorGradImage::colorChanged, colorInfo, &WidgetColorInfo2::refresh);
    connect(gradImage, &WidgetColorGradImage::colorChanged, this, &WidgetColor::colorChanged);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize WidgetColor::sizeHint() const
{
    return QSize(int(colorPanelHintWidth * tolv::uiScale()), int(colorPanelMinimumHeight * tolv::uiScale()));
}

void WidgetColor::rebuild()
{
    gradImage->reloadColor();
    colorInfo->refresh();
}

void WidgetColor::refresh()
{
    colorInfo->refresh();
    gradImage->repaint();
}

void WidgetColor::setSelectorMode(int mode)
{
    tolv::CColorSelector& selector = gradImage->selector;
    // The colour under the marker is found again in the new layout.
    selector.locateColor(selector.pickedColor());
    selector.setMode(mode);
    // Lays the image out for the new mode and, once the selector is located, puts the markers back
    // on the engine's foreground colour.
    gradImage->rebuildImage();
    repaint();
}

int WidgetColor::selectorMode() const
{
    return gradImage->selector.mode();
}

void WidgetColor::onColorChanged()
{
    // The palette list that announced its pick; its colour becomes the foreground colour.
    if (const auto* list = qobject_cast<const WidgetPaletteList*>(sender()))
        if (tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState())
            state->setForeColor(list->activeColor);
    // Runs for other senders too: they have set the foreground colour themselves, and only the
    // display has to follow.
    rebuild();
}

void WidgetColor::onUiPixelRatioChanged()
{
    // The information resizes its swatches and labels first, because the minimum height is
    // measured from them.
    colorInfo->onUiPixelRatioChanged();
    applyMinimumHeight();
}

void WidgetColor::applyMinimumHeight()
{
    const QMargins margins = layout()->contentsMargins();
    const int column = colorInfo->minimumSizeHint().height() + margins.top() + margins.bottom();
    // A column hint of 130 with margins of 2 + 2 asks for 134, which wins over 120 at a scale of
    // 1.
    setMinimumHeight(std::max(int(colorPanelMinimumHeight * tolv::uiScale()), column));
}
