#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/geometry/point2.h"
#include "engine/tile/image_tile.h"

namespace tolv {

struct TPolygonList;
struct TFillParam;
class TScanEdges;

// Polygon and span fills (engine/tileops/tiled_polygon_fill.cpp), on the calling thread.

// Fills the union of the polygons by the even-odd rule (an inner outline cuts a hole); polygons of
// fewer than 3 points are ignored. False when the coverage rows cannot be allocated, or when the
// param's cancel flag stopped the fill part way (the rows drawn so far in its result); a row
// meeting any number of edges is filled whole. The value is the colour, the byte or the bit of the
// depth; with the param's sub-rows each pixel takes it at its coverage times the opacity (1 bit:
// set where that is at least 128).
template <class TileImage>
bool fillPolygons(CImageTile<TileImage>& image, const TPolygonList& polygons,
                  typename CImageTile<TileImage>::Pixel value, uint8_t opacity,
                  TFillParam& param) requires CImageTile<TileImage>::isLayerDepth;
// One closed outline by the non-zero winding rule: a region wound twice stays filled. False for
// fewer than 3 points, an outline wholly above or below the image, coverage rows that cannot be
// allocated, or a fill the cancel flag stopped.
template <class TileImage>
bool fillPolygon(CImageTile<TileImage>& image, const TPointList& points, typename CImageTile<TileImage>::Pixel value,
                 uint8_t opacity, TFillParam& param) requires CImageTile<TileImage>::isLayerDepth;
// The scanline cores behind them over rows first..last inclusive, by either rule.
template <class TileImage>
bool scanFillNonZero(CImageTile<TileImage>& image, const TScanEdges& edges, typename CImageTile<TileImage>::Pixel value,
                     uint8_t opacity, TFillParam& param, int32_t first,
                     int32_t last) requires CImageTile<TileImage>::isLayerDepth;
template <class TileImage>
bool scanFillEvenOdd(CImageTile<TileImage>& image, const TScanEdges& edges, typename CImageTile<TileImage>::Pixel value,
                     uint8_t opacity, TFillParam& param, int32_t first,
                     int32_t last) requires CImageTile<TileImage>::isLayerDepth;
template <class TileImage>
bool scanFill(CImageTile<TileImage>& image, const TScanEdges& edges, bool nonZero,
              typename CImageTile<TileImage>::Pixel value, uint8_t opacity, TFillParam& param, int32_t first,
              int32_t last) requires CImageTile<TileImage>::isLayerDepth;
// The even-odd core of a 32-bit image, rows first..last inclusive.
bool fillEdgeRows(CImageTile<CImage32>& image, const TScanEdges& edges, uint32_t colour, uint8_t opacity,
                  TFillParam& param, int32_t first, int32_t last);

// Pixels min(x1, x2) .. max(x1, x2) of row y, clipped, blended with full alpha handling. False
// when y is outside or the span misses the image.
bool fillSpan(CImageTile<CImage32>& image, int32_t x1, int32_t x2, int32_t y, uint32_t colour, uint8_t opacity);
// The span [x1, x2) of row y, its end pixels at the share the span covers. False when y is
// outside.
bool fillSpanAA(CImageTile<CImage32>& image, double x1, double x2, int32_t y, uint32_t colour, uint8_t opacity);

// CImage32::bitOp on every tile; an absent tile is first created from its slot's fill (a slot
// whose tile cannot be allocated keeps its fill). Progress after every row of tiles.
bool bitOpAllTiles(CImageTile<CImage32>& image, int32_t kind, uint32_t value, ProgressCallback progress = nullptr);

// Lines (engine/tileops/image_tile_line.cpp).
// The one-pixel line of CImage32::drawLine, each pixel through blendPixel, so that tiles are
// created only where the colour differs from their fill. False when the line misses the image.
bool drawLine(CImageTile<CImage32>& image, double x0, double y0, double x1, double y1, uint32_t colour,
              uint8_t opacity);
// Two pixels wide: the line and the same line one pixel lower (mostly horizontal) or one pixel to
// the right. True only when both were drawn; the second is skipped when the first misses.
bool drawThickLine(CImageTile<CImage32>& image, double x0, double y0, double x1, double y1, uint32_t colour,
                   uint8_t opacity);

} // namespace tolv
