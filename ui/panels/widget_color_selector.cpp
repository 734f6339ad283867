/*
 * Paints the swatch from its current color and turns a press of any mouse button into a modal
 * dialog that starts from that colour. Accepting stores the choice, repaints and then emits
 * colorChanged; cancelling leaves the colour as it was and emits nothing.
 */
#include "ui/panels/widget_color_selector.h"

#include <QPainter>

#include "ui/common/workaround_color_dialog.h"

namespace {

constexpr QRgb colorSelectorCheckDark = 0xffc0c0c0u;
constexpr QRgb colorSelectorCheckLight = 0xffffffffu;
constexpr QRgb colorSelectorOutline = 0xffff0000u;
// The checkerboard's cell in logical pixels.
constexpr int colorSelectorCheckCell = 6;

} // namespace

WidgetColorSelector::WidgetColorSelector(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void WidgetColorSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, QColor::fromRgba(color));
    if (qAlpha(color) == 0) {
        // The parity of the cell's column plus row picks the shade: (0, 0) gives 0, dark; (6, 0)
        // gives 1, light; (6, 6) gives 2, dark again. Cells reaching past the edge are clipped by
        // the widget.
        for (int y = 0; y < area.height(); y += colorSelectorCheckCell)
            for (int x = 0; x < area.width(); x += colorSelectorCheckCell) {
                const bool dark = ((x + y) / colorSelectorCheckCell) % 2 == 0;
                painter.fillRect(QRect(x, y, colorSelectorCheckCell, colorSelectorCheckCell),
                                 QColor::fromRgb(dark ? colorSelectorCheckDark : colorSelectorCheckLight));
            }
    }
    painter.setPen(QColor::fromRgb(colorSelectorOutline));
    // A one-pixel outline falls one pixel beyond the rectangle's width and height, so without the
    // -1 its right and bottom sides would be cut off.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

void WidgetColorSelector::mousePressEvent(QMouseEvent*)
{
    workaroundColorDialog dialog(QColor::fromRgba(color));
    if (dialog.exec() != QDialog::Accepted)
        return;
    color = dialog.selectedColor().rgba();
    update();
    emit colorChanged(color);
}
