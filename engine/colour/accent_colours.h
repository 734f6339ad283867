#pragma once

#include "engine/pixel/pixel_value.h"

#include <cstdint>

namespace tolv {

// Fixed opaque accent colours of the engine-drawn widgets.
inline uint32_t accentColorLight()
{
    return toPixel32(0xff87ccff);
}
inline uint32_t accentColor()
{
    return toPixel32(0xff559cd1);
}
inline uint32_t accentColorDark()
{
    return toPixel32(0xff2f75a8);
}

} // namespace tolv
