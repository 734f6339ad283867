#include "engine/tileops/round_dab.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/geometry/row_spans.h"
#include "engine/image/dither_threshold.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/blend_pixel64.h"
#include "engine/pixel/dab_context.h"
#include "engine/pixel/kernel_isa.h"
#include "engine/pixel/pixel_vectors.h"
#include "engine/tile/image_tile.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolv {

namespace {

enum class DabCover { skip, full, sampled };

// The 16-bit compositors' division by 65535.
constexpr uint64_t dabQ16(uint64_t v)
{
    return ((v >> 16) + v + 1) >> 16;
}

// The image kernels' division by 255.
constexpr uint32_t dabP8(uint32_t v)
{
    return ((v + 1) + ((v + 1) >> 8)) >> 8;
}

// Corners of the pixel whose top-left corner is (ox, oy) in 1/8 pixel from the centre.
DabCover dabCornerClass(const TDabContext& c, int64_t ox, int64_t oy)
{
    if (ox * ox + oy * oy < c.inner2)
        return DabCover::full;
    int32_t inside = 0;
    for (int64_t dy = 0; dy <= 8; dy += 8)
        for (int64_t dx = 0; dx <= 8; dx += 8)
            inside += (ox + dx) * (ox + dx) + (oy + dy) * (oy + dy) < c.radius2 ? 1 : 0;
    return inside == 0 ? DabCover::skip : inside == 4 ? DabCover::full : DabCover::sampled;
}

// A strength through the record's dither: false where the pixel is left as it is (no strength,
// or below the threshold at (x, y) scaled to the depth), the strength raised to full where it
// passes the threshold.
[[gnu::always_inline]] inline bool dabDithered(const TDabContext& c, int32_t x, int32_t y, uint32_t& P,
                                               uint32_t thresholdScale, uint32_t full)
{
    if (P == 0)
        return false;
    if (c.dither) {
        if (P < thresholdScale * ditherThreshold(x, y))
            return false;
        P = full;
    }
    return true;
}

// Floor of a / 8: the shift of a signed value rounds toward minus infinity.
constexpr int64_t dabFloorEighth(int64_t a)
{
    return a >> 3;
}

// How many of a, a + step, ..., a + (n - 1) step (step > 0) lie in lo..hi.
int64_t dabCountInRange(int64_t a, int64_t step, int64_t n, int64_t lo, int64_t hi)
{
    if (hi < a || hi < lo || n <= 0)
        return 0;
    if (step == 1) {
        const int64_t first = std::max<int64_t>(lo - a, 0);
        const int64_t last = std::min(hi - a, n - 1);
        return last >= first ? last - first + 1 : 0;
    }
    const int64_t first = lo <= a ? 0 : (lo - a + step - 1) / step;
    const int64_t last = std::min((hi - a) / step, n - 1);
    return last >= first ? last - first + 1 : 0;
}

// Share of the pixel's sub-sample grid inside the disc, 0..255. The grid starts at the
// pixel's top-left corner. A sample (sx, sy) is inside when sx^2 + sy^2 < R^2, so on each grid
// row the inside samples are those with |sx| <= floor(sqrt(R^2 - sy^2 - 1)): counted per row,
// not per sample. A step below 1 counts as 1.
uint32_t dabSampleFraction(const TDabContext& c, int32_t x, int32_t y)
{
    const int64_t S = c.subSamples;
    if (S <= 0)
        return 0;
    const int64_t stepX = std::max<int64_t>(c.subStepX, 1);
    const int64_t stepY = std::max<int64_t>(c.subStepY, 1);
    const int64_t columns = (S + stepX - 1) / stepX;
    const int64_t rows = (S + stepY - 1) / stepY;
    const int64_t sx0 = S * x - c.cxS;
    int64_t inside = 0;
    for (int64_t k = 0; k < rows; ++k) {
        const int64_t sy = S * y - c.cyS + k * stepY;
        const int64_t room = c.subRadius2 - sy * sy;
        if (room > 0) {
            const int64_t q = discFloorSqrt(room - 1);
            inside += dabCountInRange(sx0, stepX, columns, -q, q);
        }
    }
    return uint32_t(inside * 255 / (rows * columns));
}

// The most sample rows a grid counted row by row has; grids of more count per pixel.
constexpr int64_t dabSubMaxRows = 64;
// The share inside x 255 / samples by the context's reciprocal is exact for numerators below
// 2^40 / samples, which holds up to this many samples; larger grids count per pixel.
constexpr int64_t dabSubMaxSamples = 65535;

} // namespace

// The columns of one row that a compositor changed, taken from left to right as the row is walked:
// at most two pieces (the dab's two rims, mostly), apart by more than the spans' join gap, the
// second widened by whatever comes after it.
struct DabChangedColumns {
    int32_t first[2] = {0, 0};
    int32_t last[2] = {0, 0};
    int32_t pieces = 0;

    void take(int32_t x0, int32_t x1)
    {
        if (pieces > 0 && (x0 - last[pieces - 1] - 1 <= TRowSpans::joinGap || pieces == 2)) {
            first[pieces - 1] = std::min(first[pieces - 1], x0);
            last[pieces - 1] = std::max(last[pieces - 1], x1);
            return;
        }
        first[pieces] = x0;
        last[pieces] = x1;
        ++pieces;
    }
    void markInto(const TDabContext& c, int32_t y) const
    {
        if (!c.changedRows)
            return;
        for (int32_t k = 0; k < pieces; ++k)
            c.changedRows->mark(y, first[k], last[k] + 1);
    }
};

// The sub-sample grid of one dab row is the same for every pixel of it. A sample (sx, sy) lies
// inside when |sx| <= W(sy), or equally |sy| <= W(sx), with W(d) = floor(sqrt(R^2 - d^2 - 1)) (-1
// past the radius), so a pixel's share is counted along the grid's consecutive runs: on a grid of
// consecutive columns each sample row's W (found once, at the row's first sampled pixel) clips the
// pixel's columns; on a grid of consecutive rows each sample column's W clips the row's sample
// rows. Grids of more rows than fit, or too many samples, fall back to the per-pixel count.
class DabSubRowWidths {
public:
    DabSubRowWidths(const TDabContext& c, int32_t y) : c_(c), y_(y) {}

    // The same share as dabSampleFraction(c, x, y). Inline in the pixel loops, which keep the
    // row's grid in registers; the row's preparation is not.
    [[gnu::always_inline]] uint32_t fraction(int32_t x)
    {
        if (count_ == Count::unprepared)
            prepare();
        if (count_ == Count::perPixel)
            return dabSampleFraction(c_, x, y_);
        const int64_t sx0 = samples_ * x - cxS_;
        // Columns all beyond the widest row on one side: no sample is inside.
        if (sx0 > widest_ || sx0 + (columns_ - 1) * stepX_ < -widest_)
            return 0;
        int64_t inside = 0;
        if (count_ == Count::byColumns) {
            // Each column's sample is inside on the rows top_ .. bottom_ within +-W(sx); a column
            // within the widest row's reach has at least one.
            for (int64_t j = 0; j < columns_; ++j) {
                const int64_t reach = std::abs(sx0 + j * stepX_);
                if (reach <= widest_) {
                    const int64_t h = width(reach);
                    inside += std::max<int64_t>(std::min(h, bottom_) - std::max(-h, top_) + 1, 0);
                }
            }
        } else if (stepX_ == 1) {
            // Consecutive columns: each row's count is the overlap of two ranges. Columns all on
            // one side of the centre meet a row's -h .. h at one end only (a row of no width, -1,
            // counts nothing either way), which the rims' pixels, the most counted, mostly are.
            const int64_t last = sx0 + columns_ - 1;
            if (last < 0) {
                for (int64_t k = 0; k < rows_; ++k)
                    inside += std::clamp<int64_t>(last + 1 + half_[size_t(k)], 0, columns_);
            } else if (sx0 > 0) {
                for (int64_t k = 0; k < rows_; ++k)
                    inside += std::clamp<int64_t>(half_[size_t(k)] - sx0 + 1, 0, columns_);
            } else {
                for (int64_t k = 0; k < rows_; ++k) {
                    const int64_t h = half_[size_t(k)];
                    inside += std::max<int64_t>(std::min(h, last) - std::max(-h, sx0) + 1, 0);
                }
            }
        } else {
            for (int64_t k = 0; k < rows_; ++k)
                inside += dabCountInRange(sx0, stepX_, columns_, -half_[size_t(k)], half_[size_t(k)]);
        }
        return uint32_t((uint64_t(inside) * 255 * c_.subShareReciprocal) >> TDabContext::subShareShift);
    }

private:
    enum class Count { unprepared, perPixel, byRows, byColumns };

