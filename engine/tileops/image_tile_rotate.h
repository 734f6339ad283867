#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Rotation (engine/tileops/image_tile_rotate.cpp). Draws the source turned by the angle (radians) and
// enlarged by scale about the source centre (cx, cy) into the rectangle (x, y, w, h) of the image,
// which is normalised and clipped first. Destination pixel (X, Y) samples the source at the centre
// plus its offset from the image's centre (W / 2, H / 2), times the axis factors (null: 1, 1) and
// 1 / scale, turned by the angle, plus half a pixel. smooth picks the depth's sampler (bilinear;
// 1-bit images stay nearest), else the nearest pixel. Samples of value 0 are not written, so empty
// source areas leave the destination as it was; 32-bit samples are blended on at full opacity,
// 8-bit ones stored, 1-bit ones set the bit. Scale 0, a rectangle outside, or a transform whose
// 16.16 steps do not fit draws nothing. rotateFrom draws the whole image.
template <class TileImage>
void rotateRectFrom(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, double angle, double scale,
                    uint8_t smooth, const double* factors, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx,
                    int32_t cy, ProgressCallback progress) requires CImageTile<TileImage>::isLayerDepth;
template <class TileImage>
void rotateFrom(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, double angle, double scale,
                uint8_t smooth, const double* factors, int32_t cx, int32_t cy,
                ProgressCallback progress) requires CImageTile<TileImage>::isLayerDepth
{
    rotateRectFrom(image, source, angle, scale, smooth, factors, 0, 0, image.width(), image.height(), cx, cy, progress);
}

// Rotate and scale of a source of the same depth into the rectangle (x, y, w, h) of the image
// (engine/tileops/tiled_rotate_scale.cpp): the target's centre maps onto the source position (cx, cy),
// one target pixel spans 1 / scale source pixels (times the axis factors fx, fy when given).
// Nearest or bilinear; a non-zero sample is written, a zero one leaves the target. Nothing for a
// scale of 0, a rectangle that misses the image, or a transform that does not fit 16.16.
template <class TileImage>
void rotateScaleFrom(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, double angle, double scale,
                     bool bilinear, const double* factors, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cx,
                     int32_t cy, ProgressCallback progress) requires CImageTile<TileImage>::isLayerDepth;

} // namespace tolv
