// Tone-table pixels and the parallel for-each over 128 x 128 tiles, serial against parallel.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/pixel/lut_pixel.h"

namespace {

constexpr int benchTilePixels = 128 * 128;

// Owns its pixels but borrows the table, which has to outlive the run; BM_ParallelForEachLutTiles
// keeps it in a local declared before the tiles.
struct TBenchLutTile {
    std::vector<uint32_t> pixels;
    const uint8_t* table = nullptr;
};

std::array<uint8_t, 256> benchCurve()
{
    std::array<uint8_t, 256> table{};
    // Squares the tone in whole numbers: 0 and 255 stay as they are, 128 becomes 16384 / 255 = 64.
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(i * i / 255);
    return table;
}

std::vector<uint32_t> benchPixels(int count)
{
    // The generator starts from the same seed on each call, so the 64 tiles hold equal pixels and
    // the jobs have equal work.
    std::mt19937 rng(11);
    std::vector<uint32_t> pixels(static_cast<size_t>(count));
    for (uint32_t& p : pixels)
        p = rng();
    return pixels;
}

void benchLutTileJob(tolv::TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    // The items travel as void*, so this cast holds only while the list contains TBenchLutTile
    // pointers.
    auto* tile = static_cast<TBenchLutTile*>(param->get(slot, batchSize, jobId));
    for (uint32_t& p : tile->pixels)
        tolv::applyLutPixel(p, 0xFF, tile->table);
}

void BM_ApplyLutPixel(benchmark::State& state)
{
    const auto table = benchCurve();
    std::vector<uint32_t> pixels = benchPixels(benchTilePixels);
    for (auto _ : state) {
        for (uint32_t& p : pixels)
            tolv::applyLutPixel(p, 0xFF, table.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * benchTilePixels);
}
BENCHMARK(BM_ApplyLutPixel);

// Arg: 0 serial, 1 parallel; 64 tiles of tone-table work.
void BM_ParallelForEachLutTiles(benchmark::State& state)
{
    const auto table = benchCurve();
    std::vector<TBenchLutTile> tiles(64);
    std::vector<void*> items;
    for (TBenchLutTile& tile : tiles) {
        tile.pixels = benchPixels(benchTilePixels);
        tile.table = table.data();
        // tiles has its full size from the start; growing it after this would move the elements
        // and leave the pointers dangling.
        items.push_back(&tile);
    }
    // The switch outlives this function, so its former value is put back after the loop for the
    // benchmarks that follow.
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(0) != 0);
    for (auto _ : state)
        tolv::runParallelForEach(benchLutTileJob, items, nullptr);
    tolv::setMultiThreadEnabled(saved);
    state.SetItemsProcessed(state.iterations() * int64_t(tiles.size()) * benchTilePixels);
}
BENCHMARK(BM_ParallelForEachLutTiles)->Arg(0)->Arg(1)->UseRealTime();

} // namespace
