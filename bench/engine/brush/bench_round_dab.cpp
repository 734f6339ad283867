/*
 * Times the same diagonal of round dabs stamped on tiled images of three depths: 8, 32 and 64 bits
 * per pixel. The three benchmarks share the position helpers and the image side, so their times
 * compare directly at equal radius and falloff. The image is made once, before the timed loop, so
 * later runs stamp over the marks of earlier ones.
 */
#include <benchmark/benchmark.h>

#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/pixel/dab_params.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/round_dab.h"

namespace {

// Round dabs of one radius stamped along a diagonal of a 2048 x 2048 image, 200 per run, at
// positions with fractional parts, so every kind of edge pixel comes up. Arguments: radius,
// falloff (0 or 1). Items are dabs; real time, since large dabs and the peer run on several threads.
constexpr int32_t kDabSide = 2048;
// The last dab, index 199, is centred at (1883.29, 1728.07), so the largest radius of 100 reaches
// x = 1983.29 and stays inside the 2048 side. A much higher count or wider steps would push dabs
// over the edge and change what is timed.
constexpr int32_t kDabCount = 200;

double dabBenchX(int32_t i)
{
    return 150.0 + i * 8.71;
}

double dabBenchY(int32_t i)
{
    return 150.0 + i * 7.93;
}

void BM_RoundDabCoverage8(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> image;
    image.resize(kDabSide, kDabSide);
    tolv::TDabParam8 record;
    record.opacity = 200;
    record.subSamples = 5;
    record.falloff = uint8_t(state.range(1));
    record.hardness = 2.0;
    const double r = double(state.range(0));
    for (auto _ : state)
        for (int32_t i = 0; i < kDabCount; ++i)
            drawDab(image, nullptr, 0, 0, dabBenchX(i), dabBenchY(i), r, record);
    state.SetItemsProcessed(state.iterations() * kDabCount);
}
BENCHMARK(BM_RoundDabCoverage8)->ArgsProduct({{5, 20, 100}, {0, 1}})->UseRealTime();

void BM_RoundDabLayer32(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> image;
    image.resize(kDabSide, kDabSide);
    tolv::TDabParam32 record;
    // Opaque grey of 32 / 255, about 0.125, which matches the colour the libmypaint peer draws.
    record.colour = 0xff202020u;
    record.opacity = 200;
    record.subSamples = 5;
    record.inlineOver = 1;
    record.falloff = uint8_t(state.range(1));
    record.hardness = 2.0;
    const double r = double(state.range(0));
    for (auto _ : state)
        for (int32_t i = 0; i < kDabCount; ++i)
            drawRoundDab(image, nullptr, 0, 0, dabBenchX(i), dabBenchY(i), r, record);
    state.SetItemsProcessed(state.iterations() * kDabCount);
}
BENCHMARK(BM_RoundDabLayer32)->ArgsProduct({{5, 20, 100}, {0, 1}})->UseRealTime();

void BM_RoundDabColour64(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage64> image;
    image.resize(kDabSide, kDabSide);
    tolv::TDabParam64 record;
    // The opacity of 200 used by the other two benchmarks, scaled by 256 to 51200 for the 16-bit
    // channels.
    record.opacity = 200 * 256;
    record.subSamples = 5;
    record.inlineOver = 1;
    record.falloff = uint8_t(state.range(1));
    record.hardness = 2.0;
    const double r = double(state.range(0));
    for (auto _ : state)
        for (int32_t i = 0; i < kDabCount; ++i)
            drawDabOver(image, nullptr, 0, 0, dabBenchX(i), dabBenchY(i), r, record);
    state.SetItemsProcessed(state.iterations() * kDabCount);
}
BENCHMARK(BM_RoundDabColour64)->ArgsProduct({{5, 20, 100}, {0, 1}})->UseRealTime();

} // namespace
