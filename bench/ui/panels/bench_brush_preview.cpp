// The brush preview of a 300 x 80 panel: the dab panel drawn again (every size or opacity step
// while a slider is dragged) and the sample stroke rendered again (at a slider's release), for a
// 200-pixel pen and a script brush. The budget is a frame at 60 Hz (16.7 ms); the counter "frames"
// says how many fit in one.
#include <benchmark/benchmark.h>

#include "bench/ui/bench_ui_application.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/redud_state.h"
#include "ui/panels/widget_brush_preview.h"

namespace {

constexpr double previewBenchFrameMsec = 1000.0 / 60.0;
constexpr double previewBenchPenSize = 200.0;

struct PreviewBench {
    explicit PreviewBench(bool script)
    {
        tolv::TBrushInfo& brush = *tolv::CMangaEngine::instance().redudState()->getBrush();
        saved = brush;
        if (script) {
            brush.setKind(tolv::kBrushScript);
            brush.scriptFile = u"kesv_gpen.bs";
        } else {
            brush.setKind(tolv::kBrushPen);
        }
        brush.setSize(previewBenchPenSize);
        brush.minR = 0.3;
        preview.resize(300, 80);
        // Shown, so that the panel lays its images out for its size.
        preview.show();
    }
    ~PreviewBench() { *tolv::CMangaEngine::instance().redudState()->getBrush() = saved; }
    static void report(benchmark::State& state)
    {
        state.counters["frames"] =
            benchmark::Counter(previewBenchFrameMsec / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
    }

    // The application comes before the widget.
    QApplication& application = benchUiApplication();
    tolv::TBrushInfo saved;
    WidgetBrushPreview preview;
};

// range(0): 0 the pen, 1 the script brush.
void benchBrushPreviewDab(benchmark::State& state)
{
    PreviewBench bench(state.range(0) != 0);
    for (auto _ : state) {
        bench.preview.updatePreview();
        benchmark::DoNotOptimize(bench.preview.viewImage.getPixel(10, 10));
    }
    bench.report(state);
}
BENCHMARK(benchBrushPreviewDab)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void benchBrushPreviewSample(benchmark::State& state)
{
    PreviewBench bench(state.range(0) != 0);
    for (auto _ : state) {
        bench.preview.updateSample();
        benchmark::DoNotOptimize(bench.preview.sampleImage.getPixel(10, 10));
    }
    bench.report(state);
}
BENCHMARK(benchBrushPreviewSample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
