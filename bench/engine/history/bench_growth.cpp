// How the cost of fixed work grows with the canvas: each benchmark is a series over the canvas
// side (4096 to 32760) or the history length, reporting time and the peak resident memory the
// step added, so a regression shows as a growth factor along the series.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

#include <QThreadPool>

#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/rect.h"
#include "engine/history/manga_undo.h"

namespace {

// A field of /proc/self/status in KiB: VmHWM is the peak resident memory since the last reset
// (the reset makes the peak the current size), VmRSS the resident memory now.
int64_t growthStatusKiB(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    int64_t kib = 0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            kib = std::atoll(line + length);
    std::fclose(status);
    return kib;
}

int64_t growthPeakKiB()
{
    return growthStatusKiB("VmHWM:");
}
int64_t growthResidentKiB()
{
    return growthStatusKiB("VmRSS:");
}

void growthResetPeak()
{
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

void growthPaint(tolv::CImageTile<tolv::CImage32>& image, int32_t x0, int32_t y0, int32_t side, uint32_t seed)
{
    for (int32_t y = y0; y < y0 + side; ++y)
        for (int32_t x = x0; x < x0 + side; ++x)
            image.setPixel(x, y, 0xFF000000u | (uint32_t(x * 13 + y * 5) + seed * 977u));
}

tolv::CMangaLayer* growthAddLayer(tolv::CMangaDocument& doc, int32_t side)
{
    doc.width = side;
    doc.height = side;
    int32_t index = 0;
    tolv::CMangaLayer* layer = doc.layers.appendNew(index);
    layer->document = &doc;
    layer->kind = tolv::CMangaLayer::kind32;
    layer->id = index + 1;
    layer->setSize(side, side);
    layer->resizeThumbnail();
    return layer;
}

// A stroke's refresh of a 128 x 128 area in the middle of an otherwise empty layer.
void BM_GrowthPyramidRefresh(benchmark::State& state)
{
    const auto side = int32_t(state.range(0));
    tolv::CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaLayer* layer = growthAddLayer(doc, side);
    const int32_t centre = side / 2 & ~127;
    growthPaint(layer->image32, centre, centre, 128, 1);
    layer->rebuildPyramid();
    for (auto _ : state) {
        layer->updatePyramidRect(centre, centre, 128, 128);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GrowthPyramidRefresh)
    ->ArgName("side")
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32760)
    ->Unit(benchmark::kMicrosecond);

// The levels' refresh of a fixed area alone (refreshDerivedRect, as a change outside a stroke makes it
// before the thumbnail): 128 x 128, or 384 x 128 across three tiles. Arguments: side, width.
void BM_GrowthLevelRefresh(benchmark::State& state)
{
    const auto side = int32_t(state.range(0));
    const auto width = int32_t(state.range(1));
    tolv::CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaLayer* layer = growthAddLayer(doc, side);
    const int32_t centre = side / 2 & ~127;
    for (int32_t x = 0; x < width; x += 128)
        growthPaint(layer->image32, centre + x, centre, 128, uint32_t(1 + x / 128));
    layer->rebuildPyramid();
    for (auto _ : state) {
        benchmark::DoNotOptimize(layer->refreshDerivedRect(tolv::TRect(centre, centre, width, 128), false));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GrowthLevelRefresh)
    ->ArgNames({"side", "width"})
    ->ArgsProduct({{4096, 32760}, {128, 384}})
    ->Unit(benchmark::kMicrosecond);

// The pen-up of a stroke that changed one 128 x 128 area in the middle of the layer: its segment
// left the levels owed (outside the timing), and finishStrokeRect settles them and redraws the
// thumbnail there.
void BM_GrowthStrokePenUp(benchmark::State& state)
{
    const auto side = int32_t(state.range(0));
    tolv::CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaLayer* layer = growthAddLayer(doc, side);
    const int32_t centre = side / 2 & ~127;
    growthPaint(layer->image32, centre, centre, 128, 1);
    layer->rebuildPyramid();
    for (auto _ : state) {
        state.PauseTiming();
        layer->updateStrokeRect(centre, centre, 128, 128);
        state.ResumeTiming();
        layer->finishStrokeRect(centre, centre, 128, 128);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GrowthStrokePenUp)->ArgName("side")->Arg(4096)->Arg(32760)->Unit(benchmark::kMicrosecond);

// The same refresh as a stroke's segment makes it, the thumbnail left for the stroke's end, at
// one place on every canvas: the area sits at the same spot of its tiles at every level, so the
// series shows only what the canvas size adds (the middle of the canvas lands at other spots of
// the level tiles, which the uniform-tile check scans to different depths).
void BM_GrowthStrokeSegmentRefresh(benchmark::State& state)
{
    const auto side = int32_t(state.range(0));
    tolv::CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaLayer* layer = growthAddLayer(doc, side);
    const int32_t place = 2048;
    growthPaint(layer->image32, place, place, 128, 1);
    layer->rebuildPyramid();
    for (auto _ : state) {
        layer->updateStrokeRect(place, place, 128, 128);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GrowthStrokeSegmentRefresh)
    ->ArgName("side")
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32760)
    ->Unit(benchmark::kMicrosecond);

// The pyramid rebuild of a layer filled with one colour: peak memory it adds.
void BM_GrowthUniformRebuild(benchmark::State& state)
{
    const auto side = int32_t(state.range(0));
    tolv::CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaLayer* layer = growthAddLayer(doc, side);
    layer->image32.fillAllTiles(0xFF336699u);
    int64_t added = 0;
    for (auto _ : state) {
        layer->pyramid32.clearLevels();
        growthResetPeak();
        const int64_t before = growthResidentKiB();
        layer->rebuildPyramid();
        added = growthPeakKiB() - before;
    }
    state.counters["peak_added_KiB"] = double(added);
}
BENCHMARK(BM_GrowthUniformRebuild)
    ->ArgName("side")
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32760)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A painted square on a 32-, 8- or 1-bit layer: the rebuild's time, and the levels' allocated
// bytes against the layer's own (a 1-bit layer's levels hold a coverage byte a pixel).
template <class Image>
void growthPaintSquare(Image& image, int32_t x0, int32_t y0, int32_t side)
{
    uint32_t seed = 12345;
    for (int32_t y = y0; y < y0 + side; ++y) {
        auto* row = image.readRow(x0, y, side);
        if (!row)
            continue;
        for (int32_t x = x0; x < x0 + side; ++x) {
            seed = seed * 1103515245u + 12345u;
            if constexpr (Image::isDepth1) {
                if (x % 8 == 0)
                    row[x / 8] = uint8_t(seed >> 8);
            } else if constexpr (Image::isDepth8) {
                row[x] = uint8_t(seed >> 8);
            } else {
                row[x] = 0xFF000000u | (seed >> 8);
            }
        }
        image.writeRow(x0, y, side);
    }
}

template <class Pyramid>
uint64_t growthLevelBytes(const Pyramid& pyramid)
{
    uint64_t bytes = 0;
    for (int32_t k = 1; k < Pyramid::levelCount; ++k)
        if (const auto* level = pyramid.levelAt(k))
            bytes += level->memorySize();
    return bytes;
}

void BM_GrowthSmallLayerPyramid(benchmark::State& state)
{
    const auto square = int32_t(state.range(0));
    const auto depth = int32_t(state.range(1));
    tolv::CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaLayer* layer = growthAddLayer(doc, 8192);
    uint64_t layerBytes = 0;
    switch (depth) {
    case 32:
        growthPaintSquare(layer->image32, 1000, 1000, square);
        layerBytes = layer->image32.memorySize();
        break;
    case 8:
        layer->kind = tolv::CMangaLayer::kind8;
        layer->image8.resize(8192, 8192);
        growthPaintSquare(layer->image8, 1000, 1000, square);
        layerBytes = layer->image8.memorySize();
        break;
    default:
        layer->kind = tolv::CMangaLayer::kind1;
        layer->image1.resize(8192, 8192);
        growthPaintSquare(layer->image1, 1000, 1000, square);
        layerBytes = layer->image1.memorySize();
        break;
    }
    for (auto _ : state)
        layer->rebuildPyramid();
    const uint64_t levels = depth == 32 ? growthLevelBytes(layer->pyramid32)
        : depth == 8                    ? growthLevelBytes(layer->pyramid8)
                                        : growthLevelBytes(layer->pyramid1);
    state.counters["layer_KiB"] = double(layerBytes) / 1024.0;
    state.counters["pyramid_KiB"] = double(levels) / 1024.0;
    state.counters["ratio"] = double(levels) / double(layerBytes);
}
BENCHMARK(BM_GrowthSmallLayerPyramid)
    ->ArgNames({"square", "depth"})
    ->ArgsProduct({{200, 1000, 4000}, {32, 8, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The history after pushing whole-layer steps and undoing all of them, against its budget.
void BM_GrowthUndoAll(benchmark::State& state)
{
    const auto steps = int32_t(state.range(0));
    double ratio = 0.0;
    for (auto _ : state) {
        tolv::CMangaDocument doc(nullptr, nullptr);
        tolv::CMangaLayer* layer = growthAddLayer(doc, 2048);
        tolv::CMangaUndo undo;
        for (int32_t s = 0; s < steps; ++s) {
            undo.pushRegion32(layer->image32, tolv::TRect(0, 0, 2048, 2048), 0, "");
            growthPaint(layer->image32, 0, 0, 2048, uint32_t(s));
        }
        while (undo.takeUndo(doc)) {}
        uint64_t total = 0;
        for (int32_t slot = 0; slot < tolv::CMangaUndo::slotCount; ++slot)
            total +=
                tolv::CMangaUndo::entrySize(undo.entryAt(slot)) + tolv::CMangaUndo::entrySize(undo.redoImageAt(slot));
        ratio = double(total) / double(undo.memoryBudget);
    }
    state.counters["history_per_budget"] = ratio;
}
BENCHMARK(BM_GrowthUndoAll)->ArgName("steps")->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// Flattening to a 1024 x 1024 thumbnail, as the timelapse capture does after every step, with the
// reduced composite made in bands of the given size. The memory counter is that of the first
// flatten of the fresh document: later ones find the heap already grown by it and add less.
void growthFlatten(benchmark::State& state, int64_t bandBytes)
{
    const auto side = int32_t(state.range(0));
    tolv::CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaLayer* layer = growthAddLayer(doc, side);
    layer->image32.fillAllTiles(0xFF336699u);
    growthPaint(layer->image32, 0, 0, 512, 3);
    layer->rebuildPyramid();
    doc.setPreviewSize(side / 4, side / 4);
    tolv::CImage32 out;
    out.resize(1024, 1024);
    // The heap's free memory goes back to the system first, so that the flatten's allocations
    // count whether or not the set-up or an earlier run left room for them.
    malloc_trim(0);
    int64_t added = -1;
    for (auto _ : state) {
        growthResetPeak();
        const int64_t before = growthResidentKiB();
        tolv::flattenDocument(doc, out, bandBytes);
        if (added < 0)
            added = growthPeakKiB() - before;
    }
    state.counters["peak_added_KiB"] = double(added);
}

void BM_GrowthFlatten(benchmark::State& state)
{
    growthFlatten(state, tolv::flattenBandBytes);
}
BENCHMARK(BM_GrowthFlatten)
    ->ArgName("side")
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32760)
    ->Unit(benchmark::kMillisecond);

// The same with the whole reduced composite held at once, for comparison.
void BM_GrowthFlattenWhole(benchmark::State& state)
{
    growthFlatten(state, INT64_MAX);
}
BENCHMARK(BM_GrowthFlattenWhole)->ArgName("side")->Arg(4096)->Arg(32760)->Unit(benchmark::kMillisecond);

// The streaming export of the whole page, band by band to a callback that keeps nothing, on one
// thread (the multi-thread switch off) and on the pool's 8 threads: time per pixel and the peak
// resident memory it adds, which the parallel windows of bands keep bounded. One export is one
// iteration, as the user waits for it, fresh composite and band included; their first fill faults
// in pages whose cost on a shared virtual machine swings by tens of milliseconds from one export
// to the next, so each side is repeated twelve times for its minimum to hold from run to run.
constexpr int growthExportRepetitions = 12;

int32_t growthExportTake(tolv::CImage32& band, void*)
{
    benchmark::DoNotOptimize(band.getPixel(0, 0));
    return 0;
}

void BM_GrowthExport(benchmark::State& state)
{
    const auto side = int32_t(state.range(0));
    const auto threads = int32_t(state.range(1));
    tolv::CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaLayer* layer = growthAddLayer(doc, side);
    layer->image32.fillAllTiles(0xFF336699u);
    growthPaint(layer->image32, 0, 0, 512, 4);
    layer->rebuildPyramid();
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedThreads = pool ? pool->maxThreadCount() : 0;
    tolv::setMultiThreadEnabled(threads > 1);
    if (pool)
        pool->setMaxThreadCount(threads);
    tolv::TExportOptions options;
    options.mode = tolv::TExportOptions::modeDocument;
    int64_t added = 0;
    for (auto _ : state) {
        growthResetPeak();
        const int64_t before = growthResidentKiB();
        doc.renderExportBands32(options, growthExportTake, nullptr);
        added = growthPeakKiB() - before;
    }
    tolv::setMultiThreadEnabled(savedSwitch);
    if (pool)
        pool->setMaxThreadCount(savedThreads);
    state.counters["peak_added_KiB"] = double(added);
    state.counters["s_per_px"] = benchmark::Counter(
        double(side) * double(side), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GrowthExport)
    ->ArgNames({"side", "threads"})
    ->ArgsProduct({{4096, 8192, 16384, 32760}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(growthExportRepetitions)
    ->UseRealTime();

} // namespace
