#include "engine/tileops/tiled_polygon_fill.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/alloc_pixels.h"
#include "engine/base/numeric.h"
#include "engine/geometry/polygon_list.h"
#include "engine/geometry/run_clip.h"
#include "engine/geometry/scan_edges.h"
#include "engine/geometry/scan_spans.h"
#include "engine/pixel/aa_span.h"
#include "engine/pixel/blend_byte.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/fill_param.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/fill_row32.h"
#include "engine/rows/row_fill8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// Rows covered by one collection of the edges that meet them.
constexpr int32_t fillEdgeBand = 16;

// Truncation toward zero, held to a range in which sums of a few coordinates stay in int32;
// NaN gives the low end.
int32_t fillTruncate(double v)
{
    return int32_t(clampReal(v, -1073741824.0, 1073741824.0));
}

int32_t fillRound(double v)
{
    return fillTruncate(v + 0.5);
}

bool fillPolygonUsable(const TPointList& points)
{
    if (points.size() < 3)
        return false;
    for (const TPoint2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return true;
}

// Writes back the tile spans of row y that a span (x, w) read: an unallocated slot whose span
// still equals its fill is left alone, so a value equal to a slot's fill allocates nothing.
template <class TileImage>
void fillWriteSpan(CImageTile<TileImage>& image, const typename CImageTile<TileImage>::Store* buffer, int32_t x,
                   int32_t y, int32_t w)
{
    using Image = CImageTile<TileImage>;
    constexpr int32_t storesPerTileRow = Image::Traits::rowBytes / int32_t(sizeof(typename Image::Store));
    const int32_t first = std::max(x, 0) >> tileShift;
    const int32_t last = int32_t(std::min<int64_t>((int64_t(x) + w) >> tileShift, image.tilesX() - 1));
    for (int32_t col = first; col <= last; ++col) {
        typename Image::Pixel fill = 0;
        const auto* span = buffer + size_t(col) * storesPerTileRow;
        if (!image.tileAndFill(col, y >> tileShift, fill)
            && Image::PixelTraits::uniform(span, Image::Traits::rowBytes, fill))
            continue;
        image.writeRow(buffer, col * tileSide, y, 0);
    }
}

// One pixel row's coverage summed over its sample rows, each sample row as the anti-aliased
// spans would leave a row of bytes: a span's inner pixels take the value, its two end pixels the
// value blended over what that sample row held there. The spans of a sample row come left to
// right and meet only at a shared end pixel, so the inner pixels go in as runs (added at the
// first, taken off after the last) and an end pixel waits until the next span has had its say.
// The row holds the columns first..last the outline can reach.
class CFillCoverageRow {
public:
    CFillCoverageRow() = default;
    CFillCoverageRow(const CFillCoverageRow&) = delete;
    CFillCoverageRow& operator=(const CFillCoverageRow&) = delete;
    ~CFillCoverageRow() { std::free(runs_); }

    // False when the row cannot be allocated.
    bool allocate(int32_t first, int32_t last)
    {
        first_ = first;
        const uint64_t count = uint64_t(int64_t(last) - first + 2);
        bytes_ = 2 * count * sizeof(int32_t);
        runs_ = static_cast<int32_t*>(allocPixels(bytes_));
        if (!runs_)
            return false;
        std::memset(runs_, 0, size_t(bytes_));
        ends_ = runs_ + count;
        return true;
    }

    void beginSample()
    {
        pending_ = -1;
        runEnd_ = -1;
    }
    void endSample() { flushPending(); }

    void addSpan(const TAASpan& span, uint8_t value)
    {
        const int32_t first = span.first - first_;
        const int32_t last = span.last - first_;
        uint8_t firstPixel = 0;
        if (first == pending_)
            firstPixel = pendingValue_;
        else
            flushPending();
        blendByteNormal(firstPixel, value, span.firstOpacity);
        if (last == first) {
            pending_ = first;
            pendingValue_ = firstPixel;
            return;
        }
        ends_[first] += firstPixel;
        if (last > first + 1) {
            runs_[first + 1] += value;
            runs_[last] -= value;
        }
        pendingValue_ = 0;
        blendByteNormal(pendingValue_, value, span.lastOpacity);
        pending_ = last;
    }

    // Pixels from..to (from <= to) take the value. Runs of a sample row come in order of their
    // starts and may share pixels (a seam of the non-zero rule): a shared pixel takes it once.
    void addRun(int32_t from, int32_t to, uint8_t value)
    {
        from = std::max(from - first_, runEnd_ + 1);
        to -= first_;
        if (to < from)
            return;
        runs_[from] += value;
        runs_[to + 1] -= value;
        runEnd_ = to;
    }

    // The sum at x, with run the running total of the runs from the row's first read pixel on;
    // x's entries are cleared for the next row.
    int32_t take(int32_t x, int32_t& run)
    {
        const int32_t i = x - first_;
        run += runs_[i];
        const int32_t sum = run + ends_[i];
        runs_[i] = 0;
        ends_[i] = 0;
        return sum;
    }

    // After the row's pixels up to last were taken: the run end one past them.
    void clearAfter(int32_t last) { runs_[last - first_ + 1] = 0; }

private:
    void flushPending()
    {
        if (pending_ >= 0)
            ends_[pending_] += pendingValue_;
        pending_ = -1;
    }

    int32_t* runs_ = nullptr;
    int32_t* ends_ = nullptr;
    uint64_t bytes_ = 0;
    int32_t first_ = 0;
    int32_t pending_ = -1;
    uint8_t pendingValue_ = 0;
    int32_t runEnd_ = -1;
};

// The columns of an image of the given width that the edges' spans can touch, with a pixel to
// spare on each side for crossings rounded past an end.
void fillEdgeColumns(const TScanEdges& edges, int32_t width, int32_t& first, int32_t& last)
{
    first = 0;
    last = width - 1;
    double left = 0;
    double right = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        const TScanEdges::TEdge& e = edges.edge(i);
        // An end that is not a number could put a crossing anywhere: the whole width.
        if (!std::isfinite(e.a->x) || !std::isfinite(e.b->x))
            return;
        const double lo = std::min(e.a->x, e.b->x);
        const double hi = std::max(e.a->x, e.b->x);
        left = i == 0 ? lo : std::min(left, lo);
        right = i == 0 ? hi : std::max(right, hi);
    }
    first = int32_t(clampReal(std::floor(left) - 1, 0, width - 1));
    last = int32_t(clampReal(std::ceil(right) + 1, 0, width - 1));
}

