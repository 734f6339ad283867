#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

class IListScroll;

// The grid of preset brush sizes: one cell per size with a disc of the size (capped to fit the cell)
// and the size as a number. It lays out columns and rows for the widget's width, finds the cell
// under the pointer and paints the grid. The size list belongs to the main window and comes in on
// every layout and paint. Positions are device pixels; the scroll bar counts logical pixels.
class BrushSizeListView : public CImageView {
public:
    BrushSizeListView() = default;

    void setScrollBar(IListScroll* bar) { scrollBar_ = bar; }
    using CImageView::resize;
    // The image becomes w x h device pixels at the ratio; as many columns as whole cells fit (at
    // least one), as many rows as the sizes fill.
    void resize(const std::vector<double>& sizes, int32_t w, int32_t h, double r);
    // The cell under (x, y): -1 left of or above the grid and right of its last column, else an
    // index that may lie past the end of the list. True when it changed.
    bool hitTest(int32_t x, int32_t y);
    // Paints the grid and draws it at the widget's top-left; a null painter only paints.
    void render(QPainter* painter, const std::vector<double>& sizes);

    int32_t cellWidth() const;
    int32_t cellHeight() const;
    int32_t scrollOffset() const;
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }
    int32_t hover() const { return hover_; }
    void setHover(int32_t index) { hover_ = index; }
    // Set by the widget while the left button is down: the hovered cell is drawn opaque.
    void setPressed(bool on) { pressed_ = on; }

private:
    IListScroll* scrollBar_ = nullptr;
    int32_t columns_ = 5;
    int32_t rows_ = 5;
    int32_t hover_ = -1;
    bool pressed_ = false;
};

// The cell's text for a size: one decimal for a fraction below 100, else the whole part.
std::u16string brushSizeLabel(double size);

} // namespace tolv