    static constexpr int64_t kMaxRows = dabSubMaxRows;
    static constexpr int64_t kMaxSamples = dabSubMaxSamples;

    // W(d) for d >= 0, from the kept widths where the record keeps them.
    int64_t width(int64_t d) const
    {
        if (table_)
            return d <= limit_ ? table_[d] : -1;
        const int64_t room = c_.subRadius2 - d * d;
        return room > 0 ? discFloorSqrt(room - 1) : -1;
    }

    [[gnu::noinline]] void prepare()
    {
        count_ = Count::perPixel;
        samples_ = c_.subSamples;
        if (samples_ <= 0)
            return;
        cxS_ = c_.cxS;
        stepX_ = std::max<int64_t>(c_.subStepX, 1);
        const int64_t stepY = std::max<int64_t>(c_.subStepY, 1);
        columns_ = c_.subColumns;
        rows_ = c_.subRows;
        if (rows_ * columns_ > kMaxSamples)
            return;
        if (c_.widths) {
            // Every width of a kept radius at once: the rows read them without a stamp each.
            TDiscWidths& kept = c_.widths->subRows;
            table_ = kept.filledWidths();
            if (!table_) {
                kept.fillAll();
                table_ = kept.filledWidths();
            }
            limit_ = kept.limit();
        }
        const int64_t top = samples_ * y_ - c_.cyS;
        if (stepY == 1 && stepX_ > 1) {
            // The widest sample row is the one nearest the centre; past it no column reaches.
            count_ = Count::byColumns;
            top_ = top;
            bottom_ = top + rows_ - 1;
            widest_ = width(std::abs(std::clamp<int64_t>(0, top_, bottom_)));
            return;
        }
        if (rows_ > kMaxRows)
            return;
        count_ = Count::byRows;
        // Rows past the radius have no width (-1), and so no sample inside. The widest is kept
        // in a local: a store into the table could reach the member for all the compiler knows.
        int64_t widest = -1;
        int64_t sy = top;
        for (int64_t k = 0; k < rows_; ++k, sy += stepY) {
            const int64_t h = width(std::abs(sy));
            half_[size_t(k)] = h;
            widest = std::max(widest, h);
        }
        widest_ = widest;
    }

    const TDabContext& c_;
    int32_t y_;
    Count count_ = Count::unprepared;
    int64_t samples_ = 0;
    int64_t cxS_ = 0;
    int64_t stepX_ = 1;
    int64_t columns_ = 1;
    int64_t rows_ = 1;
    // The kept widths, table_[d] for d <= limit_, or null where they are worked out.
    const int64_t* table_ = nullptr;
    int64_t limit_ = -1;
    // The sample rows top_ .. bottom_ of a grid counted by columns.
    int64_t top_ = 0;
    int64_t bottom_ = 0;
    // The half widths of the sample rows of a grid counted by rows.
    std::array<int64_t, kMaxRows> half_;
    // The widest half width of a sample row of this dab row, -1 when none reaches the disc.
    int64_t widest_ = -1;
};

namespace {

// The pixels o0 <= i < o1 of the current row with a corner within the radius, and among them the
// pixels i0 <= i < i1 with all four corners within it. The coverage class skips every pixel
// outside the first span and takes every pixel of the second as full (a top-left corner within
// the inner radius puts all four corners within the radius), so where the dab has no falloff and
// is not small the pixels outside are not walked at all and those of the inner span get the
// record's strength without any corner test or sub-sampling. The whole row and an empty inner span
// where the class is not used; empty spans when no corner of the row is within the radius.
struct DabRowSpan {
    int32_t o0 = 0;
    int32_t o1 = 0;
    int32_t i0 = 0;
    int32_t i1 = 0;
    // The reach floor(sqrt(R^2 - oy^2 - 1)) of the row's upper and lower corner rows (-1 where the
    // row lies past the radius): a corner at ox is within the radius when |ox| is within it.
    int64_t reachTop = -1;
    int64_t reachBottom = -1;
};

// The reach floor(sqrt(R^2 - oy^2 - 1)) of corner row oy, -1 past the radius.
[[gnu::always_inline]] inline int64_t dabCornerReach(const TDabContext& c, int64_t oy)
{
    if (c.widths)
        return c.widths->cornerRows.at(oy);
    const int64_t room = c.radius2 - oy * oy;
    return room > 0 ? discFloorSqrt(room - 1) : -1;
}

// The spans of a row of a dab with no falloff and not small from its corner rows' reach (s's).
[[gnu::always_inline]] inline void dabRowSpansOfReach(const TDabContext& c, DabRowSpan& s)
{
    int32_t& o0 = s.o0;
    int32_t& o1 = s.o1;
    int32_t& i0 = s.i0;
    int32_t& i1 = s.i1;
    o0 = 0;
    o1 = 0;
    i0 = 0;
    i1 = 0;
    // The widest reach |ox| of an inside corner on either of the row's two corner rows, and the
    // reach both rows share.
    const int64_t outer = std::max(s.reachTop, s.reachBottom);
    const int64_t inner = std::min(s.reachTop, s.reachBottom);
    if (outer < 0)
        return;
    // A corner ox = rowDx8 + 8 i or ox + 8 within -outer .. outer.
    const int64_t first = -dabFloorEighth(outer + 8 + c.rowDx8);
    const int64_t last = dabFloorEighth(outer - c.rowDx8);
    o0 = int32_t(std::clamp<int64_t>(first, 0, c.w));
    o1 = int32_t(std::clamp<int64_t>(last + 1, o0, c.w));
    if (inner < 0)
        return;
    // Both ox >= -inner and ox + 8 <= inner.
    const int64_t full0 = -dabFloorEighth(inner + c.rowDx8);
    const int64_t full1 = dabFloorEighth(inner - 8 - c.rowDx8);
    i0 = int32_t(std::clamp<int64_t>(full0, o0, o1));
    i1 = int32_t(std::clamp<int64_t>(full1 + 1, i0, o1));
}

[[gnu::always_inline]] inline void dabRowSpans(const TDabContext& c, DabRowSpan& s)
{
    if (c.small || c.falloffTable()) {
        s.o0 = 0;
        s.o1 = c.w;
        s.i0 = 0;
        s.i1 = 0;
        return;
    }
    // The row's upper corner row is the lower one of the row above, which the rows going down
    // have just looked at; the lower one is new.
    const int64_t oy = c.rowDy8;
    s.reachTop = c.reachKnown && c.reachOy == oy ? c.reachOfOy : dabCornerReach(c, oy);
    s.reachBottom = dabCornerReach(c, oy + 8);
    c.reachOy = oy + 8;
    c.reachOfOy = s.reachBottom;
    c.reachKnown = true;
    dabRowSpansOfReach(c, s);
}

// Falloff strength at the pixel centre, or 0 outside the disc.
uint32_t dabFalloffStrength(const TDabContext& c, int32_t x, int32_t y)
{
    const int64_t ey = int64_t(c.cy8) - 8 * int64_t(y) - 4;
    const int64_t ex = int64_t(c.cx8) - 8 * int64_t(x) - 4;
    const int64_t d2 = ey * ey + ex * ex;
    if (d2 >= c.radius2)
        return 0;
    int64_t index = 0;
    if (c.small) {
        if (c.radius2 != 0)
            index = int64_t(c.falloffScale) * d2 / c.radius2;
    } else if ((c.radius2 >> 8) != 0) {
        index = int64_t(c.falloffScale) * (d2 >> 8) / (c.radius2 >> 8);
    }
    if (index < 0)
        return 0;
    const int32_t v = c.falloffTable()[index];
    return v > 0 ? uint32_t(v) : 0;
}

// The target's row y in the tile of one column of tiles, taken for writing once for the walks
// and the span of a dab row, which mostly lie in one tile, and through the context's kept tiles
// once for the rows of the dab; null when the tile cannot be had.
template <class TileImage>
class DabRowTiles {
public:
    using Store = typename CImageTile<TileImage>::Store;

