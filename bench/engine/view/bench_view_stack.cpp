// The full-HD view of a 20-layer 4000 x 3000 page (normal or mixed blend modes) at zoom 1, 0.37
// turned by 30 degrees, and 4, on the pool's 8 threads, beside pixman transforming the page
// flattened beforehand into the same 1920 x 1080 view (bilinear, in 8 horizontal bands on 8
// threads) in the same run, with the view's kept composite off and on (the view pans a little
// between frames). Counters: the view's time, pixman's, and their ratio.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <QThreadPool>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

namespace {

constexpr int32_t viewStackW = 1920;
constexpr int32_t viewStackH = 1080;
constexpr int32_t viewStackLayers = 20;

struct TViewStackScene {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CImage32 flat;

    explicit TViewStackScene(bool mixed)
    {
        settings.viewMarginBand = 0;
        settings.viewScrollBuffer = 1;
        document.setCanvasSize(4000, 3000);
        document.checkerBG = 0;
        // One entry for each remainder of i % 10 below, so the 20 layers go through the list
        // twice. Without mixed, every layer takes mode 1.
        const int32_t modes[] = {1, 2, 3, 6, 7, 8, 9, 13, 14, 10};
        for (int32_t i = 0; i < viewStackLayers; ++i) {
            int32_t index = -1;
            tolv::CMangaLayer* layer = document.addLayer32(index, false, false);
            layer->attributes.mode = mixed ? modes[i % 10] : 1;
            // Layers 0, 3, 6 and so on to 18 are at full opacity, the other 13 at 200.
            layer->attributes.alpha = i % 3 == 0 ? 255 : 200;
            for (int32_t y = 0; y < 3000; y += 64)
                for (int32_t x = 0; x < 4000; x += 64) {
                    // The half-transparent rows shift by one block from layer to layer: layer 0
                    // has them at block rows 0, 4, 8, layer 1 at 3, 7, 11. At any point of the
                    // page 5 of the 20 layers are half transparent.
                    const uint32_t alpha = (y / 64 + i) % 4 == 0 ? 0x80u : 0xffu;
                    layer->image32.fillRect(x, y, 64, 64,
                                            (alpha << 24) | (uint32_t(x * 7 + y * 3 + i * 977) * 2654435761u >> 8));
                }
            layer->rebuildPyramid();
        }
        view.setDocument(&document);
        view.resize(viewStackW, viewStackH, 1.0);
        // The page is flattened once, after all layers are filled, over opaque white. A later
        // change to the layers would not reach flat, and pixman would then draw another page than
        // the view.
        tolv::TRenderOptions options;
        options.background = 0xffffffffu;
        flat.resize(4000, 3000);
        tolv::renderDocumentToImage(document, flat, options, nullptr);
    }
};

TViewStackScene& viewStackScene(bool mixed)
{
    // Both scenes are built on the first call, whichever is asked for, and stay until the program
    // ends: 40 layers of 4000 x 3000 pixels. The call therefore belongs before the timed loop.
    static TViewStackScene normal(false);
    static TViewStackScene blended(true);
    return mixed ? blended : normal;
}

// pixman's view of the flattened page: destination pixel p shows page point R(-angle) (p / zoom).
void viewStackPixmanRows(pixman_image_t* page, pixman_image_t* out, int32_t y0, int32_t y1)
{
    // The source row is y0 as well as the destination row, because pixman applies the page's
    // transform to the source position. With 0 there, each band would show the top of the view
    // again. SRC overwrites, so the output needs no clearing between frames.
    pixman_image_composite32(PIXMAN_OP_SRC, page, nullptr, out, 0, y0, 0, 0, 0, y0, viewStackW, y1 - y0);
}

void BM_ViewStack(benchmark::State& state)
{
    const bool mixed = state.range(0) != 0;
    const auto place = int32_t(state.range(1));
    const bool cached = state.range(2) != 0;
    // Both tables are indexed by the place argument, so they need an entry for each of its values,
    // 0 to 2.
    const double zooms[] = {1.0, 0.37, 4.0};
    const double angles[] = {0.0, 30.0, 0.0};
    TViewStackScene& scene = viewStackScene(mixed);
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    QThreadPool* pool = QThreadPool::globalInstance();
    // The thread switch and the pool's size are global to the process. They are saved here and put
    // back after the loop, so that other benchmarks do not inherit them.
    const int savedThreads = pool ? pool->maxThreadCount() : 0;
    tolv::setMultiThreadEnabled(true);
    if (pool)
        pool->setMaxThreadCount(8);
    const double zoom = zooms[place];
    const double radians = angles[place] * std::numbers::pi / 180.0;
    scene.view.transform.setZoom(zoom);
    scene.view.transform.setRotation(radians);
    scene.view.transform.setPan(0, 0);
    // The scene is shared between runs, so what an earlier run kept is dropped before the cache is
    // switched on or off for this one.
    scene.view.clearCache();
    scene.view.levelCache.enabled = cached;

    // pixman works on flat's own pixels without copying them, so flat must stay in place until the
    // image is released. The stride is given in bytes.
    pixman_image_t* page =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, scene.flat.width, scene.flat.height,
                                 reinterpret_cast<uint32_t*>(scene.flat.rowWrite(0)), scene.flat.stride);
    pixman_f_transform inverse;
    // A pixman transform leads from destination to source, hence the inverse zoom and the negated
    // angle: at zoom 4, destination pixel 400 reads page pixel 100.
    pixman_f_transform_init_scale(&inverse, 1.0 / zoom, 1.0 / zoom);
    pixman_f_transform_rotate(&inverse, nullptr, std::cos(-radians), std::sin(-radians));
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &inverse);
    pixman_image_set_transform(page, &fixed);
    pixman_image_set_filter(page, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // The vector owns the output pixels and has to outlive the pixman image made over them.
    std::vector<uint32_t> outBits(size_t(viewStackW) * viewStackH);
    pixman_image_t* out =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, viewStackW, viewStackH, outBits.data(), viewStackW * 4);

    using Clock = std::chrono::steady_clock;
    double viewSeconds = 0.0;
    double pixmanSeconds = 0.0;
    // One frame before timing: a kept composite is measured as it serves the frames after it.
    scene.view.update();
    scene.view.presentList.clear();
    int32_t frame = 0;
    for (auto _ : state) {
        // The view moves a little between frames, as while panning.
        const int32_t step = frame++ % 2;
        // The pan switches between (0, 0) and (16, 8) instead of adding up, so the view never
        // drifts away. It is set before t0 and is not part of the view's time.
        scene.view.transform.setPan(16.0 * step, 8.0 * step);
        const auto t0 = Clock::now();
        scene.view.update();
        scene.view.presentList.clear();
        const auto t1 = Clock::now();
        std::vector<std::thread> bands;
        // 135 rows to a band: band 1 covers rows 135 to 269. The last band runs to viewStackH,
        // which would take in a remainder if the height did not divide by 8. Starting and joining
        // the threads counts as pixman's time.
        const int32_t rows = viewStackH / 8;
        for (int32_t b = 0; b < 8; ++b)
            bands.emplace_back(viewStackPixmanRows, page, out, b * rows, b == 7 ? viewStackH : (b + 1) * rows);
        for (std::thread& band : bands)
            band.join();
        benchmark::DoNotOptimize(outBits.data());
        const auto t2 = Clock::now();
        viewSeconds += std::chrono::duration<double>(t1 - t0).count();
        pixmanSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // Released only after every band has been joined. This frees the pixman images, not the pixels
    // under them.
    pixman_image_unref(out);
    pixman_image_unref(page);
    tolv::setMultiThreadEnabled(savedSwitch);
    if (pool)
        pool->setMaxThreadCount(savedThreads);
    const double n = double(state.iterations());
    // The benchmark's own time covers view and pixman together, so the separate sums are reported
    // here as milliseconds per frame: 0.05 s over 10 frames gives 5.
    state.counters["view_ms"] = viewSeconds * 1e3 / n;
    state.counters["pixman_ms"] = pixmanSeconds * 1e3 / n;
    // Below 1 the view was faster than pixman, above 1 slower.
    state.counters["view_to_pixman"] = viewSeconds / pixmanSeconds;
}
BENCHMARK(BM_ViewStack)
    ->ArgNames({"mixed", "place", "cached"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

} // namespace
