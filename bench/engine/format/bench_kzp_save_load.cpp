// Saving and opening whole documents: the native file with zlib tiles (a user save) and with
// FastLZ tiles (the autosave copy), beside the tile codec alone and memcpy over the same tile
// bytes; the file's verification and its summary and thumbnail reads; and the same document as
// PSD and as a flattened PNG, the way the canvas writes and opens them.
//
// Run one family at a time (--benchmark_filter): each builds its document once and keeps it.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/fastlz.h"
#include "engine/document/composite_band.h"
#include "engine/document/layer_stroke_levels.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/render_options.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/image/image32.h"
#include "engine/io/psd_read.h"
#include "engine/io/psd_write.h"

namespace {

// A painted page per layer: a flat area in a band that moves down the page from layer to layer,
// and strokes of short literals over another quarter. About two fifths of each layer's tiles
// hold pixels; the rest stay empty, as on real pages.
void benchKzpPaint(tolv::CMangaDocument& document, int32_t w, int32_t h, int32_t layers)
{
    document.clearToEmpty(w, h);
    for (int32_t n = 0; n < layers; ++n) {
        int32_t index = -1;
        tolv::CMangaLayer* layer = document.addLayer32(index, false, false);
        const int32_t bandY = (h - h / 6) * n / layers;
        layer->image32.fillRect(w / 8, bandY, w / 2 + n * 16, h / 6, 0xFF000000u | uint32_t(n * 0x0A0B0C));
        const int32_t x0 = (n % 2) * w / 2;
        const int32_t y0 = ((n / 2) % 2) * h / 2;
        for (int32_t y = y0; y < y0 + h / 2; y += 3)
            for (int32_t x = x0 + (y * 13 + n) % 7; x < x0 + w / 2; x += 5)
                layer->image32.setPixel(x, y, 0xC0000000u | uint32_t(x * 7 + y * 3 + n));
    }
}

struct TBenchKzpPage {
    tolv::CMangaDocument document {nullptr, nullptr};
    // The raw bytes of every allocated layer tile, one 64 KiB tile after another.
    std::vector<uint8_t> tileBytes;
    int64_t tileCount = 0;

    TBenchKzpPage(int32_t w, int32_t h, int32_t layers)
    {
        benchKzpPaint(document, w, h, layers);
        for (int32_t i = 0; i < document.layers.count(); ++i) {
            tolv::CImageTile<tolv::CImage32>& image = document.getLayer(i)->image32;
            for (int32_t row = 0; row < image.tilesY(); ++row)
                for (int32_t col = 0; col < image.tilesX(); ++col)
                    if (const tolv::CImage32* tile = image.tileAt(col, row)) {
                        const auto* bytes = reinterpret_cast<const uint8_t*>(tile->pixels);
                        tileBytes.insert(tileBytes.end(), bytes, bytes + benchKzpTileBytes);
                        ++tileCount;
                    }
        }
    }

