// Display pyramid of a 4096 x 4096 32-bit tiled image: the refresh after a 200 x 200 dirty
// rectangle and the full rebuild, with the parallel switch off (0) and on (1).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/pyramid/image_pyramid.h"

namespace {

constexpr int32_t benchPyramidSide = 4096;

// Every tile allocated; opaque colours with a band of partly transparent pixels in each tile
// so that both forms of the weighted average run.
void benchPyramidFill(tolv::CImageTile<tolv::CImage32>& image)
{
    image.resize(benchPyramidSide, benchPyramidSide);
    uint32_t* row = image.rowBuffer();
    for (int32_t y = 0; y < benchPyramidSide; ++y) {
        for (int32_t x = 0; x < benchPyramidSide; ++x) {
            const uint32_t alpha = (y & 127) < 16 ? uint32_t(x * 7 + y) & 0xFF : 0xFF;
            row[x] = (alpha << 24) | (uint32_t(x * 13 + y * 5) & 0x00FFFFFF);
        }
        image.writeRow(0, y, benchPyramidSide);
    }
}

void BM_PyramidRefresh200(benchmark::State& state)
{
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(0) != 0);
    tolv::CImageTile<tolv::CImage32> image;
    benchPyramidFill(image);
    tolv::CMipmapTile pyramid(&image);
    pyramid.rebuildLevels();
    for (auto _ : state) {
        pyramid.updateRect(1000, 1000, 200, 200);
        benchmark::ClobberMemory();
    }
    tolv::setMultiThreadEnabled(saved);
}
BENCHMARK(BM_PyramidRefresh200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PyramidRebuild(benchmark::State& state)
{
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(0) != 0);
    tolv::CImageTile<tolv::CImage32> image;
    benchPyramidFill(image);
    tolv::CMipmapTile pyramid(&image);
    for (auto _ : state) {
        pyramid.rebuildLevels();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(benchPyramidSide) * benchPyramidSide * 4);
    tolv::setMultiThreadEnabled(saved);
}
BENCHMARK(BM_PyramidRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