    DabRowTiles(CImageTile<TileImage>& image, const TDabContext& c, int32_t y) : image_(image), c_(c), y_(y) {}

    Store* rowAt(int32_t x)
    {
        const int32_t col = x >> tileShift;
        if (col != col_) {
            TileImage* tile = tileAt(col, y_ >> tileShift);
            row_ = tile ? tile->rowWrite(y_ & tileMask) : nullptr;
            // A tile that could not be had is asked for again.
            col_ = row_ ? col : -1;
        }
        return row_;
    }

private:
    TileImage* tileAt(int32_t col, int32_t row)
    {
        TDabContext::TRowTile& kept = c_.rowTiles[col & 1];
        if (kept.image == &image_ && kept.col == col && kept.row == row)
            return static_cast<TileImage*>(kept.tile);
        TileImage* tile = image_.tileForWrite(col, row);
        kept = tile ? TDabContext::TRowTile{&image_, tile, col, row} : TDabContext::TRowTile{};
        return tile;
    }

    CImageTile<TileImage>& image_;
    const TDabContext& c_;
    int32_t y_;
    int32_t col_ = -1;
    Store* row_ = nullptr;
};

// Walks pixels iBegin .. iEnd - 1 of row y of the dab over the target and, where a mask is
// given, over the mask, handing each pixel that the mask lets through (with its mask value) to
// visit. Tile lookups happen at the walk's start and at each tile boundary; a tile that cannot
// be had ends the walk, and false tells the caller that the row ends there.
template <class TileImage, class Visit>
bool walkDabRow(DabRowTiles<TileImage>& tiles, const CImageTile<CImage8>* mask, const TDabContext& c, int32_t iBegin,
                int32_t iEnd, Visit&& visit)
{
    using Store = typename CImageTile<TileImage>::Store;
    Store* row = nullptr;
    const uint8_t* maskRow = nullptr;
    uint32_t maskFill = 0;
    bool maskStale = true;
    const int32_t maskY = c.maskY;
    for (int32_t i = iBegin; i < iEnd; ++i) {
        const int32_t x = c.x0 + i;
        if (i == iBegin || (x & tileMask) == 0) {
            row = tiles.rowAt(x);
            if (!row)
                return false;
        }
        uint32_t m = 255;
        if (mask) {
            const int32_t mx = c.maskX + i;
            // Every position off the mask counts as uncovered, also within a tile that the
            // mask only partly fills.
            if (mx < 0 || mx >= mask->width() || maskY < 0 || maskY >= mask->height()) {
                maskStale = true;
                continue;
            }
            if (maskStale || (mx & tileMask) == 0) {
                maskStale = false;
                uint8_t fill = 0;
                const CImage8* tile = mask->tileAndFill(mx >> tileShift, maskY >> tileShift, fill);
                maskRow = tile ? tile->rowRead(maskY & tileMask) : nullptr;
                maskFill = fill;
            }
            m = maskRow ? maskRow[mx & tileMask] : maskFill;
        }
        visit(row, x & tileMask, x, i, m);
    }
    return true;
}

// Walks the whole of row y: the pixels before and after the inner span with the general strength
// of each (general(row, tx, x, i, m)), and the span i0 .. i1 - 1 between them with span(i0, i1),
// which answers false when the row ends there. The parts are walked in the order of the row.
template <class TileImage, class General, class Span>
void walkDabRowSpans(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, const TDabContext& c, int32_t y,
                     General&& general, Span&& span)
{
    DabRowSpan s;
    dabRowSpans(c, s);
    const int32_t o0 = s.o0;
    const int32_t o1 = s.o1;
    const int32_t i0 = s.i0;
    const int32_t i1 = s.i1;
    if (o0 >= o1)
        return;
    DabRowTiles<TileImage> tiles(image, c, y);
    if (i0 >= i1) {
        walkDabRow(tiles, mask, c, o0, o1, general);
        return;
    }
    if (walkDabRow(tiles, mask, c, o0, i0, general) && span(i0, i1, tiles))
        walkDabRow(tiles, mask, c, i1, o1, general);
}

// The inner span walked pixel by pixel: inner(row, tx, x, m) for each pixel the mask lets through.
template <class Inner>
auto dabInnerPixels(const CImageTile<CImage8>* mask, const TDabContext& c, Inner&& inner)
{
    return [mask, &c, inner](int32_t i0, int32_t i1, auto& tiles) {
        return walkDabRow(tiles, mask, c, i0, i1,
                          [&](auto* row, int32_t tx, int32_t x, int32_t, uint32_t m) { inner(row, tx, x, m); });
    };
}

#if defined(__SSE2__)
// Columns looked at a time for a pixel below the value; a block without one is left untouched.
constexpr int32_t dabRaiseBlock = 16;

// The dabRaiseBlock pixels at p, the first at image column x, raised to at least v (in every
// byte of vv); the first and last that were below v go into changed.
[[gnu::always_inline]] inline void raiseDabBlock8(uint8_t* p, __m128i vv, int32_t x, DabChangedColumns& changed)
{
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i raised = _mm_max_epu8(old, vv);
    const uint32_t below = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(raised, old))) ^ 0xffffu;
    if (below == 0)
        return;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), raised);
    changed.take(x + std::countr_zero(below), x + std::bit_width(below) - 1);
}
#endif

// Pixels i0 .. i1 - 1 of 8-bit row y raised to at least v, a tile's part of the row at a time;
// the first and last pixel that were below v in each block go into changed, so that the stroke's
// commit rebuilds the few columns a dab moved into, not whole blocks around them.
[[gnu::always_inline]] inline bool raiseDabSpan8(DabRowTiles<CImage8>& tiles, const TDabContext& c, int32_t i0,
                                                 int32_t i1, uint8_t v, DabChangedColumns& changed)
{
    int32_t x = c.x0 + i0;
    const int32_t end = c.x0 + i1;
    while (x < end) {
        uint8_t* row = tiles.rowAt(x);
        if (!row)
            return false;
        const int32_t tx0 = x & tileMask;
        const int32_t tx1 = std::min(end - x, tileSide - tx0) + tx0;
        int32_t b = tx0;
#if defined(__SSE2__)
        if (tx1 - tx0 >= dabRaiseBlock) {
            const __m128i vv = _mm_set1_epi8(char(v));
            for (; b + dabRaiseBlock <= tx1; b += dabRaiseBlock)
                raiseDabBlock8(row + b, vv, x + (b - tx0), changed);
            // The last few pixels as the block ending at the span's end; those it shares with
            // the block before are no longer below v.
            if (b < tx1)
                raiseDabBlock8(row + tx1 - dabRaiseBlock, vv, x + (tx1 - dabRaiseBlock - tx0), changed);
            b = tx1;
        }
#endif
        for (; b < tx1; ++b) {
            if (row[b] < v) {
                row[b] = v;
                changed.take(x + (b - tx0), x + (b - tx0));
            }
        }
        x += tx1 - tx0;
    }
    return true;
}

