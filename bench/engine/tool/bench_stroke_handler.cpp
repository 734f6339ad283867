#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/engine/brush/bench_brush_path.h"
#include "bench/engine/tool/bench_tool_canvas.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"

// The 2000-sample stroke of the brush benchmarks through the controller's stroke handler, every
// sample by addPoint and the release by penUp with its undo entry, on a 4096 x 4096 32-bit layer
// (a 1920 x 1080 view at zoom 1). BM_BrushStrokePen and BM_BrushStrokeScriptPen walk the same
// samples through the bare engine. Argument: the brush diameter.
namespace {

struct BenchStrokeCanvas : TBenchToolCanvas {
    BenchStrokeCanvas() : TBenchToolCanvas(kBenchCanvas, kBenchCanvas)
    {
        events.attach(&view, &tool, &history, &paint);
        tool.setBrushTool();
        paint.strokeInput.setBrush(&paint.defaultBrush);
        view.resize(1920, 1080, 1.0);
        view.transform.setZoom(1.0);
        doc.snapshotActiveLayer();
    }
};

void runHandlerStroke(benchmark::State& state, BenchStrokeCanvas& canvas)
{
    for (auto _ : state) {
        canvas.events.toolState().pressAccepted = 1; // the stroke's press, accepted
        for (int32_t i = 0; i < kBenchSamples; ++i) {
            const TBenchStrokeSample s = benchStrokeSample(i);
            tolv::TStrokePoint point;
            point.x = s.x;
            point.y = s.y;
            point.pressure = s.pressure;
            point.time = uint64_t(i) * 30; // apart enough that no sample is thinned out by time
            canvas.events.strokeHandler().addPoint(nullptr, point, false);
        }
        const TBenchStrokeSample last = benchStrokeSample(kBenchSamples - 1);
        benchmark::DoNotOptimize(canvas.events.strokeHandler().penUp(nullptr, last.x, last.y, last.pressure));
        canvas.history.clear();
    }
    state.SetItemsProcessed(state.iterations() * kBenchSamples);
}

void BM_StrokeHandlerPen(benchmark::State& state)
{
    BenchStrokeCanvas canvas;
    canvas.paint.defaultBrush.setKind(tolv::kBrushPen);
    canvas.paint.defaultBrush.size = double(state.range(0));
    runHandlerStroke(state, canvas);
}
BENCHMARK(BM_StrokeHandlerPen)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_StrokeHandlerWatercolour(benchmark::State& state)
{
    BenchStrokeCanvas canvas;
    canvas.paint.defaultBrush.setKind(tolv::kBrushWaterColor);
    canvas.paint.defaultBrush.size = double(state.range(0));
    runHandlerStroke(state, canvas);
}
BENCHMARK(BM_StrokeHandlerWatercolour)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_StrokeHandlerScriptPen(benchmark::State& state)
{
    BenchStrokeCanvas canvas;
    setBenchScriptPen(canvas.paint.defaultBrush, double(state.range(0)));
    runHandlerStroke(state, canvas);
}
BENCHMARK(BM_StrokeHandlerScriptPen)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
