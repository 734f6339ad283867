#pragma once

#include <cstdint>

#include "engine/base/parallel_func_param.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The work of one destination tile of a parallel stretch: the part of the clipped destination
// rectangle (x, y, w, h) inside the tile square at (originX, originY) is sampled from the source
// with the two 16.16 steps (the area average, or the nearest pixel when nearest is set) and stored
// into the tile. The tile belongs to the
// destination image and is created before the jobs run; a job writes nothing else. For a tile
// the stretch created, holdsFill tells afterwards whether it kept only its slot's fill.
template <class TileImage>
struct TStretchTileJob {
    using Pixel = typename CImageTile<TileImage>::Pixel;

    TileImage* tile = nullptr;
    int32_t originX = 0;
    int32_t originY = 0;
    const CImageTile<TileImage>* source = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int64_t stepX = 0;
    int64_t stepY = 0;
    bool nearest = false;
    bool created = false;
    Pixel fill = 0;
    bool holdsFill = false;
};

// Job functions of the parallel for-each; the item is a TStretchTileJob of the depth.
void stretchTileJob32(TParallelFuncParam* param);
void stretchTileJob8(TParallelFuncParam* param);

} // namespace tolv
