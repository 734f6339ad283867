// Export of a 4096 x 4096 page into a fresh tiled image (what File > Export, flattening and the
// PSD writer composite into) beside the composite of the same page into a reused plain image:
// pages of one layer of each kind and a page of 20 layers of mixed kinds, on 1 thread and on
// the machine's threads. Kinds: 32-bit normal, 32-bit multiply at opacity 200, 8-bit and 1-bit
// layers drawn in an ink colour; every layer painted over part of the page on a white
// background, so the export takes the general path, not the one for a lone normal layer.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>
#include <memory>

#include "bench/engine/document/bench_layer_stack.h"
#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace {

constexpr int32_t exportMixedSide = 4096;

enum class EExportKind : int32_t { normal32, multiply32, ink8, ink1, count };

void exportMixedAddLayer(tolv::CMangaDocument& doc, EExportKind kind, int32_t seed, int32_t side)
{
    int32_t index = 0;
    tolv::CMangaLayer* layer = doc.layers.appendNew(index);
    layer->document = &doc;
    layer->id = index + 1;
    // Each layer covers a band of the page three quarters high, placed by its seed.
    const int32_t top = (seed * 311) % (side / 4);
    const int32_t height = side * 3 / 4;
    switch (kind) {
    case EExportKind::normal32:
    case EExportKind::multiply32:
        layer->kind = tolv::CMangaLayer::kind32;
        layer->setSize(side, side);
        benchFillLayerImage(layer->image32, side, uint32_t(seed));
        layer->image32.fillRect(0, 0, side, top, 0);
        layer->image32.fillRect(0, top + height, side, side - top - height, 0);
        layer->attributes.mode = kind == EExportKind::normal32 ? 1 : 2;
        layer->attributes.alpha = kind == EExportKind::normal32 ? 255 : 200;
        break;
    case EExportKind::ink8:
        layer->kind = tolv::CMangaLayer::kind8;
        layer->setSize(side, side);
        layer->attributes.color = 0xff2050a0u;
        for (int32_t y = top; y < top + height; ++y)
            for (int32_t x = 0; x < side; x += 64)
                layer->image8.fillRect(x, y, 40, 1, uint8_t((x + y + seed) & 0xFF));
        break;
    default:
        layer->kind = tolv::CMangaLayer::kind1;
        layer->setSize(side, side);
        layer->attributes.color = 0xff000000u;
        for (int32_t y = top; y < top + height; y += 3)
            layer->image1.fillRect(0, y, side, 1, 1);
        break;
    }
    layer->rebuildPyramid();
}

// A square page of that side and that many layers, the first of that kind and the others in turn.
std::unique_ptr<tolv::CMangaDocument> exportMixedPageOf(int32_t side, int32_t count, int32_t first)
{
    auto doc = std::make_unique<tolv::CMangaDocument>(nullptr, nullptr);
    doc->width = side;
    doc->height = side;
    for (int32_t i = 0; i < count; ++i)
        exportMixedAddLayer(*doc, EExportKind((first + i) % int32_t(EExportKind::count)), i, side);
    return doc;
}

// Arguments: layers, kind of the first layer (the others follow in turn), threads (0: all).
std::unique_ptr<tolv::CMangaDocument> exportMixedPage(const benchmark::State& state)
{
    return exportMixedPageOf(exportMixedSide, int32_t(state.range(0)), int32_t(state.range(1)));
}

class CExportThreads {
public:
    explicit CExportThreads(int64_t threads)
        : saved_(tolv::isMultiThreadEnabled()), savedPool_(QThreadPool::globalInstance()->maxThreadCount())
    {
        tolv::setMultiThreadEnabled(threads != 1);
        QThreadPool::globalInstance()->setMaxThreadCount(threads == 1 ? 1 : QThread::idealThreadCount());
    }
    ~CExportThreads()
    {
        tolv::setMultiThreadEnabled(saved_);
        QThreadPool::globalInstance()->setMaxThreadCount(savedPool_);
    }
    CExportThreads(const CExportThreads&) = delete;
    CExportThreads& operator=(const CExportThreads&) = delete;

private:
    bool saved_;
    int savedPool_;
};

