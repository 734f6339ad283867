/*
 * Lays out a grid of brush sizes, finds the cell under the pointer and paints the cells into the
 * view's own image. A layout through resize comes first, because it sets the pixel ratio and the
 * column count that hitTest and render share. Both also take cell size and scroll offset from the
 * same helpers, so the cell found is the one that was painted. hitTest stores the hovered index
 * and render just compares against it, so an index past the end of the list highlights nothing.
 */
#include "engine/uiview/brush_size_list_view.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

#include "engine/colour/accent_colours.h"
#include "engine/draw/brush_circle.h"
#include "engine/uiview/list_scroll.h"

namespace tolv {

namespace {

constexpr uint32_t sizeListBackground = 0xff4a4747;
constexpr uint32_t sizeListCell = 0xff5c5c5c;
constexpr uint32_t sizeListInk = 0xfff0f0f0;
constexpr uint8_t sizeListHoverOpacity = 127;
// Logical pixels of a cell, of the label's font, of the disc's lift above the cell's middle and of
// the label's gap to the cell's bottom.
constexpr double sizeListCellWidth = 40.0;
constexpr double sizeListCellHeight = 50.0;
constexpr double sizeListFontSize = 10.0;
constexpr int32_t sizeListDiscLift = 5;
constexpr int32_t sizeListLabelGap = 2;
// Sizes from this one on are labelled by their whole part.
constexpr double sizeListWholeLabels = 100.0;

} // namespace

std::u16string brushSizeLabel(double size)
{
    // 12.0 gives "12", 2.5 gives "2.5" and 150.7 is cut, not rounded, to "150".
    const bool fraction = size != std::trunc(size);
    const QString text =
        fraction && size < sizeListWholeLabels ? QString::number(size, 'f', 1) : QString::number(int64_t(size));
    return text.toStdU16String();
}

int32_t BrushSizeListView::cellWidth() const
{
    return int32_t(sizeListCellWidth * devicePixelRatio());
}

int32_t BrushSizeListView::cellHeight() const
{
    return int32_t(sizeListCellHeight * devicePixelRatio());
}

int32_t BrushSizeListView::scrollOffset() const
{
    // At ratio 1.5 a bar value of 30 becomes 45 device pixels; without a bar the grid stays at the
    // top.
    return scrollBar_ ? int32_t(devicePixelRatio() * scrollBar_->value()) : 0;
}

void BrushSizeListView::resize(const std::vector<double>& sizes, int32_t w, int32_t h, double r)
{
    // The ratio must be set first, since cellWidth() below depends on it.
    setDevicePixelRatio(r);
    CImageView::resize(std::max(w, 1), std::max(h, 1));
    // At ratio 1 a width of 210 gives 210 / 40 = 5 columns, and 12 sizes then need (12 + 5 - 1) /
    // 5 = 3 rows. The inner max avoids a division by zero when a tiny ratio cuts the cell width to
    // 0.
    columns_ = std::max(1, w / std::max(cellWidth(), 1));
    rows_ = int32_t((int64_t(sizes.size()) + columns_ - 1) / columns_);
}

bool BrushSizeListView::hitTest(int32_t x, int32_t y)
{
    const int32_t before = hover_;
    const int32_t cw = std::max(cellWidth(), 1);
    const int32_t ch = std::max(cellHeight(), 1);
    const int32_t column = x / cw;
    const int32_t row = (scrollOffset() + y) / ch;
    // Negative positions need their own test, because integer division would turn x = -5 into
    // column 0. With 5 columns, column 2 of row 1 is index 7.
    hover_ = x < 0 || y < 0 || column >= columns_ ? -1 : column + row * columns_;
    return hover_ != before;
}

void BrushSizeListView::render(QPainter* painter, const std::vector<double>& sizes)
{
    fill(sizeListBackground);
    const double r = devicePixelRatio();
    const int32_t cw = cellWidth();
    const int32_t ch = cellHeight();
    const int32_t offset = scrollOffset();
    // Sizes are diameters and this caps the radius: at ratio 1 it is 12, so every size from 24 up
    // shows the same disc.
    const double largest = int32_t(ch * 0.25);
    const TDabStyle disc = widgetDabStyle(sizeListInk);

    QPainter text;
    const bool writing = image() && text.begin(image());
    QFont font;
    font.setPixelSize(std::max(1, int32_t(r * sizeListFontSize)));
    const QFontMetrics metrics(font);
    if (writing) {
        text.setFont(font);
        text.setPen(QColor::fromRgba(sizeListInk));
    }
    for (size_t k = 0; k < sizes.size(); ++k) {
        const int32_t x = int32_t(k % size_t(columns_)) * cw;
        const int32_t y = int32_t(k / size_t(columns_)) * ch - offset;
        // Cells come in row order, so the first one below the image ends the loop, while those
        // above it are merely skipped.
        if (y >= height)
            break;
        if (y + ch <= 0)
            continue;
        blendRect(x + 1, y + 1, cw - 2, ch - 2, sizeListCell, 255);
        if (int32_t(k) == hover_)
            blendRect(x + 1, y + 1, cw - 2, ch - 2, accentColor(), pressed_ ? 255 : sizeListHoverOpacity);
        drawBrushCircle(*this, x + cw / 2, y + ch / 2 - sizeListDiscLift, std::min(largest, sizes[k] * 0.5), disc);
        if (writing) {
            const QString label = QString::fromStdU16String(brushSizeLabel(sizes[k]));
            const QRect box = metrics.boundingRect(label);
            const int32_t left = x + cw / 2 - box.width() / 2;
            const int32_t top = y + ch - box.height() - sizeListLabelGap;
            text.drawText(QRect(left, top, box.width(), box.height()), Qt::AlignLeft | Qt::AlignTop, label);
        }
    }
    if (writing)
        text.end();
    if (painter)
        drawAt(painter, 0, 0);
}

} // namespace tolv
