#include "engine/mask/mask_antialias.h"

#include "engine/tile/tile_reader.h"

namespace tolv {

namespace {

// Whether the pass may jump over the whole tile at (col, row): no pixels and a set fill, or a
// cell off the grid of an image whose default fill is not 0.
bool rampTileSkippable(const CImageTile<CImage8>& mask, int32_t col, int32_t row)
{
    if (!mask.containsTile(col, row))
        return mask.defaultFill() != 0;
    uint8_t fill = 0;
    return !mask.tileAndFill(col, row, fill) && fill != 0;
}

// One pass. Along rows "along" is x and the neighbour line is the row below (patterns 1 and 2)
// or above (3 and 4); along columns "along" is y and the neighbour line is the column to the
// right or to the left, tested one position back for the start of a step.
void traceRamps(const TRect& rect, const CImageTile<CImage8>& mask, CImageTile<CImage8>& ramps, bool rows)
{
    TTileReader<CImage8> reader(mask);
    auto at = [&](int64_t along, int64_t across) { return rows ? reader.at(along, across) : reader.at(across, along); };
    const int64_t acrossFirst = rows ? rect.y : rect.x;
    const int64_t acrossEnd = acrossFirst + (rows ? rect.h : rect.w);
    const int64_t alongFirst = rows ? rect.x : rect.y;
    const int64_t alongEnd = alongFirst + (rows ? rect.w : rect.h);
    for (int64_t a = acrossFirst; a < acrossEnd; ++a) {
        int64_t p = alongFirst;
        while (p < alongEnd) {
            if (p % tileSide == 0) {
                const int64_t col = rows ? p / tileSide : a / tileSide;
                const int64_t row = rows ? a / tileSide : p / tileSide;
                if (p >= 0 && a >= 0 && rampTileSkippable(mask, int32_t(col), int32_t(row))) {
                    p += tileSide;
                    continue;
                }
            }
            if (at(p, a) != 0) {
                ++p;
                continue;
            }
            uint8_t u = 0;
            bool painted = false;
            // Walks from p along the line a beside the neighbour line n; the run ends on a set
            // pixel of the line (shape onSet) or where line and neighbour are both unset (onOpen).
            auto walk = [&](int64_t n, int32_t onSet, int32_t onOpen) {
                int64_t q = p + 1;
                int32_t shape = onOpen;
                for (;; ++q) {
                    u = at(q, a);
                    const uint8_t v = at(q, n);
                    if (u == 255) {
                        shape = onSet;
                        break;
                    }
                    if (u == 0 && v == 0)
                        break;
                }
                const int32_t count = int32_t(q - p);
                int32_t start = int32_t(p);
                if (rows)
                    redudRampRow(ramps, shape, start, int32_t(a), count);
                else
                    redudRampColumn(ramps, shape, int32_t(a), start, count);
                p = q;
                painted = true;
            };
            for (const int64_t n : {a + 1, a - 1}) {
                if (at(p - 1, n) == 0 && at(p, n) == 255 && u == 0)
                    walk(n, 0, 1);
                if (at(p - 1, n) == 255 && u == 0 && at(p, n) == 255)
                    walk(n, 3, 2);
            }
            if (!painted)
                ++p;
        }
    }
}

} // namespace

uint8_t rampCoverage(int32_t shape, int32_t k, int32_t n)
{
    const int32_t d = n + 2;
    const int32_t h = n / 2;
    switch (shape) {
    case 0:
        return uint8_t(255 * (k + 1) / d);
    case 1:
        return uint8_t(k < h ? 2 * (255 * (k + 1) / d) : 255 - 2 * (255 * (k - h + 1) / d));
    case 2:
        return uint8_t(255 - 255 * (k + 1) / d);
    default:
        return uint8_t(k < h ? 255 - 2 * (255 * (k + 1) / d) : 2 * (255 * (k - h + 1) / d));
    }
}

void traceRampsAlongRows(const TRect& rect, const CImageTile<CImage8>& mask, CImageTile<CImage8>& ramps)
{
    traceRamps(rect, mask, ramps, true);
}

void traceRampsAlongColumns(const TRect& rect, const CImageTile<CImage8>& mask, CImageTile<CImage8>& ramps)
{
    traceRamps(rect, mask, ramps, false);
}

namespace {

// One pixel of a ramp: 255 blended on at the coverage. A slot without a tile whose fill is 255
// is left alone.
void rampPixel(CImageTile<CImage8>& mask, int32_t x, int32_t y, uint8_t coverage)
{
    if (coverage == 0 || x < 0 || y < 0 || x >= mask.width() || y >= mask.height())
        return;
    uint8_t fill = 0;
    uint8_t* p = mask.ownPixelAndFill(x, y, fill);
    if (!p) {
        if (fill == 255)
            return;
        p = mask.pixelForWrite(x, y);
        if (!p)
            return;
    }
    const uint32_t q = coverage;
    *p = uint8_t(((255u - q) * *p + 255u * q) / 255u);
}

} // namespace

void redudRampRow(CImageTile<CImage8>& mask, int32_t shape, int32_t& x, int32_t y, int32_t count)
{
    for (int32_t k = 0; k < count; ++k)
        rampPixel(mask, x + k, y, rampCoverage(shape, k, count));
    x += count;
}

void redudRampColumn(CImageTile<CImage8>& mask, int32_t shape, int32_t x, int32_t& y, int32_t count)
{
    for (int32_t k = 0; k < count; ++k)
        rampPixel(mask, x, y + k, rampCoverage(shape, k, count));
    y += count;
}

bool antialiasEdges(CImageTile<CImage8>& mask, const TRect& rect)
{
    CImageTile<CImage8> ramps;
    if (!ramps.resize(mask.width(), mask.height()))
        return true;
    mask.collapseUniformTiles();
    traceRampsAlongRows(rect, mask, ramps);
    traceRampsAlongColumns(rect, mask, ramps);
    for (int32_t row = 0; row < ramps.tilesY(); ++row) {
        for (int32_t col = 0; col < ramps.tilesX(); ++col) {
            const CImage8* ramp = ramps.tileAt(col, row);
            if (!ramp)
                continue;
            CImage8* tile = mask.tileForWrite(col, row);
            if (!tile)
                continue;
            for (int32_t i = 0; i < tileSide * tileSide; ++i)
                tile->pixels[i] |= ramp->pixels[i];
        }
    }
    return true;
}

} // namespace tolv
