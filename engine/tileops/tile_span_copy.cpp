#include "engine/tileops/tile_span_copy.h"

#include <algorithm>
#include <cstring>

namespace tolv {

namespace {

// Clips the rectangle against both images, moving both origins together; false when nothing
// is left. Sums in 64 bits so that far-away rectangles cannot wrap into view.
bool spanCopyClip(int64_t& s, int64_t& t, int64_t& n, int64_t sourceSize, int64_t targetSize)
{
    if (s < 0) {
        t -= s;
        n += s;
        s = 0;
    }
    if (t < 0) {
        s -= t;
        n += t;
        t = 0;
    }
    n = std::min({n, sourceSize - s, targetSize - t});
    return n > 0;
}

template <class TileImage>
typename CImageTile<TileImage>::Pixel* spanCopyRow(const TileImage& tile, int32_t y)
{
    return reinterpret_cast<typename CImageTile<TileImage>::Pixel*>(tile.pixels + size_t(y) * size_t(tile.stride));
}

} // namespace

template <class TileImage>
bool copyTileSpans(CImageTile<TileImage>& target, int32_t dx, int32_t dy, const CImageTile<TileImage>& source,
                   int32_t sx, int32_t sy, int32_t w, int32_t h)
{
    using Pixel = typename CImageTile<TileImage>::Pixel;
    if (&target == &source || target.tileBits() != source.tileBits())
        return false;
    int64_t sx0 = sx, sy0 = sy, tx0 = dx, ty0 = dy, cw = w, ch = h;
    if (!spanCopyClip(sx0, tx0, cw, source.width(), target.width())
        || !spanCopyClip(sy0, ty0, ch, source.height(), target.height()))
        return false;
    // Source pixel = target pixel + offset.
    const auto ox = int32_t(sx0 - tx0);
    const auto oy = int32_t(sy0 - ty0);
    const auto left = int32_t(tx0);
    const auto top = int32_t(ty0);
    const auto right = int32_t(tx0 + cw);
    const auto bottom = int32_t(ty0 + ch);
    const int32_t bits = target.tileBits();
    const int32_t side = target.tileWidth();
    const int32_t mask = side - 1;
    for (int32_t row = top >> bits; row <= (bottom - 1) >> bits; ++row) {
        const int32_t y0 = std::max(top, row << bits);
        const int32_t y1 = std::min(bottom, (row + 1) << bits);
        for (int32_t col = left >> bits; col <= (right - 1) >> bits; ++col) {
            const int32_t x0 = std::max(left, col << bits);
            const int32_t x1 = std::min(right, (col + 1) << bits);
            // The at most 2 x 2 source slots under this part of the target slot.
            const int32_t sc0 = (x0 + ox) >> bits;
            const int32_t sr0 = (y0 + oy) >> bits;
            const int32_t scs = ((x1 - 1 + ox) >> bits) - sc0 + 1;
            const int32_t srs = ((y1 - 1 + oy) >> bits) - sr0 + 1;
            const TileImage* tiles[2][2] = {};
            Pixel fills[2][2] = {};
            bool oneFill = true;
            for (int32_t j = 0; j < srs; ++j)
                for (int32_t i = 0; i < scs; ++i) {
                    tiles[j][i] = source.tileAndFill(sc0 + i, sr0 + j, fills[j][i]);
                    oneFill = oneFill && !tiles[j][i] && fills[j][i] == fills[0][0];
                }
            Pixel slotFill = 0;
            const TileImage* present = target.tileAndFill(col, row, slotFill);
            if (oneFill) {
                const Pixel value = fills[0][0];
                const bool whole =
                    x0 == col << bits && x1 == (col + 1) << bits && y0 == row << bits && y1 == (row + 1) << bits;
                if (!present && slotFill == value)
                    continue;
                if (whole) {
                    target.setTileFill(col, row, value);
                    present = target.tileAndFill(col, row, slotFill);
                    if (!present && slotFill == value)
                        continue;
                }
                TileImage* tile = target.tileForWrite(col, row);
                if (!tile)
                    continue;
                for (int32_t y = y0; y < y1; ++y)
                    std::fill_n(spanCopyRow(*tile, y & mask) + (x0 & mask), x1 - x0, value);
                continue;
            }
            // A slot covered whole has every pixel written below, so its present bytes are not
            // needed; over the same slot of the source it takes the source's tile, not a copy.
            const bool wholeSlot = x1 - x0 == side && y1 - y0 == side;
            if (wholeSlot && ox == 0 && oy == 0 && tiles[0][0]) {
                target.copyTile(col, row, source);
                continue;
            }
            TileImage* tile = wholeSlot ? target.tileForOverwrite(col, row) : target.tileForWrite(col, row);
            if (!tile)
                continue;
            for (int32_t y = y0; y < y1; ++y) {
                const int32_t j = ((y + oy) >> bits) - sr0;
                const int32_t ry = (y + oy) & mask;
                Pixel* out = spanCopyRow(*tile, y & mask) + (x0 & mask);
                for (int32_t x = x0; x < x1;) {
                    const int32_t i = ((x + ox) >> bits) - sc0;
                    const int32_t rx = (x + ox) & mask;
                    const int32_t n = std::min(x1 - x, side - rx);
                    if (const TileImage* from = tiles[j][i])
                        std::memcpy(out, spanCopyRow(*from, ry) + rx, size_t(n) * sizeof(Pixel));
                    else
                        std::fill_n(out, n, fills[j][i]);
                    out += n;
                    x += n;
                }
            }
        }
    }
    return true;
}

template bool copyTileSpans(CImageTile<CImage8>&, int32_t, int32_t, const CImageTile<CImage8>&, int32_t, int32_t,
                            int32_t, int32_t);
template bool copyTileSpans(CImageTile<CImage32>&, int32_t, int32_t, const CImageTile<CImage32>&, int32_t, int32_t,
                            int32_t, int32_t);

} // namespace tolv
