#include <benchmark/benchmark.h>

#include "bench/engine/brush/bench_brush_path.h"
#include "engine/base/thread_count.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"

namespace {

// One stroke of the benchmark path on a 4096 x 4096 32-bit layer, drawn and committed segment by segment
// as the stroke handler does, from empty stroke planes and a copy of the layer from before the
// stroke, as every stroke starts. Argument: the brush diameter. With painted, every pixel of the
// layer is set first (brushes that work on what is there, as the blur does, have work everywhere).
void runBrushStroke(benchmark::State& state, tolv::TBrushInfo& brush, bool painted = false)
{
    tolv::CImageTile<tolv::CImage32> target;
    tolv::CImageTile<tolv::CImage32> undo;
    tolv::CMangaStrokeBuffers buffers;
    target.resize(kBenchCanvas, kBenchCanvas);
    if (painted)
        for (int32_t y = 0; y < kBenchCanvas; ++y)
            for (int32_t x = 0; x < kBenchCanvas; ++x)
                target.setPixel(x, y,
                                0xff000000u | uint32_t(x * 7 & 255) << 16 | uint32_t(y * 5 & 255) << 8
                                    | uint32_t((x ^ y) & 255));
    undo.copyFrom(target);
    buffers.resize(kBenchCanvas, kBenchCanvas);
    tolv::TStrokeParam param;
    param.size = brush.size;
    int64_t dabs = 0;
    // One stroke input and one engine for every stroke, as the stroke handler keeps them in the
    // engine state and reset at each pen-down: a stroke's point list and the engine's work lists
    // are grown once, not again for every stroke.
    tolv::StrokeSmoother smoother;
    tolv::CMangaBrushEngine engine(nullptr);
    for (auto _ : state) {
        smoother.reset();
        smoother.setBrush(&brush);
        smoother.curveMode = tolv::StrokeSmoother::curveStraight;
        engine.setKind(brush.kind);
        engine.bindTarget32(&target, &undo, &buffers, nullptr);
        const int64_t dabsBefore = engine.dabsLaid();
        tolv::TRect out;
        for (int32_t i = 0; i < kBenchSamples; ++i) {
            const TBenchStrokeSample s = benchStrokeSample(i);
            tolv::TStrokePoint point;
            point.x = s.x;
            point.y = s.y;
            point.pressure = s.pressure;
            smoother.addPoint(point, 1.0, true, false);
            if (i > 0)
                engine.drawSegment(smoother, out, param, i - 1, i);
        }
        if (brush.kind == tolv::kBrushScript)
            engine.callScriptLast(smoother, param, benchStrokeSample(kBenchSamples - 1).x,
                                  benchStrokeSample(kBenchSamples - 1).y, 0);
        benchmark::DoNotOptimize(out);
        dabs = engine.dabsLaid() - dabsBefore;
        // A stroke ends with empty coverage and colour planes, so that every stroke, not only
        // the first, builds its coverage from nothing.
        buffers.clearStrokePlanes();
        // The next stroke starts from a copy of the layer as it is now, as the stroke handler's
        // does: its segments are put back from real pixels and blended onto them, not onto
        // the empty layer of the first stroke. Making that copy is the handler's pen-up work, not
        // the walk's.
        state.PauseTiming();
        undo.copyFrom(target);
        state.ResumeTiming();
    }
    state.counters["dabs"] = double(dabs);
    state.SetItemsProcessed(state.iterations() * kBenchSamples);
}

// Arguments: the diameter; 1 for one thread or 0 for the machine's threads; 1 when the pen's size
// follows the pressure (the default pen: the dabs narrow towards the stroke's light parts, down to
// the smallest radius, where the spacing shrinks with them) or 0 for dabs of the full diameter all
// along (as the peer's default brush lays them). Real time, since large dabs run on several threads,
// and the whole process's CPU time beside it: the cores a run kept busy show whether its threads
// worked or waited.
void BM_BrushStrokePen(benchmark::State& state)
{
    tolv::TBrushInfo brush;
    brush.setKind(tolv::kBrushPen);
    brush.size = double(state.range(0));
    brush.pressWidth = uint8_t(state.range(2) != 0);
    const bool serial = state.range(1) != 0;
    tolv::setMultiThreadEnabled(!serial);
    runBrushStroke(state, brush);
    tolv::setMultiThreadEnabled(true);
}
BENCHMARK(BM_BrushStrokePen)
    ->ArgsProduct({{5, 50, 300}, {1, 0}, {0, 1}})
    ->ArgNames({"diameter", "serial", "size_by_pressure"})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The blur brush along the same path over a painted layer. Arguments: the diameter; 1 for one thread
// or 0 for the machine's threads.
void BM_BrushStrokeBlur(benchmark::State& state)
{
    tolv::TBrushInfo brush;
    brush.setKind(tolv::kBrushBlur);
    brush.size = double(state.range(0));
    tolv::setMultiThreadEnabled(state.range(1) == 0);
    runBrushStroke(state, brush, true);
    tolv::setMultiThreadEnabled(true);
}
BENCHMARK(BM_BrushStrokeBlur)
    ->ArgsProduct({{50, 300}, {1, 0}})
    ->ArgNames({"diameter", "serial"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_BrushStrokeScriptPen(benchmark::State& state)
{
    tolv::TBrushInfo brush;
    setBenchScriptPen(brush, double(state.range(0)));
    runBrushStroke(state, brush);
}
BENCHMARK(BM_BrushStrokeScriptPen)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
