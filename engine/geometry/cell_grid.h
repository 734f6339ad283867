#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry/rect.h"

namespace tolv {

// Which square cells of an area a stroke has touched (marked) and which of those have already
// been handed out (taken), two bytes per cell. With a cell of 128 the cells are the tiles of a
// layer: the touched ones bound the repaint and the commit, and each is saved for undo once.
class CCellGrid {
public:
    CCellGrid();
    ~CCellGrid();
    CCellGrid(const CCellGrid&) = delete;
    CCellGrid& operator=(const CCellGrid&) = delete;

    // Sizes the grid to width x height in cells of the given size and clears it. A cell size of
    // 0 or less changes nothing. When the cells cannot be allocated the grid is one 128 x 128
    // cell on inline storage.
    void init(int32_t w, int32_t h, int32_t cellSize);
    void clear();
    // Outside the grid (negative included) nothing happens.
    void markCell(int32_t column, int32_t row, uint8_t value);
    void markRect(const TRect& r);
    void markRect(int32_t x, int32_t y, int32_t w, int32_t h) { markRect(TRect(x, y, w, h)); }
    // Union of the marked cells' rectangles; the null rectangle when none is marked.
    void markedBounds(TRect& out) const;
    bool isEmpty() const;
    // Rectangles of the marked cells, row by row and left to right; the list is emptied first.
    void listMarked(std::vector<TRect>& list) const;
    // The same for marked cells not taken yet, which become taken: every cell once until clear.
    void takeNewlyMarked(std::vector<TRect>& list);
    int32_t cellSize() const { return cell; }
    void releaseCells();

    int32_t width = 0;
    int32_t height = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cell = 0;

private:
    uint8_t* cellAt(int32_t column, int32_t row) const
    {
        return cells + 2 * (size_t(column) + size_t(row) * size_t(columns));
    }
    TRect cellRect(int32_t column, int32_t row) const { return TRect(column * cell, row * cell, cell, cell); }

    uint8_t inlineCell_[2] = {0, 0};

public:
    uint8_t* cells = nullptr;
};

} // namespace tolv
