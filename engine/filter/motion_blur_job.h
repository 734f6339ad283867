#pragma once

#include <cstdint>

#include "engine/base/parallel_func_param.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// One target tile of a motion blur: the half-pixel step along the direction (16.16), the taps on
// each side, the tile it writes and the source it reads, the tile's origin, and the selection with
// the layer's offset against it.
template <class Image>
struct TMotionBlurTileJob {
    int32_t stepX = 0;
    int32_t stepY = 0;
    int32_t taps = 0;
    Image* tile = nullptr;
    const CImageTile<Image>* source = nullptr;
    int32_t x0 = 0;
    int32_t y0 = 0;
    const CImageTile<CImage8>* selection = nullptr;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

// The workers of the parallel for-each: each blurs its job's tile.
void motionBlurTileJob32(TParallelFuncParam* param);
void motionBlurTileJob8(TParallelFuncParam* param);

} // namespace tolv