// The span writers of each depth: whole pixels (blend at the opacity, or set the bits) and
// fractional ends.
void fillRowWhole(const TRowFill& fill, uint32_t* row, int32_t index, int32_t count)
{
    fillRowWithColor(fill, row, index, count);
}

void fillRowWhole(const TRowFill& fill, uint8_t* row, int32_t index, int32_t count, bool bits)
{
    if (bits)
        fillRow1(fill, row, index, count);
    else
        fillRow8(fill, row, index, count);
}

} // namespace

template <class TileImage>
bool fillPolygons(CImageTile<TileImage>& image, const TPolygonList& polygons,
                  typename CImageTile<TileImage>::Pixel value, uint8_t opacity,
                  TFillParam& param) requires CImageTile<TileImage>::isLayerDepth
{
    bool any = false;
    int32_t top = 0;
    int32_t bottom = 0;
    double leftmost = 0;
    double rightmost = 0;
    for (const TPointList& points : polygons.polygons) {
        if (!fillPolygonUsable(points))
            continue;
        for (const TPoint2& p : points) {
            const int32_t v = fillTruncate(p.y);
            top = any ? std::min(top, v) : v;
            bottom = any ? std::max(bottom, v) : v;
            leftmost = any ? std::min(leftmost, p.x) : p.x;
            rightmost = any ? std::max(rightmost, p.x) : p.x;
            any = true;
        }
    }
    if (!any)
        return true;
    // Outlines wholly beside the clip touch no pixel in it: a span reaches no further right than
    // its right end's pixel.
    if (!param.clip.isNull() && (rightmost < param.clip.x || leftmost >= double(param.clip.x) + param.clip.w))
        return true;
    top = std::max(top, 0);
    if (top >= image.height() || bottom < 0)
        return true;
    bottom = std::min(bottom, image.height() - 1);
    // Nor do outlines whose rows, with the one above and below that the scan steps through, miss
    // the clip's: a series filled in row bands skips most outlines in most bands here.
    if (!param.clip.isNull()
        && (int64_t(bottom) + 1 < param.clip.y || int64_t(top) - 1 > int64_t(param.clip.y) + param.clip.h - 1))
        return true;

    TScanEdges edges;
    const double h = image.height();
    for (const TPointList& points : polygons.polygons) {
        if (!fillPolygonUsable(points))
            continue;
        const size_t n = points.size();
        for (size_t i = 0; i < n; ++i) {
            const TPoint2* a = &points[i];
            const TPoint2* b = &points[(i + 1) % n];
            if ((a->y < 0 && b->y < 0) || (a->y >= h && b->y >= h))
                continue;
            edges.addEdge(a, b);
        }
    }
    return scanFillEvenOdd(image, edges, value, opacity, param, top - 1, bottom + 1);
}

