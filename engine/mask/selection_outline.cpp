#include "engine/mask/selection_outline.h"

#include <cstddef>

namespace tolv {

namespace {

// Selection state of one pixel; positions outside the mask are compared with nothing.
enum : uint8_t { outlineClear = 0, outlineSelected = 1, outlineOutside = 2 };

// A slot's tile and its pixels, plus a row above and a column to the left: grid index
// (i + 1, j + 1) is pixel (X0 + i, Y0 + j).
constexpr int32_t outlineGrid = tileSide + 1;

uint8_t outlineState(const CImageTile<CImage8>& mask, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height())
        return outlineOutside;
    return mask.getPixel8(x, y) != 0 ? outlineSelected : outlineClear;
}

// The 128 pixels of row y in tile column col.
void outlineTileRow(const CImageTile<CImage8>& mask, int32_t col, int32_t y, uint8_t* out)
{
    if (y < 0 || y >= mask.height()) {
        for (int32_t i = 0; i < tileSide; ++i)
            out[i] = outlineOutside;
        return;
    }
    uint8_t fill = 0;
    const CImage8* tile = mask.tileAndFill(col, y >> tileShift, fill);
    const uint8_t* pixels = tile ? tile->pixels + size_t(y & tileMask) * tileSide : nullptr;
    const int32_t x0 = col * tileSide;
    for (int32_t i = 0; i < tileSide; ++i) {
        if (x0 + i >= mask.width())
            out[i] = outlineOutside;
        else
            out[i] = (pixels ? pixels[i] : fill) != 0 ? outlineSelected : outlineClear;
    }
}

// Whether any pixel of the slot is selected, judged by its tile or its fill.
bool outlineSlotSelects(const CImageTile<CImage8>& mask, int32_t col, int32_t row)
{
    if (!mask.containsTile(col, row))
        return false;
    uint8_t fill = 0;
    const CImage8* tile = mask.tileAndFill(col, row, fill);
    return tile ? !tile->isEmpty() : fill != 0;
}

} // namespace

void CMangaSelectionOutline::build(const CImageTile<CImage8>& mask)
{
    edges.clear();
    width = mask.width();
    height = mask.height();
    const TRect bounds = mask.getTileBounds();
    if (bounds.isNull())
        return;
    // The slots with content and one more column and row, whose left and top edges may lie
    // against content.
    const int32_t col0 = bounds.x >> tileShift;
    const int32_t row0 = bounds.y >> tileShift;
    const int32_t col1 = col0 + (bounds.w >> tileShift);
    const int32_t row1 = row0 + (bounds.h >> tileShift);
    for (int32_t row = row0; row <= row1; ++row)
        for (int32_t col = col0; col <= col1; ++col)
            if (mask.containsTile(col, row)
                && (outlineSlotSelects(mask, col, row) || outlineSlotSelects(mask, col - 1, row)
                    || outlineSlotSelects(mask, col, row - 1)))
                scanSlot(mask, col, row);
    addBorder(mask);
}

// The left and top edges of every pixel of the slot that lie inside the mask.
void CMangaSelectionOutline::scanSlot(const CImageTile<CImage8>& mask, int32_t col, int32_t row)
{
    uint8_t grid[outlineGrid * outlineGrid];
    const int32_t x0 = col * tileSide;
    const int32_t y0 = row * tileSide;
    grid[0] = outlineState(mask, x0 - 1, y0 - 1);
    outlineTileRow(mask, col, y0 - 1, grid + 1);
    for (int32_t j = 0; j < tileSide; ++j) {
        uint8_t* line = grid + size_t(j + 1) * outlineGrid;
        line[0] = outlineState(mask, x0 - 1, y0 + j);
        outlineTileRow(mask, col, y0 + j, line + 1);
    }
    // A fill-only slot is uniform: its edges lie only along its left column and top row.
    const bool inner = mask.tileAt(col, row) != nullptr;
    for (int32_t j = 0; j < tileSide; ++j) {
        const uint8_t* line = grid + size_t(j + 1) * outlineGrid;
        const uint8_t* above = line - outlineGrid;
        const int32_t end = (inner || j == 0) ? tileSide : 1;
        for (int32_t i = 0; i < end; ++i) {
            const uint8_t self = line[i + 1];
            if (self == outlineOutside)
                break;
            if (line[i] != outlineOutside && line[i] != self)
                edges.push_back({x0 + i, y0 + j, 1});
            if (above[i + 1] != outlineOutside && above[i + 1] != self)
                edges.push_back({x0 + i, y0 + j, 0});
        }
    }
}

void CMangaSelectionOutline::addBorder(const CImageTile<CImage8>& mask)
{
    for (int32_t x = 0; x < width; ++x) {
        if (mask.getPixel8(x, 0) != 0)
            edges.push_back({x, 0, 0});
        if (mask.getPixel8(x, height - 1) != 0)
            edges.push_back({x, height, 0});
    }
    for (int32_t y = 0; y < height; ++y) {
        if (mask.getPixel8(0, y) != 0)
            edges.push_back({0, y, 1});
        if (mask.getPixel8(width - 1, y) != 0)
            edges.push_back({width, y, 1});
    }
}

void CMangaSelectionOutline::buildRect(const CImageTile<CImage8>& image, int32_t x, int32_t y, int32_t w, int32_t h)
{
    edges.clear();
    width = image.width();
    height = image.height();
    for (int32_t col = x; col < x + w; ++col) {
        edges.push_back({col, y, 0});
        edges.push_back({col, y + h, 0});
    }
    for (int32_t row = y; row < y + h; ++row) {
        edges.push_back({x, row, 1});
        edges.push_back({x + w, row, 1});
    }
}

} // namespace tolv
