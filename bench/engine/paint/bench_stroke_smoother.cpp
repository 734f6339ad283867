#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/paint/stroke_smoother.h"

namespace {

constexpr int32_t kSmootherBenchSamples = 2000;

// A 2000-sample pen stroke (a wavy line, 8 ms apart) smoothed over a window of 10, then every
// segment interpolated at 8 steps, in the curve mode of the argument.
void benchStrokeSmoothing(benchmark::State& state)
{
    const int32_t mode = int32_t(state.range(0));
    for (auto _ : state) {
        tolv::StrokeSmoother smoother;
        smoother.windowSize = 10;
        smoother.thinningDistance = 0.5;
        for (int32_t i = 0; i < kSmootherBenchSamples; ++i) {
            tolv::TStrokePoint p;
            p.x = i * 1.5;
            p.y = 100 + 40 * std::sin(i * 0.01);
            p.pressure = 0.5 + 0.5 * std::sin(i * 0.003);
            p.time = uint64_t(i) * 8;
            smoother.addPoint(p, 1.0, false, false);
        }
        smoother.curveMode = mode;
        smoother.arcRadius = 500;
        smoother.arcCenterX = 1500;
        smoother.arcCenterY = 600;
        double sum = 0;
        for (int32_t i = 0; i + 1 < smoother.pointCount(); ++i) {
            for (int32_t k = 0; k < 8; ++k) {
                double x, y, pressure, length;
                smoother.interpolate(i, k / 8.0, x, y, pressure, length);
                sum += x + y + pressure;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSmootherBenchSamples);
}
BENCHMARK(benchStrokeSmoothing)->Arg(0)->Arg(1)->Arg(2);

} // namespace
