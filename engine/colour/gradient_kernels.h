#pragma once

#include <cstdint>

#include "engine/base/parallel_func_param.h"
#include "engine/base/progress.h"
#include "engine/colour/gradient_param.h"
#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"

namespace tolv {

struct TDither;

// Two-colour gradients over the rectangle: a value t 0..255 from the position along start to end
// (linear) or the distance from the start (circular), folded by the edge mode, mixes colours (inks
// on 8 and 1 bits) a and b (colour mode 0), or fades a out (1) or in (2), at the coverage of the
// mask read at (x + ox, y + oy) (none: full). protectAlpha keeps alpha and limits the work to the
// tiles with content. False for a zero-length gradient and when the progress callback stopped the
// rows (those done stay). The tiled form gives each tile to a job on the parallel for-each, with
// the same pixels as the rows; it cannot be stopped. 1 bit: a dithered ink level.
template <class TileImage>
bool drawGradient(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t ox,
                  int32_t oy, const TGradientParam& param, typename CImageTile<TileImage>::Pixel a,
                  typename CImageTile<TileImage>::Pixel b, int32_t colourMode,
                  ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                      || CImageTile<TileImage>::isDepth32);
bool drawGradient(CImageTile<CImage1>& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t ox,
                  int32_t oy, const TGradientParam& param, uint8_t a, uint8_t b, int32_t colourMode,
                  const TDither& dither, ProgressCallback progress);
template <class TileImage>
bool drawGradientTiled(CImageTile<TileImage>& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t ox,
                       int32_t oy, const TGradientParam& param, typename CImageTile<TileImage>::Pixel a,
                       typename CImageTile<TileImage>::Pixel b, int32_t colourMode,
                       ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                           || CImageTile<TileImage>::isDepth32);

// What the two-colour gradient kernels derive from a TGradientParam once per call.
struct TGradientSetup {
    int64_t lengthSquared = 0; // truncated; 0 means a zero-length gradient
    double length = 0;
    // The position along the gradient in 16.16 fixed point: c00 x + c01 y + c02, 0 at the start
    // and 65536 at the end. 64 bits, so that short gradients on wide images do not wrap.
    int64_t c00 = 0;
    int64_t c01 = 0;
    int64_t c02 = 0;
    int32_t shape = 0;
    int32_t edgeMode = 0;
    // The start point truncated to whole pixels (the circular distance is taken from it).
    int64_t startX = 0;
    int64_t startY = 0;
};

// False for a zero-length (or not finite) gradient.
bool prepareGradient(const TGradientParam& param, TGradientSetup& setup);
// The value t 0..255 of pixel (x, y), folded by the edge mode (clamp, repeat, mirror; another
// mode clamps the linear value and gives 0 on circles).
int32_t gradientValue(const TGradientSetup& setup, int64_t x, int64_t y);

// The job functions of the tiled forms, one per depth and shape.
void gradientLinearTile32(TParallelFuncParam* param);
void gradientRadialTile32(TParallelFuncParam* param);
void gradientLinearTile8(TParallelFuncParam* param);
void gradientRadialTile8(TParallelFuncParam* param);

} // namespace tolv
