#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/pixel/kernel_isa.h"
#include "tests/support/kernel_isa_choice.h"

namespace blendref32 {

// Pixels for comparing kernels: random colours with the alphas where the rules change
// (0, 1, 127, 128, 254, 255) as likely as a random one, and channels sometimes shared with the
// previous pixel, so that equal channels and extreme values come up often.
inline std::vector<uint32_t> samplePixels(size_t count, uint32_t seed)
{
    static const uint32_t alphas[] = {0, 1, 2, 127, 128, 129, 254, 255};
    std::mt19937 rng(seed);
    std::vector<uint32_t> out(count);
    uint32_t prev = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t v = rng();
        if (rng() % 4 == 0)
            v = (v & 0xffff00ffu) | (prev & 0x0000ff00u);
        if (rng() % 8 == 0)
            v = (v & 0xff00ffffu) | ((rng() % 2 ? 0xffu : 0u) << 16);
        const uint32_t a = rng() % 2 ? alphas[rng() % 8] : (v >> 24);
        v = (v & 0x00ffffffu) | (a << 24);
        out[i] = v;
        prev = v;
    }
    return out;
}

inline std::vector<uint8_t> sampleBytes(size_t count, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> out(count);
    for (auto& b : out) {
        const uint32_t r = rng();
        b = static_cast<uint8_t>(r % 4 == 0 ? 0 : r % 4 == 1 ? 255 : (r >> 8));
    }
    return out;
}

// The kernel variants this machine can run, each made active in turn; the best one is restored.
template <class Body>
inline void forEachKernelIsa(Body body)
{
    const tolv::TKernelIsa active = tolv::kernelIsa();
    for (tolv::TKernelIsa isa : {tolv::TKernelIsa::baseline, tolv::TKernelIsa::avx2, tolv::TKernelIsa::avx512}) {
        if (!testisa::useKernelIsa(isa))
            continue;
        body(isa);
    }
    tolv::setKernelIsa(active);
}

} // namespace blendref32
