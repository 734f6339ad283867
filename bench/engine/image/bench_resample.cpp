// Rotate-and-scale resampling of a 4096 x 4096 image at 30 degrees, as a rotated view repaint does.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/image/image32.h"
#include "engine/image/rotate_scale.h"

namespace {

constexpr int32_t resampleBenchSide = 4096;
constexpr double resampleBenchAngle = 0.5235987755982988; // 30 degrees

const tolv::CImage32& resampleBenchSource()
{
    static const tolv::CImage32 source = [] {
        tolv::CImage32 image(resampleBenchSide, resampleBenchSide);
        uint32_t seed = 7;
        for (int32_t y = 0; y < image.height; ++y) {
            uint32_t* row = image.rowWrite(y);
            for (int32_t x = 0; x < image.width; ++x) {
                // The generator advances for flat pixels as well, so a noise pixel depends on its
                // position and not on how many noisy ones came before.
                seed = seed * 214013u + 2531011u;
                // Flat areas and noise, like painted content.
                row[x] = (x / 64 + y / 64) % 2 == 0 ? 0xFFF0E8D0u : (seed | 0xFF000000u);
            }
        }
        return image;
    }();
    return source;
}

// Args: interpolate (0 nearest, 1 bilinear), parallel (0 serial form, 1 parallel bands).
void BM_RotateScale30(benchmark::State& state)
{
    const bool interpolate = state.range(0) != 0;
    const bool parallel = state.range(1) != 0;
    const tolv::CImage32& source = resampleBenchSource();
    tolv::CImage32 destination(resampleBenchSide, resampleBenchSide);
    destination.fill(0);
    // The threading switch is shared by the whole process. It is turned on for the run and put
    // back after the loop, so benchmarks that follow see the setting they would have had.
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    for (auto _ : state) {
        // Both forms get the same angle, scale and centre (2048, 2048), so the timings differ by
        // the banding alone.
        if (parallel)
            destination.rotateScaleFromParallel(source, resampleBenchAngle, 1.0, interpolate, nullptr,
                                                resampleBenchSide / 2, resampleBenchSide / 2);
        else
            destination.rotateScaleFrom(source, resampleBenchAngle, 1.0, interpolate, nullptr, resampleBenchSide / 2,
                                        resampleBenchSide / 2);
        benchmark::DoNotOptimize(destination.pixels);
    }
    tolv::setMultiThreadEnabled(saved);
    // Counts the full destination, including the corners that the turned square does not reach.
    state.SetItemsProcessed(state.iterations() * int64_t(resampleBenchSide) * resampleBenchSide);
}
// Four runs, each filter in serial and in parallel. Wall time is used because the parallel form
// spreads its work over threads, which the calling thread's CPU time would not show.
BENCHMARK(BM_RotateScale30)
    ->ArgNames({"bilinear", "parallel"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
