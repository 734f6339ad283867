#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_settings.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

// What the canvas works out for the cursor and the status bar at every pointer move (the cursor
// code and the position and hint texts) beside one tool preview of a 24-point polyline of the
// shape brush, on a 1920 x 1080 view of a 4000 x 3000 page.
namespace {

struct BenchCursorCanvas {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc {nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaUndo history;
    tolv::CMangaEvent events;
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;

    BenchCursorCanvas()
    {
        doc.setCanvasSize(4000, 3000);
        int32_t index = -1;
        doc.addLayer32(index, false, false);
        doc.setActiveLayer(doc.layers.count() - 1);
        view.setDocument(&doc);
        events.attach(&view, &tool, &history, &paint);
        paint.strokeInput.setBrush(&paint.defaultBrush);
        tool.setBrushTool();
        tool.setShapeBrush(1);
        paint.shapeMode = 2; // polyline
        view.resize(1920, 1080, 1.0);
        view.transform.setZoom(0.5);
        tolv::clearPhysicalKeys();
        view.update();
        for (int32_t i = 0; i < 24; ++i)
            events.shapeInput.points.push_back({200.0 + i * 150.0, 300.0 + (i % 2) * 900.0 + i * 40.0});
    }
    ~BenchCursorCanvas() { events.release(); }
};

void BM_CursorAndStatusPerMove(benchmark::State& state)
{
    BenchCursorCanvas canvas;
    int32_t step = 0;
    for (auto _ : state) {
        canvas.events.eventTool.moveCanvasX = 900.0 + (step & 63) * 5.0;
        canvas.events.eventTool.moveCanvasY = 600.0 + (step & 31) * 3.0;
        ++step;
        benchmark::DoNotOptimize(canvas.events.getCursorKind());
        canvas.events.showPositionAndHint();
        benchmark::DoNotOptimize(canvas.events.statusText.data());
    }
}
BENCHMARK(BM_CursorAndStatusPerMove)->Unit(benchmark::kMicrosecond);

void BM_PolylineToolPreview(benchmark::State& state)
{
    BenchCursorCanvas canvas;
    for (auto _ : state)
        canvas.view.drawToolPreview();
}
BENCHMARK(BM_PolylineToolPreview)->Unit(benchmark::kMicrosecond);

} // namespace
