/*
 * Times layer conversions and merging down twice over, once by calling the document directly and
 * once through the event controller, so that the difference shows what the command adds. Every
 * case goes through one runner, which owns a canvas, rebuilds its layers with the timer paused and
 * then times a single call. The rebuild is needed because each operation changes the document it
 * works on. Results are given as megapixels of canvas per second of wall time.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

// Depth conversions and Merge Down of 4096 x 4096 layers whose tiles are filled like a
// checkerboard (half of them empty), each run as the bare document member and as the edit
// command (whole-layer or merge undo entry, notification) in the same run. The layers are
// rebuilt outside the timing before every iteration.
namespace {

constexpr int32_t benchEditSide = 4096;
constexpr int32_t benchEditTile = 128;

// The layer divides into 32 x 32 squares, of which 512 are filled. Pixel (130, 5) lies in square
// (1, 0), whose sum is odd, so it stays empty, while (130, 130) in square (1, 1) is filled.
bool benchEditTileFilled(int32_t x, int32_t y)
{
    return ((x / benchEditTile) + (y / benchEditTile)) % 2 == 0;
}

// The seed shifts the colours so that the two layers of a merge differ. With seed 1, pixel (1, 0)
// becomes 13 + 977 = 990, stored as 0xff0003de.
void benchEditFill32(tolv::CMangaLayer& layer, uint32_t seed)
{
    tolv::CImageTile<tolv::CImage32>& image = layer.image32;
    uint32_t* row = image.rowBuffer();
    for (int32_t y = 0; y < benchEditSide; ++y) {
        // The same row buffer serves every row, so empty pixels must be written as 0 too, or they
        // would keep the colours of an earlier row.
        for (int32_t x = 0; x < benchEditSide; ++x)
            row[x] =
                benchEditTileFilled(x, y) ? 0xff000000u | (uint32_t(x * 13 + y * 5 + seed * 977) & 0x00ffffffu) : 0u;
        image.writeRow(row, 0, y, benchEditSide);
    }
}

void benchEditFill8(tolv::CMangaLayer& layer)
{
    tolv::CImageTile<tolv::CImage8>& image = layer.image8;
    uint8_t* row = image.rowBuffer();
    for (int32_t y = 0; y < benchEditSide; ++y) {
        // The cast keeps the low 8 bits: x = 40, y = 0 gives 280, stored as 24.
        for (int32_t x = 0; x < benchEditSide; ++x)
            row[x] = benchEditTileFilled(x, y) ? uint8_t(x * 7 + y) : 0;
        image.writeRow(row, 0, y, benchEditSide);
    }
}

// One 4096 x 4096 canvas with its view, history and controller.
struct BenchEditCanvas {
    // Declared before the document, which takes its address on construction. Members are destroyed
    // in reverse order, so the settings also outlive the document.
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaUndo history;
    tolv::CMangaEvent events;

    BenchEditCanvas()
    {
        doc.setCanvasSize(benchEditSide, benchEditSide);
        view.setDocument(&doc);
        events.attach(&view, nullptr, &history, nullptr);
    }
    // Runs before any member is destroyed, so the controller lets go while the view and history
    // still exist.
    ~BenchEditCanvas() { events.release(); }

    // The document becomes the layers of the case: one of the kind, or two 32-bit ones for a
    // merge, the top one active.
    void build(int32_t kind, bool pair)
    {
        doc.clearToEmpty(benchEditSide, benchEditSide);
        // Drops the undo entry left by the previous iteration's command, so that entries do not
        // pile up from one iteration to the next.
        history.clear();
        int32_t index = -1;
        tolv::CMangaLayer* lower = doc.addLayer32(index, false, false);
        if (kind == tolv::CMangaLayer::kind8) {
            lower->kind = tolv::CMangaLayer::kind8;
            benchEditFill8(*lower);
        } else {
            benchEditFill32(*lower, 1);
        }
        // Called once the pixels are in place, still outside the timing, because the rows were
        // written straight into the layer's image.
        lower->rebuildPyramid();
        if (pair) {
            tolv::CMangaLayer* upper = doc.addLayer32(index, false, false);
            benchEditFill32(*upper, 2);
            upper->rebuildPyramid();
        }
        // The last layer is the active one: index 0 for a single layer, index 1 for a pair. The
        // operations act on the active layer, and a merge needs the other one beneath it.
        doc.setActiveLayer(doc.layers.count() - 1);
    }
};

// The canvas is built once and shared by all iterations, while its layers are made anew for each.
void benchEditRun(benchmark::State& state, int32_t kind, bool pair, const std::function<void(BenchEditCanvas&)>& run)
{
    BenchEditCanvas canvas;
    for (auto _ : state) {
        state.PauseTiming();
        canvas.build(kind, pair);
        state.ResumeTiming();
        run(canvas);
    }
    // Each iteration counts as the full canvas, about 16.8 Mpixel, although half the squares are
    // empty. A merge of two layers also counts the canvas once.
    state.counters["Mpixel/s"] = benchmark::Counter(double(state.iterations()) * benchEditSide * benchEditSide / 1e6,
                                                    benchmark::Counter::kIsRate);
}

void BM_Convert32To8_Member(benchmark::State& state)
{
    benchEditRun(state, tolv::CMangaLayer::kind32, false,
                 [](BenchEditCanvas& c) { c.doc.convertLayerTo8(c.doc.getActiveLayer(), false, nullptr); });
}
void BM_Convert32To8_Command(benchmark::State& state)
{
    benchEditRun(state, tolv::CMangaLayer::kind32, false, [](BenchEditCanvas& c) { c.events.convertTo8bpp(false); });
}
void BM_Convert32To1_Member(benchmark::State& state)
{
    benchEditRun(state, tolv::CMangaLayer::kind32, false,
                 [](BenchEditCanvas& c) { c.doc.convertLayerTo1(c.doc.getActiveLayer(), nullptr); });
}
void BM_Convert32To1_Command(benchmark::State& state)
{
    benchEditRun(state, tolv::CMangaLayer::kind32, false, [](BenchEditCanvas& c) { c.events.convertTo1bpp(); });
}
void BM_Convert8To32_Member(benchmark::State& state)
{
    benchEditRun(state, tolv::CMangaLayer::kind8, false,
                 [](BenchEditCanvas& c) { c.doc.convertLayerTo32(c.doc.getActiveLayer(), nullptr); });
}
void BM_Convert8To32_Command(benchmark::State& state)
{
    benchEditRun(state, tolv::CMangaLayer::kind8, false, [](BenchEditCanvas& c) { c.events.convertTo32bpp(); });
}
void BM_MergeDown_Member(benchmark::State& state)
{
    benchEditRun(state, tolv::CMangaLayer::kind32, true, [](BenchEditCanvas& c) { c.doc.mergeDownActive(); });
}
void BM_MergeDown_Command(benchmark::State& state)
{
    benchEditRun(state, tolv::CMangaLayer::kind32, true, [](BenchEditCanvas& c) { c.events.mergeDown(); });
}

} // namespace

BENCHMARK(BM_Convert32To8_Member)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert32To8_Command)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert32To1_Member)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert32To1_Command)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert8To32_Member)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convert8To32_Command)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MergeDown_Member)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MergeDown_Command)->Unit(benchmark::kMillisecond)->UseRealTime();
