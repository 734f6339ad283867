#pragma once

#include <cmath>
#include <cstdint>

#include "engine/geometry/clip.h"
#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"

namespace tolv {

struct TDabContext;
struct TDabParam64;
struct TDabParam8;

// The largest radius a round dab or a hard disc is drawn at.
inline constexpr double roundDabMaxRadius = 1000.0;

// Centre and radius as the round-dab drivers accept them: finite, and 0 < r <= roundDabMaxRadius (a NaN
// from pressure or a script fails every comparison and is refused too). Centres beyond a
// million pixels would overflow the 1/8-pixel geometry and can touch no image.
inline bool roundDabAccepted(double cx, double cy, double r)
{
    return r > 0.0 && r <= roundDabMaxRadius && std::isfinite(cx) && std::isfinite(cy) && std::fabs(cx) < 1e6
        && std::fabs(cy) < 1e6;
}

// The rectangle of a round dab on a width x height image: (int)(cx - r), (int)(cy - r), side
// (int)(2r + 2), clipped to the image. False for a radius outside 0 < r <= 1000, a centre that is
// not finite, or a rectangle that misses the image. Inline: every dab of a stroke asks.
inline bool dabRectIn(double cx, double cy, double r, int32_t width, int32_t height, TRect& square)
{
    if (!roundDabAccepted(cx, cy, r))
        return false;
    const int32_t side = int32_t(2.0 * r + 2.0);
    square = TRect(int32_t(cx - r), int32_t(cy - r), side, side);
    return clipRect(width, height, square);
}

template <class TileImage>
bool dabRect(double cx, double cy, double r, const CImageTile<TileImage>& image, TRect& square)
{
    return dabRectIn(cx, cy, r, image.width(), image.height(), square);
}

// The depths whose round dabs may be composited in bands of rows with the layer records.
template <class TileImage>
inline constexpr bool isBandedDabDepth =
    CImageTile<TileImage>::isDepth16 || CImageTile<TileImage>::isDepth8 || CImageTile<TileImage>::isDepth1;

// Round dabs of centre (cx, cy) and radius r (0 < r <= 1000, finite) with the record of the
// image's depth, the mask read at (x + maskDx, y + maskDy), over the rectangle of dabRect. False,
// with nothing written, for a refused radius or centre, an empty rectangle or a falloff table that
// cannot be allocated. drawRoundDab composites the rows one after the other; the banded forms
// split them into bands (bands, or min(idealThreadCount, 8) when 0) on the parallel runner after
// allocating every tile under the dab, and fall back to the serial driver when a tile cannot be
// had; both give the same pixels. drawDab, and drawDabOver / drawDabMix of the colour buffer,
// band radii of 100 and more.
template <class TileImage, class Record>
bool drawRoundDab(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                  double cx, double cy, double r,
                  const Record& param) requires(isBandedDabDepth<TileImage> || CImageTile<TileImage>::isDepth32);
template <class TileImage, class Record>
bool drawRoundDabBanded(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                        double cx, double cy, double r, const Record& param,
                        int32_t bands = 0) requires isBandedDabDepth<TileImage>;
template <class TileImage, class Record>
bool drawDab(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy, double cx,
             double cy, double r, const Record& param) requires isBandedDabDepth<TileImage>;

// The colour buffer's dabs: alpha-over and mixing (drawDabOverRow, drawDabMixRow).
bool drawRoundDabOver(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                      double cx, double cy, double r, const TDabParam64& param);
bool drawRoundDabMix(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                     double cx, double cy, double r, const TDabParam64& param);
bool drawRoundDabOverBanded(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx,
                            int32_t maskDy, double cx, double cy, double r, const TDabParam64& param,
                            int32_t bands = 0);
bool drawRoundDabMixBanded(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                           double cx, double cy, double r, const TDabParam64& param, int32_t bands = 0);
bool drawDabOver(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                 double cx, double cy, double r, const TDabParam64& param);
bool drawDabMix(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy, double cx,
                double cy, double r, const TDabParam64& param);

// The row kernels behind the round dabs (engine/tileops/dab_row.cpp).
// The depths whose round dabs composite row by row through drawDabRow; the colour buffer's 64-bit
// rows have kernels of their own.
template <class TileImage>
inline constexpr bool isDabRowDepth = CImageTile<TileImage>::isDepth16 || CImageTile<TileImage>::isDepth8
    || CImageTile<TileImage>::isDepth1 || CImageTile<TileImage>::isDepth32;

// Row y of a round dab, composited into the 16-bit coverage buffer, an 8-bit, 1-bit or 32-bit
// image: every pixel of the context's clipped rectangle on that row is classed against the disc
// (inner radius, corners, sub-sample grid), weighted by the falloff table and the mask (null:
// none) and written by interpolation, union, maximum, the bit, or on 32-bit images the normal
// blend keeping alpha or (inlineOver) the compositor's own alpha-over. The context's row fields
// must be set for y. A tile outside the grid or that cannot be allocated ends the row.
template <class TileImage>
void drawDabRow(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, const TDabContext& context,
                int32_t y) requires isDabRowDepth<TileImage>;

// Rows first .. end - 1 of a round dab, each as drawDabRow after the context's setRow with the mask
// offset: the same pixels and changed columns. The pen's coverage (an 8-bit image by maximum
// without falloff, mask or dither) works out its disc widths once for all the rows and its rims'
// pixels side by side; the others go row by row.
template <class TileImage>
void drawDabRows(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, TDabContext& context, int32_t first,
                 int32_t end, int32_t maskDx, int32_t maskDy) requires isDabRowDepth<TileImage>;

// The colour buffer's rows: alpha-over (the normal blend keeping alpha, or inline with full
// alpha) and mixing, whose alpha moves toward the colour's alpha.
void drawDabOverRow(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, const TDabContext& context,
                    int32_t y);
void drawDabMixRow(CImageTile<CImage64>& image, const CImageTile<CImage8>* mask, const TDabContext& context, int32_t y);

// Hard discs and square-tip lines (engine/tileops/hard_disc.cpp).
// Hard discs over the round dab's rectangle: each row from (int)(cx - h) to (int)(cx + h),
// h = sqrt(r^2 - (y - cy)^2), clipped. 1-bit: the bits take the first byte of param (null: 1);
// 8-bit: the value blended at the opacity, or in maximum mode every byte raised to at least
// value x opacity / 255. False for a refused radius or an empty rectangle.
bool fillDisc(CImageTile<CImage1>& image, double cx, double cy, double r, const uint8_t* param);
bool fillDisc(CImageTile<CImage8>& image, double cx, double cy, double r, const TDabParam8& param);

// Bits min(x0, x1) .. max(x0, x1) of row y set to the value, clipped; false when the row or the
// whole span lies outside.
bool fillSpan(CImageTile<CImage1>& image, int32_t x0, int32_t x1, int32_t y, uint8_t value);

// Square-tip line: n x n stamps (top-left corner at the sample) every 0.2 pixel along the segment
// clipped to the image, one stamp for a zero-length one. A pixel's coverage is the opacity,
// scaled by the mask at (x + maskDx, y + maskDy) when given; 0 skips it. 1-bit images take the
// bit where the coverage is 128 or more, 8-bit ones blend the value at it. The slot's fill value
// written into an unallocated slot allocates nothing. False for an end that is not finite or a
// segment that misses the image.
template <class TileImage>
bool drawSquareLine(CImageTile<TileImage>& image, double x1, double y1, double x2, double y2, int32_t n, uint8_t value,
                    uint8_t opacity, const CImageTile<CImage8>* mask, int32_t maskDx,
                    int32_t maskDy) requires(CImageTile<TileImage>::isDepth1 || CImageTile<TileImage>::isDepth8);

// Disc averages of the smudge (engine/tileops/disc_average.cpp).
// Averages under the disc of row spans makeDiscSpans(r) about (x, y), over the pixels inside the
// image (an unallocated tile giving its fill): the coverage, and the colour with alpha the mean
// alpha and channels weighted by alpha. 0 for r <= 0, no pixel inside, or no alpha.
uint16_t averageInDisc(const CImageTile<CImage16>& image, int32_t x, int32_t y, int32_t r);
uint64_t averageColourInDisc(const CImageTile<CImage64>& image, int32_t x, int32_t y, int32_t r);

} // namespace tolv
