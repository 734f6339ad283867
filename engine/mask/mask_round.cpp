/*
 * Grows and shrinks a mask by a disc, using cheap square and line passes to find the pixels that
 * still need the costly disc scan. The disc result lies between that of the square and that of a
 * smaller shape (the plus for a grow, the pixel itself for a shrink), so where the two bounds
 * agree the answer is known. The remaining pixels go through a sliding-window scan that reads the
 * untouched mask, and the mask is overwritten only after that scan ends.
 */
#include <deque>
#include <vector>

#include "engine/geometry/disc_spans.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_reader.h"

namespace tolv {

namespace {

using TRoundMask = CImageTile<CImage8>;

// Cell by cell: dst = op(dst, src) for two masks of one size. A pair of slots without tiles
// stays a fill; otherwise the destination tile is made and combined pixel by pixel.
template <class Op>
void roundCombineCells(TRoundMask& dst, const TRoundMask& src, Op op)
{
    for (int32_t row = 0; row < dst.tilesY(); ++row) {
        for (int32_t col = 0; col < dst.tilesX(); ++col) {
            uint8_t srcFill = 0;
            uint8_t dstFill = 0;
            const CImage8* s = src.tileAndFill(col, row, srcFill);
            const CImage8* d = dst.tileAndFill(col, row, dstFill);
            // Two fills combine in one step, and the slot is written only when its value changes.
            if (!s && !d) {
                const uint8_t v = op(dstFill, srcFill);
                if (v != dstFill)
                    dst.setTileFill(col, row, v);
                continue;
            }
            if (!s && srcFill == 0)
                continue; // 0 leaves every value as it is under both combinations
            CImage8* tile = dst.tileForWrite(col, row);
            if (!tile)
                continue;
            // The whole tile is combined, including any part of an edge tile beyond the image.
            for (int32_t i = 0; i < tileSide * tileSide; ++i)
                tile->pixels[i] = op(tile->pixels[i], s ? s->pixels[i] : srcFill);
        }
    }
}

uint8_t roundMax(uint8_t a, uint8_t b)
{
    return a > b ? a : b;
}

// Stops at 0 because a byte would wrap: 3 - 5 would give 254 and mark a pixel that needs no scan.
uint8_t roundMinus(uint8_t a, uint8_t b)
{
    return a > b ? uint8_t(a - b) : uint8_t(0);
}

// The extreme of the mask over the disc around pixels of one row, evaluated left to right: one
// window per disc row, slid by one pixel while the evaluated pixels follow each other and
// refilled after a gap. Positions outside the image read as 0. Every window advances at every
// pixel, so the scan over the disc rows does not stop early at 255 or 0.
class TDiscExtreme {
public:
    TDiscExtreme(const TRoundMask& mask, int32_t r, bool grow) : mask_(mask), grow_(grow)
    {
        std::vector<TIntPoint> ends;
        makeDiscSpans(ends, r);
        // The ends come in pairs, one pair per disc row: the row offset is taken from the first
        // and the half width from the second.
        for (size_t i = 0; i + 1 < ends.size(); i += 2)
            spans_.push_back({ends[i].y, ends[i + 1].x, TTileReader<CImage8>(mask), {}});
    }

    // Must come before the first at() of each row. Otherwise, after x = 5 on one row, x = 6 on the
    // next would pass for a slide and reuse values of the old row.
    void startRow(int32_t y)
    {
        y_ = y;
        // With -1 here, x = 0 would count as a slide and start from an incomplete window.
        last_ = -2;
    }

    uint8_t at(int32_t x)
    {
        const bool slide = x == last_ + 1;
        last_ = x;
        bool have = false;
        uint8_t best = 0;
        for (TSpan& span : spans_) {
            // For w = 2 and x going from 9 to 10, column 12 enters and columns below 8 leave; a
            // refill reads all of 8 to 12.
            if (slide) {
                push(span, int64_t(x) + span.w);
                while (span.window.front().first < int64_t(x) - span.w)
                    span.window.pop_front();
            } else {
                span.window.clear();
                for (int64_t i = int64_t(x) - span.w; i <= int64_t(x) + span.w; ++i)
                    push(span, i);
            }
            // The window is never empty here, since push() always adds its own entry and the
            // newest column is never below x - w.
            const uint8_t v = span.window.front().second;
            if (!have || (grow_ ? v > best : v < best))
                best = v;
            have = true;
        }
        return best;
    }

private:
    struct TSpan {
        int32_t dy = 0;
        int32_t w = 0;
        TTileReader<CImage8> reader;
        std::deque<std::pair<int64_t, uint8_t>> window;
    };

