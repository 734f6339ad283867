// Colour adjustments over one 2048 x 2048 image of noise (every pixel differs from the one
// before, so the one-entry caches never hit), plain and through a mask of noise.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/tone_table.h"

namespace {

// One pass covers 2048 * 2048 = 4194304 pixels, and both the source and the mask take this side,
// so the masked variants have a mask value for each pixel.
constexpr int32_t benchAdjustSide = 2048;

// Builds the noise on the first call and hands out the same image afterwards. The fixed seed gives
// the same pixels in each run, so timings from different runs compare like with like.
const tolv::CImage32& benchAdjustSource()
{
    static const tolv::CImage32 image = [] {
        tolv::CImage32 i(benchAdjustSide, benchAdjustSide);
        std::mt19937 rng(7);
        for (int32_t y = 0; y < benchAdjustSide; ++y)
            for (int32_t x = 0; x < benchAdjustSide; ++x)
                i.setPixel(x, y, rng() | 0xff000000u);
        return i;
    }();
    return image;
}

// The low byte of each draw becomes the mask value, so empty, partial and full weights are mixed
// at random. Seed 8 differs from the image's seed 7, which keeps the mask from following the
// image's own low byte.
const tolv::CImage8& benchAdjustMask()
{
    static const tolv::CImage8 mask = [] {
        tolv::CImage8 m(benchAdjustSide, benchAdjustSide);
        std::mt19937 rng(8);
        for (int32_t y = 0; y < benchAdjustSide; ++y)
            for (int32_t x = 0; x < benchAdjustSide; ++x)
                m.setPixel(x, y, uint8_t(rng()));
        return m;
    }();
    return mask;
}

// Shared timing loop: op is a callable that edits the image it is given in place. Each benchmark
// below passes a lambda that makes one engine call.
template <class Op>
void benchAdjust(benchmark::State& state, Op op)
{
    tolv::CImage32 image(benchAdjustSource());
    for (auto _ : state) {
        state.PauseTiming();
        // The source is restored before each pass because op overwrites it. Without this the
        // second pass would adjust an already adjusted image, and two passes of invert would bring
        // back the start. The copy runs with the timer paused.
        image.copy(0, 0, benchAdjustSource());
        state.ResumeTiming();
        op(image);
        benchmark::DoNotOptimize(image.pixels);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchAdjustSide) * benchAdjustSide);
}

const std::array<uint8_t, 256>& benchAdjustCurve()
{
    // The table is static, so the reference returned here stays valid for the lambdas that capture
    // it.
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        tolv::makeGammaTable(t.data(), 1.8);
        return t;
    }();
    return table;
}

void BM_ColorBalance(benchmark::State& state)
{
    benchAdjust(state, [](tolv::CImage32& i) { i.colorBalance({300, 0, 120, 0, 200, 0}); });
}
BENCHMARK(BM_ColorBalance)->Unit(benchmark::kMillisecond);

void BM_ColorBalanceMasked(benchmark::State& state)
{
    // Uses the same six amounts as the plain run, so the two timings differ by the cost of the
    // mask.
    benchAdjust(state, [](tolv::CImage32& i) { i.colorBalanceMasked(benchAdjustMask(), {300, 0, 120, 0, 200, 0}); });
}
BENCHMARK(BM_ColorBalanceMasked)->Unit(benchmark::kMillisecond);

void BM_AdjustHsl(benchmark::State& state)
{
    benchAdjust(state, [](tolv::CImage32& i) { i.adjustHsl(-40.0, 1.1, 0.8); });
}
BENCHMARK(BM_AdjustHsl)->Unit(benchmark::kMillisecond);

void BM_AdjustHsvFixed(benchmark::State& state)
{
    // The three amounts match those of BM_AdjustHsl, which lets the two methods be compared
    // directly.
    benchAdjust(state, [](tolv::CImage32& i) { i.adjustHsvFixed(-40.0, 1.1, 0.8); });
}
BENCHMARK(BM_AdjustHsvFixed)->Unit(benchmark::kMillisecond);

void BM_AdjustHsvFixedMasked(benchmark::State& state)
{
    benchAdjust(state, [](tolv::CImage32& i) { i.adjustHsvFixedMasked(benchAdjustMask(), -40.0, 1.1, 0.8); });
}
BENCHMARK(BM_AdjustHsvFixedMasked)->Unit(benchmark::kMillisecond);

void BM_GreyByLuminance(benchmark::State& state)
{
    benchAdjust(state, [](tolv::CImage32& i) { i.greyByLuminance(); });
}
BENCHMARK(BM_GreyByLuminance)->Unit(benchmark::kMillisecond);

void BM_Invert(benchmark::State& state)
{
    benchAdjust(state, [](tolv::CImage32& i) { i.invert(); });
}
BENCHMARK(BM_Invert)->Unit(benchmark::kMillisecond);

void BM_ApplyTables(benchmark::State& state)
{
    const auto& t = benchAdjustCurve();
    // One curve serves as all three tables.
    benchAdjust(state, [&t](tolv::CImage32& i) { i.applyTables(t.data(), t.data(), t.data()); });
}
BENCHMARK(BM_ApplyTables)->Unit(benchmark::kMillisecond);

void BM_ApplyTablesMasked(benchmark::State& state)
{
    const auto& t = benchAdjustCurve();
    benchAdjust(state,
                [&t](tolv::CImage32& i) { i.applyTablesMasked(benchAdjustMask(), t.data(), t.data(), t.data()); });
}
BENCHMARK(BM_ApplyTablesMasked)->Unit(benchmark::kMillisecond);

} // namespace
