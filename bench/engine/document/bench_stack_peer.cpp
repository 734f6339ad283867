// Whole-stack compositing beside its peers in one run: N layers of 4096 x 4096 (normal, mixed
// blend modes, or sparse: painted on about a tenth of their tiles) composited by the project into
// a reused image and exported into a fresh tiled image, next to pixman compositing the same
// number of layers of the same size and opacities with the matching ops (OVER, or the PDF blend
// modes), and a
// memcpy of the bytes the stack holds. Threads 1 runs the project with the multi-thread switch
// off and pixman on this thread; threads 8 runs both over the global pool's 8 threads, pixman in
// 8 horizontal bands. Counters: each time in ms and the ratios to pixman and to memcpy.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <QThreadPool>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "bench/engine/document/bench_layer_stack.h"
#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/tile/image_tile.h"

namespace {

constexpr int32_t stackPeerSide = 4096;

enum EStackPeerKind : int32_t { stackNormal = 0, stackMixed = 1, stackSparse = 2 };

// The project's mixed modes of the shared stack and pixman's ops for them, in the same order.
const pixman_op_t stackPeerOps[] = {PIXMAN_OP_OVER,       PIXMAN_OP_MULTIPLY,  PIXMAN_OP_ADD,    PIXMAN_OP_OVERLAY,
                                    PIXMAN_OP_SCREEN,     PIXMAN_OP_LIGHTEN,   PIXMAN_OP_DARKEN, PIXMAN_OP_SOFT_LIGHT,
                                    PIXMAN_OP_HARD_LIGHT, PIXMAN_OP_DIFFERENCE};

struct TStackPeer {
    tolv::TMangaSettings settings;
    std::unique_ptr<tolv::CMangaDocument> doc;
    std::vector<std::vector<uint32_t>> peerLayers;
    std::vector<pixman_image_t*> peerImages;
    // The layer's opacity as a solid mask; null at full opacity.
    std::vector<pixman_image_t*> peerMasks;

    TStackPeer(int32_t kind, int32_t count)
    {
        doc = std::make_unique<tolv::CMangaDocument>(nullptr, &settings);
        doc->checkerBG = 0;
        benchBuildLayerStack(*doc, stackPeerSide, count);
        for (int32_t i = 0; i < count; ++i) {
            tolv::CMangaLayer* layer = doc->layers.at(i);
            if (kind != stackMixed)
                layer->attributes.mode = 1;
            if (kind == stackSparse) {
                // Keep about one tile in ten, in a pattern that moves from layer to layer.
                tolv::CImageTile<tolv::CImage32>& image = layer->image32;
                for (int32_t row = 0; row < image.tilesY(); ++row)
                    for (int32_t col = 0; col < image.tilesX(); ++col)
                        if ((col * 7 + row * 3 + i) % 10 != 0)
                            image.freeTile(col, row);
                layer->rebuildPyramid();
            }
            // pixman's copy: the same pixels premultiplied, with the same tiles left empty.
            std::vector<uint32_t> pixels(size_t(stackPeerSide) * stackPeerSide, 0u);
            for (int32_t y = 0; y < stackPeerSide; ++y)
                for (int32_t x = 0; x < stackPeerSide; ++x) {
                    const uint32_t p = layer->image32.getPixel32(x, y);
                    const uint32_t a = p >> 24;
                    uint32_t out = a << 24;
                    for (int shift = 0; shift < 24; shift += 8)
                        out |= (((p >> shift) & 0xffu) * a / 255u) << shift;
                    pixels[size_t(y) * stackPeerSide + size_t(x)] = out;
                }
            peerLayers.push_back(std::move(pixels));
            peerImages.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, stackPeerSide, stackPeerSide,
                                                          peerLayers.back().data(), stackPeerSide * 4));
            const uint16_t alpha = uint16_t(layer->attributes.alpha * 257);
            const pixman_color_t opacity = {alpha, alpha, alpha, alpha};
            peerMasks.push_back(layer->attributes.alpha == 255 ? nullptr : pixman_image_create_solid_fill(&opacity));
        }
    }
    ~TStackPeer()
    {
        for (pixman_image_t* image : peerImages)
            pixman_image_unref(image);
        for (pixman_image_t* mask : peerMasks)
            if (mask)
                pixman_image_unref(mask);
    }
};

// pixman composites every layer, through its opacity, over white rows y0 .. y1 - 1 of the destination.
void stackPeerPixmanRows(const TStackPeer& peer, int32_t kind, pixman_image_t* dst, uint32_t* bits, int32_t y0,
                         int32_t y1)
{
    std::fill(bits + size_t(y0) * stackPeerSide, bits + size_t(y1) * stackPeerSide, 0xffffffffu);
    for (size_t i = 0; i < peer.peerImages.size(); ++i) {
        const pixman_op_t op = kind == stackMixed ? stackPeerOps[i % 10] : PIXMAN_OP_OVER;
        pixman_image_composite32(op, peer.peerImages[i], peer.peerMasks[i], dst, 0, y0, 0, 0, 0, y0, stackPeerSide,
                                 y1 - y0);
    }
}

