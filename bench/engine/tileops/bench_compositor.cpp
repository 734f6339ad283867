// Tiled layer images of 4096 x 4096 composited onto a plain 32-bit image of the same size, the
// way the layer stack composites a layer: 32-bit layers by normal and multiply, an 8-bit layer
// as coverage of its colour, and the normal blend split into row bands on the parallel for-each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"

namespace {

// With tiles of 128 pixels this makes 32 x 32 slots, the layout the sparse benchmark relies on.
constexpr int32_t benchCompositorSide = 4096;
using BenchLayer32 = tolv::CImageTile<tolv::CImage32>;
using BenchLayer8 = tolv::CImageTile<tolv::CImage8>;

// Every pixel set, with varying alpha so that the blends do real work.
void benchCompositorPaint32(BenchLayer32& layer)
{
    layer.resize(benchCompositorSide, benchCompositorSide);
    for (int32_t y = 0; y < benchCompositorSide; ++y) {
        // The pointer leads to the image's row buffer, not to a tile; the pixels reach the layer
        // through the writeRow call for the same position and width.
        uint32_t* row = layer.readRow(0, y, benchCompositorSide);
        // Alpha runs through 0 to 255 along the row, shifted by one per line. The colour product
        // is unsigned and wraps without overflow trouble: x = 1, y = 0 gives alpha 1 and colour
        // 0x3779B1, so the pixel is 0x013779B1.
        for (int32_t x = 0; x < benchCompositorSide; ++x)
            row[x] = (uint32_t((x + y) & 0xFF) << 24) | (uint32_t(x * 2654435761u + y) & 0xFFFFFF);
        layer.writeRow(0, y, benchCompositorSide);
    }
}

void benchCompositorPaint8(BenchLayer8& layer)
{
    layer.resize(benchCompositorSide, benchCompositorSide);
    for (int32_t y = 0; y < benchCompositorSide; ++y) {
        uint8_t* row = layer.readRow(0, y, benchCompositorSide);
        // The factor 7 is odd, so 256 neighbouring pixels take every coverage value once; x = 40,
        // y = 0 gives 280, stored as 24.
        for (int32_t x = 0; x < benchCompositorSide; ++x)
            row[x] = uint8_t((x * 7 + y * 3) & 0xFF);
        layer.writeRow(0, y, benchCompositorSide);
    }
}

// Shared body of the 32-bit benchmarks, which differ in the op alone. The destination is painted
// once, outside the timing, and then collects the result of every iteration.
void benchCompositorLayer32(benchmark::State& state, tolv::PasteOp op)
{
    BenchLayer32 layer;
    benchCompositorPaint32(layer);
    tolv::CImage32 dst(benchCompositorSide, benchCompositorSide);
    // Both checker colours have alpha 255, so the layer lands on an opaque canvas.
    dst.fillChecker(0xFFFFFFFF, 0xFFC0C0C0, 16);
    for (auto _ : state) {
        tolv::TLayerBlend blend;
        blend.op = op;
        blend.opacity = 200;
        benchmark::DoNotOptimize(blend.blendImage(dst, 0, 0, layer));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchCompositorSide) * benchCompositorSide);
}

void BM_CompositorLayer32Normal(benchmark::State& state)
{
    benchCompositorLayer32(state, tolv::PASTE_NORMAL_ALPHA);
}
BENCHMARK(BM_CompositorLayer32Normal)->Unit(benchmark::kMillisecond);

void BM_CompositorLayer32Multiply(benchmark::State& state)
{
    benchCompositorLayer32(state, tolv::PASTE_MUL_ALPHA);
}
BENCHMARK(BM_CompositorLayer32Multiply)->Unit(benchmark::kMillisecond);

void BM_CompositorLayer8Colour(benchmark::State& state)
{
    BenchLayer8 layer;
    benchCompositorPaint8(layer);
    tolv::CImage32 dst(benchCompositorSide, benchCompositorSide);
    dst.fillChecker(0xFFFFFFFF, 0xFFC0C0C0, 16);
    for (auto _ : state) {
        tolv::TLayerBlend blend;
        blend.op = tolv::PASTE_NORMAL_ALPHA;
        blend.opacity = 200;
        // The 8-bit layer has no colours of its own, so the blend supplies one, here with full
        // alpha.
        blend.color = 0xFF3366CC;
        benchmark::DoNotOptimize(blend.blendImage8(dst, 0, 0, layer));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchCompositorSide) * benchCompositorSide);
}
BENCHMARK(BM_CompositorLayer8Colour)->Unit(benchmark::kMillisecond);

