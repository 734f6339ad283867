#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/rect.h"

namespace tolv {

// A grid of cells over an area with two flags per cell: marked, and taken (handed out once by
// takeNew). The brush engine keeps which tiles a stroke has touched or already filled.
class TTileMarks {
public:
    TTileMarks() { resize(128, 128, 128); }

    // Rebuilds the grid with every flag clear; a cell size of 0 or less changes nothing.
    void resize(int32_t width, int32_t height, int32_t cell);
    // Marks every cell the rectangle touches (aligned out to the grid, clipped to the area).
    void markRect(const TRect& r);
    void mark(int32_t x, int32_t y, int32_t w, int32_t h) { markRect(TRect(x, y, w, h)); }
    // The marked cells as cell-sized rectangles, rows first.
    std::vector<TRect> markedCells() const;
    // The marked cells not taken before; they become taken.
    std::vector<TRect> takeNew();
    // The union of the marked cells; null when none is marked.
    TRect bounds() const;
    void clear();

    int32_t cellSize() const { return cell_; }
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }

private:
    enum : uint8_t { flagMarked = 1, flagTaken = 2 };
    TRect cellRect(int32_t column, int32_t row) const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t cell_ = 128;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    std::vector<uint8_t> flags_;
};

} // namespace tolv
