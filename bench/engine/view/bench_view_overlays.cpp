/*
 * Times three parts of drawing the view: a selection outline put into an image, a vector layer
 * updated, and a curve previewed. Two scenes are built on first use, before the timed loops, and
 * kept for the whole run. The vector layer and curve benchmarks share one of them, so both set
 * zoom and pan before timing and do not count on what the other left.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/mask/selection_outline.h"
#include "engine/page/manga_settings.h"
#include "engine/tile/image_tile.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "engine/view/shape_input.h"

namespace {

constexpr int32_t overlayBenchW = 1920;
constexpr int32_t overlayBenchH = 1080;

// The marching ants of a busy selection: a 2048 x 2048 mask of 6 x 6 squares every 16 pixels
// (about 400 000 edges), shown in a full-HD image.
struct TOutlineBenchScene {
    tolv::CImageTile<tolv::CImage8> mask;
    tolv::CMangaSelectionOutline outline;
    tolv::CImage32 image;

    TOutlineBenchScene()
    {
        mask.resize(2048, 2048);
        // The last square starts at 2032 and ends at 2037, so none touches the border of the mask.
        // 128 x 128 squares with 24 pixel edges around each make 393216 edges.
        for (int32_t y = 0; y < 2048; y += 16)
            for (int32_t x = 0; x < 2048; x += 16)
                for (int32_t j = 0; j < 6; ++j)
                    for (int32_t i = 0; i < 6; ++i)
                        mask.setPixel(x + i, y + j, 255);
        outline.build(mask);
        image.resize(overlayBenchW, overlayBenchH);
        outline.clip = tolv::TRect(0, 0, overlayBenchW, overlayBenchH);
    }
};

TOutlineBenchScene& outlineBenchScene()
{
    static TOutlineBenchScene scene;
    return scene;
}

void BM_SelectionOutlineToImage(benchmark::State& state)
{
    TOutlineBenchScene& scene = outlineBenchScene();
    // The arguments are percent and degrees: {100, 30} gives a zoom of 1.0 and an angle of about
    // 0.5236 radians.
    scene.outline.zoom = double(state.range(0)) / 100.0;
    scene.outline.angle = double(state.range(1)) * std::numbers::pi / 180.0;
    int32_t phase = 0;
    for (auto _ : state) {
        scene.outline.drawToImage(scene.image, phase++, 0, 0);
        benchmark::DoNotOptimize(scene.image.getPixel(0, 0));
    }
    state.counters["edges/s"] = benchmark::Counter(double(state.iterations()) * double(scene.outline.edges.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelectionOutlineToImage)
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({300, 0})
    ->Args({100, 30})
    ->Unit(benchmark::kMillisecond);

// A 4000 x 3000 page with a vector layer of 400 rectangles and polygons in a full-HD view.
struct TVectorBenchScene {
    // The document holds the address of settings and the view is given that of the document.
    // Members are destroyed in reverse order, so the view goes first and settings last.
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView view;
    int32_t vectorIndex = -1;

    TVectorBenchScene()
    {
        document.setCanvasSize(4000, 3000);
        int32_t index = -1;
        document.addLayer32(index, false, false);
        tolv::CMangaLayer* layer = document.addVectorLayer(vectorIndex, false);
        for (int32_t k = 0; k < 400; ++k) {
            tolv::CMangaVector* object = document.addVectorObject(layer, layer->vectors.count());
            // Rows of 20 objects, 190 apart across and 140 down: k = 21 lands at (210, 160). The
            // last starts at (3630, 2680), so at no more than 150 x 110 they all stay on the page.
            const int32_t x = (k % 20) * 190 + 20;
            const int32_t y = (k / 20) * 140 + 20;
            // The product wraps at 32 bits and is shifted before the or, so it fills the lower 24
            // bits and the top byte stays 0xff: k = 1 gives 0xff9e3779.
            object->prop.color = 0xff000000u | uint32_t(k) * 2654435761u >> 8;
            if (k % 2) {
                object->prop.kind = tolv::CMangaVector::kindRect;
                object->rect = tolv::TRect(x, y, 150, 100);
            } else {
                object->prop.kind = tolv::CMangaVector::kindPolygon;
                object->points = {{double(x), double(y)}, {x + 150.0, y + 30.0}, {x + 60.0, y + 110.0}};
            }
        }
        view.setDocument(&document);
        view.resize(overlayBenchW, overlayBenchH, 1.0);
    }
};

TVectorBenchScene& vectorBenchScene()
{
    static TVectorBenchScene scene;
    return scene;
}

void BM_UpdateVectorLayer(benchmark::State& state)
{
    TVectorBenchScene& scene = vectorBenchScene();
    scene.view.transform.setZoom(double(state.range(0)) / 100.0);
    scene.view.transform.setPan(0, 0);
    // The display image covers what the last whole-view render composited.
    scene.view.update();
    for (auto _ : state)
        scene.view.updateVectorLayer(scene.vectorIndex);
    // The 400 repeats the object count in the scene's constructor and has to change with it.
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()) * 400.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateVectorLayer)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The curve preview of a 24-point shape with a 12-pixel brush over a full-HD clean render.
void BM_ShapePreviewCurve(benchmark::State& state)
{
    TVectorBenchScene& scene = vectorBenchScene();
    scene.view.transform.setZoom(1.0);
    scene.view.transform.setPan(0, 0);
    scene.view.cleanImage.resize(overlayBenchW, overlayBenchH);
    tolv::TShapeInput input;
    // A zigzag: x runs from 1000 to 1920 while y switches between 1200 and 1500, so the curve
    // turns at every inner point.
    for (int32_t i = 0; i < 24; ++i)
        input.points.push_back({1000.0 + 40.0 * i, 1200.0 + (i % 2 ? 300.0 : 0.0)});
    for (auto _ : state) {
        scene.view.drawShapePreview(input, false, true, false, 0xff000000u, 255, 12.0, 1.0);
        scene.view.presentList.clear();
    }
}
BENCHMARK(BM_ShapePreviewCurve)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