// A layer of 32 x 32 slots with one allocated tile in every fourth tile row: op 40 skips the
// rows of the other tile rows from the slot table alone and combines the rest at full width.
void BM_CompositorLayer32Sparse(benchmark::State& state)
{
    BenchLayer32 layer;
    layer.resize(benchCompositorSide, benchCompositorSide);
    // Visits tile rows 0, 4, up to 28 and sets one pixel in the tile on the diagonal: row 4 sets
    // (512, 512) in tile (4, 4). That leaves 8 allocated tiles out of 1024.
    for (int32_t row = 0; row < layer.tilesY(); row += 4)
        layer.setPixel(row * 128, row * 128, 0xFF102030);
    tolv::CImage32 dst(benchCompositorSide, benchCompositorSide);
    dst.fillChecker(0xFFFFFFFF, 0xFFC0C0C0, 16);
    for (auto _ : state) {
        tolv::TLayerBlend blend;
        blend.op = tolv::PASTE_NORMAL_ALPHA;
        benchmark::DoNotOptimize(blend.blendImage(dst, 0, 0, layer));
        benchmark::ClobberMemory();
    }
    // Items count the whole area, skipped rows included, so this rate shows the gain from skipping
    // and not the speed of blending a pixel.
    state.SetItemsProcessed(state.iterations() * int64_t(benchCompositorSide) * benchCompositorSide);
}
BENCHMARK(BM_CompositorLayer32Sparse)->Unit(benchmark::kMillisecond);

// One job's share of the work. The pointers are borrowed from the benchmark function, which keeps
// both images alive until the parallel run returns. Bands share the images but cover separate
// destination rows, so no two jobs write the same pixel.
struct TBenchCompositorBand {
    BenchLayer32* layer = nullptr;
    tolv::CImage32* dst = nullptr;
    int32_t y0 = 0;
    int32_t rows = 0;
};

void benchCompositorBandJob(tolv::TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    // The item arrives as an untyped pointer, so this cast must match what the benchmark puts into
    // its item list. The call also fills in the slot, which goes on to the blend below.
    auto* band = static_cast<TBenchCompositorBand*>(param->get(slot, batchSize, jobId));
    tolv::TLayerBlend blend(slot);
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    blend.opacity = 200;
    // Source and destination use the same y0, so a band lands on its own rows and the bands
    // together give the full-size blend.
    blend.blendTiled32(*band->dst, 0, band->y0, *band->layer, 0, band->y0, benchCompositorSide, band->rows);
}

// Arg: 0 serial, 1 parallel; twelve bands, one per job slot.
void BM_CompositorLayer32NormalBands(benchmark::State& state)
{
    BenchLayer32 layer;
    benchCompositorPaint32(layer);
    tolv::CImage32 dst(benchCompositorSide, benchCompositorSide);
    dst.fillChecker(0xFFFFFFFF, 0xFFC0C0C0, 16);
    std::vector<TBenchCompositorBand> bands;
    // Rounded up so that twelve bands are enough: (4096 + 11) / 12 = 342. Eleven bands take 3762
    // rows and the last one the remaining 334, which is why its height is clamped.
    const int32_t bandRows = (benchCompositorSide + 11) / 12;
    for (int32_t y = 0; y < benchCompositorSide; y += bandRows)
        bands.push_back({&layer, &dst, y, std::min(bandRows, benchCompositorSide - y)});
    std::vector<void*> items;
    // Addresses are taken once the vector is complete; a later push_back could move the bands and
    // leave these pointers dangling.
    for (TBenchCompositorBand& band : bands)
        items.push_back(&band);
    // The threading switch is shared by the process, so it is put back after the loop to leave
    // other benchmarks unaffected.
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(0) != 0);
    for (auto _ : state) {
        tolv::runParallelForEach(benchCompositorBandJob, items, nullptr);
        benchmark::ClobberMemory();
    }
    tolv::setMultiThreadEnabled(saved);
    state.SetItemsProcessed(state.iterations() * int64_t(benchCompositorSide) * benchCompositorSide);
}
// Wall time is the measure, since the CPU time of the calling thread would leave out work done on
// other threads.
BENCHMARK(BM_CompositorLayer32NormalBands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
