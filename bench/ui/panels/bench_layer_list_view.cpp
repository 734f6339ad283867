// The layer list of a document of 1,024 layers with their thumbnails, in a panel of 300 x 800 logical
// pixels at ratio 2, painted once per scroll step and once per hover move, the two things that repaint
// it while the user looks through the layers. The budget is a frame at 60 Hz (16.7 ms); the counter
// "frames" says how many paints fit in one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/ui/bench_ui_application.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/layerlist/layer_list_view.h"
#include "engine/page/manga_settings.h"
#include "engine/uiview/list_scroll.h"
#include "engine/view/manga_view.h"

namespace {

constexpr double layerListBenchFrameMsec = 1000.0 / 60.0;
constexpr int32_t layerListBenchLayers = 1024;
// Small pages keep 1,024 layers in memory; the thumbnails are as large as on any page.
constexpr int32_t layerListBenchSide = 128;
constexpr int32_t layerListBenchWidth = 600;
constexpr int32_t layerListBenchHeight = 1600;
constexpr double layerListBenchRatio = 2.0;

class LayerListBenchScroll : public tolv::IListScroll {
public:
    int32_t value() const override { return position; }
    void setScrollRange(int32_t rows, int32_t rowHeight, int32_t pageHeight) override
    {
        maximum = std::max(0, rows * rowHeight - pageHeight);
    }
    int32_t position = 0;
    int32_t maximum = 0;
};

// Each layer holds a diagonal band of its own colour over transparency, so no two thumbnails agree.
void layerListBenchFill(tolv::CMangaLayer& layer, int32_t i)
{
    tolv::CImageTile<tolv::CImage32>& image = layer.image32;
    image.resize(layerListBenchSide, layerListBenchSide);
    uint32_t* row = image.rowBuffer();
    for (int32_t y = 0; y < layerListBenchSide; ++y) {
        for (int32_t x = 0; x < layerListBenchSide; ++x) {
            const bool band = std::abs(x - y - (i % 64)) < 24;
            row[x] = band ? 0xff000000u | (uint32_t(i) * 2654435761u & 0xffffffu) : 0u;
        }
        image.writeRow(0, y, layerListBenchSide);
    }
}

struct LayerListBench {
    LayerListBench()
    {
        benchUiApplication();
        document.width = layerListBenchSide;
        document.height = layerListBenchSide;
        for (int32_t i = 0; i < layerListBenchLayers; ++i) {
            int32_t index = 0;
            tolv::CMangaLayer* layer = document.layers.appendNew(index);
            layer->document = &document;
            layer->kind = tolv::CMangaLayer::kind32;
            layer->id = index + 1;
            layer->attributes.name = u"Layer " + std::u16string(QString::number(i).toStdU16String());
            layerListBenchFill(*layer, i);
            layer->rebuildPyramid();
        }
        document.setActiveLayer(layerListBenchLayers / 2);
        view.setDocument(&document);
        list.attachScrollBar(&scroll);
        list.resize(&view, layerListBenchWidth, layerListBenchHeight, layerListBenchRatio);
    }
    static void report(benchmark::State& state)
    {
        state.counters["frames"] =
            benchmark::Counter(layerListBenchFrameMsec / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
    }

    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView view;
    LayerListBenchScroll scroll;
    tolv::LayerListView list;
};

void benchLayerListScroll(benchmark::State& state)
{
    LayerListBench bench;
    const int32_t step = bench.list.geometry().rowHeight;
    for (auto _ : state) {
        bench.scroll.position = bench.scroll.position + step > bench.scroll.maximum ? 0 : bench.scroll.position + step;
        bench.list.render(nullptr, &bench.view);
        benchmark::DoNotOptimize(bench.list.image().getPixel(10, 10));
    }
    bench.report(state);
}
BENCHMARK(benchLayerListScroll)->Unit(benchmark::kMillisecond);

void benchLayerListHover(benchmark::State& state)
{
    LayerListBench bench;
    bench.scroll.position = bench.scroll.maximum / 2;
    int32_t y = 0;
    for (auto _ : state) {
        y = (y + 7) % layerListBenchHeight;
        bench.list.mouseMove(&bench.view, layerListBenchWidth / 2, y);
        bench.list.render(nullptr, &bench.view);
        benchmark::DoNotOptimize(bench.list.image().getPixel(10, 10));
    }
    bench.report(state);
}
BENCHMARK(benchLayerListHover)->Unit(benchmark::kMillisecond);

} // namespace