// Pixels i0 .. i1 - 1 of a rim of 8-bit row y, outside the inner span, raised by plain maximum:
// a pixel already at v keeps its value unread any further; the others take v where all four
// corners lie within the radius, or v scaled by their share of sub-samples where some do (a
// corner at offset ox is within the radius where |ox| is within its corner row's reach). The
// same pixels as the general walk, without its per-pixel corner products and record tests. Small
// dabs sample every pixel of the row, without corners.
template <bool Small>
[[gnu::always_inline]] inline bool raiseDabRim8(DabRowTiles<CImage8>& tiles, const TDabContext& c, const DabRowSpan& s,
                                                DabSubRowWidths& sub, int32_t i0, int32_t i1, int32_t hardThreshold,
                                                DabChangedColumns& changed)
{
    const uint32_t v = c.maximumValue;
    for (int32_t i = i0; i < i1; ++i) {
        const int32_t x = c.x0 + i;
        uint8_t* row = tiles.rowAt(x);
        if (!row)
            return false;
        const int32_t tx = x & tileMask;
        const uint32_t old = row[tx];
        if (old >= v)
            continue;
        // A pixel has a corner within the radius when its nearer column of corners is within
        // the wider corner row's reach, and all four when its farther one is within the
        // narrower's.
        bool allCorners = false;
        if constexpr (!Small) {
            const int64_t left = std::abs(int64_t(c.rowDx8) + 8 * int64_t(i));
            const int64_t right = std::abs(int64_t(c.rowDx8) + 8 * int64_t(i) + 8);
            if (std::min(left, right) > std::max(s.reachTop, s.reachBottom))
                continue;
            allCorners = std::max(left, right) <= std::min(s.reachTop, s.reachBottom);
        }
        uint32_t P = v;
        if (!allCorners) {
            uint32_t frac = sub.fraction(x);
            if (!c.antialias) {
                if (int32_t(frac) < hardThreshold)
                    continue;
                frac = 255;
            }
            P = P * frac / 255;
        }
        if (P > old) {
            row[tx] = uint8_t(P);
            changed.take(x, x);
        }
    }
    return true;
}

// The sub-sample grid of a dab as its rows count it in lanes, pixels side by side: the same rule
// and the same runs as DabSubRowWidths. The widths are worked out once for the whole dab, in lanes
// too: on a grid of consecutive columns each sample row's half width clips every pixel's columns,
// and the dab's sample rows are those of its rows; on a grid of consecutive rows each sample
// column's half width clips the row's sample rows, and the dab's sample columns are the same on
// every row.
struct DabLaneGrid {
    int32_t samples = 0;
    int32_t cxS = 0;
    int32_t cyS = 0;
    int32_t stepX = 1;
    int32_t stepY = 1;
    int32_t columns = 1;
    int32_t rows = 1;
    bool byColumns = false;
    int32_t radius2 = 0;
    // floor(sqrt(R^2 - 1)): past it no offset has a width.
    int32_t limit = -1;
    // The samples of a pixel, by which the count becomes a share of 255.
    float count = 1.0f;
    // By columns: widths[j * stride + i], the half width of sample column j of the square's pixel
    // i (widths points a block of lanes into the store); by rows: widths[(y - first) * rows + k],
    // that of sample row k of row y. Padded by a block of lanes each side, whose lanes outside the
    // square are read but not used.
    int32_t* widths = nullptr;
    int32_t stride = 0;
    // By rows: reaches[y - first], whether any of row y's sample rows reaches the disc.
    int32_t* reaches = nullptr;
    // Where the dab is not small: corners[y - first], the reach of the corner row at the top of
    // row y (and of the bottom of row y - 1).
    int32_t* corners = nullptr;
};

// Lanes hold every product of the grid's arithmetic below this, with room to spare.
constexpr int64_t dabLaneRange = int64_t(1) << 30;
// The most widths a dab's grid keeps; larger ones count row by row.
constexpr int64_t dabLaneMaxWidths = int64_t(1) << 20;

// The calling thread's store for a dab's widths, grown to n and kept for the next dab.
int32_t* dabLaneWidthStore(size_t n)
{
    thread_local std::vector<int32_t> store;
    if (store.size() < n)
        store.resize(n);
    return store.data();
}

// Below this squared radius a value under it has an exact float and the float root's floor is
// the integer one: the root of n^2 - 1 lies 1 / 2n below n, more than half a float step there.
constexpr int32_t dabLaneExactRoots = int32_t(1) << 23;

// W(d) = floor(sqrt(R^2 - d^2 - 1)) in every lane of d >= 0, -1 past the radius, for R^2 below
// dabLaneRange. Below dabLaneExactRoots all of it is exact in floats, whose products and roots
// take fewer cycles than the integer ones; above, the float root of a value below 2^30 is within
// a hundredth of the true one, and one step either way makes it exact.
template <class V>
[[gnu::always_inline]] inline void dabLaneWidths(typename V::i32& out, const typename V::i32& offset, int32_t radius2,
                                                 int32_t limit)
{
    using I = typename V::i32;
    using F = typename V::f32;
    const I past = I{} + (limit + 1);
    const I d = offset < past ? offset : past;
    if (radius2 < dabLaneExactRoots) {
        const F reach = __builtin_convertvector(d, F);
        const F room = float(radius2) - reach * reach;
        F root = room > 0.0f ? room - 1.0f : F{};
        lanesSqrt(root);
        out = room > 0.0f ? __builtin_convertvector(root, I) : I{} - 1;
        return;
    }
    const I room = radius2 - d * d;
    const I v = room > 0 ? room - 1 : I{};
    F root = __builtin_convertvector(v, F);
    lanesSqrt(root);
    I q = __builtin_convertvector(root, I);
    q += q * q > v;
    q -= (q + 1) * (q + 1) <= v;
    out = room > 0 ? q : I{} - 1;
}

template <class V>
[[gnu::always_inline]] inline void dabLaneIndex(typename V::i32& lane)
{
    for (int32_t k = 0; k < V::lanes; ++k)
        lane[k] = k;
}

// The reach of the dab's corner rows 8 (first + k) - cy8 for k below count (a whole number of
// blocks), in 1/8 pixel: those dabRowSpans finds one row at a time.
template <class V>
[[gnu::always_inline]] inline void dabLaneCorners(const TDabContext& c, int32_t first, size_t count, int32_t* out)
{
    using I = typename V::i32;
    if (count == 0)
        return;
    I lane;
    dabLaneIndex<V>(lane);
    const int32_t limit = int32_t(discFloorSqrt(c.radius2 - 1));
    for (size_t k = 0; k < count; k += V::lanes) {
        const I oy = 8 * (lane + (first + int32_t(k))) - c.cy8;
        I reach;
        dabLaneWidths<V>(reach, oy < 0 ? -oy : oy, int32_t(c.radius2), limit);
        std::memcpy(out + k, &reach, sizeof reach);
    }
}

