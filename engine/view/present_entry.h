#pragma once

#include <cstdint>

namespace tolv {

class CImage32;

// A rectangle of one of the view's images, in its device pixels, that the canvas window paints
// next. The image belongs to the view.
struct TPresentEntry {
    CImage32* image = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

} // namespace tolv
