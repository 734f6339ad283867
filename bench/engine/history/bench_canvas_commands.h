#pragma once

#include <cstdint>
#include <ctime>

// The page of the whole-canvas command benchmarks, shared with their libvips peers: 4000 x 3000,
// 20 layers of 32 bits.
namespace benchcommands {

constexpr int32_t width = 4000;
constexpr int32_t height = 3000;
constexpr int32_t layers = 20;

// Pixel (x, y) of layer seed: every pixel painted, a quarter of each tile's rows partly transparent.
inline uint32_t layerPixel(int32_t x, int32_t y, uint32_t seed)
{
    const uint32_t alpha = (y & 127) < 32 ? (uint32_t(x * 7 + y + seed) & 0xFF) : 0xFF;
    return (alpha << 24) | (uint32_t(x * 13 + y * 5 + seed * 977) & 0x00FFFFFF);
}

// CPU time of the whole process so far, every thread's, in seconds: the work behind a side's wall
// time.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace benchcommands
