#include <benchmark/benchmark.h>

#include "engine/brush/brush_sample.h"
#include "engine/image/image32.h"
#include "engine/paint/brush_info.h"

namespace {

// A 256 x 64 brush sample of each kind at size 20 (the kinds with tips draw without a tip set).
void BM_RenderBrushSample(benchmark::State& state)
{
    tolv::TBrushInfo brush;
    brush.setKind(uint32_t(state.range(0)));
    if (brush.kind == tolv::kBrushScript)
        brush.scriptFile = u"kesv_gpen.bs";
    brush.size = 20;
    tolv::CImage32 image(256, 64);
    for (auto _ : state)
        benchmark::DoNotOptimize(tolv::renderBrushSample(brush, image, 1, true, 0, false, 1.0));
}
BENCHMARK(BM_RenderBrushSample)->DenseRange(0, 15)->Unit(benchmark::kMillisecond);

} // namespace
