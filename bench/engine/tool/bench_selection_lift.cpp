#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

// Lifting a 2048 x 2048 selection of a 4096 x 4096 32-bit layer into the floating transform (cut
// and grown, with its backup and display levels) and putting it back, beside a tiled copy of the
// same rectangle. The layer holds 50-pixel stripes, so that no tile is uniform.
namespace {

constexpr int32_t kLiftCanvas = 4096;
constexpr int32_t kLiftSide = 2048;
constexpr int32_t kLiftAt = 1024;

struct BenchLiftCanvas {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaView view;
    tolv::CMangaLayer* layer = nullptr;

    BenchLiftCanvas()
    {
        doc.setCanvasSize(kLiftCanvas, kLiftCanvas);
        int32_t index = -1;
        tolv::CMangaSelection* selection = doc.addSelection(index);
        selection->mask.resize(kLiftCanvas, kLiftCanvas);
        selection->mask.fillRect(kLiftAt, kLiftAt, kLiftSide, kLiftSide, uint8_t(255));
        layer = doc.addLayer32(index, false, false);
        doc.setActiveLayer(doc.layers.count() - 1);
        for (int32_t x = 0; x < kLiftCanvas; x += 50)
            layer->image32.fillRect(x, 0, 50, kLiftCanvas, 0xff000000u | uint32_t(x * 2654435761u >> 8));
        // Its levels and thumbnail current, as every layer of an open document has them.
        layer->rebuildPyramid();
        view.setDocument(&doc);
    }
};

void BM_SelectionLiftAndRestore(benchmark::State& state)
{
    BenchLiftCanvas canvas;
    tolv::CMangaTransform& floating = canvas.view.floatingTransform;
    for (auto _ : state) {
        floating.beginTransform();
        floating.cancel();
    }
}
BENCHMARK(BM_SelectionLiftAndRestore)->Unit(benchmark::kMillisecond);

void BM_SelectionLiftTiledCopyPeer(benchmark::State& state)
{
    BenchLiftCanvas canvas;
    tolv::CImageTile<tolv::CImage32> copy;
    copy.resize(kLiftSide, kLiftSide);
    for (auto _ : state) {
        copy.copyRect(0, 0, canvas.layer->image32, kLiftAt, kLiftAt, kLiftSide, kLiftSide);
        benchmark::DoNotOptimize(copy);
        copy.clear();
    }
}
BENCHMARK(BM_SelectionLiftTiledCopyPeer)->Unit(benchmark::kMillisecond);

} // namespace
