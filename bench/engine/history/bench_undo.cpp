// Undo of a brush stroke on a 32-bit layer: the push of an entry holding the 50 tiles the stroke
// touched, the restore of those tiles, undo and redo of the entry on a document, and the memory
// of a full history of such entries.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/page/manga_view_refresh.h"
#include "engine/tile/image_tile.h"

namespace {

using tolv::CImage32;
using tolv::CImageTile;
using tolv::CMangaUndo;
using tolv::TMangaUndoEntry;
using tolv::TRect;

// A 4096 x 4096 layer whose 10 x 5 tiles at (1280, 1280) hold what a stroke leaves: a wash
// that changes from row to row, a transparent part and strokes with noisy anti-aliased edges.
void benchUndoLayer(CImageTile<CImage32>& layer, TRect& stroke)
{
    stroke = TRect(1280, 1280, 10 * 128, 5 * 128);
    layer.resize(4096, 4096);
    std::mt19937 rng(7);
    for (int32_t y = stroke.y; y < stroke.y + stroke.h; ++y)
        for (int32_t x = stroke.x; x < stroke.x + stroke.w; ++x) {
            if ((x & 255) < 64 && (y & 255) < 64)
                continue;
            uint32_t pixel = 0xFFE600C8u | uint32_t(((y * 2) & 255) << 8);
            const int32_t d = std::abs(((x * 3) % 97) - (y % 97));
            if (d < 6)
                pixel = uint32_t(255 - d * 40) << 24 | (0x141414u + (rng() & 0x070707u));
            layer.setPixel(x, y, pixel);
        }
}

bool benchUndoPush(CMangaUndo& undo, const CImageTile<CImage32>& layer, const TRect& stroke)
{
    TMangaUndoEntry& entry = undo.nextSlot();
    entry.kind = tolv::UndoKind::region32;
    entry.rect = stroke;
    entry.tiles32.reset(new tolv::CMangaUndoTiles(undo.tileStoreMethod));
    if (!entry.tiles32->copyTiles32(layer, &stroke)) {
        undo.abandon();
        return false;
    }
    undo.commit();
    return true;
}

void BM_UndoPushStroke50Tiles(benchmark::State& state)
{
    CImageTile<CImage32> layer;
    TRect stroke;
    benchUndoLayer(layer, stroke);
    CMangaUndo undo;
    for (auto _ : state)
        benchmark::DoNotOptimize(benchUndoPush(undo, layer, stroke));
    state.SetBytesProcessed(int64_t(state.iterations()) * 50 * 65536);
}
BENCHMARK(BM_UndoPushStroke50Tiles)->Unit(benchmark::kMicrosecond);

void BM_UndoRestoreStroke50Tiles(benchmark::State& state)
{
    CImageTile<CImage32> layer;
    TRect stroke;
    benchUndoLayer(layer, stroke);
    CMangaUndo undo;
    benchUndoPush(undo, layer, stroke);
    const TMangaUndoEntry& entry = undo.entryAt(undo.getHead() - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(entry.tiles32->restoreTiles32(layer));
    state.SetBytesProcessed(int64_t(state.iterations()) * 50 * 65536);
}
BENCHMARK(BM_UndoRestoreStroke50Tiles)->Unit(benchmark::kMicrosecond);

// A view that is told of every change and draws nothing.
struct TBenchUndoView : tolv::CMangaViewRefresh {
    void update(tolv::TPaintContext*) override {}
    void redrawRect(const TRect&) override {}
    void centerDocument() override {}
    void clearCache() override {}
    void notifyLayerRect(tolv::CMangaLayer&, int32_t, int32_t, int32_t, int32_t) override {}
    void notifyLayerRebuilt(tolv::CMangaLayer&, bool) override {}
    void notifyLayerCleared(tolv::CMangaLayer&) override {}
};

// One undo and one redo of the stroke entry on a 4096 x 4096 document: each takes its redo
// image or entry, puts the 50 tiles back and folds the uniform ones into fills.
void BM_UndoRedoStroke50Tiles(benchmark::State& state)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    if (!document.setCanvasSize(4096, 4096)) {
        state.SkipWithError("no canvas");
        return;
    }
    int32_t index = -1;
    tolv::CMangaLayer* layer = document.layers.appendNew(index);
    layer->document = &document;
    layer->setSize(4096, 4096);
    TRect stroke;
    benchUndoLayer(layer->image32, stroke);
    CImageTile<CImage32> before;
    before.copyFrom(layer->image32);
    // The stroke crosses every tile of the rectangle.
    for (int32_t i = 0; i < stroke.w; ++i)
        layer->image32.setPixel(stroke.x + i, stroke.y + i * stroke.h / stroke.w, 0xFF0000FFu);
    CMangaUndo undo;
    undo.pushRegion32(before, stroke, 0, "");
    TBenchUndoView view;
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo.execute(0, nullptr, document, view, nullptr));
        benchmark::DoNotOptimize(undo.execute(1, nullptr, document, view, nullptr));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * 50 * 65536);
}
BENCHMARK(BM_UndoRedoStroke50Tiles)->Unit(benchmark::kMicrosecond);

// 128 stroke entries: the bytes the history counts, per entry and against the raw tiles.
void BM_UndoHistoryOf128Strokes(benchmark::State& state)
{
    CImageTile<CImage32> layer;
    TRect stroke;
    benchUndoLayer(layer, stroke);
    uint64_t total = 0;
    int32_t kept = 0;
    for (auto _ : state) {
        CMangaUndo undo;
        for (int32_t i = 0; i < CMangaUndo::slotCount; ++i)
            benchUndoPush(undo, layer, stroke);
        total = 0;
        for (int32_t slot = 0; slot < CMangaUndo::slotCount; ++slot)
            total += CMangaUndo::entrySize(undo.entryAt(slot));
        kept = undo.getUndoCount();
        if (total > undo.memoryBudget)
            state.SkipWithError("history over budget");
    }
    state.counters["entries"] = kept;
    state.counters["historyMiB"] = double(total) / (1024.0 * 1024.0);
    state.counters["entryKiB"] = double(total) / kept / 1024.0;
    state.counters["rawKiB"] = 50.0 * 64.0;
}
BENCHMARK(BM_UndoHistoryOf128Strokes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
