/*
 * Measures how sharply alpha changes around each pixel of a tiled image and writes the result into
 * an 8-bit mask. Differences between opposite neighbours are summed, raised to full at a
 * transparent neighbour, and passed through a table that weakens soft changes. buildEdgeStrength
 * makes the table once and walks the tiles, reading rows directly inside a tile and going through
 * edgeStrengthAt where a neighbour may lie in another tile or outside the image. Colour plays no
 * part.
 */
#include "engine/mask/edge_strength.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/geometry/clip.h"
#include "engine/tile/tile_traits.h"

namespace tolv {

namespace {

int edgeAlpha(uint32_t pixel)
{
    return int(pixel >> 24);
}

// a: the pixel's alpha; u, d, l, r: the alphas above, below, left and right of it.
int edgeStrengthOfAlphas(int a, int u, int d, int l, int r, const TEdgeStrengthTable& table)
{
    if (a == 0)
        return 0;
    // Opposite neighbours that match cancel out, so the result is 0 even when both are
    // transparent, and the outline step below is not reached.
    int g = std::abs(u - d) + std::abs(l - r);
    if (g == 0)
        return 0;
    // A transparent neighbour marks the outline itself.
    if (u == 0 || d == 0 || l == 0 || r == 0)
        g += 255;
    // The sum can pass 255, so it is capped to stay inside the table. Alphas 100 above and 228
    // below, with equal sides, give 128 and a strength of 45; a transparent neighbour gives 255.
    return table[size_t(std::min(g, 255))];
}

} // namespace

TEdgeStrengthTable makeEdgeStrengthTable()
{
    TEdgeStrengthTable table{};
    // The power curve keeps 0 and 255 but pushes down what lies between: 128 becomes 45, and
    // anything up to 27 is cut to 0.
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uint8_t(int(std::pow(i / 255.0, 2.5) * 255.0));
    return table;
}

int edgeStrengthAt(const CImageTile<CImage32>& source, int32_t x, int32_t y, const TEdgeStrengthTable& table)
{
    return edgeStrengthOfAlphas(edgeAlpha(source.getPixel32(x, y)), edgeAlpha(source.getPixel32(x, y - 1)),
                                edgeAlpha(source.getPixel32(x, y + 1)), edgeAlpha(source.getPixel32(x - 1, y)),
                                edgeAlpha(source.getPixel32(x + 1, y)), table);
}

int edgeStrengthInTile(const CImage32& tile, int32_t x, int32_t y, const TEdgeStrengthTable& table)
{
    // The direct reads below need a neighbour on each side within the tile, so its outermost
    // pixels use getPixel. Unlike edgeStrengthAt, this has no access to adjoining tiles.
    if (x < 1 || y < 1 || x > tile.width - 2 || y > tile.height - 2)
        return edgeStrengthOfAlphas(edgeAlpha(tile.getPixel(x, y)), edgeAlpha(tile.getPixel(x, y - 1)),
                                    edgeAlpha(tile.getPixel(x, y + 1)), edgeAlpha(tile.getPixel(x - 1, y)),
                                    edgeAlpha(tile.getPixel(x + 1, y)), table);
    const uint32_t* up = tile.rowRead(y - 1);
    const uint32_t* mid = tile.rowRead(y);
    const uint32_t* down = tile.rowRead(y + 1);
    return edgeStrengthOfAlphas(edgeAlpha(mid[x]), edgeAlpha(up[x]), edgeAlpha(down[x]), edgeAlpha(mid[x - 1]),
                                edgeAlpha(mid[x + 1]), table);
}

// Strengths at or below the threshold are not written, so the mask keeps its earlier values there.
// The rectangle limits which pixels are written, but neighbours just outside it are still read.
void buildEdgeStrength(CImageTile<CImage32>& source, CImageTile<CImage8>& mask, const TRect* rect, int threshold)
{
    TRect area(0, 0, source.width(), source.height());
    if (rect)
        area = *rect;
    if (!clipRect(source.width(), source.height(), area))
        return;
    const TEdgeStrengthTable table = makeEdgeStrengthTable();
    const int32_t right = area.x + area.w;
    const int32_t bottom = area.y + area.h;
    for (int32_t row = area.y >> tileShift; row <= (bottom - 1) >> tileShift; ++row) {
        for (int32_t col = area.x >> tileShift; col <= (right - 1) >> tileShift; ++col) {
            uint32_t fill = 0;
            const CImage32* tile = source.tileAndFill(col, row, fill);
            if (!tile) {
                // A missing tile with a zero fill is fully transparent and has no strength. Any
                // other fill can still form an edge against the next tile, so the tile is created
                // in the source, which is why source is not const.
                if (fill == 0)
                    continue;
                tile = source.tileForWrite(col, row);
            }
            // The last tile row and column may reach past the image, where the tile's pixels
            // are not the image's: only the bounds-checked read sees those as transparent.
            const bool direct = tile && col < source.tilesX() - 1 && row < source.tilesY() - 1;
            const int32_t left = col << tileShift;
            const int32_t top = row << tileShift;
            const int32_t tx0 = std::max(area.x - left, 0);
            const int32_t tx1 = std::min(right - left, tileSide);
            const int32_t ty0 = std::max(area.y - top, 0);
            const int32_t ty1 = std::min(bottom - top, tileSide);
            auto put = [&](int32_t x, int32_t y, int strength) {
                if (strength > threshold)
                    mask.setPixel(x, y, uint8_t(std::min(strength, 255)));
            };
            for (int32_t ty = ty0; ty < ty1; ++ty) {
                const int32_t y = top + ty;
                // Rows 0 and tileSide - 1 need pixels from the tile above or below, which the row
                // pointers cannot reach.
                if (!direct || ty < 1 || ty > tileSide - 2) {
                    for (int32_t tx = tx0; tx < tx1; ++tx)
                        put(left + tx, y, edgeStrengthAt(source, left + tx, y, table));
                    continue;
                }
                // Rows read once; the tile's first and last columns still go through the image.
                const uint32_t* up = tile->rowRead(ty - 1);
                const uint32_t* mid = tile->rowRead(ty);
                const uint32_t* down = tile->rowRead(ty + 1);
                for (int32_t tx = tx0; tx < tx1; ++tx) {
                    if (tx < 1 || tx > tileSide - 2) {
                        put(left + tx, y, edgeStrengthAt(source, left + tx, y, table));
                        continue;
                    }
                    put(left + tx, y,
                        edgeStrengthOfAlphas(edgeAlpha(mid[tx]), edgeAlpha(up[tx]), edgeAlpha(down[tx]),
                                             edgeAlpha(mid[tx - 1]), edgeAlpha(mid[tx + 1]), table));
                }
            }
        }
    }
}

} // namespace tolv
