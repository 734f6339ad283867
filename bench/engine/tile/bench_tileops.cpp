// Rectangle blends and fills over 4096 x 4096 32-bit tiled images, and tile-list round trips.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_list.h"

namespace {

constexpr int32_t benchTileOpsSide = 4096;
using BenchTile32 = tolv::CImageTile<tolv::CImage32>;

// Every pixel set, with varying alpha so that the normal blend does real work.
void benchTileOpsPaint(BenchTile32& image, uint32_t seed)
{
    image.resize(benchTileOpsSide, benchTileOpsSide);
    for (int32_t y = 0; y < benchTileOpsSide; ++y) {
        uint32_t* row = image.readRow(0, y, benchTileOpsSide);
        for (int32_t x = 0; x < benchTileOpsSide; ++x)
            row[x] = (uint32_t((x + y) & 0xFF) << 24) | (uint32_t(x * 2654435761u + y + seed) & 0xFFFFFF);
        image.writeRow(0, y, benchTileOpsSide);
    }
}

void BM_TileOpsBlendRectNormal(benchmark::State& state)
{
    BenchTile32 source, target;
    benchTileOpsPaint(source, 1);
    benchTileOpsPaint(target, 2);
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL;
    blend.opacity = 200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(target.blendRect(blend, 0, 0, source, 0, 0, benchTileOpsSide, benchTileOpsSide));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchTileOpsSide) * benchTileOpsSide);
}
BENCHMARK(BM_TileOpsBlendRectNormal)->Unit(benchmark::kMillisecond);

// An untouched source: every row is skipped from the slot table alone.
void BM_TileOpsBlendRectEmptySource(benchmark::State& state)
{
    BenchTile32 source, target;
    source.resize(benchTileOpsSide, benchTileOpsSide);
    benchTileOpsPaint(target, 2);
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL;
    for (auto _ : state) {
        benchmark::DoNotOptimize(target.blendRect(blend, 0, 0, source, 0, 0, benchTileOpsSide, benchTileOpsSide));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchTileOpsSide) * benchTileOpsSide);
}
BENCHMARK(BM_TileOpsBlendRectEmptySource)->Unit(benchmark::kMillisecond);

// Fill of an allocated image, and of a fresh one where every tile is created by the fill.
void BM_TileOpsFillRect(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    BenchTile32 image;
    benchTileOpsPaint(image, 3);
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            image.clear();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(image.fillRect(0, 0, benchTileOpsSide, benchTileOpsSide, 0xFF336699));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchTileOpsSide) * benchTileOpsSide);
}
BENCHMARK(BM_TileOpsFillRect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Writes the whole image as a tile list and restores it, raw (0) or FastLZ (1).
void BM_TileOpsTileListRoundTrip(benchmark::State& state)
{
    BenchTile32 image, target;
    benchTileOpsPaint(image, 4);
    target.resize(benchTileOpsSide, benchTileOpsSide);
    tolv::TTileList list;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tolv::writeTileList(list, image, nullptr, int32_t(state.range(0))));
        benchmark::DoNotOptimize(target.restoreTiles(list));
    }
    state.counters["listMB"] = double(list.length) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * int64_t(benchTileOpsSide) * benchTileOpsSide * 4);
}
BENCHMARK(BM_TileOpsTileListRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
