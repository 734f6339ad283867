/*
 * Fills polygons and single spans with one colour on a 32-bit tiled image, and applies a bit
 * operation to its tiles. fillPolygons finds the rows the polygons meet and gathers their edges,
 * then fillEdgeRows turns the edges into spans row by row. Rows are either blended straight from
 * their spans or averaged from several sample rows in a coverage image. Direct spans are read into
 * a row buffer, filled there and written back by fillWriteSpan, so readRow has to come before the
 * fill and the write after it.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/pixel/blend_params.h"
#include "engine/pixel/fill_param.h"
#include "engine/pixel/fill_row32.h"
#include "engine/tile/image_tile.h"
#include "engine/base/numeric.h"
#include "engine/geometry/polygon_list.h"
#include "engine/geometry/scan_edges.h"
#include "engine/geometry/scan_spans.h"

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
    // Adding a half and truncating rounds halves up for positive values, 2.5 giving 3. Below zero
    // the truncation pulls toward zero, so -1.2 becomes -0.7 and then 0.
    return fillTruncate(v + 0.5);
}

// Both passes of fillPolygons ask this, so the row range and the edges come from the same
// polygons. One NaN or infinite coordinate drops its whole polygon, not just a point.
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
// still equals its fill is left alone, so a colour equal to a slot's fill allocates nothing.
void fillWriteSpan(CImageTile<CImage32>& image, const uint32_t* buffer, int32_t x, int32_t y, int32_t w)
{
    const int32_t first = std::max(x, 0) >> tileShift;
    // The sum is made in 64 bits so that a span near the int32 limit cannot wrap before it is held
    // to the last tile column.
    const int32_t last = int32_t(std::min<int64_t>((int64_t(x) + w) >> tileShift, image.tilesX() - 1));
    for (int32_t col = first; col <= last; ++col) {
        uint32_t fill = 0;
        // The buffer is indexed by image column, not from the start of the span, so tile column
        // col begins at col * tileSide.
        const uint32_t* span = buffer + size_t(col) * tileSide;
        if (!image.tileAndFill(col, y >> tileShift, fill) && TPixel32Traits::uniform(span, tileSide * 4, fill))
            continue;
        image.writeRow(buffer, col * tileSide, y, 0);
    }
}

} // namespace

template <class TileImage>
bool CImageTile<TileImage>::fillPolygons(const TPolygonList& polygons, uint32_t colour, uint8_t opacity,
                                         TFillParam& param)
    requires isDepth32
{
    // First pass: the rows spanned by the usable polygons. The flag any makes the first point set
    // both limits instead of being compared with the initial zeros.
    bool any = false;
    int32_t top = 0;
    int32_t bottom = 0;
    for (const TPointList& points : polygons.polygons) {
        if (!fillPolygonUsable(points))
            continue;
        for (const TPoint2& p : points) {
            const int32_t v = fillTruncate(p.y);
            top = any ? std::min(top, v) : v;
            bottom = any ? std::max(bottom, v) : v;
            any = true;
        }
    }
    // Nothing to draw counts as success, as does a shape wholly above or below the image.
    if (!any)
        return true;
    top = std::max(top, 0);
    if (top >= height_ || bottom < 0)
        return true;

    TScanEdges edges;
    const double h = height_;
    for (const TPointList& points : polygons.polygons) {
        if (!fillPolygonUsable(points))
            continue;
        const size_t n = points.size();
        for (size_t i = 0; i < n; ++i) {
            const TPoint2* a = &points[i];
            // The remainder closes the outline: with 4 points, i = 3 joins point 3 back to point
            // 0.
            const TPoint2* b = &points[(i + 1) % n];
            // An edge wholly above or wholly below the image crosses none of its rows. An edge
            // with its ends on opposite sides is kept, since it passes through.
            if ((a->y < 0 && b->y < 0) || (a->y >= h && b->y >= h))
                continue;
            edges.addEdge(a, b);
        }
    }
    bottom = std::min(bottom, height_ - 1);
    // One row more is scanned on either side, so the range can start at -1 and end at height_.
    return fillEdgeRows(edges, colour, opacity, param, top - 1, bottom + 1);
}

template <class TileImage>
bool CImageTile<TileImage>::fillEdgeRows(const TScanEdges& edges, uint32_t colour, uint8_t opacity,
                                         TFillParam& param, int32_t first, int32_t last)
    requires isDepth32
{
    const bool supersample = param.supersample != 0;
    // A quality of 0 would leave no sample rows to divide the coverage by: it counts as 1.
    const int64_t samples = supersample ? 4 * int64_t(std::max<uint32_t>(param.quality, 1)) : 1;
    CImage8 coverage;
    if (supersample) {
        // The limit is checked before the cast and the allocation. A quality of 16384 gives 65536
        // sample rows and still passes.
        if (samples > 65536 || !coverage.resize(std::max(width_, 1), int32_t(samples)))
            return false;
        // The coverage has to start at zero, because each pixel row clears just the cells it has
        // read.
        coverage.fillRect(0, 0, coverage.width, coverage.height, 0);
    }
    const int32_t rowsPerPixel = int32_t(samples);

    TRowFill fill;
    fill.op = 2;
    fill.opacity = opacity;
    fill.value = colour;

    TScanEdges active;
    std::vector<TScanCrossing> crossings;
    std::vector<TScanSpan> spans;
    // Counted in 64 bits so that the loop still ends when last is the largest int32.
    for (int64_t row = first; row <= last; ++row) {
        const int32_t y = int32_t(row);
        // The active edges cover fillEdgeBand rows from where they were collected. Starting at row
        // 5 they are gathered there and again at row 16, before the first set runs out at row 20.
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
                // Sample rows lie at the centres of equal slices: with 4 of them, at y + 0.125,
                // 0.375, 0.625 and 0.875.
                scanCrossings(active, y + (j + 0.5) / rowsPerPixel, crossings);
                scanSpans(crossings, TFillRule::evenOdd, false, width_, spans);
                for (const TScanSpan& span : spans) {
                    const double x0 = span.start;
                    const double x1 = span.end;
                    if (param.antialias) {
                        // The opacity is applied here, in the coverage, so blendPixel below takes
                        // the average alone.
                        coverage.drawHSpanAA(x0, x1, j, opacity, 255);
                    } else {
                        // Clamping a little outside the image keeps the rounding in range while
                        // ends beyond the border stay beyond it.
                        const int32_t r0 = fillRound(clampReal(x0, -2.0, width_ + 2.0));
                        const int32_t r1 = fillRound(clampReal(x1, -2.0, width_ + 2.0));
                        if (r1 <= r0)
                            continue;
                        // The line's last pixel is inclusive: a span from 2.2 to 4.6 rounds to 2
                        // and 5 and draws pixels 2 to 4.
                        coverage.drawHLine(r0, r1 - 1, j, opacity, 255);
                    }
                    left = drawn ? std::min(left, x0) : x0;
                    right = drawn ? std::max(right, x1) : x1;
                    drawn = true;
                }
            }
            if (!drawn)
                continue;
            left = clampReal(left, 0, width_ - 1);
            right = clampReal(right, 0, width_ - 1);
            for (int32_t x = int32_t(left); x <= int32_t(right); ++x) {
                // The average becomes the opacity: of 4 samples, two at 255 and two at 0 give 510
                // / 4 = 127. Each cell is zeroed once read, which leaves the coverage ready for
                // the next row.
                int32_t sum = 0;
                for (int32_t j = 0; j < rowsPerPixel; ++j) {
                    uint8_t* c = coverage.pixelPtr(x, j);
                    sum += *c;
                    *c = 0;
                }
                // A column that no sample covers keeps its pixel as it is: blending at opacity 0
                // would still give a transparent pixel the colour's channels.
                const int32_t o = sum / rowsPerPixel;
                if (o > 0)
                    blendPixel(x, y, colour, uint8_t(o));
            }
            // Floor and ceil widen the recorded extent to whole pixels.
            param.result.unitePoint(int32_t(std::floor(left)), y);
            param.result.unitePoint(int32_t(std::ceil(right)), y);
            continue;
        }

        scanCrossings(active, y, crossings);
        scanSpans(crossings, TFillRule::evenOdd, true, width_, spans);
        // Needed because the scanned range reaches past the image by a row, and such a row must
        // not be read or written.
        const bool inside = y >= 0 && y < height_;
        for (const TScanSpan& span : spans) {
            double x0 = span.start;
            double x1 = span.end;
            x0 = std::max(x0, 0.0);
            x1 = std::min(x1, double(width_));
            if (inside) {
                if (param.antialias) {
                    const int32_t from = int32_t(x0);
                    // Counts the pixel holding the right end: 2.3 to 4.6 gives from = 2 and n = 4
                    // - 2 + 1 = 3. An end at width_ is held to the last column.
                    const int32_t n = std::min(int32_t(x1), width_ - 1) - from + 1;
                    if (uint32_t* buffer = readRow(from, y, n)) {
                        fillRowAA(fill, buffer, width_, x0, x1);
                        fillWriteSpan(*this, buffer, from, y, n);
                    }
                } else {
                    // A span narrower than a pixel still fills the pixel it rounds to.
                    const int32_t r0 = fillRound(x0);
                    const int32_t n = std::max(fillRound(x1) - r0, 1);
                    // Rounding can push the start off the image: with a width of 100, 99.7 becomes
                    // 100, and no row is read.
                    uint32_t* buffer = r0 < width_ ? readRow(r0, y, n) : nullptr;
                    if (buffer) {
                        fillRowWithColor(fill, buffer, r0, n);
                        fillWriteSpan(*this, buffer, r0, y, n);
                    }
                }
            }
            param.result.unitePoint(int32_t(std::floor(x0)), y);
            param.result.unitePoint(int32_t(std::ceil(x1)), y);
        }
    }
    return true;
}

// Both ends are inclusive and may come in either order: 5 and 2 fill the 4 pixels 2 to 5. False
// means the span misses the image.
template <class TileImage>
bool CImageTile<TileImage>::fillSpan(int32_t x1, int32_t x2, int32_t y, uint32_t colour, uint8_t opacity)
    requires isDepth32
{
    if (y < 0 || y >= height_)
        return false;
    int32_t lo = std::min(x1, x2);
    int32_t hi = std::max(x1, x2);
    if (hi < 0 || lo >= width_)
        return false;
    lo = std::max(lo, 0);
    hi = std::min(hi, width_ - 1);
    const int32_t n = hi - lo + 1;
    TRowFill fill;
    fill.op = 2;
    fill.opacity = opacity;
    fill.value = colour;
    if (uint32_t* buffer = readRow(lo, y, n)) {
        fillRowWithColor(fill, buffer, lo, n);
        fillWriteSpan(*this, buffer, lo, y, n);
    }
    return true;
}

template <class TileImage>
bool CImageTile<TileImage>::fillSpanAA(double x1, double x2, int32_t y, uint32_t colour, uint8_t opacity)
    requires isDepth32
{
    if (y < 0 || y >= height_)
        return false;
    if (x2 < x1)
        std::swap(x1, x2);
    // Written as a negated test so that a NaN end also leaves here. Unlike fillSpan, a miss to the
    // left or right returns true.
    if (!(x2 >= 0 && x1 < width_))
        return true;
    // The clamped ends only choose which pixels are read; fillRowAA still gets the true ends, from
    // which the partial cover at the edges follows.
    const int32_t from = int32_t(clampReal(x1, 0, width_ - 1));
    const int32_t n = int32_t(clampReal(x2, 0, width_ - 1)) - from + 1;
    TRowFill fill;
    fill.op = 2;
    fill.opacity = opacity;
    fill.value = colour;
    if (uint32_t* buffer = readRow(from, y, n)) {
        fillRowAA(fill, buffer, width_, x1, x2);
        fillWriteSpan(*this, buffer, from, y, n);
    }
    return true;
}

template <class TileImage>
bool CImageTile<TileImage>::bitOpAllTiles(int32_t kind, uint32_t value, ProgressCallback progress)
    requires isDepth32
{
    for (int32_t row = 0; row < tilesY_; ++row) {
        // A slot for which tileForWrite gives no tile is passed over, and the result is still
        // true.
        for (int32_t col = 0; col < tilesX_; ++col)
            if (TileImage* tile = tileForWrite(col, row))
                tile->bitOp(kind, value);
        reportProgressCount(progress, row + 1, tilesY_);
    }
    return true;
}

// The member templates are defined in this source file, so other files can link only to the forms
// instantiated here.
template bool CImageTile<CImage32>::fillPolygons(const TPolygonList&, uint32_t, uint8_t, TFillParam&);
template bool CImageTile<CImage32>::fillEdgeRows(const TScanEdges&, uint32_t, uint8_t, TFillParam&, int32_t,
                                                 int32_t);
template bool CImageTile<CImage32>::fillSpan(int32_t, int32_t, int32_t, uint32_t, uint8_t);
template bool CImageTile<CImage32>::fillSpanAA(double, double, int32_t, uint32_t, uint8_t);
template bool CImageTile<CImage32>::bitOpAllTiles(int32_t, uint32_t, ProgressCallback);

} // namespace tolv
