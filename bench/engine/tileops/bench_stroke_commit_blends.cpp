/*
 * Measures how fast whole-layer blends write a 32-bit tiled layer, with a plain memory copy as the
 * yardstick. Each blend benchmark sizes and fills its source and target before the loop, so only
 * the blend call itself is timed. All three report bytes per second over the same 4 MiB of 32-bit
 * output, so their rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/image/image16.h"
#include "engine/image/image64.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/stroke_transfer.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace {

constexpr int32_t kCommitSide = 1024;

// The stroke commits' blends of the 16-bit coverage and the 64-bit colour buffer onto a 32-bit
// layer over 1024 x 1024, normal with alpha, every source tile filled; beside a plain memcpy of
// the 32-bit bytes they write.
void BM_CommitBlend16To32(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage16> coverage;
    tolv::CImageTile<tolv::CImage32> layer;
    coverage.resize(kCommitSide, kCommitSide);
    layer.resize(kCommitSide, kCommitSide);
    coverage.fillAllTiles(0x8000);
    layer.fillAllTiles(0xffe0e0e0u);
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    // The coverage source holds only one 16-bit value per pixel, so the colour to lay down comes
    // from the blend settings.
    blend.color = 0xff102030u;
    // The layer is not refilled between iterations, so each blend lands on the result of the one
    // before.
    for (auto _ : state)
        tolv::blendRect16To32(blend, layer, 0, 0, coverage, 0, 0, kCommitSide, kCommitSide);
    state.SetBytesProcessed(state.iterations() * int64_t(kCommitSide) * kCommitSide * 4);
}
BENCHMARK(BM_CommitBlend16To32)->Unit(benchmark::kMillisecond);

void BM_CommitBlend64To32(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage64> colour;
    tolv::CImageTile<tolv::CImage32> layer;
    colour.resize(kCommitSide, kCommitSide);
    layer.resize(kCommitSide, kCommitSide);
    // Four 16-bit fields packed in one pixel: 0x8000, 0x1000, 0x2000 and 0x3000. The source brings
    // its own colour, which is why no blend colour is set here.
    colour.fillAllTiles(0x8000100020003000ull);
    layer.fillAllTiles(0xffe0e0e0u);
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    for (auto _ : state)
        tolv::blendRect64To32(blend, layer, 0, 0, colour, 0, 0, kCommitSide, kCommitSide);
    state.SetBytesProcessed(state.iterations() * int64_t(kCommitSide) * kCommitSide * 4);
}
BENCHMARK(BM_CommitBlend64To32)->Unit(benchmark::kMillisecond);

void BM_CommitBlendMemcpy(benchmark::State& state)
{
    std::vector<uint32_t> from(size_t(kCommitSide) * kCommitSide, 0xffe0e0e0u);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        // Makes the compiler treat the copied bytes as observed, since nothing else reads them and
        // the copy could otherwise be dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(from.size() * sizeof(uint32_t)));
}
BENCHMARK(BM_CommitBlendMemcpy)->Unit(benchmark::kMillisecond);

} // namespace
