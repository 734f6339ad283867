#include <benchmark/benchmark.h>

extern "C" {
#include <mypaint-fixed-tiled-surface.h>
}

namespace {

// The peer of the round dabs: libmypaint stamps the same dabs (radius, opacity 200 / 255; hardness
// 1 for a hard edge, 0.5 for a soft one) on its fixed tiled surface of the same size, one atomic
// operation per run. Arguments: radius, soft (0 or 1).
void BM_RoundDabMyPaint(benchmark::State& state)
{
    MyPaintFixedTiledSurface* surface = mypaint_fixed_tiled_surface_new(2048, 2048);
    MyPaintSurface* base = mypaint_fixed_tiled_surface_interface(surface);
    const float r = float(state.range(0));
    const float hardness = state.range(1) ? 0.5f : 1.0f;
    for (auto _ : state) {
        mypaint_surface_begin_atomic(base);
        for (int i = 0; i < 200; ++i)
            mypaint_surface_draw_dab(base, float(150.0 + i * 8.71), float(150.0 + i * 7.93), r, 0.125f, 0.125f, 0.125f,
                                     200.0f / 255.0f, hardness, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
        mypaint_surface_end_atomic(base, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    mypaint_surface_unref(base);
}
BENCHMARK(BM_RoundDabMyPaint)->ArgsProduct({{5, 20, 100}, {0, 1}})->UseRealTime();

} // namespace
