// Widening of the edge mask of a 1024 x 1024 layer, and the whole edge rebuild around it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/mask/edge_dilate.h"
#include "engine/mask/edge_strength.h"
#include "engine/mask/edge_tint.h"
#include "engine/tile/image_tile.h"

namespace {

constexpr int32_t benchEdgeSide = 1024;

// A layer of 8 x 8 opaque coloured discs of radius 50 on a transparent ground.
void benchEdgeLayer(tolv::CImageTile<tolv::CImage32>& layer)
{
    layer.resize(benchEdgeSide, benchEdgeSide);
    for (int32_t y = 0; y < benchEdgeSide; ++y)
        for (int32_t x = 0; x < benchEdgeSide; ++x) {
            const int32_t dx = x % 128 - 64;
            const int32_t dy = y % 128 - 64;
            if (dx * dx + dy * dy <= 50 * 50)
                layer.setPixel(x, y, 0xFFC86432);
        }
}

// The edge mask of that layer: rings of about a pixel around each disc.
void benchEdgeMask(tolv::CImageTile<tolv::CImage8>& mask)
{
    tolv::CImageTile<tolv::CImage32> layer;
    benchEdgeLayer(layer);
    mask.resize(benchEdgeSide, benchEdgeSide);
    tolv::buildEdgeStrength(layer, mask, nullptr, 16);
}

// Widening by n of the rings, with fall-off; the copy of the unwidened mask is not timed.
void BM_EdgeDilateRings(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> source;
    benchEdgeMask(source);
    tolv::CImageTile<tolv::CImage8> mask;
    for (auto _ : state) {
        state.PauseTiming();
        mask.copyFrom(source);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tolv::dilateEdge(mask, int(state.range(0)), true, nullptr));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchEdgeSide) * benchEdgeSide);
}
BENCHMARK(BM_EdgeDilateRings)->Arg(1)->Arg(4)->Arg(9)->Unit(benchmark::kMillisecond);

// Worst case: every pixel of the mask non-zero.
void BM_EdgeDilateDense(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> source;
    source.resize(benchEdgeSide, benchEdgeSide);
    for (int32_t y = 0; y < benchEdgeSide; ++y)
        for (int32_t x = 0; x < benchEdgeSide; ++x)
            source.setPixel(x, y, uint8_t(1 + (x * 7 + y * 13) % 255));
    tolv::CImageTile<tolv::CImage8> mask;
    for (auto _ : state) {
        state.PauseTiming();
        mask.copyFrom(source);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tolv::dilateEdge(mask, int(state.range(0)), true, nullptr));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchEdgeSide) * benchEdgeSide);
}
BENCHMARK(BM_EdgeDilateDense)->Arg(1)->Arg(4)->Arg(9)->Unit(benchmark::kMillisecond);

// The edge strength of the layer into an empty mask.
void BM_EdgeStrengthLayer(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> layer;
    benchEdgeLayer(layer);
    tolv::CImageTile<tolv::CImage8> mask;
    for (auto _ : state) {
        mask.resize(benchEdgeSide, benchEdgeSide);
        tolv::buildEdgeStrength(layer, mask, nullptr, 16);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchEdgeSide) * benchEdgeSide);
}
BENCHMARK(BM_EdgeStrengthLayer)->Unit(benchmark::kMillisecond);

// The tint of a copy of the layer through the rings widened by 4.
void BM_EdgeTintLayer(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> layer;
    benchEdgeLayer(layer);
    tolv::CImageTile<tolv::CImage8> mask;
    benchEdgeMask(mask);
    tolv::dilateEdge(mask, 4, true, nullptr);
    tolv::CImageTile<tolv::CImage32> edgeImage;
    for (auto _ : state) {
        state.PauseTiming();
        edgeImage.copyFrom(layer);
        state.ResumeTiming();
        tolv::applyEdgeTint(mask, edgeImage, 0, 200, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchEdgeSide) * benchEdgeSide);
}
BENCHMARK(BM_EdgeTintLayer)->Unit(benchmark::kMillisecond);

// The layer's whole rebuild at width 5: strength, widening by 4, copy, tint.
void BM_EdgeRebuildLayer(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> layer;
    benchEdgeLayer(layer);
    tolv::CImageTile<tolv::CImage8> mask;
    tolv::CImageTile<tolv::CImage32> edgeImage;
    for (auto _ : state) {
        mask.resize(benchEdgeSide, benchEdgeSide);
        tolv::buildEdgeStrength(layer, mask, nullptr, 16);
        tolv::dilateEdge(mask, 4, true, nullptr);
        edgeImage.copyFrom(layer);
        tolv::applyEdgeTint(mask, edgeImage, 0, 200, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchEdgeSide) * benchEdgeSide);
}
BENCHMARK(BM_EdgeRebuildLayer)->Unit(benchmark::kMillisecond);

} // namespace