    void push(TSpan& span, int64_t x)
    {
        const int64_t y = int64_t(y_) + span.dy;
        // Columns outside the image still get an entry, so near an edge a shrink is pulled down to
        // 0 while a grow is unaffected.
        const bool inside = x >= 0 && y >= 0 && x < mask_.width() && y < mask_.height();
        const uint8_t v = inside ? span.reader.at(x, y) : uint8_t(0);
        // Drops entries that the newer value equals or beats, as they also leave the window
        // sooner. The front is then the extreme: a grow fed 3, 5, 2 keeps 5, 2.
        while (!span.window.empty() && (grow_ ? span.window.back().second <= v : span.window.back().second >= v))
            span.window.pop_back();
        span.window.emplace_back(x, v);
    }

    // Held by reference, so the mask must outlive this object and keep its pixels until the last
    // at().
    const TRoundMask& mask_;
    bool grow_ = true;
    int32_t y_ = 0;
    int32_t last_ = -2;
    std::vector<TSpan> spans_;
};

// Whether the cell holding row y from x on is one fill value (its pixels need no look).
bool roundCellFill(const TRoundMask& image, int32_t x, int32_t y, uint8_t& fill)
{
    return !image.tileAndFillAt(x, y, fill);
}

bool roundProgress(ProgressCallback progress, int32_t y, int32_t height)
{
    // Reports on every tenth row only; row 50 of 500 gives 10 percent.
    if (y % 10 != 0)
        return true;
    return reportProgressPercent(progress, double(y) / double(height) * 100.0);
}

} // namespace

bool dilateBoth(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress)
{
    // Both passes read the original mask. Running the second on the result of the first would give
    // the square instead of the plus.
    TRoundMask rows;
    TRoundMask columns;
    if (!dilateMaskRows(mask, rows, r, progress) || !dilateMaskColumns(mask, columns, r, progress))
        return false;
    if (!mask.copyFrom(rows))
        return false;
    roundCombineCells(mask, columns, roundMax);
    return true;
}

bool dilateRound(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress)
{
    if (r < 1)
        return true;
    TRoundMask square;
    TRoundMask plus;
    if (!square.copyFrom(mask) || !plus.copyFrom(mask))
        return false;
    dilateMask(square, r, progress);
    if (!dilateBoth(plus, r, progress))
        return false;
    // What is left above 0 marks the open pixels. For a lone 255 pixel and r = 2, the square
    // covers 25 pixels and the plus 9, leaving 16 to scan.
    roundCombineCells(square, plus, roundMinus);
    // Lets the scan below pass over settled tiles by their fill, without looking at their pixels.
    square.collapseUniformTiles();

    TRoundMask disc;
    if (!disc.resize(mask.width(), mask.height()))
        return false;
    TDiscExtreme extreme(mask, r, true);
    for (int32_t y = 0; y < mask.height(); ++y) {
        extreme.startRow(y);
        for (int32_t x = 0; x < mask.width(); ++x) {
            uint8_t fill = 0;
            if (x % tileSide == 0 && roundCellFill(square, x, y, fill) && fill == 0) {
                // Goes to the last column of the tile and the loop adds one more: 128 becomes 255,
                // then 256.
                x += tileSide - 1;
                continue;
            }
            // Square and plus agree here, so the plus already holds the answer.
            if (square.getPixel8(x, y) == 0)
                continue;
            const uint8_t v = extreme.at(x);
            if (v != 0)
                disc.setPixel(x, y, v);
        }
        if (!roundProgress(progress, y, mask.height()))
            return false;
    }
    if (!mask.copyFrom(plus))
        return false;
    // Pixels not scanned are 0 in disc, so the maximum keeps their plus value.
    roundCombineCells(mask, disc, roundMax);
    mask.collapseUniformTiles();
    return true;
}

bool erodeRound(CImageTile<CImage8>& mask, int32_t r, ProgressCallback progress)
{
    if (r < 1)
        return true;
    TRoundMask square;
    TRoundMask result;
    if (!square.copyFrom(mask) || !result.copyFrom(mask))
        return false;
    erodeMask(square, r, progress);
    TDiscExtreme extreme(mask, r, false);
    for (int32_t y = 0; y < mask.height(); ++y) {
        extreme.startRow(y);
        for (int32_t x = 0; x < mask.width(); ++x) {
            uint8_t fill = 0;
            // Each fill is tested right after the call that sets it, as the second call overwrites
            // the first. A tile of 0 cannot shrink further, and one whose square minimum is 255
            // loses nothing to the disc.
            if (x % tileSide == 0
                && ((roundCellFill(mask, x, y, fill) && fill == 0)
                    || (roundCellFill(square, x, y, fill) && fill == 255))) {
                x += tileSide - 1;
                continue;
            }
            const uint8_t own = mask.getPixel8(x, y);
            if (own == 0 || square.getPixel8(x, y) == 255)
                continue;
            const uint8_t v = extreme.at(x);
            // The result began as a copy of the mask, so only pixels that get lower need writing.
            if (v < own)
                result.setPixel(x, y, v);
        }
        if (!roundProgress(progress, y, mask.height()))
            return false;
    }
    return mask.copyFrom(result);
}

} // namespace tolv
