#pragma once

#include <cstdint>

#include "engine/base/parallel_func_param.h"
#include "engine/colour/gradient_param.h"

namespace tolv {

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
