#include <benchmark/benchmark.h>

#include <cmath>

extern "C" {
#include <mypaint-brush.h>
#include <mypaint-fixed-tiled-surface.h>
}

#include "bench/engine/brush/bench_brush_path.h"

namespace {

// The peer: libmypaint's default round brush of the same diameter strokes the same samples on a
// 4096 x 4096 surface, one atomic operation per sample (as an application feeds it events).
void BM_BrushStrokeMyPaint(benchmark::State& state)
{
    MyPaintFixedTiledSurface* surface = mypaint_fixed_tiled_surface_new(kBenchCanvas, kBenchCanvas);
    MyPaintSurface* base = mypaint_fixed_tiled_surface_interface(surface);
    MyPaintBrush* brush = mypaint_brush_new();
    mypaint_brush_from_defaults(brush);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_RADIUS_LOGARITHMIC,
                                 float(std::log(double(state.range(0)) / 2.0)));
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_COLOR_V, 0.0f);
    for (auto _ : state) {
        mypaint_brush_reset(brush);
        mypaint_brush_new_stroke(brush);
        for (int32_t i = 0; i < kBenchSamples; ++i) {
            const TBenchStrokeSample s = benchStrokeSample(i);
            mypaint_surface_begin_atomic(base);
            mypaint_brush_stroke_to(brush, base, float(s.x), float(s.y), float(s.pressure), 0.0f, 0.0f, 0.01);
            mypaint_surface_end_atomic(base, nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchSamples);
    mypaint_brush_unref(brush);
    mypaint_surface_unref(base);
}
BENCHMARK(BM_BrushStrokeMyPaint)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
