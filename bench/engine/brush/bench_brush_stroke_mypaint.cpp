#include <benchmark/benchmark.h>

#include <cmath>

extern "C" {
#include <mypaint-brush.h>
#include <mypaint-fixed-tiled-surface.h>
}

#include "bench/engine/brush/bench_brush_path.h"

namespace {

// The fixed tiled surface with its dab call counted, so that the dab count of the peer's own
// spacing is reported beside its time. The surface interface is the first member, as libmypaint's
// surfaces extend it.
struct TCountingSurface {
    MyPaintSurface base;
    MyPaintSurface* inner = nullptr;
    int64_t dabs = 0;
};

int countingDrawDab(MyPaintSurface* self, float x, float y, float radius, float r, float g, float b, float opaque,
                    float hardness, float alphaEraser, float aspectRatio, float angle, float lockAlpha, float colorize)
{
    auto* counting = reinterpret_cast<TCountingSurface*>(self);
    ++counting->dabs;
    return counting->inner->draw_dab(counting->inner, x, y, radius, r, g, b, opaque, hardness, alphaEraser, aspectRatio,
                                     angle, lockAlpha, colorize);
}

void countingGetColor(MyPaintSurface* self, float x, float y, float radius, float* r, float* g, float* b, float* a)
{
    auto* counting = reinterpret_cast<TCountingSurface*>(self);
    counting->inner->get_color(counting->inner, x, y, radius, r, g, b, a);
}

// The peer: libmypaint's default round brush of the same diameter strokes the same samples on a
// 4096 x 4096 surface, one atomic operation per sample (as an application feeds it events), at
// the given number of dabs per radius.
void runMyPaintStroke(benchmark::State& state, double diameter, double dabsPerRadius)
{
    MyPaintFixedTiledSurface* surface = mypaint_fixed_tiled_surface_new(kBenchCanvas, kBenchCanvas);
    MyPaintSurface* inner = mypaint_fixed_tiled_surface_interface(surface);
    TCountingSurface counting;
    counting.base = *inner;
    counting.base.draw_dab = countingDrawDab;
    counting.base.get_color = countingGetColor;
    counting.inner = inner;
    MyPaintSurface* base = &counting.base;
    MyPaintBrush* brush = mypaint_brush_new();
    mypaint_brush_from_defaults(brush);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_RADIUS_LOGARITHMIC, float(std::log(diameter / 2.0)));
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_COLOR_V, 0.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_DABS_PER_ACTUAL_RADIUS, float(dabsPerRadius));
    for (auto _ : state) {
        counting.dabs = 0;
        mypaint_brush_reset(brush);
        mypaint_brush_new_stroke(brush);
        for (int32_t i = 0; i < kBenchSamples; ++i) {
            const TBenchStrokeSample s = benchStrokeSample(i);
            mypaint_surface_begin_atomic(inner);
            mypaint_brush_stroke_to(brush, base, float(s.x), float(s.y), float(s.pressure), 0.0f, 0.0f, 0.01);
            mypaint_surface_end_atomic(inner, nullptr);
        }
    }
    state.counters["dabs"] = double(counting.dabs);
    state.SetItemsProcessed(state.iterations() * kBenchSamples);
    mypaint_brush_unref(brush);
    mypaint_surface_unref(inner);
}

// At the peer's own spacing (its default of 2 dabs per radius). Argument: the diameter.
void BM_BrushStrokeMyPaint(benchmark::State& state)
{
    runMyPaintStroke(state, double(state.range(0)), 2.0);
}
BENCHMARK(BM_BrushStrokeMyPaint)->Arg(5)->Arg(50)->Arg(300)->UseRealTime()->Unit(benchmark::kMillisecond);

// At the pen's density: as many dabs per radius as make the peer lay about the dab count of the
// pen kept at its size (15,298 / 2,789 / 460 on this stroke), so that the two times compare per
// dab of the same size. Arguments: the diameter and tenths of dabs per radius.
void BM_BrushStrokeMyPaintPenDensity(benchmark::State& state)
{
    runMyPaintStroke(state, double(state.range(0)), double(state.range(1)) / 10.0);
}
BENCHMARK(BM_BrushStrokeMyPaintPenDensity)
    ->Args({5, 50})
    ->Args({50, 92})
    ->Args({300, 91})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