// The grid of rows first .. end - 1 of the dab with its widths; false where the rows count each
// pixel on its own (grids of too many samples, of steps both ways or beyond the lanes' range).
template <class V>
[[gnu::always_inline]] inline bool dabLaneGrid(const TDabContext& c, int32_t first, int32_t end, DabLaneGrid& g)
{
    using I = typename V::i32;
    constexpr int32_t L = V::lanes;
    const int64_t S = c.subSamples;
    const int64_t stepX = std::max<int64_t>(c.subStepX, 1);
    const int64_t stepY = std::max<int64_t>(c.subStepY, 1);
    if (S <= 0 || c.subRows * c.subColumns > dabSubMaxSamples || c.subRadius2 >= dabLaneRange
        || c.radius2 >= dabLaneRange)
        return false;
    const int64_t reachX = S * (std::abs(int64_t(c.x0)) + c.w + 2 * L) + std::abs(int64_t(c.cxS));
    const int64_t reachY =
        S * (std::max(std::abs(int64_t(first)), std::abs(int64_t(end))) + 1) + std::abs(int64_t(c.cyS));
    if (reachX >= dabLaneRange || reachY >= dabLaneRange)
        return false;
    g.byColumns = stepY == 1 && stepX > 1;
    if (!g.byColumns && (stepX != 1 || c.subRows > dabSubMaxRows))
        return false;
    g.samples = int32_t(S);
    g.cxS = c.cxS;
    g.cyS = c.cyS;
    g.stepX = int32_t(stepX);
    g.stepY = int32_t(stepY);
    g.columns = int32_t(c.subColumns);
    g.rows = int32_t(c.subRows);
    g.radius2 = int32_t(c.subRadius2);
    g.limit = int32_t(c.subLimit);
    g.count = float(c.subRows * c.subColumns);
    I lane;
    dabLaneIndex<V>(lane);
    // The corner rows of a dab that is not small, whole blocks of them.
    const size_t cornerCount = c.small ? 0 : size_t(end - first + L) / L * L;
    if (g.byColumns) {
        g.stride = (c.w + 3 * L - 1) / L * L;
        if (int64_t(g.stride) * g.columns + int64_t(cornerCount) > dabLaneMaxWidths)
            return false;
        g.corners = dabLaneWidthStore(cornerCount + size_t(g.stride) * size_t(g.columns));
        g.widths = g.corners + cornerCount + L;
        dabLaneCorners<V>(c, first, cornerCount, g.corners);
        for (int32_t j = 0; j < g.columns; ++j) {
            for (int32_t i = 0; i < c.w; i += L) {
                const I sx = g.samples * (c.x0 + i) - g.cxS + j * g.stepX + g.samples * lane;
                I h;
                dabLaneWidths<V>(h, sx < 0 ? -sx : sx, g.radius2, g.limit);
                std::memcpy(g.widths + size_t(j) * size_t(g.stride) + size_t(i), &h, sizeof h);
            }
        }
        return true;
    }
    const size_t widthCount = size_t(end - first) * size_t(g.rows) + size_t(L);
    if (int64_t(widthCount + cornerCount) + (end - first) > dabLaneMaxWidths)
        return false;
    g.corners = dabLaneWidthStore(cornerCount + widthCount + size_t(end - first));
    g.widths = g.corners + cornerCount;
    g.reaches = g.widths + widthCount;
    dabLaneCorners<V>(c, first, cornerCount, g.corners);
    // Lanes past a row's last sample row repeat it, inside the lanes' range; the next row's
    // widths go over them.
    const I lastRow = I{} + (g.rows - 1);
    for (int32_t y = first; y < end; ++y) {
        int32_t* out = g.widths + size_t(y - first) * size_t(g.rows);
        I reached{};
        for (int32_t k = 0; k < g.rows; k += L) {
            I row = lane + k;
            row = row < lastRow ? row : lastRow;
            const I sy = (g.samples * y - g.cyS) + row * g.stepY;
            I h;
            dabLaneWidths<V>(h, sy < 0 ? -sy : sy, g.radius2, g.limit);
            std::memcpy(out + k, &h, sizeof h);
            reached |= h >= 0;
        }
        g.reaches[y - first] = lanesAnyTrue(reached) ? 1 : 0;
    }
    return true;
}

// The lanes' first half from low, the second from high, each read whole: halves stored apart and
// read back as one vector would wait for both stores.
inline void dabLaneHalves(TPixelVec4::i32& out, const int32_t* low, const int32_t* high)
{
    const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(low));
    const __m128i second = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(high));
    out = reinterpret_cast<TPixelVec4::i32>(_mm_unpacklo_epi64(first, second));
}

[[gnu::target("avx2,fma")]] inline void dabLaneHalves(TPixelVec8::i32& out, const int32_t* low, const int32_t* high)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(high));
    out = reinterpret_cast<TPixelVec8::i32>(_mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1));
}

// The share of 255 of the samples inside the disc of each lane's pixel pix (offsets into the
// square) on row y, as DabSubRowWidths::fraction counts it. The lanes' first half holds pixels
// low, low + 1, ... and the second half high, high + 1, ...
template <class V>
[[gnu::always_inline]] inline void dabLaneShares(typename V::i32& share, const DabLaneGrid& g, const TDabContext& c,
                                                 int32_t first, int32_t y, const typename V::i32& pix, int32_t low,
                                                 int32_t high)
{
    using I = typename V::i32;
    using F = typename V::f32;
    I inside{};
    if (g.byColumns) {
        // Each column's sample is inside on the rows top .. bottom within +-W(sx).
        const int32_t top = g.samples * y - g.cyS;
        const int32_t bottom = top + g.rows - 1;
        for (int32_t j = 0; j < g.columns; ++j) {
            const int32_t* widths = g.widths + size_t(j) * size_t(g.stride);
            I h;
            dabLaneHalves(h, widths + low, widths + high);
            const I from = -h > top ? -h : I{} + top;
            const I to = h < bottom ? h : I{} + bottom;
            const I run = to - from + 1;
            inside += run > 0 ? run : I{};
        }
    } else {
        // Each row's count is the overlap of the pixel's columns with -h .. h (a row of no width,
        // -1, overlaps nothing).
        const I sx0 = g.samples * (pix + c.x0) - g.cxS;
        const I last = sx0 + (g.columns - 1);
        const int32_t* widths = g.widths + size_t(y - first) * size_t(g.rows);
        for (int32_t k = 0; k < g.rows; ++k) {
            const int32_t h = widths[k];
            const I from = sx0 > -h ? sx0 : I{} - h;
            const I to = last < h ? last : I{} + h;
            const I run = to - from + 1;
            inside += run > 0 ? run : I{};
        }
    }
    // Below 2^24 the float quotient floors to the integer one.
    const F quotient = __builtin_convertvector(inside * 255, F) / g.count;
    share = __builtin_convertvector(quotient, I);
}

// Whether no sample row of row y of the dab's rows from first lies within the radius.
[[gnu::always_inline]] inline bool dabLaneRowMissed(const DabLaneGrid& g, int32_t first, int32_t y)
{
    if (!g.byColumns)
        return g.reaches[y - first] == 0;
    const int32_t top = g.samples * y - g.cyS;
    return top > g.limit || top + g.rows - 1 < -g.limit;
}

// The lanes' strengths P (0..255) packed into bytes and raised into the pixels at p by maximum:
// bit k set where pixel k rose.
inline uint32_t dabRaiseLaneBytes(uint8_t* p, const TPixelVec4::i32& P)
{
    const __m128i words = _mm_packs_epi32(reinterpret_cast<const __m128i&>(P), _mm_setzero_si128());
    const __m128i bytes = _mm_packus_epi16(words, words);
    uint32_t word = 0;
    std::memcpy(&word, p, sizeof word);
    const __m128i old = _mm_cvtsi32_si128(int32_t(word));
    const __m128i raised = _mm_max_epu8(old, bytes);
    word = uint32_t(_mm_cvtsi128_si32(raised));
    std::memcpy(p, &word, sizeof word);
    return ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(raised, old))) & 0xfu;
}

// The eight lanes' strengths (0..255) as the low eight bytes.
[[gnu::target("avx2,fma")]] inline __m128i dabLaneBytes(const TPixelVec8::i32& P)
{
    const __m256i words = _mm256_packs_epi32(reinterpret_cast<const __m256i&>(P), _mm256_setzero_si256());
    const __m256i bytes = _mm256_packus_epi16(words, words);
    // Bytes 0..3 of each half, together.
    return _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1));
}

[[gnu::target("avx2,fma")]] inline uint32_t dabRaiseLaneBytes(uint8_t* p, const TPixelVec8::i32& P)
{
    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i raised = _mm_max_epu8(old, dabLaneBytes(P));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), raised);
    return ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(raised, old))) & 0xffu;
}

// The same with the first four lanes raised into the pixels at left and the last four into those
// at right.
[[gnu::target("avx2,fma")]] inline uint32_t dabRaiseLanePair(uint8_t* left, uint8_t* right, const TPixelVec8::i32& P)
{
    uint32_t first = 0;
    uint32_t second = 0;
    std::memcpy(&first, left, sizeof first);
    std::memcpy(&second, right, sizeof second);
    const __m128i old = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(first)), _mm_cvtsi32_si128(int32_t(second)));
    const __m128i raised = _mm_max_epu8(old, dabLaneBytes(P));
    first = uint32_t(_mm_cvtsi128_si32(raised));
    second = uint32_t(_mm_extract_epi32(raised, 1));
    std::memcpy(left, &first, sizeof first);
    std::memcpy(right, &second, sizeof second);
    return ~uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(raised, old))) & 0xffu;
}

// What the rims of every row of a dab in lanes share.
struct DabLaneRims {
    const DabLaneGrid* grid = nullptr;
    int32_t first = 0;
    int32_t hardThreshold = 128;
};

