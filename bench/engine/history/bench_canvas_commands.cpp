// The canvas commands that touch the whole page, on 4000 x 3000 with 20 layers of 32 bits in mixed
// blend modes: undo and redo of a stroke across the whole canvas, a quarter turn, a mirror, and the
// image size 8000 x 6000 and 2000 x 1500. Each reports its time as a ratio to one full composite of the same document
// in the same run, the cost the user already waits for after every such command.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/engine/history/bench_canvas_commands.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/page/manga_settings.h"
#include "engine/page/manga_view_refresh.h"

namespace {

constexpr int32_t commandsWidth = benchcommands::width;
constexpr int32_t commandsHeight = benchcommands::height;
constexpr int32_t commandsLayers = benchcommands::layers;

using Clock = std::chrono::steady_clock;

void commandsFillLayer(tolv::CImageTile<tolv::CImage32>& image, uint32_t seed)
{
    uint32_t* row = image.rowBuffer();
    for (int32_t y = 0; y < commandsHeight; ++y) {
        for (int32_t x = 0; x < commandsWidth; ++x)
            row[x] = benchcommands::layerPixel(x, y, seed);
        image.writeRow(0, y, commandsWidth);
    }
}

struct TCommandsDocument {
    tolv::TMangaSettings settings;
    std::unique_ptr<tolv::CMangaDocument> doc = std::make_unique<tolv::CMangaDocument>(nullptr, &settings);

    TCommandsDocument()
    {
        doc->checkerBG = 0;
        doc->setCanvasSize(commandsWidth, commandsHeight);
        const int32_t modes[] = {1, 2, 3, 6, 7, 8, 9, 13, 14, 10};
        for (int32_t i = 0; i < commandsLayers; ++i) {
            int32_t index = 0;
            tolv::CMangaLayer* layer = doc->layers.appendNew(index);
            layer->document = doc.get();
            layer->kind = tolv::CMangaLayer::kind32;
            layer->id = index + 1;
            layer->attributes.mode = modes[i % 10];
            layer->attributes.alpha = i % 3 == 0 ? 255 : 200;
            layer->setSize(commandsWidth, commandsHeight);
            commandsFillLayer(layer->image32, uint32_t(i));
            layer->rebuildPyramid();
        }
        doc->setActiveLayer(0);
    }
    // One full composite of the page as it stands, in seconds.
    double compositeSeconds()
    {
        tolv::CImage32 out(doc->width, doc->height);
        const auto t0 = Clock::now();
        tolv::compositeLayers(*doc, out, 1.0, 0xffffffffu);
        benchmark::DoNotOptimize(out.getPixel(1, 1));
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

// A view that is told of every change and draws nothing.
struct TCommandsView : tolv::CMangaViewRefresh {
    void update(tolv::TPaintContext*) override {}
    void redrawRect(const tolv::TRect&) override {}
    void centerDocument() override {}
    void clearCache() override {}
    void notifyLayerRect(tolv::CMangaLayer&, int32_t, int32_t, int32_t, int32_t) override {}
    void notifyLayerRebuilt(tolv::CMangaLayer&, bool) override {}
    void notifyLayerCleared(tolv::CMangaLayer&) override {}
};

void reportRatio(benchmark::State& state, double seconds, double composite)
{
    const double perIteration = seconds / double(state.iterations());
    state.counters["command_ms"] = perIteration * 1e3;
    state.counters["composite_ms"] = composite * 1e3;
    state.counters["ratio_to_composite"] = perIteration / composite;
}

// Undo and redo of a stroke whose record holds every tile of the layer.
void BM_CanvasUndoRedoFullStroke(benchmark::State& state)
{
    TCommandsDocument bench;
    tolv::CMangaLayer* layer = bench.doc->getLayer(0);
    tolv::CImageTile<tolv::CImage32> before;
    before.copyFrom(layer->image32);
    for (int32_t x = 0; x < commandsWidth; ++x)
        layer->image32.setPixel(x, x * commandsHeight / commandsWidth, 0xFF0000FFu);
    tolv::CMangaUndo undo;
    undo.pushRegion32(before, tolv::TRect(0, 0, commandsWidth, commandsHeight), 0, "");
    TCommandsView view;
    const double composite = bench.compositeSeconds();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(undo.execute(0, nullptr, *bench.doc, view, nullptr));
        benchmark::DoNotOptimize(undo.execute(1, nullptr, *bench.doc, view, nullptr));
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    reportRatio(state, seconds, composite);
}
BENCHMARK(BM_CanvasUndoRedoFullStroke)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Document turn codes: 1 a quarter turn left, 2 the mirror.
void BM_CanvasTurn(benchmark::State& state)
{
    TCommandsDocument bench;
    const double composite = bench.compositeSeconds();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(bench.doc->rotateCanvas(int32_t(state.range(0)), nullptr));
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    reportRatio(state, seconds, composite);
}
BENCHMARK(BM_CanvasTurn)->ArgName("code")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// Argument: the new size in percent of the old (200: every pixel doubled, nearest; 50: the area
// average of each 2 x 2 square), as the Image Size command scales.
void BM_CanvasImageSize(benchmark::State& state)
{
    const auto percent = int32_t(state.range(0));
    double seconds = 0.0;
    double cpu = 0.0;
    double composite = 0.0;
    // Each iteration builds its page afresh and trims the heap back to the kernel, as its peer
    // does; what Image > Image Size waits for is timed (the benchmark's own time): the undo record
    // of the layer list, then the resize.
    for (auto _ : state) {
        TCommandsDocument bench;
        tolv::CMangaUndo undo;
        composite = bench.compositeSeconds();
        malloc_trim(0);
        const double cpu0 = benchcommands::processCpuSeconds();
        const auto t0 = Clock::now();
        undo.pushLayerList(*bench.doc, std::string());
        benchmark::DoNotOptimize(
            bench.doc->resizeImage(commandsWidth * percent / 100, commandsHeight * percent / 100, nullptr));
        const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += benchcommands::processCpuSeconds() - cpu0;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    reportRatio(state, seconds, composite);
    state.counters["cpu_per_wall"] = cpu / seconds;
}
BENCHMARK(BM_CanvasImageSize)
    ->ArgName("percent")
    ->Arg(200)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseManualTime();

// The packing Image Size's layer list record no longer waits for: the first push after the halving
// finds the record of the 20 layers over the budget and packs it on the pool before it would drop
// it. Its peer packs the same layers before the command, as the record once did.
void BM_ImageSizeRecordPackedAtNextPush(benchmark::State& state)
{
    double seconds = 0.0;
    for (auto _ : state) {
        TCommandsDocument bench;
        tolv::CMangaUndo undo;
        undo.pushLayerList(*bench.doc, std::string());
        benchmark::DoNotOptimize(bench.doc->resizeImage(commandsWidth / 2, commandsHeight / 2, nullptr));
        malloc_trim(0);
        const auto t0 = Clock::now();
        undo.pushRegion32(bench.doc->getLayer(0)->image32, tolv::TRect(0, 0, 16, 16), 0, std::string());
        const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["command_ms"] = seconds / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_ImageSizeRecordPackedAtNextPush)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

void BM_ImageSizeRecordPackedAtCommand(benchmark::State& state)
{
    double seconds = 0.0;
    for (auto _ : state) {
        TCommandsDocument bench;
        tolv::CMangaUndoLayerList record;
        malloc_trim(0);
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(record.capture(*bench.doc));
        const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    state.counters["command_ms"] = seconds / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_ImageSizeRecordPackedAtCommand)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

} // namespace
