#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/engine/tool/bench_tool_canvas.h"

// One pointer move of a rectangle-fill drag with its live preview on a 1920 x 1080 view of a
// 4000 x 3000 page, beside one whole update of the same view.
namespace {

struct BenchPreviewCanvas : TBenchToolCanvas {
    BenchPreviewCanvas() : TBenchToolCanvas(4000, 3000)
    {
        events.attach(&view, &tool, &history, &paint);
        tool.setFillRectTool();
        view.resize(1920, 1080, 1.0);
        view.transform.setZoom(0.5);
        view.update();
    }
};

void BM_PointerMoveWithShapePreview(benchmark::State& state)
{
    BenchPreviewCanvas canvas;
    canvas.events.toolPointerDown(nullptr, 1, 300.0, 200.0, 1.0);
    int32_t step = 0;
    for (auto _ : state) {
        const double x = 900.0 + (step & 63) * 5.0;
        const double y = 600.0 + (step & 31) * 3.0;
        ++step;
        benchmark::DoNotOptimize(canvas.events.toolPointerMove(nullptr, 1, x, y, 1.0));
    }
    canvas.events.toolPointerUp(nullptr, 1, 900.0, 600.0, 1.0);
}
BENCHMARK(BM_PointerMoveWithShapePreview)->Unit(benchmark::kMillisecond);

void BM_ViewUpdateOfThePreviewPage(benchmark::State& state)
{
    BenchPreviewCanvas canvas;
    for (auto _ : state) {
        canvas.view.clearCache();
        canvas.view.update();
    }
}
BENCHMARK(BM_ViewUpdateOfThePreviewPage)->Unit(benchmark::kMillisecond);

} // namespace
