// Saving and opening whole documents: the native file with zlib tiles (a user save) and with
// FastLZ tiles (the autosave copy), beside the tile codec alone and memcpy over the same tile
// bytes; the file's verification and its summary and thumbnail reads. The same pages as PSD and
// as a flattened PNG are in bench/engine/io/bench_canvas_psd_png.cpp.
//
// Run one family at a time (--benchmark_filter): each builds its document once and keeps it.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/document/bench_kzp_page.h"
#include "engine/codec/fastlz.h"
#include "engine/document/layer_stroke_levels.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/image/image32.h"

namespace {

std::u16string benchKzpFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("redud_bench_kzp_parts/"));
    QDir().mkpath(folder);
    return folder.toStdU16String();
}

std::u16string benchKzpSaved(TBenchKzpPage& page, bool zlib)
{
    const std::u16string path = benchKzpPath(zlib ? "redud_bench_zlib.kzp" : "redud_bench_fastlz.kzp");
    tolv::TSaveOption option;
    option.zlibTiles = zlib ? 1 : 0;
    tolv::saveKzpFileInFolder(page.document, path, benchKzpFolder(), option);
    return path;
}

// The three pages, each with zlib (1) and FastLZ (0) tiles, two timed runs apiece: one run of the
// large pages takes seconds. The CPU time is the whole process's, so that a run shows how many
// cores it kept busy.
void benchKzpPagesAndCodecs(benchmark::internal::Benchmark* b)
{
    for (int64_t page = 0; page < 3; ++page)
        b->Args({page, 1})->Args({page, 0});
    b->Iterations(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

// Args: page (0 square, 1 canvas, 2 poster), tiles (1 zlib, 0 FastLZ). The save writes the two part
// files, joins them, verifies the result and renames it over the target; for the autosave copy
// all of it runs on the GUI thread, so its time is the copy's stall.
void benchKzpSave(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpPageOf(state.range(0));
    const bool zlib = state.range(1) != 0;
    std::u16string path;
    for (auto _ : state)
        path = benchKzpSaved(page, zlib);
    benchKzpCounters(state, page);
    state.counters["fileMB"] = double(QFileInfo(QString::fromStdU16String(path)).size()) / 1e6;
}
BENCHMARK(benchKzpSave)->Apply(benchKzpPagesAndCodecs);

// A load leaves the display levels and thumbnails of its plain layers to their first reader.
void benchKzpLoad(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpPageOf(state.range(0));
    const std::u16string path = benchKzpSaved(page, state.range(1) != 0);
    for (auto _ : state) {
        tolv::CMangaDocument loaded(nullptr, nullptr);
        tolv::TLoadOption option;
        benchmark::DoNotOptimize(tolv::loadKzpFile(loaded, path, nullptr, option, nullptr));
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpLoad)->Apply(benchKzpPagesAndCodecs);

// The same load followed by its first zoomed-out display's settling of every layer's levels: what
// the user waits for before the whole page shows.
void benchKzpLoadShown(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpPageOf(state.range(0));
    const std::u16string path = benchKzpSaved(page, state.range(1) != 0);
    for (auto _ : state) {
        tolv::CMangaDocument loaded(nullptr, nullptr);
        tolv::TLoadOption option;
        benchmark::DoNotOptimize(tolv::loadKzpFile(loaded, path, nullptr, option, nullptr));
        tolv::settleLayerLevels(loaded, tolv::CMipmapTile::levelCount - 1);
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpLoadShown)->Apply(benchKzpPagesAndCodecs);

// The peer of the tile codecs: zlib itself at its default level, one tile after another on one
// thread, whatever engine the file format uses.
bool benchKzpZlibCompress(const uint8_t* tile, int64_t length, std::vector<uint8_t>& packed, int64_t& packedLength)
{
    uLongf size = uLongf(packed.size());
    const bool ok = compress2(packed.data(), &size, tile, uLong(length), Z_DEFAULT_COMPRESSION) == Z_OK;
    packedLength = int64_t(size);
    return ok;
}

bool benchKzpZlibUncompress(const std::vector<uint8_t>& block, uint8_t* out, int64_t length)
{
    uLongf size = uLongf(length);
    return uncompress(out, &size, block.data(), uLong(block.size())) == Z_OK && int64_t(size) == length;
}

// The tile codec alone over the same tile bytes: compress (arg 1 zlib, 0 FastLZ) ...
void benchKzpTileEncode(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpPageOf(state.range(0));
    const bool zlib = state.range(1) != 0;
    std::vector<uint8_t> packed(size_t(TBenchKzpPage::benchKzpTileBytes) * 2);
    int64_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (int64_t t = 0; t < page.tileCount; ++t) {
            const uint8_t* tile = page.tileBytes.data() + t * TBenchKzpPage::benchKzpTileBytes;
            int64_t length = 0;
            if (zlib)
                benchKzpZlibCompress(tile, TBenchKzpPage::benchKzpTileBytes, packed, length);
            else
                length = tolv::fastlzCompressAuto(tile, int(TBenchKzpPage::benchKzpTileBytes), packed.data());
            total += length;
            benchmark::DoNotOptimize(packed.data());
        }
    }
    benchKzpCounters(state, page);
    state.counters["packedMB"] = double(total) / 1e6;
}
BENCHMARK(benchKzpTileEncode)->Apply(benchKzpPagesAndCodecs);

// ... and decompress.
void benchKzpTileDecode(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpPageOf(state.range(0));
    const bool zlib = state.range(1) != 0;
    std::vector<std::vector<uint8_t>> packed(size_t(page.tileCount));
    std::vector<uint8_t> buffer(size_t(TBenchKzpPage::benchKzpTileBytes) * 2);
    for (int64_t t = 0; t < page.tileCount; ++t) {
        const uint8_t* tile = page.tileBytes.data() + t * TBenchKzpPage::benchKzpTileBytes;
        int64_t length = 0;
        if (zlib)
            benchKzpZlibCompress(tile, TBenchKzpPage::benchKzpTileBytes, buffer, length);
        else
            length = tolv::fastlzCompressAuto(tile, int(TBenchKzpPage::benchKzpTileBytes), buffer.data());
        packed[size_t(t)].assign(buffer.begin(), buffer.begin() + length);
    }
    // Every tile decodes into a place of its own, as a load's tiles do: the page's pixels are
    // all there at the end. The memory is had and written through once before the timing, so
    // what is timed is the codec and the writing of its output, not the getting of memory.
    std::vector<uint8_t> out(page.tileBytes.size(), 0);
    for (auto _ : state) {
        uint8_t* tile = out.data();
        for (const std::vector<uint8_t>& block : packed) {
            if (zlib)
                benchKzpZlibUncompress(block, tile, TBenchKzpPage::benchKzpTileBytes);
            else
                tolv::fastlzDecompress(block.data(), int(block.size()), tile, int(TBenchKzpPage::benchKzpTileBytes));
            tile += TBenchKzpPage::benchKzpTileBytes;
        }
        benchmark::DoNotOptimize(out.data());
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpTileDecode)->Apply(benchKzpPagesAndCodecs);

void benchKzpTileMemcpy(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpPageOf(state.range(0));
    std::vector<uint8_t> copy(page.tileBytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), page.tileBytes.data(), page.tileBytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpTileMemcpy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Verification of the saved file (the XML part parsed, the chunk headers walked) beside its load,
// and the summary and thumbnail reads, which need the header, the XML part and a few chunk headers.
void benchKzpVerify(benchmark::State& state)
{
    const std::u16string path = benchKzpSaved(benchKzpPageOf(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(tolv::verifyKzpFile(path));
}
BENCHMARK(benchKzpVerify)->Arg(0)->Unit(benchmark::kMillisecond);

void benchKzpInfo(benchmark::State& state)
{
    const std::u16string path = benchKzpSaved(benchKzpPageOf(state.range(0)), true);
    for (auto _ : state) {
        tolv::TDocInfo info;
        benchmark::DoNotOptimize(tolv::loadKzpInfo(path, info));
    }
}
BENCHMARK(benchKzpInfo)->Arg(0)->Unit(benchmark::kMillisecond);

void benchKzpThumbnail(benchmark::State& state)
{
    const std::u16string path = benchKzpSaved(benchKzpPageOf(state.range(0)), true);
    for (auto _ : state) {
        tolv::CImage32 thumbnail;
        int32_t w = 0;
        int32_t h = 0;
        benchmark::DoNotOptimize(tolv::loadKzpThumbnail(thumbnail, path, w, h));
    }
}
BENCHMARK(benchKzpThumbnail)->Arg(0)->Unit(benchmark::kMillisecond);

// What a deep snapshot would cost the GUI thread: a copy of every layer's tiles of the canvas
// page (the shared snapshot above takes their tables only).
void benchKzpCanvasTileSnapshot(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    for (auto _ : state) {
        std::vector<std::unique_ptr<tolv::CImageTile<tolv::CImage32>>> snapshot;
        for (int32_t i = 0; i < page.document.layers.count(); ++i) {
            snapshot.push_back(std::make_unique<tolv::CImageTile<tolv::CImage32>>());
            benchmark::DoNotOptimize(snapshot.back()->copyFrom(page.document.getLayer(i)->image32));
        }
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpCanvasTileSnapshot)->Iterations(4)->Unit(benchmark::kMillisecond);

// The autosave copy as it runs now: the GUI thread takes a snapshot whose layers share the live
// tiles (tables and reference counts only; the stall against the 100 ms budget), a worker writes
// the snapshot with FastLZ tiles, and the snapshot is let go. The old copy held the GUI thread for
// the whole save (benchKzpSave/1/0).
void benchKzpCanvasAutoSaveSnapshot(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    for (auto _ : state) {
        auto snapshot = std::make_unique<tolv::CMangaDocument>(nullptr, nullptr);
        benchmark::DoNotOptimize(snapshot->shareFrom(page.document));
        state.PauseTiming();
        snapshot.reset();
        state.ResumeTiming();
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpCanvasAutoSaveSnapshot)->Iterations(8)->Unit(benchmark::kMillisecond);

void benchKzpCanvasAutoSaveRelease(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    for (auto _ : state) {
        state.PauseTiming();
        auto snapshot = std::make_unique<tolv::CMangaDocument>(nullptr, nullptr);
        snapshot->shareFrom(page.document);
        state.ResumeTiming();
        snapshot.reset();
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpCanvasAutoSaveRelease)->Iterations(8)->Unit(benchmark::kMillisecond);

void benchKzpCanvasAutoSaveWrite(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    const std::u16string path = benchKzpPath("redud_bench_autosave.kzp");
    tolv::TSaveOption option;
    option.zlibTiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto snapshot = std::make_unique<tolv::CMangaDocument>(nullptr, nullptr);
        snapshot->shareFrom(page.document);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tolv::saveKzpFileInFolder(*snapshot, path, benchKzpFolder(), option));
    }
    benchKzpCounters(state, page);
    state.counters["fileMB"] = double(QFileInfo(QString::fromStdU16String(path)).size()) / 1e6;
}
BENCHMARK(benchKzpCanvasAutoSaveWrite)->Iterations(2)->Unit(benchmark::kMillisecond);

// What the sharing costs the painting after a tick: the first write to each shared tile copies
// it. A fill over a whole layer of the canvas page, once with its tiles shared with a snapshot
// (arg 1) and once with tiles of its own (arg 0).
void benchKzpCanvasFirstWriteAfterSnapshot(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        tolv::CImageTile<tolv::CImage32> layer;
        layer.copyFrom(page.document.getLayer(0)->image32);
        tolv::CImageTile<tolv::CImage32> snapshot;
        if (shared)
            snapshot.shareFrom(layer);
        state.ResumeTiming();
        layer.fillRect(0, 0, layer.width(), layer.height(), 0xff204060u);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(page.document.width) * page.document.height);
}
BENCHMARK(benchKzpCanvasFirstWriteAfterSnapshot)->Arg(0)->Arg(1)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