template <class TileImage>
bool fillPolygon(CImageTile<TileImage>& image, const TPointList& points, typename CImageTile<TileImage>::Pixel value,
                 uint8_t opacity, TFillParam& param) requires CImageTile<TileImage>::isLayerDepth
{
    if (!fillPolygonUsable(points))
        return false;
    int32_t top = fillTruncate(points.front().y);
    int32_t bottom = top;
    for (const TPoint2& p : points) {
        top = std::min(top, fillTruncate(p.y));
        bottom = std::max(bottom, fillTruncate(p.y));
    }
    TScanEdges edges;
    const double h = image.height();
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const TPoint2* a = &points[i];
        const TPoint2* b = &points[(i + 1) % n];
        if ((a->y < 0 && b->y < 0) || (a->y > h && b->y > h))
            continue;
        edges.addEdge(a, b);
    }
    top = std::max(top, 0);
    if (top >= image.height() || bottom < 0)
        return false;
    return scanFillNonZero(image, edges, value, opacity, param, top - 1, std::min(bottom, image.height() - 1) + 1);
}

template <class TileImage>
bool scanFillNonZero(CImageTile<TileImage>& image, const TScanEdges& edges, typename CImageTile<TileImage>::Pixel value,
                     uint8_t opacity, TFillParam& param, int32_t first,
                     int32_t last) requires CImageTile<TileImage>::isLayerDepth
{
    return scanFill(image, edges, true, value, opacity, param, first, last);
}

template <class TileImage>
bool scanFillEvenOdd(CImageTile<TileImage>& image, const TScanEdges& edges, typename CImageTile<TileImage>::Pixel value,
                     uint8_t opacity, TFillParam& param, int32_t first,
                     int32_t last) requires CImageTile<TileImage>::isLayerDepth
{
    return scanFill(image, edges, false, value, opacity, param, first, last);
}

bool fillEdgeRows(CImageTile<CImage32>& image, const TScanEdges& edges, uint32_t colour, uint8_t opacity,
                  TFillParam& param, int32_t first, int32_t last)
{
    return scanFill(image, edges, false, colour, opacity, param, first, last);
}

