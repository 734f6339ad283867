/*
 * Draws one round dab into a tiled 16-, 8- or 1-bit image. roundDabSquare turns centre and radius
 * into a pixel square clipped to the image, and drawRoundDab walks its rows with one shared
 * context. A refused dab returns false before any row is drawn.
 */
#include <cmath>
#include <cstdint>

#include "engine/geometry/clip.h"
#include "engine/pixel/dab_context.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// Centre and radius as the round-dab drivers accept them: finite, and 0 < r <= 1000 (a NaN
// from pressure or a script fails every comparison and is refused too).
bool roundDabAccepted(double cx, double cy, double r)
{
    return r > 0.0 && r <= 1000.0 && std::isfinite(cx) && std::isfinite(cy) && std::fabs(cx) < 1e6 &&
           std::fabs(cy) < 1e6;
}

} // namespace

bool roundDabSquare(double cx, double cy, double r, int32_t width, int32_t height, TRect& square)
{
    // Must come first: its limits keep the int32_t casts below in range.
    if (!roundDabAccepted(cx, cy, r))
        return false;
    // The 2 extra pixels make up for truncation: cx = 10.3, r = 2.5 gives left 7, side 7, so
    // columns 7 to 13 cover 7.8 to 12.8.
    const int32_t side = int32_t(2.0 * r + 2.0);
    square = TRect(int32_t(cx - r), int32_t(cy - r), side, side);
    return clipRect(width, height, square);
}

template <class TileImage>
template <class Record>
bool CImageTile<TileImage>::drawRoundDab(const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy, double cx,
                                         double cy, double r, const Record& param)
    requires(isDepth16 || isDepth8 || isDepth1)
{
    TRect square;
    if (!roundDabSquare(cx, cy, r, width_, height_, square))
        return false;
    TDabContext context;
    if (!context.init(cx, cy, r, param, square.x, square.y, square.w, square.h))
        return false;
    for (int32_t y = square.y; y < square.y + square.h; ++y) {
        // The context carries over between rows, so it is set to y before drawDabRow uses it.
        context.setRow(y, maskDx, maskDy);
        drawDabRow(mask, context, y);
    }
    return true;
}

// The template body is defined here, so other source files link against these instantiations.
template bool CImageTile<CImage16>::drawRoundDab(const CImageTile<CImage8>*, int32_t, int32_t, double, double, double,
                                                 const TDabParam16&);
template bool CImageTile<CImage8>::drawRoundDab(const CImageTile<CImage8>*, int32_t, int32_t, double, double, double,
                                                const TDabParam8&);
template bool CImageTile<CImage1>::drawRoundDab(const CImageTile<CImage8>*, int32_t, int32_t, double, double, double,
                                                const TDabParam1&);

} // namespace tolv
