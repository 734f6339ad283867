/*
 * Fills polygons on a CImage32 row by row. Point lists become edges in a TScanEdges, their y range
 * limits the rows, and polyFillScan turns the crossings on each row into spans under the even-odd
 * or non-zero rule. Without supersample the spans are drawn straight on the image; with it, a row
 * is first gathered in an 8-bit coverage image, one line per sample, and then blended pixel by
 * pixel. The settings come in through param, and the bounds of the fill are added to its result.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/numeric.h"
#include "engine/geometry/scan_edges.h"
#include "engine/geometry/scan_spans.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/fill_param.h"

namespace tolv {

namespace {

// Rows covered by one collection of the edges that meet them.
constexpr int32_t polyFillEdgeBand = 16;

// Truncation toward zero, held to a range in which sums of a few coordinates stay in int32.
int32_t polyFillTruncate(double v)
{
    return int32_t(clampReal(v, -1073741824.0, 1073741824.0));
}

bool polyFillUsable(const TPointList& points)
{
    // Fewer than three points enclose no area. This check also guarantees the points[0] that
    // polyFillYRange reads without a test of its own.
    if (points.size() < 3)
        return false;
    return std::all_of(points.begin(), points.end(),
                       [](const TPoint2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Edges wholly above or wholly below the image cannot cross a row of it.
void polyFillAddEdges(const TPointList& points, double height, TScanEdges& edges)
{
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const TPoint2* a = &points[i];
        // The modulo closes the outline: with 4 points, the edge at i = 3 runs from point 3 back
        // to point 0.
        const TPoint2* b = &points[(i + 1) % n];
        if ((a->y < 0 && b->y < 0) || (a->y > height && b->y > height))
            continue;
        edges.addEdge(a, b);
    }
}

void polyFillYRange(const TPointList& points, int32_t& top, int32_t& bottom)
{
    top = bottom = polyFillTruncate(points[0].y);
    for (const TPoint2& p : points) {
        top = std::min(top, polyFillTruncate(p.y));
        bottom = std::max(bottom, polyFillTruncate(p.y));
    }
}

bool polyFillScan(CImage32& image, const TScanEdges& edges, TFillRule rule, uint32_t colour, uint8_t opacity,
                  TFillParam& param, int32_t first, int32_t last)
{
    const int32_t width = image.width;
    // The two settings are independent: supersample takes several sample lines per pixel row, 4 at
    // quality 1 and 16 at quality 4, while antialias selects drawHSpanAA for the spans instead of
    // whole pixels.
    const bool vertical = param.supersample != 0;
    const bool horizontal = param.antialias != 0;
    // A quality of 0 would leave no sample rows to divide the coverage by: it counts as 1.
    const int64_t samples = vertical ? 4 * int64_t(std::max<uint32_t>(param.quality, 1)) : 1;
    CImage8 coverage;
    if (vertical) {
        // Too many samples or a failed resize ends the fill before any pixel is drawn. The limit
        // also keeps the sum of one column, at most 65536 * 255, within int32_t.
        if (samples > 65536 || !coverage.resize(std::max(width, 1), int32_t(samples)))
            return false;
        // Cleared in full only once: the summing loop below zeroes each value it reads, which
        // readies the buffer for the next row.
        coverage.fillRect(0, 0, coverage.width, coverage.height, 0);
    }
    const int32_t n = int32_t(samples);

    TScanEdges active;
    std::vector<TScanCrossing> crossings;
    std::vector<TScanSpan> spans;
    // The counter is 64-bit so that the loop still ends when last is the largest int32_t.
    for (int64_t row = first; row <= last; ++row) {
        const int32_t y = int32_t(row);
        // Edges are collected on the first row and then at each multiple of 16: a scan from row 5
        // collects at 5, 16 and 32. The active set is rebuilt each time, so its slopes must be
        // computed again before crossings are taken.
        if (row == first || y % polyFillEdgeBand == 0) {
            active.clear();
            edges.collectRowEdges(active, y, polyFillEdgeBand);
            active.computeSlopes();
        }

        if (!vertical) {
            scanCrossings(active, y, crossings);
            scanSpans(crossings, rule, true, width, spans);
            for (const TScanSpan& span : spans) {
                const double start = std::max(span.start, 0.0);
                const double end = std::min(span.end, double(width));
                if (horizontal) {
                    image.drawHSpanAA(start, end, y, colour, opacity);
                } else {
                    const int32_t a = polyFillTruncate(start + 0.5);
                    const int32_t b = polyFillTruncate(end + 0.5);
                    // b is exclusive, so the last pixel is b - 1. A span that rounds to nothing
                    // still paints one pixel, which keeps thin shapes visible: 3.6 to 4.2 gives a
                    // = b = 4 and paints pixel 4.
                    image.drawHLine(a, b > a ? b - 1 : a, y, colour, opacity);
                }
                // The bounds are rounded outwards: a span from 2.3 to 5.1 adds x = 2 and x = 6.
                param.result.unitePoint(int32_t(std::floor(start)), y);
                param.result.unitePoint(int32_t(std::ceil(end)), y);
            }
            continue;
        }

        bool drawn = false;
        double left = 0;
        double right = 0;
        for (int32_t j = 0; j < n; ++j) {
            // Samples sit at the centres of n equal strips: with n = 4, row 7 is sampled at 7.125,
            // 7.375, 7.625 and 7.875.
            scanCrossings(active, y + (j + 0.5) / n, crossings);
            scanSpans(crossings, rule, false, width, spans);
            for (const TScanSpan& span : spans) {
                if (horizontal) {
                    // The opacity is stored as the coverage value itself, so the average taken
                    // below already includes it and is passed to blendPixel as it is.
                    coverage.drawHSpanAA(span.start, span.end, j, opacity, 255);
                } else {
                    // Held near the image first so the rounding cannot overflow; the coverage
                    // row clips the rest. A sample span that rounds to no pixel adds no
                    // coverage: the other samples of the row weigh the pixel.
                    const int32_t a = polyFillTruncate(clampReal(span.start, -2.0, width + 2.0) + 0.5);
                    const int32_t b = polyFillTruncate(clampReal(span.end, -2.0, width + 2.0) + 0.5);
                    if (b <= a)
                        continue;
                    coverage.drawHLine(a, b - 1, j, opacity, 255);
                }
                // left and right span all samples of the row, so the summing loop visits only
                // columns that some sample may have touched.
                left = drawn ? std::min(left, span.start) : span.start;
                right = drawn ? std::max(right, span.end) : span.end;
                drawn = true;
            }
        }
        if (!drawn)
            continue;
        const int32_t from = int32_t(clampReal(left, 0, width - 1));
        const int32_t to = int32_t(clampReal(right, 0, width - 1));
        for (int32_t x = from; x <= to; ++x) {
            // The average over all n samples is the pixel's opacity: opacity 200 covered by 3 of 4
            // samples gives 600 / 4 = 150.
            int32_t sum = 0;
            for (int32_t j = 0; j < n; ++j) {
                uint8_t* c = coverage.pixelPtr(x, j);
                sum += *c;
                *c = 0;
            }
            // A column no sample covers keeps its pixel: blending a transparent pixel at
            // opacity 0 would still give it the colour's channels.
            if (sum / n > 0 && y >= 0 && y < image.height)
                image.blendPixel(x, y, colour, uint8_t(sum / n));
        }
        param.result.unitePoint(from, y);
        param.result.unitePoint(to, y);
    }
    return true;
}

bool polyFillOne(CImage32& image, const TPointList& polygon, TFillRule rule, uint32_t colour, uint8_t opacity,
                 TFillParam& param)
{
    if (!polyFillUsable(polygon))
        return false;
    int32_t top = 0;
    int32_t bottom = 0;
    polyFillYRange(polygon, top, bottom);
    TScanEdges edges;
    polyFillAddEdges(polygon, image.height, edges);
    top = std::max(top, 0);
    if (top >= image.height || bottom < 0)
        return false;
    // One spare row is scanned on each side: a polygon from y = 20 to 150 on an image 100 high
    // runs from 19 to 100. Rows -1 and height can therefore occur, and the supersampled path tests
    // y before it blends.
    return polyFillScan(image, edges, rule, colour, opacity, param, top - 1, std::min(bottom, image.height - 1) + 1);
}

} // namespace

bool CImage32::scanFillEvenOdd(const TScanEdges& edges, uint32_t colour, uint8_t opacity, TFillParam& param,
                               int32_t first, int32_t last)
{
    return polyFillScan(*this, edges, TFillRule::evenOdd, colour, opacity, param, first, last);
}

bool CImage32::scanFillNonZero(const TScanEdges& edges, uint32_t colour, uint8_t opacity, TFillParam& param,
                               int32_t first, int32_t last)
{
    return polyFillScan(*this, edges, TFillRule::nonZero, colour, opacity, param, first, last);
}

bool CImage32::fillPolygon(const TPointList& polygon, uint32_t colour, uint8_t opacity, TFillParam& param)
{
    return polyFillOne(*this, polygon, TFillRule::evenOdd, colour, opacity, param);
}

bool CImage32::fillPolygonNonZero(const TPointList& polygon, uint32_t colour, uint8_t opacity, TFillParam& param)
{
    return polyFillOne(*this, polygon, TFillRule::nonZero, colour, opacity, param);
}

bool CImage32::fillPolygons(const std::vector<TPointList>& polygons, uint32_t colour, uint8_t opacity,
                            TFillParam& param)
{
    bool any = false;
    int32_t top = 0;
    int32_t bottom = 0;
    TScanEdges edges;
    // All lists share one edge set under the even-odd rule, so an area inside two of the polygons
    // stays unfilled: a small square within a larger one becomes a hole.
    for (const TPointList& points : polygons) {
        // An unusable list is skipped without failing the call.
        if (!polyFillUsable(points))
            continue;
        int32_t t = 0;
        int32_t b = 0;
        polyFillYRange(points, t, b);
        // The first usable list replaces the initial zeros, which would otherwise pull top up to
        // row 0; later lists widen the range.
        top = any ? std::min(top, t) : t;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
        top = std::max(top, 0);
        bottom = std::min(bottom, height - 1);
        // This tests the range gathered so far, not that of the current list alone;
        // polyFillAddEdges still drops single edges above or below the image.
        if (top < height && bottom >= 0)
            polyFillAddEdges(points, height, edges);
    }
    // Having nothing to fill counts as success here, whereas fillPolygon returns false for an
    // unusable list.
    if (!any)
        return true;
    return polyFillScan(*this, edges, TFillRule::evenOdd, colour, opacity, param, top - 1, bottom + 1);
}

} // namespace tolv