// The strengths of the lanes' pixels pix (offsets into the square, the halves from low and high)
// on row y by raiseDabRim8's rule, 0 where valid is false: a pixel with no corner within the
// radius takes none, one with all four the value, the others the value scaled by their share of
// sub-samples (small dabs sample every pixel, without corners).
template <class V, bool Small>
[[gnu::always_inline]] inline void dabLaneStrengths(typename V::i32& P, const TDabContext& c, const DabRowSpan& s,
                                                    const DabLaneRims& r, int32_t y, const typename V::i32& pix,
                                                    int32_t low, int32_t high, const typename V::i32& valid)
{
    using I = typename V::i32;
    I share;
    dabLaneShares<V>(share, *r.grid, c, r.first, y, pix, low, high);
    const I v = I{} + int32_t(c.maximumValue);
    // v x share / 255, floored, as the product with 0x8081 shifted by 23 for products to 65025.
    if (!c.antialias)
        P = share >= r.hardThreshold ? v : I{};
    else if (c.maximumValue == 255)
        P = share;
    else
        P = (share * (int32_t(c.maximumValue) * 0x8081)) >> 23;
    if constexpr (!Small) {
        // A pixel has a corner within the radius when its nearer column of corners is within the
        // wider corner row's reach, and all four when its farther one is within the narrower's.
        const int32_t outer = int32_t(std::max(s.reachTop, s.reachBottom));
        const int32_t inner = int32_t(std::min(s.reachTop, s.reachBottom));
        const I left = c.rowDx8 + 8 * pix;
        const I right = left + 8;
        const I leftReach = left < 0 ? -left : left;
        const I rightReach = right < 0 ? -right : right;
        const I nearer = leftReach < rightReach ? leftReach : rightReach;
        const I farther = leftReach < rightReach ? rightReach : leftReach;
        P = farther <= inner ? v : P;
        P = nearer > outer ? I{} : P;
    }
    P = valid ? P : I{};
}

// Whether pixels x .. x + n - 1 lie in one tile's row.
constexpr bool dabInOneTile(int32_t x, int32_t n)
{
    return x >= 0 && (x >> tileShift) == ((x + n - 1) >> tileShift);
}

// raiseDabRim8 with the pixels' strengths worked out side by side, a block of lanes at a time,
// without a branch per pixel: lanes outside the rim take no strength and keep their pixel. A rim
// before the inner span lays its blocks to end where the span starts, so that no block's store
// overlaps the span's first load (which would wait for the store instead of reading around it).
// A block's changed pixels lie closer than the spans' join gap, so its first and last go into
// changed as the pixels one by one would.
template <class V, bool Small>
[[gnu::always_inline]] inline bool raiseDabRimLanes(DabRowTiles<CImage8>& tiles, const TDabContext& c,
                                                    const DabRowSpan& s, const DabLaneRims& r, int32_t y, int32_t i0,
                                                    int32_t i1, bool endAligned, DabChangedColumns& changed)
{
    using I = typename V::i32;
    constexpr int32_t L = V::lanes;
    static_assert(L < TRowSpans::joinGap + 2);
    I lane;
    dabLaneIndex<V>(lane);
    const int32_t start = endAligned ? i1 - (i1 - i0 + L - 1) / L * L : i0;
    for (int32_t b = start; b < i1; b += L) {
        const int32_t x = c.x0 + b;
        const I pix = lane + b;
        I P;
        dabLaneStrengths<V, Small>(P, c, s, r, y, pix, b, b + L / 2, pix >= i0 && pix < i1);
        uint32_t raised = 0;
        // A block within one tile's row is read and written whole; one across a tile's edge
        // pixel by pixel.
        if (dabInOneTile(x, L)) {
            uint8_t* row = tiles.rowAt(c.x0 + std::max(b, i0));
            if (!row)
                return false;
            raised = dabRaiseLaneBytes(row + (x & tileMask), P);
        } else {
            for (int32_t k = std::max(i0 - b, 0); k < std::min(i1 - b, L); ++k) {
                uint8_t* row = tiles.rowAt(x + k);
                if (!row)
                    return false;
                uint8_t& pixel = row[(x + k) & tileMask];
                if (uint32_t(P[k]) > pixel) {
                    pixel = uint8_t(P[k]);
                    raised |= 1u << k;
                }
            }
        }
        if (raised != 0)
            changed.take(x + std::countr_zero(raised), x + std::bit_width(raised) - 1);
    }
    return true;
}

// Both rims of a row with an inner span, each of at most half a block, in one block of eight
// lanes: the first half ends where the span starts, the second starts where it ends, the whole
// row in one tile. The rims' changed pixels go into changed either side of the span's.
[[gnu::always_inline]] inline void raiseDabRimPair(DabRowTiles<CImage8>& tiles, uint8_t* row, const TDabContext& c,
                                                   const DabRowSpan& s, const DabLaneRims& r, int32_t y, uint8_t start,
                                                   DabChangedColumns& changed)
{
    using I = TPixelVec8::i32;
    constexpr int32_t H = TPixelVec8::lanes / 2;
    I lane;
    dabLaneIndex<TPixelVec8>(lane);
    const int32_t low = s.i0 - H;
    const int32_t high = s.i1;
    const I pix = lane + (lane < H ? I{} + low : I{} + (high - H));
    I P;
    dabLaneStrengths<TPixelVec8, false>(P, c, s, r, y, pix, low, high,
                                        ((pix >= s.o0) & (pix < s.i0)) | ((pix >= s.i1) & (pix < s.o1)));
    const uint32_t raised = dabRaiseLanePair(row + ((c.x0 + low) & tileMask), row + ((c.x0 + high) & tileMask), P);
    const uint32_t left = raised & 0xfu;
    const uint32_t right = raised >> H;
    if (left != 0)
        changed.take(c.x0 + low + std::countr_zero(left), c.x0 + low + std::bit_width(left) - 1);
    raiseDabSpan8(tiles, c, s.i0, s.i1, start, changed);
    if (right != 0)
        changed.take(c.x0 + high + std::countr_zero(right), c.x0 + high + std::bit_width(right) - 1);
}

// Whether a row's rims go into one block of eight lanes by raiseDabRimPair.
template <class V>
[[gnu::always_inline]] inline bool dabRimPairFits(const TDabContext& c, const DabRowSpan& s)
{
    constexpr int32_t H = V::lanes / 2;
    return V::lanes == 8 && s.i0 - s.o0 <= H && s.o1 - s.i1 <= H && dabInOneTile(c.x0 + s.i0 - H, s.i1 - s.i0 + 2 * H);
}

// Rows first .. end - 1 of the pen's coverage dab (by maximum, without falloff, mask or dither)
// with their rims in lanes: false, with nothing drawn, where its grid counts each pixel on its own.
template <class V>
[[gnu::always_inline]] inline bool raiseDabRowsLanes(CImageTile<CImage8>& image, TDabContext& c, int32_t first,
                                                     int32_t end)
{
    DabLaneGrid g;
    if (!dabLaneGrid<V>(c, first, end, g))
        return false;
    const DabLaneRims r{&g, first, c.falloffScale <= 2 ? 96 : 128};
    const uint8_t start = uint8_t(c.maximumValue);
    for (int32_t y = first; y < end; ++y) {
        c.setRow(y, 0, 0);
        DabRowSpan s;
        if (!c.small) {
            s.reachTop = g.corners[y - first];
            s.reachBottom = g.corners[y - first + 1];
            dabRowSpansOfReach(c, s);
            if (s.o0 >= s.o1)
                continue;
        }
        // A small dab's row none of whose sample rows reaches the disc has no sample inside.
        if (c.small && dabLaneRowMissed(g, first, y))
            continue;
        DabRowTiles<CImage8> tiles(image, c, y);
        DabChangedColumns changed;
        if (c.small) {
            raiseDabRimLanes<V, true>(tiles, c, s, r, y, 0, c.w, false, changed);
        } else if (s.i0 >= s.i1) {
            raiseDabRimLanes<V, false>(tiles, c, s, r, y, s.o0, s.o1, false, changed);
        } else if (dabRimPairFits<V>(c, s)) {
            if constexpr (V::lanes == 8) {
                if (uint8_t* row = tiles.rowAt(c.x0 + s.o0))
                    raiseDabRimPair(tiles, row, c, s, r, y, start, changed);
            }
        } else if (raiseDabRimLanes<V, false>(tiles, c, s, r, y, s.o0, s.i0, true, changed)
                   && raiseDabSpan8(tiles, c, s.i0, s.i1, start, changed)) {
            raiseDabRimLanes<V, false>(tiles, c, s, r, y, s.i1, s.o1, false, changed);
        }
        changed.markInto(c, y);
    }
    return true;
}

