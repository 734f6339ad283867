#include "engine/mask/edge_dilate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/geometry/clip.h"
#include "engine/tile/tile_traits.h"

namespace tolv {

namespace {

// Weight at distance d = 0 .. n for a spread of n: full for the nearer half, then falling.
constexpr uint8_t edgeDilateRamp[edgeDilateMaxDistance + 1][edgeDilateMaxDistance + 1] = {
    {255},
    {255, 128},
    {255, 255, 127},
    {255, 255, 170, 85},
    {255, 255, 255, 170, 85},
    {255, 255, 255, 189, 126, 63},
    {255, 255, 255, 255, 189, 126, 63},
    {255, 255, 255, 255, 204, 153, 102, 51},
    {255, 255, 255, 255, 255, 204, 153, 102, 51},
    {255, 255, 255, 255, 255, 210, 168, 126, 84, 42},
    {255, 255, 255, 255, 255, 255, 210, 168, 126, 84, 42},
};

constexpr int32_t edgeDilateTaps = 2 * edgeDilateMaxDistance + 1;

// Raises dst[i] to the weighted src[i] over a run. The weight is constant over the run, so
// the loop stays branch-free and vectorises.
void edgeSpreadRun(const uint8_t* __restrict src, uint8_t* __restrict dst, int32_t count, int ramp)
{
    if (ramp == 255) {
        for (int32_t i = 0; i < count; ++i)
            dst[i] = std::max(dst[i], src[i]);
    } else {
        const uint16_t r = uint16_t(ramp);
        for (int32_t i = 0; i < count; ++i)
            dst[i] = std::max(dst[i], uint8_t(uint16_t(src[i] * r) / 255));
    }
}

bool edgeRowIsEmpty(const uint8_t* row, int32_t x0, int32_t x1)
{
    uint8_t any = 0;
    for (int32_t x = x0; x < x1; ++x)
        any |= row[x];
    return any == 0;
}

// One pass of the spread over the tiles of a grid. A tile is spread into a band of
// tileSide + 2n lines along the pass direction, then the band is merged by maximum into the
// target tile and its two neighbours along that direction.
class CEdgeSpread {
public:
    CEdgeSpread(int n, bool falloff) : n_(n), bandBytes_(size_t(tileSide) * size_t(tileSide + 2 * n))
    {
        for (int j = 0; j <= 2 * n; ++j)
            ramp_[j] = falloff ? edgeDilateRamp[n][std::abs(j - n)] : 255;
    }

    // Along rows: source rows ty0 .. ty1 - 1 and columns 0 .. tx1 - 1 of the tile in slot
    // (col, row) of the source, into the target.
    void spreadRows(const CImage8& tile, int32_t col, int32_t row, int32_t ty0, int32_t ty1, int32_t tx1,
                    CImageTile<CImage8>& target)
    {
        // Band row y holds tile row y widened by n on both sides: pixel x lands at x + n + k.
        const int32_t stride = tileSide + 2 * n_;
        std::memset(band_.data(), 0, bandBytes_);
        bool any = false;
        for (int32_t y = ty0; y < ty1; ++y) {
            const uint8_t* src = tile.pixels + size_t(y) * size_t(tile.stride);
            if (edgeRowIsEmpty(src, 0, tx1))
                continue;
            any = true;
            uint8_t* dst = band_.data() + size_t(y) * size_t(stride);
            for (int j = 0; j <= 2 * n_; ++j)
                edgeSpreadRun(src, dst + j, tx1, ramp_[j]);
        }
        if (!any)
            return;
        for (int32_t dc = -1; dc <= 1; ++dc) {
            const int32_t c = col + dc;
            if (!target.containsTile(c, row))
                continue;
            // Band position of the target tile's column 0.
            const int32_t offset = dc * tileSide + n_;
            const int32_t x0 = std::max(0, -offset);
            const int32_t x1 = std::min({tileSide, stride - offset, target.width() - (c << tileShift)});
            mergeTile(target, c, row, x0, x1, ty0, ty1, band_.data() + offset, stride);
        }
    }

