// Display pyramid of a 4096 x 4096 layer: the full rebuild (levels, folding of uniform tiles and
// the thumbnail) of a 32-bit and an 8-bit layer, and the refresh after a 200 x 200 change, with
// the parallel switch off (0) and on (1).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/document/manga_layer.h"

namespace {

constexpr int32_t benchLayerSide = 4096;

// Every tile allocated: colours with partly transparent bands, and a few flat tiles that the
// levels fold into fills.
void benchLayerFill(tolv::CMangaLayer& layer)
{
    if (layer.kind == 2) {
        layer.image32.resize(benchLayerSide, benchLayerSide);
        uint32_t* row = layer.image32.rowBuffer();
        for (int32_t y = 0; y < benchLayerSide; ++y) {
            for (int32_t x = 0; x < benchLayerSide; ++x) {
                const uint32_t alpha = (y & 127) < 16 ? uint32_t(x * 7 + y) & 0xFF : 0xFF;
                row[x] = (alpha << 24) | (uint32_t(x * 13 + y * 5) & 0x00FFFFFF);
            }
            layer.image32.writeRow(0, y, benchLayerSide);
        }
        layer.image32.fillRect(0, 0, 1024, 1024, 0xff808080u);
    } else {
        layer.image8.resize(benchLayerSide, benchLayerSide);
        uint8_t* row = layer.image8.rowBuffer();
        for (int32_t y = 0; y < benchLayerSide; ++y) {
            for (int32_t x = 0; x < benchLayerSide; ++x)
                row[x] = uint8_t(x * 13 + y * 5);
            layer.image8.writeRow(0, y, benchLayerSide);
        }
        layer.image8.fillRect(0, 0, 1024, 1024, 255);
    }
    layer.resizeThumbnail();
}

void BM_LayerPyramidRebuild(benchmark::State& state)
{
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(1) != 0);
    tolv::CMangaLayer layer;
    layer.kind = int32_t(state.range(0));
    benchLayerFill(layer);
    for (auto _ : state) {
        layer.rebuildPyramid();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(benchLayerSide) * benchLayerSide * (layer.kind == 2 ? 4 : 1));
    tolv::setMultiThreadEnabled(saved);
}
BENCHMARK(BM_LayerPyramidRebuild)
    ->ArgNames({"kind", "mt"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_LayerPyramidRect200(benchmark::State& state)
{
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(1) != 0);
    tolv::CMangaLayer layer;
    layer.kind = int32_t(state.range(0));
    benchLayerFill(layer);
    layer.rebuildPyramid();
    for (auto _ : state) {
        layer.updatePyramidRect(1000, 1000, 200, 200);
        benchmark::ClobberMemory();
    }
    tolv::setMultiThreadEnabled(saved);
}
BENCHMARK(BM_LayerPyramidRect200)
    ->ArgNames({"kind", "mt"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