[[gnu::noinline, gnu::flatten]] bool raiseDabRowsLanesBaseline(CImageTile<CImage8>& image, TDabContext& c,
                                                               int32_t first, int32_t end)
{
    return raiseDabRowsLanes<TPixelVec4>(image, c, first, end);
}

[[gnu::noinline, gnu::flatten, gnu::target("avx2,fma")]] bool
raiseDabRowsLanesAvx2(CImageTile<CImage8>& image, TDabContext& c, int32_t first, int32_t end)
{
    return raiseDabRowsLanes<TPixelVec8>(image, c, first, end);
}

// A strength scaled by a mask value below 255.
uint32_t dabMasked(uint32_t P, uint32_t m)
{
    return ((P + 1) * m) >> 8;
}

// The strength of a pixel of the inner span: the start scaled by the mask.
uint32_t dabInnerStrength(uint32_t m, uint32_t start)
{
    return m < 255 ? dabMasked(start, m) : start;
}

// Steps 3 to 6 of the pipeline for the 16- and 8-bit targets: the strength P of the pixel
// after the coverage class, the falloff, the mask scaling and the sub-sampling, or 0 when it
// is skipped. start is the strength without falloff.
uint32_t dabStrength(const TDabContext& c, DabSubRowWidths& sub, int32_t x, int32_t y, int32_t i, uint32_t m,
                     uint32_t start, int32_t hardThreshold)
{
    if (m == 0)
        return 0;
    DabCover cover = DabCover::sampled;
    uint32_t P = start;
    if (c.falloffTable()) {
        P = dabFalloffStrength(c, x, y);
        if (P == 0)
            return 0;
        cover = c.small ? DabCover::sampled : DabCover::full;
    } else if (!c.small) {
        cover = dabCornerClass(c, int64_t(c.rowDx8) + 8 * int64_t(i), c.rowDy8);
        if (cover == DabCover::skip)
            return 0;
    }
    if (m < 255)
        P = dabMasked(P, m);
    if (cover == DabCover::sampled) {
        uint32_t frac = sub.fraction(x);
        if (!c.antialias) {
            if (int32_t(frac) < hardThreshold)
                return 0;
            frac = 255;
        }
        P = P * frac / 255;
    }
    return P;
}

// Row y of a dab written pixel by pixel: write(row, tx, x, P) with each pixel's strength, those
// of the rims by dabStrength, those of the inner span by the mask alone.
template <class TileImage, class Write>
[[gnu::always_inline]] inline void walkDabRowStrengths(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask,
                                                       const TDabContext& c, int32_t y, DabSubRowWidths& sub,
                                                       int32_t hardThreshold, Write& write)
{
    walkDabRowSpans(
        image, mask, c, y,
        [&](auto* row, int32_t tx, int32_t x, int32_t i, uint32_t m) __attribute__((always_inline)) {
            write(row, tx, x, dabStrength(c, sub, x, y, i, m, c.opacity, hardThreshold));
        },
        dabInnerPixels(
            mask, c, [&](auto* row, int32_t tx, int32_t x, uint32_t m) __attribute__((always_inline)) {
                write(row, tx, x, dabInnerStrength(m, c.opacity));
            }));
}

// The compositor's own alpha-over of a 32-bit pixel d with colour c at strength P.
void dabWrite32(uint32_t& d, uint32_t c, uint32_t P)
{
    const uint64_t dA = d >> 24;
    const uint64_t cA = c >> 24;
    if (dA == 0) {
        d = c;
        if (P < 255)
            d = (c & 0xffffffu) | (uint32_t(P * cA / 255) << 24);
        return;
    }
    if (cA == 255 && P == 255) {
        d = c;
        return;
    }
    const uint64_t a = P * cA;
    const uint64_t e = dabP8(uint32_t(a));
    if (dA == 255) {
        uint32_t out = 0xff000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t dc = (d >> shift) & 0xffu;
            const uint32_t cc = (c >> shift) & 0xffu;
            out |= dabP8(uint32_t(e * cc + (255 - e) * dc)) << shift;
        }
        d = out;
        return;
    }
    const uint64_t D = dabP8(uint32_t(255 * dA));
    const uint64_t n = 255 * dA + a - e * D;
    if (n == 0)
        return;
    const uint64_t w = (255 - e) * D;
    uint32_t out = dabP8(uint32_t(n)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint64_t dc = (d >> shift) & 0xffu;
        const uint64_t cc = (c >> shift) & 0xffu;
        out |= uint32_t(dc == cc ? dc : (dc * w + a * cc) / n) << shift;
    }
    d = out;
}

// The colour buffer's inline alpha-over of d with colour c at strength P, or with mix the
// mixing write, whose alpha moves toward the colour's instead of accumulating.
void dabWrite64(uint64_t& d, uint64_t c, uint64_t P, bool mix)
{
    const uint64_t dA = d >> 48;
    const uint64_t cA = c >> 48;
    if (dA == 0) {
        d = c;
        if (P < 0xffff)
            d = (c & colorMask64) | (dabQ16(cA * P) << 48);
        return;
    }
    if (cA == 0xffff && P == 0xffff) {
        d = c;
        return;
    }
    const uint64_t e = dabQ16(cA * P);
    if (dA == 0xffff) {
        uint64_t out = 0xffffull << 48;
        for (int shift = 0; shift < 48; shift += 16) {
            const uint64_t dc = (d >> shift) & 0xffff;
            const uint64_t cc = (c >> shift) & 0xffff;
            out |= dabQ16(dc * (0xffff - e) + cc * e) << shift;
        }
        d = out;
        return;
    }
    const uint64_t D = dabQ16(dA * 0xffff);
    const uint64_t n = dabQ16(cA * P + dA * 0xffff - e * D);
    if (n == 0)
        return;
    const uint64_t w = dabQ16((0xffff - e) * D);
    const uint64_t alpha = mix ? dabQ16((0xffff - P) * dA + cA * P) : n;
    uint64_t out = alpha << 48;
    for (int shift = 0; shift < 48; shift += 16) {
        const uint64_t dc = (d >> shift) & 0xffff;
        const uint64_t cc = (c >> shift) & 0xffff;
        out |= (dc == cc ? dc : (w * dc + e * cc) / n) << shift;
    }
    d = out;
}

} // namespace

