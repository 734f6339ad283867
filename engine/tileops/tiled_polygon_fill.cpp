#include "engine/tileops/tiled_polygon_fill.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/pixel/blend_params.h"
#include "engine/pixel/fill_param.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/fill_row32.h"
#include "engine/rows/row_fill8.h"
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
                  typename CImageTile<TileImage>::Pixel value, uint8_t opacity, TFillParam& param)
    requires CImageTile<TileImage>::isLayerDepth
{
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
    if (!any)
        return true;
    top = std::max(top, 0);
    if (top >= image.height() || bottom < 0)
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
    bottom = std::min(bottom, image.height() - 1);
    return scanFillEvenOdd(image, edges, value, opacity, param, top - 1, bottom + 1);
}

template <class TileImage>
bool fillPolygon(CImageTile<TileImage>& image, const TPointList& points, typename CImageTile<TileImage>::Pixel value,
                 uint8_t opacity, TFillParam& param)
    requires CImageTile<TileImage>::isLayerDepth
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
                     uint8_t opacity, TFillParam& param, int32_t first, int32_t last)
    requires CImageTile<TileImage>::isLayerDepth
{
    return scanFill(image, edges, true, value, opacity, param, first, last);
}

template <class TileImage>
bool scanFillEvenOdd(CImageTile<TileImage>& image, const TScanEdges& edges, typename CImageTile<TileImage>::Pixel value,
                     uint8_t opacity, TFillParam& param, int32_t first, int32_t last)
    requires CImageTile<TileImage>::isLayerDepth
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
              int32_t last)
    requires CImageTile<TileImage>::isLayerDepth
{
    using Store = typename CImageTile<TileImage>::Store;
    const TFillRule rule = nonZero ? TFillRule::nonZero : TFillRule::evenOdd;
    const bool supersample = param.supersample != 0;
    // A quality of 0 would leave no sample rows to divide the coverage by: it counts as 1.
    const int64_t samples = supersample ? 4 * int64_t(std::max<uint32_t>(param.quality, 1)) : 1;
    CImage8 coverage;
    if (supersample) {
        if (samples > 65536 || !coverage.resize(std::max(image.width(), 1), int32_t(samples)))
            return false;
        coverage.fillRect(0, 0, coverage.width, coverage.height, 0);
    }
    const int32_t rowsPerPixel = int32_t(samples);
    // A sum of samples is never negative: for a power of two of them the mean is a shift, which
    // costs far less than a division per pixel.
    const uint32_t sampleRows = uint32_t(rowsPerPixel);
    const int32_t sampleShift = std::has_single_bit(sampleRows) ? std::countr_zero(sampleRows) : -1;
    // The sample rows are contiguous: a column is summed by stepping down them.
    const ptrdiff_t coverageStride = supersample ? coverage.pixelPtr(0, 1) - coverage.pixelPtr(0, 0) : 0;
    const ptrdiff_t coverageSpan = coverageStride * rowsPerPixel;
    uint8_t* const coverageColumn = supersample ? coverage.pixelPtr(0, 0) : nullptr;

    TRowFill fill;
    fill.op = FillOp::normal;
    fill.opacity = opacity;
    fill.value = value;

    TScanEdges active;
    std::vector<TScanCrossing> crossings;
    std::vector<TScanSpan> spans;
    for (int64_t row = first; row <= last; ++row) {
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
                scanCrossings(active, y + (j + 0.5) / rowsPerPixel, crossings);
                scanSpans(crossings, rule, false, image.width(), spans);
                for (const TScanSpan& span : spans) {
                    const double x0 = span.start;
                    const double x1 = span.end;
                    if (param.antialias) {
                        coverage.drawHSpanAA(x0, x1, j, opacity, 255);
                    } else {
                        const int32_t r0 = fillRound(clampReal(x0, -2.0, image.width() + 2.0));
                        const int32_t r1 = fillRound(clampReal(x1, -2.0, image.width() + 2.0));
                        if (r1 <= r0)
                            continue;
                        coverage.drawHLine(r0, r1 - 1, j, opacity, 255);
                    }
                    left = drawn ? std::min(left, x0) : x0;
                    right = drawn ? std::max(right, x1) : x1;
                    drawn = true;
                }
            }
            if (!drawn)
                continue;
            left = clampReal(left, 0, image.width() - 1);
            right = clampReal(right, 0, image.width() - 1);
            [[maybe_unused]] const int32_t tileWidth = image.tileWidth();
            [[maybe_unused]] int32_t tileStart = 0;
            [[maybe_unused]] typename CImageTile<TileImage>::Pixel* tileRow = nullptr;
            for (int32_t x = int32_t(left); x <= int32_t(right); ++x) {
                int32_t sum = 0;
                for (ptrdiff_t k = x; k < coverageSpan + x; k += coverageStride) {
                    sum += coverageColumn[k];
                    coverageColumn[k] = 0;
                }
                // A column that no sample covers keeps its pixel as it is: blending at opacity 0
                // would still give a transparent pixel the colour's channels.
                const int32_t o = sampleShift >= 0 ? sum >> sampleShift : sum / rowsPerPixel;
                if (o <= 0 || y < 0 || y >= image.height())
                    continue;
                if constexpr (CImageTile<TileImage>::isDepth1) {
                    image.plotCovered(x, y, value, uint8_t(o));
                } else if constexpr (CImageTile<TileImage>::isDepth32) {
                    // One tile look-up per tile the row crosses: the first covered pixel of a
                    // tile goes through the image (which makes the tile only where the value
                    // differs from its fill), the rest straight into the tile's row.
                    if (tileRow && x < tileStart + tileWidth) {
                        CImage32::blendPixelAt(tileRow[x - tileStart], value, uint8_t(o));
                        continue;
                    }
                    image.blendPixel(x, y, value, uint8_t(o));
                    typename CImageTile<TileImage>::Pixel slotFill = 0;
                    tileStart = x - x % tileWidth;
                    tileRow = image.ownPixelAndFill(x, y, slotFill);
                    if (tileRow)
                        tileRow -= x - tileStart;
                } else {
                    image.blendPixel(x, y, value, uint8_t(o));
                }
            }
            param.result.unitePoint(int32_t(std::floor(left)), y);
            param.result.unitePoint(int32_t(std::ceil(right)), y);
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
    return true;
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

#define TILED_POLYGON_FILL_DEPTH(Image)                                                                             \
    template bool fillPolygons(CImageTile<Image>&, const TPolygonList&, CImageTile<Image>::Pixel, uint8_t,          \
                               TFillParam&);                                                                        \
    template bool fillPolygon(CImageTile<Image>&, const TPointList&, CImageTile<Image>::Pixel, uint8_t, TFillParam&); \
    template bool scanFill(CImageTile<Image>&, const TScanEdges&, bool, CImageTile<Image>::Pixel, uint8_t,          \
                           TFillParam&, int32_t, int32_t);                                                          \
    template bool scanFillNonZero(CImageTile<Image>&, const TScanEdges&, CImageTile<Image>::Pixel, uint8_t,         \
                                  TFillParam&, int32_t, int32_t);                                                   \
    template bool scanFillEvenOdd(CImageTile<Image>&, const TScanEdges&, CImageTile<Image>::Pixel, uint8_t,         \
                                  TFillParam&, int32_t, int32_t);
TILED_POLYGON_FILL_DEPTH(CImage32)
TILED_POLYGON_FILL_DEPTH(CImage8)
TILED_POLYGON_FILL_DEPTH(CImage1)
#undef TILED_POLYGON_FILL_DEPTH

} // namespace tolv
