/*
 * Keeps one flag byte per cell, row after row. markRect sets the marked bit, markedCells and
 * bounds read it, and takeNew adds the taken bit to the cells it returns. A cell marked again
 * stays taken until clear or resize wipes both bits.
 */
#include "engine/geometry/tile_marks.h"

#include <algorithm>

namespace tolv {

void TTileMarks::resize(int32_t width, int32_t height, int32_t cell)
{
    if (cell <= 0)
        return;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cell_ = cell;
    // Rounds up so that a partial cell counts: width 130 with cell 128 gives 2 columns. The sum is
    // 64-bit, as it could overflow near the largest width.
    columns_ = int32_t((int64_t(width_) + cell - 1) / cell);
    rows_ = int32_t((int64_t(height_) + cell - 1) / cell);
    flags_.assign(size_t(columns_) * size_t(rows_), 0);
}

void TTileMarks::markRect(const TRect& r)
{
    if (r.w <= 0 || r.h <= 0)
        return;
    const int64_t left = std::max<int64_t>(r.x, 0);
    const int64_t top = std::max<int64_t>(r.y, 0);
    const int64_t right = std::min<int64_t>(int64_t(r.x) + r.w, width_);
    const int64_t bottom = std::min<int64_t>(int64_t(r.y) + r.h, height_);
    if (left >= right || top >= bottom)
        return;
    // right and bottom are exclusive, hence the - 1: a rectangle ending at 128 stays in column 0
    // of 128-pixel cells. Clipping has already removed negative values, which division would round
    // towards 0.
    for (int64_t row = top / cell_; row <= (bottom - 1) / cell_; ++row) {
        for (int64_t column = left / cell_; column <= (right - 1) / cell_; ++column)
            flags_[size_t(row) * size_t(columns_) + size_t(column)] |= flagMarked;
    }
}

TRect TTileMarks::cellRect(int32_t column, int32_t row) const
{
    // Edge cells keep their full size, so they may reach past the area.
    return TRect(column * cell_, row * cell_, cell_, cell_);
}

std::vector<TRect> TTileMarks::markedCells() const
{
    std::vector<TRect> cells;
    for (int32_t row = 0; row < rows_; ++row) {
        for (int32_t column = 0; column < columns_; ++column) {
            if (flags_[size_t(row) * size_t(columns_) + size_t(column)] & flagMarked)
                cells.push_back(cellRect(column, row));
        }
    }
    return cells;
}

std::vector<TRect> TTileMarks::takeNew()
{
    std::vector<TRect> cells;
    for (int32_t row = 0; row < rows_; ++row) {
        for (int32_t column = 0; column < columns_; ++column) {
            uint8_t& f = flags_[size_t(row) * size_t(columns_) + size_t(column)];
            if ((f & flagMarked) && !(f & flagTaken)) {
                f |= flagTaken;
                cells.push_back(cellRect(column, row));
            }
        }
    }
    return cells;
}

TRect TTileMarks::bounds() const
{
    TRect all;
    for (const TRect& r : markedCells())
        all.unite(r);
    return all;
}

void TTileMarks::clear()
{
    std::fill(flags_.begin(), flags_.end(), uint8_t(0));
}

} // namespace tolv
