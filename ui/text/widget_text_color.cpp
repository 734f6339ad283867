/*
 * Paints one colour into an image sized in device pixels and lets a press replace it through a
 * chooser shared by all swatches. resizeEvent sets the image's size and pixel ratio, paintEvent
 * refills it on each paint, and mousePressEvent stores an accepted colour before asking the dialog
 * for a preview.
 */
#include "ui/text/widget_text_color.h"

#include <QPainter>

#include <cmath>

#include "ui/common/workaround_color_dialog.h"
#include "ui/text/dialog_text.h"

namespace {

constexpr uint32_t checkerLight = 0xFFC0C0C0u;
constexpr uint32_t checkerWhite = 0xFFFFFFFFu;
constexpr int checkerCell = 6;
constexpr uint32_t frameColour = 0xFFFF0000u;
constexpr uint8_t frameOpacity = 255;

bool chooseWithDialog(QWidget* parent, uint32_t& colour)
{
    workaroundColorDialog dialog(QColor::fromRgba(colour), parent);
    dialog.setOption(workaroundColorDialog::ShowAlphaChannel);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after OK, so a cancelled dialog leaves the caller's colour alone.
    colour = dialog.selectedColor().rgba();
    return true;
}

WidgetTextColor::TColorChooser& colorChooser()
{
    static WidgetTextColor::TColorChooser chooser = chooseWithDialog;
    return chooser;
}

} // namespace

WidgetTextColor::WidgetTextColor(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void WidgetTextColor::setColorChooser(TColorChooser chooser)
{
    // An empty function brings the standard dialog back, so the stored chooser can be called
    // without a check.
    colorChooser() = chooser ? std::move(chooser) : TColorChooser(chooseWithDialog);
}

void WidgetTextColor::paintEvent(QPaintEvent*)
{
    // Only an alpha of exactly 0 shows the checkerboard; its cells scale with the screen, 6
    // becoming 9 at a ratio of 1.5.
    if (color_ >> 24 == 0) {
        const double ratio = devicePixelRatioF();
        swatch_.fillChecker(checkerLight, checkerWhite, int(std::lround(checkerCell * ratio)));
    } else {
        swatch_.fillRect(0, 0, swatch_.width, swatch_.height, color_);
    }
    swatch_.drawFrame(frameColour, frameOpacity);
    QPainter painter(this);
    swatch_.draw(&painter);
}

void WidgetTextColor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const double ratio = devicePixelRatioF();
    swatch_.setDevicePixelRatio(ratio);
    // The image is square and follows the height alone, rounded up to cover it: 18 at a ratio of
    // 1.25 is 22.5, so 23.
    const auto side = int32_t(std::ceil(height() * ratio));
    swatch_.resize(side, side);
}

void WidgetTextColor::mousePressEvent(QMouseEvent*)
{
    uint32_t chosen = color_;
    if (!colorChooser()(this, chosen))
        return;
    color_ = chosen;
    update();
    if (DialogText* dialog = DialogText::current())
        dialog->requestImmediatePreview();
}