template <class TileImage>
bool scanFill(CImageTile<TileImage>& image, const TScanEdges& edges, bool nonZero,
              typename CImageTile<TileImage>::Pixel value, uint8_t opacity, TFillParam& param, int32_t first,
              int32_t last) requires CImageTile<TileImage>::isLayerDepth
{
    using Store = typename CImageTile<TileImage>::Store;
    const TFillRule rule = nonZero ? TFillRule::nonZero : TFillRule::evenOdd;
    const bool supersample = param.supersample != 0;
    // A quality of 0 would leave no sample rows to divide the coverage by: it counts as 1.
    const int64_t samples = supersample ? 4 * int64_t(std::max<uint32_t>(param.quality, 1)) : 1;
    const int32_t coverageWidth = std::max(image.width(), 1);
    CFillCoverageRow coverage;
    if (supersample) {
        int32_t columnFirst = 0;
        int32_t columnLast = 0;
        fillEdgeColumns(edges, coverageWidth, columnFirst, columnLast);
        if (samples > 65536 || !coverage.allocate(columnFirst, columnLast))
            return false;
    }
    const int32_t rowsPerPixel = int32_t(samples);
    // A sum of samples is never negative: for a power of two of them the mean is a shift, which
    // costs far less than a division per pixel.
    const uint32_t sampleRows = uint32_t(rowsPerPixel);
    const int32_t sampleShift = std::has_single_bit(sampleRows) ? std::countr_zero(sampleRows) : -1;
    // Rows and, with sample rows, columns the clip leaves out are not drawn.
    int32_t clipLeft = INT32_MIN;
    int32_t clipRight = INT32_MAX;
    if (!param.clip.isNull()) {
        first = std::max<int64_t>(first, param.clip.y);
        last = std::min<int64_t>(last, int64_t(param.clip.y) + param.clip.h - 1);
        clipLeft = param.clip.x;
        clipRight = int32_t(std::min<int64_t>(int64_t(param.clip.x) + param.clip.w - 1, INT32_MAX));
    }
    const uint8_t sampleValue = opacity;

    TRowFill fill;
    fill.op = FillOp::normal;
    fill.opacity = opacity;
    fill.value = value;

    // Where each sample row lies below its pixel row's top.
    std::vector<double> sampleOffsets(size_t(supersample ? rowsPerPixel : 0));
    for (int32_t j = 0; j < int32_t(sampleOffsets.size()); ++j)
        sampleOffsets[size_t(j)] = (j + 0.5) / rowsPerPixel;
    // The corners of the sampled rows' changes, united into the result once at the end.
    bool changed = false;
    int32_t changedLeft = 0;
    int32_t changedRight = 0;
    int32_t changedTop = 0;
    int32_t changedBottom = 0;

    // The tile the sampled rows last wrote into, made or owned by this fill.
    [[maybe_unused]] const int32_t tileWidth = image.tileWidth();
    [[maybe_unused]] TileImage* ownedTile = nullptr;
    [[maybe_unused]] int32_t ownedCol = -1;
    [[maybe_unused]] int32_t ownedRow = -1;

    TScanEdges active;
    std::vector<TScanCrossing> crossings;
    std::vector<TScanSpan> spans;
    // A shape of many edges that all cross every row costs edges x rows: a script's polygon polls the
    // cancel flag row by row, and what it drew so far is reported.
    bool stopped = false;
    for (int64_t row = first; row <= last; ++row) {
        if (workCancelled(param.cancel)) {
            stopped = true;
            break;
        }
        const int32_t y = int32_t(row);
        if (row == first || y % fillEdgeBand == 0) {
            active.clear();
            edges.collectRowEdges(active, y, fillEdgeBand);
            active.computeSlopes();
        }

        if (supersample) {
            bool drawn = false;
            double left = 0;
            double right = 0;
            for (int32_t j = 0; j < rowsPerPixel; ++j) {
                scanCrossings(active, y + sampleOffsets[size_t(j)], crossings);
                scanSpans(crossings, rule, false, image.width(), spans);
                coverage.beginSample();
                for (const TScanSpan& span : spans) {
                    const double x0 = span.start;
                    const double x1 = span.end;
                    if (param.antialias) {
                        TAASpan ends;
                        if (aaSpan(x0, x1, coverageWidth, 255, ends))
                            coverage.addSpan(ends, sampleValue);
                    } else {
                        const int32_t r0 = fillRound(clampReal(x0, -2.0, image.width() + 2.0));
                        const int32_t r1 = fillRound(clampReal(x1, -2.0, image.width() + 2.0));
                        if (r1 <= r0)
                            continue;
                        int32_t from = 0;
                        int32_t count = 0;
                        if (clipRun(r0, r1 - 1, coverageWidth, from, count))
                            coverage.addRun(from, from + count - 1, sampleValue);
                    }
                    left = drawn ? std::min(left, x0) : x0;
                    right = drawn ? std::max(right, x1) : x1;
                    drawn = true;
                }
                coverage.endSample();
            }
            if (!drawn)
                continue;
            left = clampReal(left, 0, image.width() - 1);
            right = clampReal(right, 0, image.width() - 1);
            [[maybe_unused]] int32_t tileStart = 0;
            [[maybe_unused]] typename CImageTile<TileImage>::Pixel* tileRow = nullptr;
            const bool rowInside = y >= 0 && y < image.height();
            int32_t run = 0;
            for (int32_t x = int32_t(left); x <= int32_t(right); ++x) {
                const int32_t sum = coverage.take(x, run);
                // A column that no sample covers keeps its pixel as it is: blending at opacity 0
                // would still give a transparent pixel the colour's channels.
                const int32_t o = sampleShift >= 0 ? sum >> sampleShift : sum / rowsPerPixel;
                if (o <= 0 || !rowInside || x < clipLeft || x > clipRight)
                    continue;
                if constexpr (CImageTile<TileImage>::isDepth1) {
                    image.plotCovered(x, y, value, uint8_t(o));
                } else if constexpr (CImageTile<TileImage>::isDepth32) {
                    // One tile look-up per tile the fill reaches: the first covered pixel of a
                    // tile goes through the image (which makes the tile only where the value
                    // differs from its fill), the rest straight into the tile's rows, which stay
                    // this fill's own until it ends.
                    if (tileRow && x < tileStart + tileWidth) {
                        CImage32::blendPixelAt(tileRow[x - tileStart], value, uint8_t(o));
                        continue;
                    }
                    const int32_t col = x / tileWidth;
                    const int32_t tileY = y / tileWidth;
                    tileStart = col * tileWidth;
                    if (ownedTile && col == ownedCol && tileY == ownedRow) {
                        tileRow = ownedTile->pixelPtrUnchecked(0, y - tileY * tileWidth);
                        CImage32::blendPixelAt(tileRow[x - tileStart], value, uint8_t(o));
                        continue;
                    }
                    image.blendPixel(x, y, value, uint8_t(o));
                    typename CImageTile<TileImage>::Pixel slotFill = 0;
                    ownedTile = image.ownTileAndFill(col, tileY, slotFill);
                    ownedCol = col;
                    ownedRow = tileY;
                    tileRow = ownedTile ? ownedTile->pixelPtrUnchecked(0, y - tileY * tileWidth) : nullptr;
                } else {
                    image.blendPixel(x, y, value, uint8_t(o));
                }
            }
            coverage.clearAfter(int32_t(right));
            const int32_t rowLeft = int32_t(std::floor(left));
            const int32_t rowRight = int32_t(std::ceil(right));
            changedLeft = changed ? std::min(changedLeft, rowLeft) : rowLeft;
            changedRight = changed ? std::max(changedRight, rowRight) : rowRight;
            changedTop = changed ? changedTop : y;
            changedBottom = y;
            changed = true;
            continue;
        }

        scanCrossings(active, y, crossings);
        scanSpans(crossings, rule, true, image.width(), spans);
        const bool inside = y >= 0 && y < image.height();
        for (const TScanSpan& span : spans) {
            double x0 = span.start;
            double x1 = span.end;
            x0 = std::max(x0, 0.0);
            x1 = std::min(x1, double(image.width()));
            if (inside) {
                if (param.antialias) {
                    const int32_t from = int32_t(x0);
                    const int32_t n = std::min(int32_t(x1), image.width() - 1) - from + 1;
                    if (Store* buffer = image.readRow(from, y, n)) {
                        if constexpr (CImageTile<TileImage>::isDepth32)
                            fillRowAA(fill, buffer, image.width(), x0, x1);
                        else if constexpr (CImageTile<TileImage>::isDepth8)
                            fillRowAA8(fill, buffer, image.width(), x0, x1);
                        else
                            fillRow1Span(fill, buffer, x0, std::min(x1, double(image.width() - 1)));
                        fillWriteSpan(image, buffer, from, y, n);
                    }
                } else {
                    // A span narrower than a pixel still fills the pixel it rounds to.
                    const int32_t r0 = fillRound(x0);
                    const int32_t n = std::max(fillRound(x1) - r0, 1);
                    Store* buffer = r0 < image.width() ? image.readRow(r0, y, n) : nullptr;
                    if (buffer) {
                        const int32_t count = std::min(n, image.width() - r0);
                        if constexpr (CImageTile<TileImage>::isDepth32)
                            fillRowWhole(fill, buffer, r0, count);
                        else
                            fillRowWhole(fill, buffer, r0, count, CImageTile<TileImage>::isDepth1);
                        fillWriteSpan(image, buffer, r0, y, n);
                    }
                }
            }
            param.result.unitePoint(int32_t(std::floor(x0)), y);
            param.result.unitePoint(int32_t(std::ceil(x1)), y);
        }
    }
    if (changed)
        param.result.unite(
            TRect(changedLeft, changedTop, changedRight - changedLeft + 1, changedBottom - changedTop + 1));
    return !stopped;
}

