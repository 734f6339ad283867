#pragma once

#include <cstdint>

namespace tolv {

// The cloud fill's fractal noise and the seed that places its pattern.
struct TCloudParam {
    int32_t octaves = 6;
    double persistence = 0.6;
    int32_t seed = 0;
};

} // namespace tolv
