#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/image/dither.h"
#include "engine/image/dither_threshold.h"

namespace {

constexpr int32_t kDitherBenchSide = 4096;

// The density of a horizontal ramp, 0 at the left edge to 255 at the right.
int32_t ditherBenchDensity(int32_t x)
{
    return x * 256 / kDitherBenchSide;
}

// The halftone decision for every pixel of a 4096 x 4096 ramp of densities.
void benchDitherHalftoneRamp(benchmark::State& state)
{
    const tolv::TDither dither;
    for (auto _ : state) {
        int64_t set = 0;
        for (int32_t y = 0; y < kDitherBenchSide; ++y)
            for (int32_t x = 0; x < kDitherBenchSide; ++x)
                set += dither.isSet(x, y, ditherBenchDensity(x));
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kDitherBenchSide) * kDitherBenchSide);
}
BENCHMARK(benchDitherHalftoneRamp)->Unit(benchmark::kMillisecond);

// The plain peer: the same pixels decided against the random threshold texture.
void benchDitherThresholdRamp(benchmark::State& state)
{
    for (auto _ : state) {
        int64_t set = 0;
        for (int32_t y = 0; y < kDitherBenchSide; ++y)
            for (int32_t x = 0; x < kDitherBenchSide; ++x)
                set += ditherBenchDensity(x) > tolv::ditherThreshold(x, y);
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kDitherBenchSide) * kDitherBenchSide);
}
BENCHMARK(benchDitherThresholdRamp)->Unit(benchmark::kMillisecond);

} // namespace
