// Halving a 128 x 128 tile with the two-by-two kernels, as the display pyramid does.
#include <benchmark/benchmark.h>

#include "engine/pixel/averaging.h"
#include "engine/pixel/colour_model.h"

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int averagingTile = 128;

// The kernel is a template argument, so the call is fixed at compile time rather than made through
// a run-time pointer. It gets the upper left pixel of a 2 x 2 block and the row stride in pixels.
template <typename Pixel, Pixel (*Kernel)(const Pixel*, ptrdiff_t)>
void BM_HalveTile(benchmark::State& state)
{
    std::vector<Pixel> src(averagingTile * averagingTile), dst(averagingTile * averagingTile / 4);
    std::mt19937_64 rng(11);
    for (auto& p : src)
        p = static_cast<Pixel>(rng());
    for (auto _ : state) {
        // For y = 1, x = 2 the block starts at src[260] and the result goes to dst[66]; the last
        // block starts at 16254 and ends on 16383, the last element.
        for (int y = 0; y < averagingTile / 2; ++y)
            for (int x = 0; x < averagingTile / 2; ++x)
                dst[y * (averagingTile / 2) + x] = Kernel(&src[2 * y * averagingTile + 2 * x], averagingTile);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * averagingTile * averagingTile / 4);
}

BENCHMARK(BM_HalveTile<uint8_t, tolv::average2x2Byte>);
BENCHMARK(BM_HalveTile<uint32_t, tolv::average2x2Pixel>);
BENCHMARK(BM_HalveTile<uint64_t, tolv::average2x2Pixel64>);

// Round trip through hue / chroma / luma, the inner step of the hue and colour blend modes.
void BM_HcyRoundTrip(benchmark::State& state)
{
    std::vector<uint32_t> colours(4096);
    std::mt19937 rng(5);
    for (auto& c : colours)
        c = rng();
    for (auto _ : state) {
        // The sum makes each conversion count as used. With channels up to 255 it is at most 4096
        // x 765 = 3133440, well within int.
        int sum = 0;
        for (uint32_t c : colours) {
            double h, ch, y;
            int r, g, b;
            tolv::rgbToHcy(c, h, ch, y);
            tolv::hcyToRgb(h, ch, y, r, g, b);
            sum += r + g + b;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}

BENCHMARK(BM_HcyRoundTrip);

} // namespace