bool fillSpan(CImageTile<CImage32>& image, int32_t x1, int32_t x2, int32_t y, uint32_t colour, uint8_t opacity)
{
    if (y < 0 || y >= image.height())
        return false;
    int32_t lo = std::min(x1, x2);
    int32_t hi = std::max(x1, x2);
    if (hi < 0 || lo >= image.width())
        return false;
    lo = std::max(lo, 0);
    hi = std::min(hi, image.width() - 1);
    const int32_t n = hi - lo + 1;
    TRowFill fill;
    fill.op = FillOp::normal;
    fill.opacity = opacity;
    fill.value = colour;
    if (uint32_t* buffer = image.readRow(lo, y, n)) {
        fillRowWithColor(fill, buffer, lo, n);
        fillWriteSpan(image, buffer, lo, y, n);
    }
    return true;
}

bool fillSpanAA(CImageTile<CImage32>& image, double x1, double x2, int32_t y, uint32_t colour, uint8_t opacity)
{
    if (y < 0 || y >= image.height())
        return false;
    if (x2 < x1)
        std::swap(x1, x2);
    if (!(x2 >= 0 && x1 < image.width()))
        return true;
    const int32_t from = int32_t(clampReal(x1, 0, image.width() - 1));
    const int32_t n = int32_t(clampReal(x2, 0, image.width() - 1)) - from + 1;
    TRowFill fill;
    fill.op = FillOp::normal;
    fill.opacity = opacity;
    fill.value = colour;
    if (uint32_t* buffer = image.readRow(from, y, n)) {
        fillRowAA(fill, buffer, image.width(), x1, x2);
        fillWriteSpan(image, buffer, from, y, n);
    }
    return true;
}

