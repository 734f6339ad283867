// Row and pixel reads and writes over a 4096 x 4096 32-bit tiled image, and tile allocation.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/tile/image_tile.h"

namespace {

constexpr int32_t benchTiledSide = 4096;

// Every row of a fully allocated image read into the own row buffer.
void BM_TiledReadRows(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> image;
    image.resize(benchTiledSide, benchTiledSide);
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col)
            image.tileForWrite(col, row);
    for (auto _ : state) {
        for (int32_t y = 0; y < benchTiledSide; ++y)
            benchmark::DoNotOptimize(image.readRow(0, y, benchTiledSide));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(benchTiledSide) * benchTiledSide * 4);
}
BENCHMARK(BM_TiledReadRows)->Unit(benchmark::kMillisecond);

// Rows of fill-only slots: the span fill in place of a copy.
void BM_TiledReadFillRows(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> image;
    image.resize(benchTiledSide, benchTiledSide);
    image.fillAllTiles(0xFFFFFFFF);
    for (auto _ : state) {
        for (int32_t y = 0; y < benchTiledSide; ++y)
            benchmark::DoNotOptimize(image.readRow(0, y, benchTiledSide));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(benchTiledSide) * benchTiledSide * 4);
}
BENCHMARK(BM_TiledReadFillRows)->Unit(benchmark::kMillisecond);

// Read, change and write back every row of an allocated image.
void BM_TiledReadWriteRows(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> image;
    image.resize(benchTiledSide, benchTiledSide);
    image.fillAllTiles(0xFF102030);
    for (auto _ : state) {
        for (int32_t y = 0; y < benchTiledSide; ++y) {
            uint32_t* row = image.readRow(0, y, benchTiledSide);
            row[y] ^= 0x00FFFFFF;
            image.writeRow(0, y, benchTiledSide);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(benchTiledSide) * benchTiledSide * 4 * 2);
}
BENCHMARK(BM_TiledReadWriteRows)->Unit(benchmark::kMillisecond);

// Single-pixel reads over an allocated image and its fill-only slots, a column at a time.
void BM_TiledGetPixels(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> image;
    image.resize(benchTiledSide, benchTiledSide);
    for (int32_t row = 0; row < image.tilesY(); row += 2)
        for (int32_t col = 0; col < image.tilesX(); ++col)
            image.tileForWrite(col, row);
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int32_t x = 0; x < benchTiledSide; x += 16)
            for (int32_t y = 0; y < benchTiledSide; ++y)
                sum += image.getPixel32(x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchTiledSide / 16) * benchTiledSide);
}
BENCHMARK(BM_TiledGetPixels)->Unit(benchmark::kMillisecond);

// All-zero rows written onto untouched slots: tested and skipped, nothing allocated.
void BM_TiledWriteZeroRows(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> image;
    image.resize(benchTiledSide, benchTiledSide);
    for (auto _ : state) {
        for (int32_t y = 0; y < benchTiledSide; ++y)
            benchmark::DoNotOptimize(image.writeRow(0, y, benchTiledSide));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(benchTiledSide) * benchTiledSide * 4);
}
BENCHMARK(BM_TiledWriteZeroRows)->Unit(benchmark::kMillisecond);

// Allocating all 1024 tiles of the image (each filled with its slot's fill), then freeing them.
void BM_TiledAllocateTiles(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> image;
    image.resize(benchTiledSide, benchTiledSide);
    for (auto _ : state) {
        for (int32_t row = 0; row < image.tilesY(); ++row)
            for (int32_t col = 0; col < image.tilesX(); ++col)
                benchmark::DoNotOptimize(image.tileForWrite(col, row));
        image.clear();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(image.tileCount()));
}
BENCHMARK(BM_TiledAllocateTiles)->Unit(benchmark::kMillisecond);

// Folding 1024 uniform tiles back into fills (allocation included).
void BM_TiledCollapseTiles(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> image;
    image.resize(benchTiledSide, benchTiledSide);
    for (auto _ : state) {
        image.fillAllTiles(0xFF808080);
        for (int32_t row = 0; row < image.tilesY(); ++row)
            for (int32_t col = 0; col < image.tilesX(); ++col)
                image.tileForWrite(col, row);
        image.collapseUniformTiles();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(image.tileCount()));
}
BENCHMARK(BM_TiledCollapseTiles)->Unit(benchmark::kMillisecond);

} // namespace
