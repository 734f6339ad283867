#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image/halftone_pattern.h"

namespace tolv {

// The halftone dither of the engine settings: how a density turns into the dots of a screen tone on
// 1-bit layers. The screen is the 45-degree dot screen of its frequency at its resolution.
struct TDither {
    TDither();

    // Whether the 1-bit pixel (x, y) is ink for the density 0..255: never at 0, always at 255.
    bool isSet(int32_t x, int32_t y, int32_t value) const
    {
        if (value <= 0)
            return false;
        if (value >= 255)
            return true;
        return value >= thresholds_[size_t(periodY_.wrap(y)) * periodX_.length + size_t(periodX_.wrap(x))];
    }

    int32_t method = 0; // 0: the halftone screen
    CHalftonePattern pattern;
    int32_t frequency = 60;   // lines per inch
    int32_t resolution = 600; // dots per inch

private:
    // A screen cell's dots only grow with the density, so one tile of the screen's period holds,
    // per pixel, the lowest density that sets it; a lookup then answers for every density. Built
    // with the pattern at construction.
    struct TPeriod {
        uint32_t length = 1;
        uint64_t magic = 0; // 2^64 / length rounded up: x mod length by one multiplication
        void set(int32_t n);
        // Shifted by a multiple of the length to be positive and below 2^39, so that q is exact:
        // u / 2^64 stays below 1 / length.
        int32_t wrap(int32_t v) const
        {
            if (length == 1)
                return 0;
            const uint64_t u = uint64_t(int64_t(v) + (int64_t(length) << 25));
            const uint64_t q = uint64_t((static_cast<unsigned __int128>(u) * magic) >> 64);
            return int32_t(u - q * length);
        }
    };
    TPeriod periodX_;
    TPeriod periodY_;
    std::vector<uint8_t> thresholds_;
};

} // namespace tolv
