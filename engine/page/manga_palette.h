#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// One colour of the user's palette: 0xAARRGGBB (always opaque once loaded) and its name.
struct CMangaPalette {
    uint32_t color = 0xFF000000u;
    std::u16string name;
};

} // namespace tolv
