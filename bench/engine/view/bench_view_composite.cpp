// The view composite of the document area behind a 1920 x 1080 screen of a 20-layer 4096 x 4096
// document: at zoom 0.37 turned 30 degrees (pyramid level 1, the screen's bounding box on the
// canvas) and at zoom 4 (level 0). Parallel bands of the whole destination against cached
// 256 x 256 tiles composited as parallel jobs into the render cache (cold: emptied before each
// run) and copied into the destination. Reported as destination Mpixel/s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/engine/document/bench_layer_stack.h"
#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

namespace {

constexpr int32_t benchViewSide = 4096;
constexpr int32_t benchViewLayers = 20;

struct TBenchViewDoc {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaView view;

    TBenchViewDoc()
    {
        doc.checkerBG = 1;
        benchBuildLayerStack(doc, benchViewSide, benchViewLayers);
        view.setDocument(&doc);
        view.renderCache.resize(600);
    }
};

TBenchViewDoc& benchViewDoc()
{
    static TBenchViewDoc document;
    return document;
}

// The canvas area under the screen at the zoom and angle, on the level's pixel grid.
struct TBenchViewCase {
    int32_t level;
    double scale;
    tolv::TRect region;
    int32_t width;
    int32_t height;
};

TBenchViewCase benchViewCase(double zoom, double degrees)
{
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double w = (1920.0 * std::fabs(std::cos(a)) + 1080.0 * std::fabs(std::sin(a))) / zoom;
    const double h = (1920.0 * std::fabs(std::sin(a)) + 1080.0 * std::fabs(std::cos(a))) / zoom;
    TBenchViewCase c{};
    c.level = zoom > 0.5 ? 0 : int32_t(std::floor(-std::log2(zoom)));
    c.scale = 1.0 / double(1 << c.level);
    const auto rw = int32_t(std::min(w, double(benchViewSide)));
    const auto rh = int32_t(std::min(h, double(benchViewSide)));
    c.region = tolv::TRect((benchViewSide - rw) / 2 / 256 * 256, (benchViewSide - rh) / 2 / 256 * 256, rw, rh);
    c.width = int32_t(rw * c.scale);
    c.height = int32_t(rh * c.scale);
    return c;
}

struct TBenchViewTile {
    tolv::CMangaViewComposite* compositor;
    tolv::CImage32* image;
    tolv::TRect region;
    int32_t level;
    double scale;
};

void benchViewTileJob(tolv::TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t job = 0;
    auto* t = static_cast<TBenchViewTile*>(param->get(slot, batch, job));
    t->compositor->composite(*t->image, t->region, t->level, t->scale, false, slot, 0);
}

// Every tile is looked up first, the missing ones are composited as parallel jobs into their
// slots, then every tile is copied into the destination.
void benchViewCachedTiles(tolv::CMangaView& view, const TBenchViewCase& c, tolv::CImage32& out)
{
    const auto span = int32_t(256 / c.scale);
    std::vector<TBenchViewTile> misses;
    std::vector<std::pair<const tolv::CImage32*, tolv::TRect>> placed;
    for (int32_t y = 0; y < c.height; y += 256)
        for (int32_t x = 0; x < c.width; x += 256) {
            const tolv::TRect tile(c.region.x + x / 256 * span, c.region.y + y / 256 * span, span, span);
            bool hit = false;
            tolv::TRenderCacheSlot* slot = view.renderCache.lookup(tile, c.level, c.scale, hit, false, 0, 0);
            if (!slot)
                continue;
            if (!hit)
                misses.push_back({&view.compositor, slot->image.get(), tile, c.level, c.scale});
            placed.emplace_back(slot->image.get(), tolv::TRect(x, y, 256, 256));
        }
    view.compositor.prepareJobSlots(c.level);
    std::vector<void*> items;
    for (TBenchViewTile& t : misses)
        items.push_back(&t);
    tolv::runParallelForEach(benchViewTileJob, items, nullptr);
    for (const auto& [image, at] : placed)
        out.copy(at.x, at.y, *image);
}

void BM_ViewComposite(benchmark::State& state)
{
    const double zoom = state.range(0) == 0 ? 0.37 : 4.0;
    const double degrees = state.range(0) == 0 ? 30.0 : 0.0;
    const bool tiled = state.range(1) != 0;
    TBenchViewDoc& bench = benchViewDoc();
    const TBenchViewCase c = benchViewCase(zoom, degrees);
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    tolv::CImage32 out(c.width, c.height);
    for (auto _ : state) {
        if (tiled) {
            bench.view.renderCache.clear();
            benchViewCachedTiles(bench.view, c, out);
        } else {
            bench.view.compositor.compositeParallel(out, c.region, c.level, c.scale, false);
        }
        benchmark::DoNotOptimize(out.getPixel(c.width / 2, c.height / 2));
    }
    tolv::setMultiThreadEnabled(saved);
    state.counters["Mpix_per_s"] =
        benchmark::Counter(double(c.width) * c.height * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["dest_w"] = c.width;
    state.counters["dest_h"] = c.height;
}
BENCHMARK(BM_ViewComposite)
    ->ArgNames({"zoom4", "tiles"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