tolv::TRenderOptions exportMixedOptions()
{
    tolv::TRenderOptions options;
    options.background = 0xffffffffu;
    return options;
}

void BM_ExportMixedKinds(benchmark::State& state)
{
    const std::unique_ptr<tolv::CMangaDocument> doc = exportMixedPage(state);
    const CExportThreads threads(state.range(2));
    const tolv::TRenderOptions options = exportMixedOptions();
    for (auto _ : state) {
        tolv::CImageTile<tolv::CImage32> tiles;
        tiles.resize(exportMixedSide, exportMixedSide);
        tolv::renderDocumentToTiles(*doc, tiles, options);
        benchmark::DoNotOptimize(tiles.getPixel32(7, 7));
    }
}

void BM_CompositeMixedKinds(benchmark::State& state)
{
    const std::unique_ptr<tolv::CMangaDocument> doc = exportMixedPage(state);
    const CExportThreads threads(state.range(2));
    const tolv::TRenderOptions options = exportMixedOptions();
    tolv::CImage32 image(exportMixedSide, exportMixedSide);
    for (auto _ : state) {
        tolv::renderDocumentToImage(*doc, image, options, nullptr);
        benchmark::DoNotOptimize(image.getPixel(7, 7));
    }
}

// The streaming export File > Export as PNG takes (the page band by band to a callback that keeps
// nothing) on the page of one layer of each kind or of 20 mixed layers, on 1 thread or all: the
// row that shows whether the parallel windows of bands pay on pages with real content.
int32_t exportMixedTakeBand(tolv::CImage32& band, void*)
{
    benchmark::DoNotOptimize(band.getPixel(0, 0));
    return 0;
}

void BM_ExportMixedStreaming(benchmark::State& state)
{
    const std::unique_ptr<tolv::CMangaDocument> doc = exportMixedPage(state);
    const CExportThreads threads(state.range(2));
    tolv::TExportOptions options;
    options.mode = tolv::TExportOptions::modeDocument;
    options.background = 0xffffffffu;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->renderExportBands32(options, exportMixedTakeBand, nullptr));
}

// The loops of the streaming export forced on all threads, on square pages of mixed layers: the
// rows that place where the export's own choice between the parallel windows and the bands in
// pieces lies (CMangaDocument::exportParallelMinLayers and exportParallelMinLayerPixels).
// Arguments: side, layers, loop (0 band by band on the calling thread, 1 parallel windows, 2 band
// by band with each band's rows in parallel pieces).
void BM_ExportBandLoop(benchmark::State& state)
{
    const std::unique_ptr<tolv::CMangaDocument> doc =
        exportMixedPageOf(int32_t(state.range(0)), int32_t(state.range(1)), 0);
    const CExportThreads threads(0);
    tolv::TExportOptions options;
    options.mode = tolv::TExportOptions::modeDocument;
    options.background = 0xffffffffu;
    constexpr tolv::EExportBandLoop loops[] = {tolv::EExportBandLoop::serial, tolv::EExportBandLoop::parallel,
                                               tolv::EExportBandLoop::pieces};
    options.bandLoop = loops[state.range(2)];
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->renderExportBands32(options, exportMixedTakeBand, nullptr));
}

void exportMixedArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"layers", "first", "threads"});
    for (const int64_t threads : {1, 0}) {
        for (int64_t first = 0; first < int64_t(EExportKind::count); ++first)
            b->Args({1, first, threads});
        b->Args({20, 0, threads});
    }
}

BENCHMARK(BM_ExportMixedKinds)->Apply(exportMixedArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompositeMixedKinds)->Apply(exportMixedArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportMixedStreaming)->Apply(exportMixedArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportBandLoop)
    ->ArgNames({"side", "layers", "loop"})
    ->ArgsProduct({{2048, 3072, 4096, 8192}, {1, 2, 4, 8}, {0, 1, 2}})
    ->ArgsProduct({{2048, 3072, 4096}, {12, 16, 20}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
