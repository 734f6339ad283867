/*
 * Times whole renders of a large page at a small turned zoom and at a large one, and then the
 * cheaper path of hand scrolling. All three run on one scene that is built on first use and keeps
 * its transform between benchmarks, so each places the view anew before its loop and works out its
 * pixel rate after it.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

namespace {

constexpr int32_t viewBenchW = 1920;
constexpr int32_t viewBenchH = 1080;

// A 4000 x 3000 page with a 32-bit layer of 64 x 64 blocks of varied colours over a white
// background, shown in a 1920 x 1080 view.
struct TViewBenchScene {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView view;

    TViewBenchScene()
    {
        settings.viewMarginBand = 0;
        settings.viewScrollBuffer = 1;
        document.setCanvasSize(4000, 3000);
        document.checkerBG = 0;
        int32_t index = -1;
        tolv::CMangaLayer* layer = document.addLayer32(index, false, false);
        // The hash is shifted down to 24 bits under an opaque alpha: the block at (64, 0) gets
        // 0xffe114f5. The last column starts at 3968 and the last row at 2944, so their blocks
        // reach past the page's edge.
        for (int32_t y = 0; y < 3000; y += 64)
            for (int32_t x = 0; x < 4000; x += 64)
                layer->image32.fillRect(x, y, 64, 64, 0xff000000u | uint32_t(x * 7 + y * 3) * 2654435761u >> 8);
        // Comes after the last fill, since the blocks are written straight into image32.
        layer->rebuildPyramid();
        view.setDocument(&document);
        view.resize(viewBenchW, viewBenchH, 1.0);
    }
};

TViewBenchScene& viewBenchScene()
{
    static TViewBenchScene scene;
    return scene;
}

void viewBenchRate(benchmark::State& state)
{
    // Counts the full view for each frame, about 2.07 Mpixel, however much of it the page covers.
    // Called after the loop, when the iteration count is complete.
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(state.iterations()) * viewBenchW * viewBenchH / 1e6, benchmark::Counter::kIsRate);
}

void viewBenchPlace(TViewBenchScene& scene, double zoom, double degrees)
{
    scene.view.transform.setZoom(zoom);
    scene.view.transform.setRotation(degrees * std::numbers::pi / 180.0);
    scene.view.transform.setPan(0, 0);
}

void BM_ViewRenderZoom037Rotated30(benchmark::State& state)
{
    TViewBenchScene& scene = viewBenchScene();
    viewBenchPlace(scene, 0.37, 30);
    for (auto _ : state) {
        scene.view.update();
        scene.view.presentList.clear();
    }
    viewBenchRate(state);
}
BENCHMARK(BM_ViewRenderZoom037Rotated30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewRenderZoom4(benchmark::State& state)
{
    TViewBenchScene& scene = viewBenchScene();
    viewBenchPlace(scene, 4, 0);
    for (auto _ : state) {
        scene.view.update();
        scene.view.presentList.clear();
    }
    viewBenchRate(state);
}
BENCHMARK(BM_ViewRenderZoom4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Hand scrolling: the scroll image rendered once, then shifted by the pan.
void BM_ViewRenderScrollBuffer(benchmark::State& state)
{
    TViewBenchScene& scene = viewBenchScene();
    viewBenchPlace(scene, 0.5, 0);
    tolv::TViewUpdateOptions start;
    // This one untimed call asks for the scroll image to be refreshed. The calls in the loop leave
    // that flag at its default, or the refresh would be timed with each frame.
    start.fast = 1;
    start.refreshScrollBuffer = 1;
    scene.view.invalidate(start);
    int32_t step = 0;
    for (auto _ : state) {
        // The pan runs from 0 to 199 and then starts again at 0, so it stays bounded however many
        // iterations are run.
        scene.view.transform.setPan(double(step % 200), 0);
        ++step;
        tolv::TViewUpdateOptions move;
        move.fast = 1;
        scene.view.invalidate(move);
        scene.view.presentList.clear();
    }
    viewBenchRate(state);
}
BENCHMARK(BM_ViewRenderScrollBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
