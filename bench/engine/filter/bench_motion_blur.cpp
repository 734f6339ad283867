/*
 * Times the filter applier's motion blur and mosaic on square 32-bit tiled images that hold a
 * sparse opaque pattern. Both benchmarks build the source and the applier once, ahead of the timed
 * loop, and make a new target in each iteration, so creating and sizing the target counts in the
 * result. The motion blur also changes the engine's shared threading switch for its run.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/filter/filter_applier.h"

namespace {

// Writes one pixel in six (every third row, every second column); the others keep what resize
// left. At side 2048 the largest value is 2046 * 7 + 2046 * 3 = 20460, far below bit 24, so the OR
// leaves the alpha byte at 255.
void benchMotionSource(tolv::CImageTile<tolv::CImage32>& image, int32_t side)
{
    image.resize(side, side);
    for (int32_t y = 0; y < side; y += 3)
        for (int32_t x = 0; x < side; x += 2)
            image.setPixel(x, y, 0xFF000000u | uint32_t(x * 7 + y * 3));
}

// Motion blur over the whole image: args side, strength, parallel switch.
void benchMotionBlur(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    tolv::CImageTile<tolv::CImage32> source;
    benchMotionSource(source, side);
    tolv::CFilterApplier applier;
    applier.rect = tolv::TRect(0, 0, side, side);
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(2) != 0);
    for (auto _ : state) {
        tolv::CImageTile<tolv::CImage32> target;
        target.resize(side, side);
        benchmark::DoNotOptimize(applier.motionBlur32(source, target, double(state.range(1)), 0.4));
    }
    // The switch outlives this function, so without this the benchmarks run later in the same
    // process would inherit this run's threading.
    tolv::setMultiThreadEnabled(saved);
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(benchMotionBlur)
    ->Args({2048, 10, 1})
    ->Args({2048, 10, 0})
    ->Args({512, 300, 1})
    ->Args({512, 300, 0})
    ->Unit(benchmark::kMillisecond);

// The mosaic runs on the calling thread only.
void benchMosaic(benchmark::State& state)
{
    const int32_t side = 2048;
    tolv::CImageTile<tolv::CImage32> source;
    benchMotionSource(source, side);
    tolv::CFilterApplier applier;
    applier.rect = tolv::TRect(0, 0, side, side);
    for (auto _ : state) {
        tolv::CImageTile<tolv::CImage32> target;
        target.resize(side, side);
        benchmark::DoNotOptimize(
            applier.mosaic32(source, target, int32_t(state.range(0)), int32_t(state.range(0)), false));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(benchMosaic)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
