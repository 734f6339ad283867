// The Filter menu's whole path on a layer of noise: the layer recorded for undo, the script run, the
// tiles made flat folded and the view told (runOnLayer, as the menu runs it), beside the script's
// kernel alone on the same image and beside one copy of the layer's bytes into new memory, the least
// a record that keeps every pixel can cost. A script that only asks the size leaves the record and
// the refresh as nearly the whole time; the blur shows what the record adds to a real filter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/filter/bench_filter_layers.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/filterscript/manga_filter_program.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace {

enum class TMenuScript : int64_t { size = 0, blur = 1 };

const char* menuScriptSource(TMenuScript script)
{
    return script == TMenuScript::size ? "function main() local w, h = fs_size() end"
                                       : "function main() fs_gaussian_blur(2) end";
}

// Every bit of every pixel hashed: nothing for the record's packer to shorten.
uint32_t menuNoisePixel(int32_t x, int32_t y)
{
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    return h ^ (h >> 15);
}

void menuFillNoise(tolv::CImageTile<tolv::CImage32>& image)
{
    uint32_t* row = image.rowBuffer();
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x)
            row[x] = menuNoisePixel(x, y);
        image.writeRow(0, y, image.width());
    }
}

// A document of one 32-bit layer of noise with its view, history and event controller.
struct TMenuDocument {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaUndo history;
    tolv::CMangaEvent events;
    tolv::CMangaLayer* layer = nullptr;

    TMenuDocument(int32_t width, int32_t height)
    {
        doc.checkerBG = 0;
        doc.setCanvasSize(width, height);
        int32_t index = -1;
        layer = doc.addLayer32(index, false, false);
        if (layer)
            menuFillNoise(layer->image32);
        view.setDocument(&doc);
        events.attach(&view, nullptr, &history, nullptr);
    }
    ~TMenuDocument() { events.release(); }
    TMenuDocument(const TMenuDocument&) = delete;
    TMenuDocument& operator=(const TMenuDocument&) = delete;
};

// The document of the state's size (its first two arguments); null, with the run skipped, when the
// layer cannot be made.
std::unique_ptr<TMenuDocument> menuDocumentFor(benchmark::State& state)
{
    auto menu = std::make_unique<TMenuDocument>(int32_t(state.range(0)), int32_t(state.range(1)));
    if (menu->layer)
        return menu;
    state.SkipWithError("no layer");
    return nullptr;
}

// The state's script loaded and run by body(document, program, applier, foreground, background) once
// an iteration on a layer of the state's size, on all threads.
template <class Body>
void menuRunScript(benchmark::State& state, Body body)
{
    const std::unique_ptr<TMenuDocument> menu = menuDocumentFor(state);
    tolv::CMangaFilterProgram program;
    if (!menu)
        return;
    if (!program.load(menuScriptSource(TMenuScript(state.range(2))))) {
        state.SkipWithError(program.errorMessage().c_str());
        return;
    }
    const int32_t width = menu->layer->getWidth();
    const int32_t height = menu->layer->getHeight();
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, width, height);
    const uint32_t fore = 0xFF000000u;
    const uint32_t back = 0xFFFFFFFFu;
    const benchfilter::CThreadScope threads(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(body(*menu, program, applier, &fore, &back));
    state.SetBytesProcessed(state.iterations() * int64_t(width) * height * 4);
}

void BM_FilterMenuPath(benchmark::State& state)
{
    menuRunScript(state,
                  [](TMenuDocument& menu, tolv::CMangaFilterProgram& program, tolv::CFilterApplier&,
                     const uint32_t* fore,
                     const uint32_t* back) { return program.runOnLayer(&menu.doc, &menu.events, fore, back); });
}
BENCHMARK(BM_FilterMenuPath)
    ->ArgNames({"width", "height", "script"})
    ->Args({4000, 3000, int64_t(TMenuScript::size)})
    ->Args({8000, 6000, int64_t(TMenuScript::size)})
    ->Args({4000, 3000, int64_t(TMenuScript::blur)})
    ->Args({8000, 6000, int64_t(TMenuScript::blur)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same script on the same layer without the record and the refresh.
void BM_FilterMenuKernel(benchmark::State& state)
{
    menuRunScript(
        state,
        [](TMenuDocument& menu, tolv::CMangaFilterProgram& program, tolv::CFilterApplier& applier, const uint32_t* fore,
           const uint32_t* back) { return program.runOnImage32(applier, &menu.layer->image32, 350, fore, back); });
}
BENCHMARK(BM_FilterMenuKernel)
    ->ArgNames({"width", "height", "script"})
    ->Args({4000, 3000, int64_t(TMenuScript::blur)})
    ->Args({8000, 6000, int64_t(TMenuScript::blur)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The layer sizes the record and its copy run at: 12, 48 and 100 Mpx.
void menuLayerSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"width", "height"})
        ->Args({4000, 3000})
        ->Args({8000, 6000})
        ->Args({10000, 10000})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// The record alone: the layer kept for undo as the Filter menu keeps it before every filter.
void BM_FilterMenuRecord(benchmark::State& state)
{
    const std::unique_ptr<TMenuDocument> menu = menuDocumentFor(state);
    if (!menu)
        return;
    const benchfilter::CThreadScope threads(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(menu->events.beginLayerFilter(std::string()));
    state.SetBytesProcessed(state.iterations() * int64_t(state.range(0)) * state.range(1) * 4);
}
BENCHMARK(BM_FilterMenuRecord)->Apply(menuLayerSizes);

// Every tile of the layer copied by memcpy into one new block, allocated and freed each time as a
// record's memory is: the least a record that keeps every pixel can cost, on one thread.
void BM_FilterMenuLayerCopy(benchmark::State& state)
{
    const std::unique_ptr<TMenuDocument> menu = menuDocumentFor(state);
    if (!menu)
        return;
    const tolv::CImageTile<tolv::CImage32>& image = menu->layer->image32;
    std::vector<const uint8_t*> tiles;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            uint32_t fill = 0;
            if (const tolv::CImage32* tile = image.tileAndFill(col, row, fill))
                tiles.push_back(tile->pixels);
        }
    constexpr size_t tileBytes = size_t(tolv::tileSide) * tolv::tileSide * 4;
    for (auto _ : state) {
        auto* copy = static_cast<uint8_t*>(std::malloc(tiles.size() * tileBytes));
        if (!copy) {
            state.SkipWithError("out of memory");
            return;
        }
        for (size_t i = 0; i < tiles.size(); ++i)
            std::memcpy(copy + i * tileBytes, tiles[i], tileBytes);
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
        std::free(copy);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(tiles.size() * tileBytes));
}
BENCHMARK(BM_FilterMenuLayerCopy)->Apply(menuLayerSizes);

} // namespace