void BM_StackPeer(benchmark::State& state)
{
    const auto kind = int32_t(state.range(0));
    const auto count = int32_t(state.range(1));
    const auto threads = int32_t(state.range(2));
    TStackPeer peer(kind, count);
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedThreads = pool ? pool->maxThreadCount() : 0;
    tolv::setMultiThreadEnabled(threads > 1);
    if (pool)
        pool->setMaxThreadCount(threads);

    tolv::CImage32 image(stackPeerSide, stackPeerSide);
    tolv::TRenderOptions options;
    options.background = 0xffffffffu;
    std::vector<uint32_t> peerBits(size_t(stackPeerSide) * stackPeerSide);
    pixman_image_t* peerDst =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, stackPeerSide, stackPeerSide, peerBits.data(), stackPeerSide * 4);
    const size_t layerBytes = size_t(stackPeerSide) * stackPeerSide * 4;
    std::vector<uint8_t> copyTo(layerBytes);

    // One untimed pass first, so that the timed ones find the buffers and caches every pass reuses
    // (the export's tile memory included, which its pool keeps).
    tolv::renderDocumentToImage(*peer.doc, image, options, nullptr);
    {
        tolv::CImageTile<tolv::CImage32> tiles;
        tiles.resize(stackPeerSide, stackPeerSide);
        tolv::renderDocumentToTiles(*peer.doc, tiles, options);
    }
    stackPeerPixmanRows(peer, kind, peerDst, peerBits.data(), 0, stackPeerSide);

    using Clock = std::chrono::steady_clock;
    double imageSeconds = 0.0;
    double exportSeconds = 0.0;
    double pixmanSeconds = 0.0;
    double copySeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        tolv::renderDocumentToImage(*peer.doc, image, options, nullptr);
        benchmark::DoNotOptimize(image.getPixel(7, 7));
        const auto t1 = Clock::now();
        {
            tolv::CImageTile<tolv::CImage32> tiles;
            tiles.resize(stackPeerSide, stackPeerSide);
            tolv::renderDocumentToTiles(*peer.doc, tiles, options);
            benchmark::DoNotOptimize(tiles.getPixel32(7, 7));
        }
        const auto t2 = Clock::now();
        if (threads == 1) {
            stackPeerPixmanRows(peer, kind, peerDst, peerBits.data(), 0, stackPeerSide);
        } else {
            std::vector<std::thread> bands;
            const int32_t rows = stackPeerSide / threads;
            for (int32_t b = 0; b < threads; ++b)
                bands.emplace_back(stackPeerPixmanRows, std::cref(peer), kind, peerDst, peerBits.data(), b * rows,
                                   b == threads - 1 ? stackPeerSide : (b + 1) * rows);
            for (std::thread& band : bands)
                band.join();
        }
        benchmark::DoNotOptimize(peerBits.data());
        const auto t3 = Clock::now();
        for (const std::vector<uint32_t>& layer : peer.peerLayers) {
            std::memcpy(copyTo.data(), layer.data(), layerBytes);
            benchmark::ClobberMemory();
        }
        const auto t4 = Clock::now();
        imageSeconds += std::chrono::duration<double>(t1 - t0).count();
        exportSeconds += std::chrono::duration<double>(t2 - t1).count();
        pixmanSeconds += std::chrono::duration<double>(t3 - t2).count();
        copySeconds += std::chrono::duration<double>(t4 - t3).count();
    }
    pixman_image_unref(peerDst);
    tolv::setMultiThreadEnabled(savedSwitch);
    if (pool)
        pool->setMaxThreadCount(savedThreads);
    const double n = double(state.iterations());
    state.counters["image_ms"] = imageSeconds * 1e3 / n;
    state.counters["export_ms"] = exportSeconds * 1e3 / n;
    state.counters["pixman_ms"] = pixmanSeconds * 1e3 / n;
    state.counters["memcpy_ms"] = copySeconds * 1e3 / n;
    state.counters["image_to_pixman"] = imageSeconds / pixmanSeconds;
    state.counters["export_to_image"] = exportSeconds / imageSeconds;
    state.counters["image_to_memcpy"] = imageSeconds / copySeconds;
    state.counters["export_to_memcpy"] = exportSeconds / copySeconds;
}
BENCHMARK(BM_StackPeer)
    ->ArgNames({"kind", "layers", "threads"})
    ->ArgsProduct({{stackNormal, stackMixed, stackSparse}, {1, 5, 20}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