bool bitOpAllTiles(CImageTile<CImage32>& image, int32_t kind, uint32_t value, ProgressCallback progress)
{
    for (int32_t row = 0; row < image.tilesY(); ++row) {
        for (int32_t col = 0; col < image.tilesX(); ++col)
            if (CImage32* tile = image.tileForWrite(col, row))
                tile->bitOp(kind, value);
        reportProgressCount(progress, row + 1, image.tilesY());
    }
    return true;
}

#define TILED_POLYGON_FILL_DEPTH(Image)                                                                                \
    template bool fillPolygons(CImageTile<Image>&, const TPolygonList&, CImageTile<Image>::Pixel, uint8_t,             \
                               TFillParam&);                                                                           \
    template bool fillPolygon(CImageTile<Image>&, const TPointList&, CImageTile<Image>::Pixel, uint8_t, TFillParam&);  \
    template bool scanFill(CImageTile<Image>&, const TScanEdges&, bool, CImageTile<Image>::Pixel, uint8_t,             \
                           TFillParam&, int32_t, int32_t);                                                             \
    template bool scanFillNonZero(CImageTile<Image>&, const TScanEdges&, CImageTile<Image>::Pixel, uint8_t,            \
                                  TFillParam&, int32_t, int32_t);                                                      \
    template bool scanFillEvenOdd(CImageTile<Image>&, const TScanEdges&, CImageTile<Image>::Pixel, uint8_t,            \
                                  TFillParam&, int32_t, int32_t);
TILED_POLYGON_FILL_DEPTH(CImage32)
TILED_POLYGON_FILL_DEPTH(CImage8)
TILED_POLYGON_FILL_DEPTH(CImage1)
#undef TILED_POLYGON_FILL_DEPTH

} // namespace tolv
