// Halftone screens: the dots of a 4096 x 4096 8-bit layer, at level 0 and over the whole display
// pyramid, and the building of the screen patterns.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_layer.h"
#include "engine/image/halftone_pattern.h"
#include "engine/pyramid/halftone_render.h"

namespace {

constexpr int32_t benchHalftoneSide = 4096;

// A tone ramp along x with a wave along y: every level occurs, in every tile.
void benchHalftoneTones(tolv::CImageTile<tolv::CImage8>& image, int32_t width = benchHalftoneSide,
                        int32_t height = benchHalftoneSide)
{
    image.resize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.setPixel(x, y, uint8_t((x / 3 + (y % 97)) & 255));
}

// Level 0 only, for each screen mode (1 round dots, 2 horizontal lines), 600 dpi at 60 lines.
void BM_HalftoneRender4096(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> source;
    benchHalftoneTones(source);
    tolv::CImageTile<tolv::CImage1> target;
    target.resize(benchHalftoneSide, benchHalftoneSide);
    tolv::CHalftonePattern pattern;
    pattern.build(int32_t(state.range(0)), 60, 600);
    const tolv::TRect all(0, 0, benchHalftoneSide, benchHalftoneSide);
    for (auto _ : state) {
        tolv::renderHalftone(target, source, all, pattern, tolv::TIntPoint{-128, 0}, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchHalftoneSide) * benchHalftoneSide);
}
BENCHMARK(BM_HalftoneRender4096)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work as one job on one thread.
void BM_HalftoneTilesSerial4096(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> source;
    benchHalftoneTones(source);
    tolv::CImageTile<tolv::CImage1> target;
    target.resize(benchHalftoneSide, benchHalftoneSide);
    std::vector<int32_t> tiles;
    for (int32_t row = 0; row < target.tilesY(); ++row)
        for (int32_t col = 0; col < target.tilesX(); ++col) {
            target.getOrCreateTile(col, row);
            tiles.push_back(col);
            tiles.push_back(row);
        }
    tolv::CHalftonePattern pattern;
    pattern.build(int32_t(state.range(0)), 60, 600);
    for (auto _ : state) {
        tolv::renderHalftoneTiles(target, source, tiles, pattern, tolv::TIntPoint{-128, 0}, tolv::identityToneTable());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchHalftoneSide) * benchHalftoneSide);
}
BENCHMARK(BM_HalftoneTilesSerial4096)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What a layer does when its screen changes, as the layer properties dialog's preview does: level 0
// and the display levels. Arguments: width, height.
void BM_HalftoneLayerRefresh(benchmark::State& state)
{
    const auto width = int32_t(state.range(0));
    const auto height = int32_t(state.range(1));
    tolv::CMangaLayer layer;
    layer.kind = tolv::CMangaLayer::kind8;
    benchHalftoneTones(layer.image8, width, height);
    layer.pyramid8.rebuildLevels();
    layer.setHalftone(1, 60, 0, 10, true);
    for (auto _ : state) {
        layer.refreshHalftone();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(width) * height);
}
BENCHMARK(BM_HalftoneLayerRefresh)
    ->Args({benchHalftoneSide, benchHalftoneSide})
    ->Args({4000, 3000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Pattern builds: 7 x 7 grown cells (600 dpi, 60 lines) and 28 x 28 drawn disks (1200 dpi, 30).
void BM_HalftonePatternBuild(benchmark::State& state)
{
    tolv::CHalftonePattern pattern;
    for (auto _ : state) {
        pattern.build(tolv::CHalftonePattern::modeCircle, double(state.range(0)), int32_t(state.range(1)));
        benchmark::DoNotOptimize(pattern.levelCell(128));
    }
}
BENCHMARK(BM_HalftonePatternBuild)->Args({60, 600})->Args({30, 1200})->Unit(benchmark::kMillisecond);

} // namespace