template <class TileImage>
void drawDabRow(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, const TDabContext& c,
                int32_t y) requires isDabRowDepth<TileImage>
{
    DabSubRowWidths sub(c, y);
    if constexpr (CImageTile<TileImage>::isDepth16) {
        const uint64_t value = c.value & 0xffffu;
        auto write = [&](uint16_t* row, int32_t tx, int32_t x, uint32_t P) {
            if (!dabDithered(c, x, y, P, 256, 0xffff))
                return;
            const uint64_t old = row[tx];
            if (c.maximumMode) {
                if (P > old)
                    row[tx] = uint16_t(P);
            } else if (P == 0xffff) {
                row[tx] = uint16_t(value);
            } else if (c.unionMode) {
                const uint64_t vp = value * P;
                const uint64_t o = old * 65535;
                const uint64_t A = o + vp - dabQ16(vp) * dabQ16(o);
                row[tx] = uint16_t(((A + 1) + (A >> 16)) >> 16);
            } else {
                const uint64_t A = (65535 - P) * old + P * value;
                row[tx] = uint16_t(((A + 1) + (A >> 16)) >> 16);
            }
        };
        walkDabRowStrengths(image, mask, c, y, sub, 128, write);
    } else if constexpr (CImageTile<TileImage>::isDepth8) {
        const uint32_t value = uint32_t(c.value & 0xffu);
        const uint32_t start = c.maximumMode ? c.maximumValue : c.opacity;
        const int32_t hardThreshold = c.falloffScale <= 2 ? 96 : 128;
        DabChangedColumns changed;
        auto write = [&](uint8_t* row, int32_t tx, int32_t x, uint32_t P) {
            // Its own dither step, the pixel read first: through dabDithered this loop, the
            // pen's coverage, ran a fifth slower.
            if (P == 0)
                return;
            const uint32_t old = row[tx];
            if (c.dither) {
                if (P < ditherThreshold(x, y))
                    return;
                P = 255;
            }
            uint32_t out = 0;
            if (c.maximumMode) {
                out = old > P ? old : P;
            } else if (P == 255) {
                out = value;
            } else if (c.unionMode) {
                const uint32_t A = P * value + 255 * old - dabP8(255 * old) * dabP8(P * value) + 1;
                out = (A + (A >> 8)) >> 8;
            } else {
                const uint32_t A = old * (255 - P) + P * value + 1;
                out = (A + (A >> 8)) >> 8;
            }
            row[tx] = uint8_t(out);
            if (out != old)
                changed.take(x, x);
        };
        // Coverage drawn by maximum without mask or dither: the inner span only raises each
        // pixel to the start, which the compiler does many pixels at a time.
        const bool plainMaximum = c.maximumMode && !mask && !c.dither && start != 0;
        if (plainMaximum && !c.falloffTable()) {
            // The pen's coverage: the rims by their corner rows' reach, the inner span raised.
            DabRowSpan s;
            dabRowSpans(c, s);
            DabRowTiles<CImage8> tiles(image, c, y);
            if (c.small) {
                raiseDabRim8<true>(tiles, c, s, sub, 0, c.w, hardThreshold, changed);
            } else if (s.i0 >= s.i1) {
                raiseDabRim8<false>(tiles, c, s, sub, s.o0, s.o1, hardThreshold, changed);
            } else if (raiseDabRim8<false>(tiles, c, s, sub, s.o0, s.i0, hardThreshold, changed)
                       && raiseDabSpan8(tiles, c, s.i0, s.i1, uint8_t(start), changed)) {
                raiseDabRim8<false>(tiles, c, s, sub, s.i1, s.o1, hardThreshold, changed);
            }
            changed.markInto(c, y);
            return;
        }
        walkDabRowSpans(
            image, mask, c, y,
            [&](uint8_t* row, int32_t tx, int32_t x, int32_t i, uint32_t m) {
                if (c.maximumMode && row[tx] >= c.maximumValue)
                    return;
                write(row, tx, x, dabStrength(c, sub, x, y, i, m, start, hardThreshold));
            },
            [&](int32_t i0, int32_t i1, DabRowTiles<CImage8>& tiles) {
                if (plainMaximum)
                    return raiseDabSpan8(tiles, c, i0, i1, uint8_t(start), changed);
                return dabInnerPixels(mask, c, [&](uint8_t* row, int32_t tx, int32_t x, uint32_t m) {
                    if (c.maximumMode && row[tx] >= c.maximumValue)
                        return;
                    write(row, tx, x, dabInnerStrength(m, start));
                })(i0, i1, tiles);
            });
        changed.markInto(c, y);
    } else if constexpr (CImageTile<TileImage>::isDepth32) {
        const uint32_t colour = uint32_t(c.value);
        const int32_t hardThreshold = c.falloffScale <= 2 ? 96 : 128;
        auto write = [&](uint32_t* row, int32_t tx, int32_t x, uint32_t P) {
            if (!dabDithered(c, x, y, P, 1, 255))
                return;
            if (c.inlineOver)
                dabWrite32(row[tx], colour, P);
            else
                blendPixelNormal(reinterpret_cast<uint8_t*>(&row[tx]), reinterpret_cast<const uint8_t*>(&colour),
                                 uint8_t(P));
        };
        walkDabRowStrengths(image, mask, c, y, sub, hardThreshold, write);
    } else {
        const bool set = (c.value & 1u) != 0;
        DabRowTiles<CImage1> tiles(image, c, y);
        walkDabRow(tiles, mask, c, 0, c.w, [&](uint8_t* row, int32_t tx, int32_t x, int32_t i, uint32_t m) {
            if (m < 128)
                return;
            uint32_t P = c.opacity;
            bool sampled = true;
            if (c.falloffTable()) {
                P = dabFalloffStrength(c, x, y);
                if (P == 0)
                    return;
                sampled = false;
            } else if (!c.small) {
                const DabCover cover = dabCornerClass(c, int64_t(c.rowDx8) + 8 * int64_t(i), c.rowDy8);
                if (cover == DabCover::skip)
                    return;
                sampled = cover == DabCover::sampled;
            }
            if (c.dither && P < ditherThreshold(x, y))
                return;
            if (sampled && sub.fraction(x) < 128)
                return;
            const uint8_t bit = uint8_t(1u << (tx & 7));
            row[tx >> 3] = uint8_t(row[tx >> 3] & ~bit);
            if (set)
                row[tx >> 3] = uint8_t(row[tx >> 3] | bit);
        });
    }
}

template <class TileImage>
void drawDabRows(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, TDabContext& c, int32_t first,
                 int32_t end, int32_t maskDx, int32_t maskDy) requires isDabRowDepth<TileImage>
{
    if constexpr (CImageTile<TileImage>::isDepth8) {
        // The pen's coverage, by maximum without mask, dither or falloff, in lanes where its grid
        // allows.
        if (c.maximumMode && !mask && !c.dither && c.maximumValue != 0 && !c.falloffTable()) {
            const bool drawn = kernelIsa() >= TKernelIsa::avx2 ? raiseDabRowsLanesAvx2(image, c, first, end)
                                                               : raiseDabRowsLanesBaseline(image, c, first, end);
            if (drawn)
                return;
        }
    }
    for (int32_t y = first; y < end; ++y) {
        c.setRow(y, maskDx, maskDy);
        drawDabRow(image, mask, c, y);
    }
}

void drawDabOverRow(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, const TDabContext& c, int32_t y)
{
    const uint64_t colour = c.value;
    DabSubRowWidths sub(c, y);
    auto write = [&](uint64_t* row, int32_t tx, int32_t x, uint32_t P) {
        if (!dabDithered(c, x, y, P, 256, 0xffff))
            return;
        if (c.inlineOver)
            dabWrite64(row[tx], colour, P, false);
        else
            blendPixelNormal64(row[tx], colour, uint16_t(P));
    };
    walkDabRowStrengths(image, mask, c, y, sub, 128, write);
}

void drawDabMixRow(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, const TDabContext& c, int32_t y)
{
    const uint64_t colour = c.value;
    DabSubRowWidths sub(c, y);
    auto write = [&](uint64_t* row, int32_t tx, int32_t, uint32_t P) {
        if (P != 0)
            dabWrite64(row[tx], colour, P, true);
    };
    walkDabRowStrengths(image, mask, c, y, sub, 128, write);
}

template void drawDabRow(CImageTile<CImage16>&, const CImageTile<CImage8>*, const TDabContext&, int32_t);
template void drawDabRow(CImageTile<CImage8>&, const CImageTile<CImage8>*, const TDabContext&, int32_t);
template void drawDabRow(CImageTile<CImage1>&, const CImageTile<CImage8>*, const TDabContext&, int32_t);
template void drawDabRow(CImageTile<CImage32>&, const CImageTile<CImage8>*, const TDabContext&, int32_t);
template void drawDabRows(CImageTile<CImage16>&, const CImageTile<CImage8>*, TDabContext&, int32_t, int32_t, int32_t,
                          int32_t);
template void drawDabRows(CImageTile<CImage8>&, const CImageTile<CImage8>*, TDabContext&, int32_t, int32_t, int32_t,
                          int32_t);
template void drawDabRows(CImageTile<CImage1>&, const CImageTile<CImage8>*, TDabContext&, int32_t, int32_t, int32_t,
                          int32_t);
template void drawDabRows(CImageTile<CImage32>&, const CImageTile<CImage8>*, TDabContext&, int32_t, int32_t, int32_t,
                          int32_t);

} // namespace tolv
