// Resampling of a 4096 x 4096 32-bit tiled image: area average and nearest to 50 % and 37 %
// (sequential and by destination tiles on the parallel runner), and a 30 degree rotation with
// bilinear samples.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/image_tile_rotate.h"
#include "engine/tileops/image_tile_stretch.h"

namespace {

constexpr int32_t benchXformSide = 4096;
using BenchXformTile32 = tolv::CImageTile<tolv::CImage32>;

// Every pixel set, with varying alpha so that the alpha-weighted samples do real work.
void benchXformPaint(BenchXformTile32& image)
{
    image.resize(benchXformSide, benchXformSide);
    for (int32_t y = 0; y < benchXformSide; ++y) {
        uint32_t* row = image.readRow(0, y, benchXformSide);
        for (int32_t x = 0; x < benchXformSide; ++x)
            row[x] = (uint32_t((x + y) & 0xFF) << 24) | (uint32_t(x * 2654435761u + y) & 0xFFFFFF);
        image.writeRow(0, y, benchXformSide);
    }
}

BenchXformTile32& benchXformSource()
{
    static BenchXformTile32 source;
    if (source.width() != benchXformSide)
        benchXformPaint(source);
    return source;
}

// Arguments: percent of the side, mode (1 area average, 0 nearest), parallel (0 or 1).
void BM_TiledXformStretch(benchmark::State& state)
{
    BenchXformTile32& source = benchXformSource();
    const int32_t side = int32_t(benchXformSide * state.range(0) / 100);
    const int32_t mode = int32_t(state.range(1));
    const bool parallel = state.range(2) != 0;
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    BenchXformTile32 target;
    target.resize(side, side);
    for (auto _ : state) {
        if (parallel)
            stretchRectFromParallel(target, source, 0, 0, side, side, mode, nullptr);
        else
            stretchRectFrom(target, source, 0, 0, side, side, mode, nullptr);
        benchmark::ClobberMemory();
    }
    tolv::setMultiThreadEnabled(saved);
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(BM_TiledXformStretch)
    ->ArgNames({"percent", "mode", "parallel"})
    ->Args({50, 1, 0})
    ->Args({50, 1, 1})
    ->Args({37, 1, 0})
    ->Args({37, 1, 1})
    ->Args({50, 0, 0})
    ->Args({37, 0, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_TiledXformRotate30Bilinear(benchmark::State& state)
{
    BenchXformTile32& source = benchXformSource();
    BenchXformTile32 target;
    target.resize(benchXformSide, benchXformSide);
    const double angle = 30.0 * 3.14159265358979323846 / 180.0;
    for (auto _ : state) {
        target.clear();
        rotateFrom(target, source, angle, 1.0, 1, nullptr, benchXformSide / 2, benchXformSide / 2, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchXformSide) * benchXformSide);
}
BENCHMARK(BM_TiledXformRotate30Bilinear)->Unit(benchmark::kMillisecond);

} // namespace
