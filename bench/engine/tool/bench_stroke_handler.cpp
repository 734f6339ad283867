#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/engine/brush/bench_brush_path.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_selection.h"
#include "engine/document/manga_settings.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

// The stroke handler's whole road for the brush benchmarks' 2000-sample stroke on a 4096 x 4096
// 32-bit layer: addPoint per sample (smoothing, binding, the segment drawn and committed, the
// display levels) and penUp (closing points, the undo entry, the copy before the next stroke
// brought up to date). The bare engine walk of the same samples is BM_BrushStrokePen and
// BM_BrushStrokeScriptPen; the stroke input here follows straight segments like it. Each stroke
// is undone outside the timing, so that every one starts from the same pixels.
namespace {

struct BenchStrokeCanvas {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc {nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaUndo history;
    tolv::CMangaEvent events;
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;

    explicit BenchStrokeCanvas(int32_t side)
    {
        doc.setCanvasSize(side, side);
        int32_t index = -1;
        doc.addSelection(index);
        doc.addLayer32(index, false, false);
        doc.setActiveLayer(doc.layers.count() - 1);
        view.setDocument(&doc);
        events.attach(&view, &tool, &history, &paint);
        tool.setBrushTool();
        paint.strokeInput.setBrush(&paint.defaultBrush);
        paint.curveOption = 0;
        doc.snapshotActiveLayer();
    }
    ~BenchStrokeCanvas() { events.release(); }

    void stroke()
    {
        events.eventTool.pressAccepted = 1;
        events.eventTool.button = 1;
        for (int32_t i = 0; i < kBenchSamples; ++i) {
            const TBenchStrokeSample s = benchStrokeSample(i);
            tolv::TStrokePoint point;
            point.x = s.x;
            point.y = s.y;
            point.pressure = s.pressure;
            point.time = uint64_t(i) * 40;
            events.brush.addPoint(nullptr, point, false);
        }
        const TBenchStrokeSample last = benchStrokeSample(kBenchSamples - 1);
        benchmark::DoNotOptimize(events.brush.penUp(nullptr, last.x, last.y, last.pressure));
    }
};

void runStrokeHandler(benchmark::State& state, BenchStrokeCanvas& canvas)
{
    for (auto _ : state) {
        canvas.stroke();
        state.PauseTiming();
        canvas.history.execute(0, nullptr, canvas.doc, canvas.view, nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBenchSamples);
}

void BM_StrokeHandlerPen(benchmark::State& state)
{
    BenchStrokeCanvas canvas(kBenchCanvas);
    canvas.paint.defaultBrush.setKind(tolv::kBrushPen);
    canvas.paint.defaultBrush.size = double(state.range(0));
    runStrokeHandler(state, canvas);
}
BENCHMARK(BM_StrokeHandlerPen)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_StrokeHandlerWatercolour(benchmark::State& state)
{
    BenchStrokeCanvas canvas(kBenchCanvas);
    canvas.paint.defaultBrush.setKind(tolv::kBrushWaterColor);
    canvas.paint.defaultBrush.size = double(state.range(0));
    runStrokeHandler(state, canvas);
}
BENCHMARK(BM_StrokeHandlerWatercolour)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_StrokeHandlerScriptPen(benchmark::State& state)
{
    BenchStrokeCanvas canvas(kBenchCanvas);
    tolv::TBrushInfo& brush = canvas.paint.defaultBrush;
    brush.setKind(tolv::kBrushScript);
    brush.scriptFile = u"kesv_gpen.bs";
    tolv::refreshScriptBrush(brush, true);
    brush.params.value[1] = 0; // no ooze: every dab drawn
    brush.size = double(state.range(0));
    runStrokeHandler(state, canvas);
}
BENCHMARK(BM_StrokeHandlerScriptPen)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

// Lifting a 2048 x 2048 selection of a 4096 x 4096 32-bit layer into the floating transform and
// putting it back, beside a tiled copy of the same rectangle. The layer holds 50-pixel stripes, so
// that no tile is uniform.
struct BenchLiftCanvas : BenchStrokeCanvas {
    static constexpr int32_t kLiftSide = 2048;
    static constexpr int32_t kLiftAt = 1024;

    BenchLiftCanvas()
        : BenchStrokeCanvas(kBenchCanvas)
    {
        tolv::CMangaLayer& layer = *doc.getActiveLayer();
        for (int32_t x = 0; x < kBenchCanvas; x += 50)
            layer.image32.fillRect(x, 0, 50, kBenchCanvas, 0xff000000u | uint32_t(x * 2654435761u >> 8));
        doc.activeSelectionMask()->mask.fillRect(kLiftAt, kLiftAt, kLiftSide, kLiftSide, uint8_t(255));
    }
};

void BM_SelectionLiftAndRestore(benchmark::State& state)
{
    BenchLiftCanvas canvas;
    tolv::CMangaTransform& floating = canvas.view.floatingTransform;
    for (auto _ : state) {
        floating.beginTransform();
        floating.cancel();
    }
}
BENCHMARK(BM_SelectionLiftAndRestore)->Unit(benchmark::kMillisecond);

void BM_SelectionLiftTiledCopyPeer(benchmark::State& state)
{
    BenchLiftCanvas canvas;
    tolv::CImageTile<tolv::CImage32> copy;
    copy.resize(BenchLiftCanvas::kLiftSide, BenchLiftCanvas::kLiftSide);
    tolv::CMangaLayer& layer = *canvas.doc.getActiveLayer();
    for (auto _ : state) {
        copy.copyRect(0, 0, layer.image32, BenchLiftCanvas::kLiftAt, BenchLiftCanvas::kLiftAt,
                      BenchLiftCanvas::kLiftSide, BenchLiftCanvas::kLiftSide);
        benchmark::DoNotOptimize(copy);
        copy.clear();
    }
}
BENCHMARK(BM_SelectionLiftTiledCopyPeer)->Unit(benchmark::kMillisecond);

} // namespace