    // Along columns: source columns tx0 .. tx1 - 1 and rows 0 .. ty1 - 1 of the tile.
    void spreadColumns(const CImage8& tile, int32_t col, int32_t row, int32_t tx0, int32_t tx1, int32_t ty1,
                       CImageTile<CImage8>& target)
    {
        // Band row y + n + k receives tile row y.
        std::memset(band_.data(), 0, bandBytes_);
        bool any = false;
        for (int32_t y = 0; y < ty1; ++y) {
            const uint8_t* src = tile.pixels + size_t(y) * size_t(tile.stride);
            if (edgeRowIsEmpty(src, tx0, tx1))
                continue;
            any = true;
            for (int j = 0; j <= 2 * n_; ++j)
                edgeSpreadRun(src + tx0, band_.data() + size_t(y + j) * size_t(tileSide) + size_t(tx0), tx1 - tx0,
                              ramp_[j]);
        }
        if (!any)
            return;
        for (int32_t dr = -1; dr <= 1; ++dr) {
            const int32_t r = row + dr;
            if (!target.containsTile(col, r))
                continue;
            const int32_t offset = dr * tileSide + n_;
            const int32_t y0 = std::max(0, -offset);
            const int32_t y1 = std::min({tileSide, tileSide + 2 * n_ - offset, target.height() - (r << tileShift)});
            mergeTile(target, col, r, tx0, tx1, y0, y1, band_.data() + size_t(offset) * size_t(tileSide), tileSide);
        }
    }

private:
    // Raises pixels x0 .. x1 - 1 of rows y0 .. y1 - 1 of the target tile to the band, whose
    // row y starts at band + y * bandStride; the tile is made only when a value exceeds the
    // fill of its slot.
    static void mergeTile(CImageTile<CImage8>& target, int32_t col, int32_t row, int32_t x0, int32_t x1, int32_t y0,
                          int32_t y1, const uint8_t* band, int32_t bandStride)
    {
        if (x0 >= x1 || y0 >= y1)
            return;
        uint8_t fill = 0;
        CImage8* tile = target.ownTileAndFill(col, row, fill);
        if (!tile) {
            bool raises = false;
            for (int32_t y = y0; y < y1 && !raises; ++y) {
                const uint8_t* line = band + ptrdiff_t(y) * bandStride;
                for (int32_t x = x0; x < x1; ++x)
                    raises |= line[x] > fill;
            }
            if (!raises)
                return;
            tile = target.tileForWrite(col, row);
            if (!tile)
                return;
        }
        for (int32_t y = y0; y < y1; ++y)
            edgeSpreadRun(band + ptrdiff_t(y) * bandStride + x0, tile->pixels + size_t(y) * size_t(tile->stride) + x0,
                          x1 - x0, 255);
    }

    int n_;
    size_t bandBytes_;
    std::array<uint8_t, size_t(tileSide) * size_t(tileSide + 2 * edgeDilateMaxDistance)> band_;
    int ramp_[edgeDilateTaps] = {};
};

} // namespace

bool dilateEdge(CImageTile<CImage8>& mask, int n, bool falloff, const TRect* rect)
{
    if (n > edgeDilateMaxDistance)
        return false;
    const int32_t width = mask.width();
    const int32_t height = mask.height();
    TRect area(0, 0, width, height);
    if (rect)
        area = *rect;
    if (n <= 0 || !mask.hasTiles() || !clipRect(width, height, area))
        return true;
    CImageTile<CImage8> work;
    if (!work.resize(width, height))
        return false;
    CEdgeSpread spread(n, falloff);
    const int32_t right = area.x + area.w;
    const int32_t bottom = area.y + area.h;
    const int32_t col0 = area.x >> tileShift;
    const int32_t col1 = (right - 1) >> tileShift;
    const int32_t row0 = area.y >> tileShift;
    const int32_t row1 = (bottom - 1) >> tileShift;
    for (int32_t row = row0; row <= row1; ++row) {
        const int32_t top = row << tileShift;
        for (int32_t col = col0; col <= col1; ++col)
            if (const CImage8* tile = mask.tileAt(col, row))
                spread.spreadRows(*tile, col, row, std::max(area.y - top, 0), std::min(bottom - top, tileSide),
                                  std::min(width - (col << tileShift), tileSide), work);
    }
    // The row pass wrote only rows of the area, so the work image has tiles only in its tile
    // rows; its columns are all the column pass reads.
    for (int32_t row = row0; row <= row1; ++row) {
        const int32_t top = row << tileShift;
        for (int32_t col = col0; col <= col1; ++col) {
            const int32_t left = col << tileShift;
            if (const CImage8* tile = work.tileAt(col, row))
                spread.spreadColumns(*tile, col, row, std::max(area.x - left, 0), std::min(right - left, tileSide),
                                     std::min(height - top, tileSide), mask);
        }
    }
    return true;
}

} // namespace tolv