    static constexpr int64_t benchKzpTileBytes = 128 * 128 * 4;
};

// A large square page (4096 x 4096) and the canvas page of the save and autosave (4000 x 3000),
// 20 layers each, and a poster page (6000 x 8000) of 10 layers.
TBenchKzpPage& benchKzpSquare()
{
    static TBenchKzpPage page(4096, 4096, 20);
    return page;
}

TBenchKzpPage& benchKzpCanvas()
{
    static TBenchKzpPage page(4000, 3000, 20);
    return page;
}

TBenchKzpPage& benchKzpPoster()
{
    static TBenchKzpPage page(6000, 8000, 10);
    return page;
}

TBenchKzpPage& benchKzpPageOf(int64_t which)
{
    return which == 0 ? benchKzpSquare() : which == 1 ? benchKzpCanvas() : benchKzpPoster();
}

std::u16string benchKzpPath(const char* name)
{
    return QDir::temp().filePath(QString::fromLatin1(name)).toStdU16String();
}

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
// large pages takes seconds.
void benchKzpPagesAndCodecs(benchmark::internal::Benchmark* b)
{
    for (int64_t page = 0; page < 3; ++page)
        b->Args({page, 1})->Args({page, 0});
    b->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void benchKzpCounters(benchmark::State& state, const TBenchKzpPage& page)
{
    state.SetBytesProcessed(state.iterations() * int64_t(page.tileBytes.size()));
    state.counters["tiles"] = double(page.tileCount);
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
    std::vector<uint8_t> out(size_t(TBenchKzpPage::benchKzpTileBytes));
    for (auto _ : state)
        for (const std::vector<uint8_t>& block : packed) {
            if (zlib)
                benchKzpZlibUncompress(block, out.data(), TBenchKzpPage::benchKzpTileBytes);
            else
                tolv::fastlzDecompress(block.data(), int(block.size()), out.data(), int(out.size()));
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

// The canvas page as PSD: written with packed channels, read back into a new document.
void benchKzpCanvasPsdSave(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    const std::u16string path = benchKzpPath("redud_bench_canvas.psd");
    tolv::TPsdWriteOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(tolv::writePsd(path, page.document, options, nullptr, nullptr, nullptr));
    benchKzpCounters(state, page);
    state.counters["fileMB"] = double(QFileInfo(QString::fromStdU16String(path)).size()) / 1e6;
}
BENCHMARK(benchKzpCanvasPsdSave)->Iterations(2)->Unit(benchmark::kMillisecond);

void benchKzpCanvasPsdOpen(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    const std::u16string path = benchKzpPath("redud_bench_canvas_open.psd");
    tolv::TPsdWriteOptions write;
    tolv::writePsd(path, page.document, write, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        tolv::CMangaDocument read(nullptr, nullptr);
        tolv::TPsdReadOptions options;
        benchmark::DoNotOptimize(tolv::readPsd(path, read, options, nullptr));
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpCanvasPsdOpen)->Iterations(2)->Unit(benchmark::kMillisecond);

// The canvas page as a transparent PNG: flattened, turned into a QImage and written through
// QImageWriter beside the target; opened by QImageReader into a one-layer document.
const QString& benchKzpPngPath()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("redud_bench_canvas.png"));
    return path;
}

bool benchKzpWritePng(tolv::CMangaDocument& document)
{
    tolv::TRenderOptions options;
    options.background = 0;
    options.colorManaged = 1;
    tolv::CImage32 flat;
    if (!flat.resize(document.width, document.height))
        return false;
    tolv::renderDocumentToImage(document, flat, options, nullptr);
    QImage image(document.width, document.height, QImage::Format_ARGB32);
    flat.toQImage(image, int32_t(document.getDpi()));
    QSaveFile file(benchKzpPngPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "PNG");
    return writer.write(image) && file.commit();
}

void benchKzpCanvasPngSave(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(benchKzpWritePng(page.document));
    state.SetItemsProcessed(state.iterations() * int64_t(page.document.width) * page.document.height);
    state.counters["fileMB"] = double(QFileInfo(benchKzpPngPath()).size()) / 1e6;
}
BENCHMARK(benchKzpCanvasPngSave)->Iterations(2)->Unit(benchmark::kMillisecond);

void benchKzpCanvasPngOpen(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    benchKzpWritePng(page.document);
    for (auto _ : state) {
        QImageReader reader(benchKzpPngPath());
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        tolv::CImage32 pixels;
        if (!pixels.resize(image.width(), image.height()))
            continue;
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(pixels.pixelPtr(0, y), image.constScanLine(y), size_t(image.width()) * 4);
        tolv::CMangaDocument opened(nullptr, nullptr);
        benchmark::DoNotOptimize(opened.initFromImage(pixels));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(page.document.width) * page.document.height);
}
BENCHMARK(benchKzpCanvasPngOpen)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
