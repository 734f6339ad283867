// The brush list with 1,000 brushes in 20 open groups at pixel ratio 2, rendered once per scroll step
// and once per hover move, the two things that repaint it while the user looks through it. The
// budget is a frame at 60 Hz (16.7 ms); the counter "frames" says how many renders fit in one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/ui/bench_ui_application.h"
#include "engine/paint/brush_info.h"
#include "engine/uiview/brush_list_view.h"
#include "engine/uiview/list_scroll.h"

namespace {

constexpr double listBenchFrameMsec = 1000.0 / 60.0;
constexpr int listBenchBrushes = 1000;
constexpr int listBenchGroups = 20;
// A panel of 300 x 800 logical pixels at ratio 2.
constexpr int listBenchWidth = 600;
constexpr int listBenchHeight = 1600;

class ListBenchScroll : public tolv::IListScroll {
public:
    int32_t value() const override { return position; }
    void setScrollRange(int32_t rows, int32_t rowHeight, int32_t pageHeight) override
    {
        maximum = std::max(0, rows * rowHeight - pageHeight);
    }
    int32_t position = 0;
    int32_t maximum = 0;
};

struct ListBench {
    ListBench()
    {
        benchUiApplication();
        for (int i = 0; i < listBenchBrushes; ++i) {
            tolv::TBrushInfo brush;
            brush.kind = uint32_t(i % tolv::kBrushKindCount);
            brush.name = u"Brush " + QString::number(i).toStdU16String();
            brush.group = i % listBenchGroups;
            brush.setSize(1 + i % 300);
            brushes.push_back(brush);
        }
        view.attach(&scroll, 0, &brushes);
        for (int g = 0; g < listBenchGroups; ++g)
            view.groups().push_back({true, u"Group " + QString::number(g).toStdU16String()});
        view.setBackgroundColor(0xff404040u);
        view.setActive(500);
        view.resize(listBenchWidth, listBenchHeight, 2.0);
    }
    // Renders that fit in one frame: the frame's seconds per iteration, as a rate.
    static void report(benchmark::State& state)
    {
        state.counters["frames"] =
            benchmark::Counter(listBenchFrameMsec / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
    }

    std::vector<tolv::TBrushInfo> brushes;
    ListBenchScroll scroll;
    tolv::BrushListView view;
};

void benchBrushListScroll(benchmark::State& state)
{
    ListBench bench;
    const int step = bench.view.rowHeight();
    for (auto _ : state) {
        bench.scroll.position = bench.scroll.position + step > bench.scroll.maximum ? 0 : bench.scroll.position + step;
        bench.view.render(nullptr);
        benchmark::DoNotOptimize(bench.view.getPixel(10, 10));
    }
    bench.report(state);
}
BENCHMARK(benchBrushListScroll)->Unit(benchmark::kMillisecond);

void benchBrushListHover(benchmark::State& state)
{
    ListBench bench;
    bench.scroll.position = bench.scroll.maximum / 2;
    int y = 0;
    for (auto _ : state) {
        y = (y + 7) % listBenchHeight;
        bench.view.mouseMove(300, y);
        bench.view.render(nullptr);
        benchmark::DoNotOptimize(bench.view.getPixel(10, 10));
    }
    bench.report(state);
}
BENCHMARK(benchBrushListHover)->Unit(benchmark::kMillisecond);

} // namespace
