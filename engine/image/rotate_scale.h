#pragma once

#include <cstdint>

#include "engine/base/parallel_func_param.h"

namespace tolv {

class CImage32;

// Rotate-and-scale resampling of a 32-bit image: every destination pixel of the rectangle
// (x, y, w, h) takes the source pixel at the position its centre maps to, nearest neighbour or
// bilinear (opaque result), in 16.16 fixed point. The destination centre maps onto the source
// position (offX, offY); one destination pixel is 1 / scale source pixels wide, turned by the
// angle (radians). factors, when given, are the per-axis factors (fx, fy): fx = -1 mirrors left
// to right, fy = -1 top to bottom. A scale of 0, a rectangle that misses the destination, or a
// transform whose steps do not fit 16.16 (a non-finite angle, scale or factor, a scale below
// 1/16384) draws nothing. Nearest neighbour leaves pixels outside the source untouched;
// bilinear sets them to 0 and never interpolates the last source row or column.
void rotateScaleRect(CImage32& destination, const CImage32& source, double angle, double scale, bool interpolate,
                     const double* factors, int32_t x, int32_t y, int32_t w, int32_t h, int32_t offX, int32_t offY);

// The same bytes, the rows split into one band per job of the parallel for-each.
void rotateScaleRectParallel(CImage32& destination, const CImage32& source, double angle, double scale,
                             bool interpolate, const double* factors, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t offX, int32_t offY);

// One band of a parallel resampling: the rows y + band x bandHeight up to the next band, within
// the rectangle. The band number travels in the record, so the bands come out right whether the
// for-each runs them in parallel slots or one after another in slot 0.
struct TRotateScaleJob {
    CImage32* destination = nullptr;
    const CImage32* source = nullptr;
    int32_t bandHeight = 0;
    double angle = 0;
    double scale = 0;
    bool interpolate = false;
    const double* factors = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t offX = 0;
    int32_t offY = 0;
    int32_t band = 0;
};

// The job function of the bands; the item is a TRotateScaleJob.
void rotateScaleBand(TParallelFuncParam* param);

} // namespace tolv
