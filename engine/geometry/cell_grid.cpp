/*
 * Tracks touched cells in two bytes each, the first for marked and the second for taken. init must
 * size the storage before marks count; the queries then scan the first byte row by row, and
 * takeNewlyMarked also sets the second. After releaseCells there are no rows or columns, so marks
 * and scans do nothing until the next init.
 */
#include "engine/geometry/cell_grid.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/alloc_pixels.h"

namespace tolv {

CCellGrid::CCellGrid()
{
    init(128, 128, 128);
}

CCellGrid::~CCellGrid()
{
    releaseCells();
}

void CCellGrid::init(int32_t w, int32_t h, int32_t cellSize)
{
    // Leaving before the release keeps the old grid and its marks intact.
    if (cellSize <= 0)
        return;
    releaseCells();
    cell = cellSize;
    width = w;
    height = h;
    // In 64 bits: a size near the integer limit must not wrap into a small grid.
    const int64_t c = (int64_t(cellSize) + w - 1) / cellSize;
    // Rounds up so a partial cell is covered: a height of 129 in cells of 128 gives (128 + 129 -
    // 1) / 128 = 2 rows.
    const int64_t r = (int64_t(cellSize) + h - 1) / cellSize;
    void* storage = nullptr;
    if (c > 0 && r > 0 && c <= INT32_MAX && r <= INT32_MAX)
        storage = allocPixels(uint64_t(c) * uint64_t(r) * 2);
    if (storage) {
        columns = int32_t(c);
        rows = int32_t(r);
        cells = static_cast<uint8_t*>(storage);
    } else {
        // The requested cell size is replaced too, so callers should read cellSize() back. A zero
        // side also lands here, since (128 + 0 - 1) / 128 is 0.
        cell = 128;
        width = height = 128;
        columns = rows = 1;
        cells = inlineCell_;
    }
    clear();
}

void CCellGrid::clear()
{
    if (cells)
        std::memset(cells, 0, size_t(columns) * size_t(rows) * 2);
}

void CCellGrid::markCell(int32_t column, int32_t row, uint8_t value)
{
    if (!cells || column < 0 || row < 0 || column >= columns || row >= rows)
        return;
    // The taken byte is untouched, so a cell already handed out and marked again is not handed out
    // a second time before clear.
    cellAt(column, row)[0] = value;
}

void CCellGrid::markRect(const TRect& r)
{
    if (r.isNull() || cell <= 0)
        return;
    TRect a = r;
    a.alignOut(cell, cell);
    a.divide(cell);
    // The rectangle may hang over the grid, as markCell ignores cells outside it.
    for (int32_t row = a.y; row < a.y + a.h; ++row)
        for (int32_t column = a.x; column < a.x + a.w; ++column)
            markCell(column, row, 1);
}

void CCellGrid::markedBounds(TRect& out) const
{
    out.clear();
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            if (cellAt(column, row)[0])
                out.unite(cellRect(column, row));
}

bool CCellGrid::isEmpty() const
{
    TRect bounds;
    markedBounds(bounds);
    return bounds.isNull();
}

void CCellGrid::listMarked(std::vector<TRect>& list) const
{
    list.clear();
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            if (cellAt(column, row)[0])
                list.push_back(cellRect(column, row));
}

void CCellGrid::takeNewlyMarked(std::vector<TRect>& list)
{
    list.clear();
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            uint8_t* c = cellAt(column, row);
            if (c[0] && !c[1]) {
                c[1] = 1;
                list.push_back(cellRect(column, row));
            }
        }
    }
}

void CCellGrid::releaseCells()
{
    // The inline cell is part of this object and must never reach free; a null pointer may.
    if (cells != inlineCell_)
        std::free(cells);
    cells = nullptr;
    columns = rows = 0;
}

} // namespace tolv
