#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/engine/tool/bench_tool_canvas.h"

// What a pointer move costs the cursor and the status bar (the cursor code and the position and
// hint texts) beside one drawing of the tool preview of a 24-point polyline, on a 1920 x 1080
// view of a 4000 x 3000 page with the brush tool in its polyline mode.
namespace {

struct BenchCursorCanvas : TBenchToolCanvas {
    BenchCursorCanvas() : TBenchToolCanvas(4000, 3000)
    {
        events.attach(&view, &tool, &history, &paint);
        tool.setBrushTool();
        paint.shapeMode = 2;
        view.resize(1920, 1080, 1.0);
        view.transform.setZoom(0.5);
        view.update();
        // A zigzag across the middle of the page.
        for (int32_t i = 0; i < 24; ++i)
            events.enteredShape().points.push_back({800.0 + 100.0 * i, 1200.0 + (i % 2 ? 300.0 : 0.0)});
    }
};

void BM_CursorKindAndStatusTextPerMove(benchmark::State& state)
{
    BenchCursorCanvas canvas;
    int32_t step = 0;
    for (auto _ : state) {
        canvas.events.toolState().moveCanvasX = 1000.0 + (step & 63) * 7.25;
        canvas.events.toolState().moveCanvasY = 1300.0 + (step & 31) * 3.5;
        ++step;
        benchmark::DoNotOptimize(canvas.events.getCursorKind());
        canvas.events.showPositionAndHint();
        benchmark::DoNotOptimize(canvas.events.getStatusText().data());
    }
}
BENCHMARK(BM_CursorKindAndStatusTextPerMove)->Unit(benchmark::kMicrosecond);

void BM_ToolPreviewOfAPolyline(benchmark::State& state)
{
    BenchCursorCanvas canvas;
    for (auto _ : state)
        canvas.view.drawToolPreview();
}
BENCHMARK(BM_ToolPreviewOfAPolyline)->Unit(benchmark::kMicrosecond);

} // namespace
