#pragma once

#include <cstdint>

namespace tolv {

// How a tiled image is resampled into another: the interpolation and the opacity of the blend.
struct TResampleParam {
    enum : uint32_t { nearest = 0, bilinear = 1, bicubic = 2 };

    // Paint colour of 1- and 8-bit sources where a warp paints their coverage; the tiled kernels
    // here do not read it.
    uint32_t colour = 0xff000000;
    uint8_t opacity = 255;
    // nearest, bilinear or bicubic; any other value samples fully transparent pixels.
    uint32_t interpolation = nearest;
    uint8_t flag = 0; // not read by the resampling kernels
};

} // namespace tolv
