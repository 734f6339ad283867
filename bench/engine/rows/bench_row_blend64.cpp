// The stroke colour buffer's row compositors. Each iteration restores the destination row
// first (the copy is part of the figure), so every pass takes the same branches.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/rows/row_blend64.h"

namespace {

// Random over all 64 bits, so neighbouring pixels differ in every channel, alpha included.
uint64_t benchRow64Pixel(std::mt19937_64& rng)
{
    return rng();
}

void BM_BlendRow64NormalAlpha(benchmark::State& state)
{
    const int32_t width = static_cast<int32_t>(state.range(0));
    std::mt19937_64 rng(64);
    std::vector<uint64_t> src(width), start(width), dst(width);
    for (int32_t i = 0; i < width; ++i) {
        src[i] = benchRow64Pixel(rng);
        start[i] = benchRow64Pixel(rng);
    }
    tolv::TLayerBlend64 param;
    param.op = tolv::PASTE_NORMAL_ALPHA;
    param.opacity = 0xc000;
    for (auto _ : state) {
        // blendRow64 writes into dst, so without the copy each pass would blend over the result of
        // the last. It moves width x 8 bytes: 1024 for the 128-pixel row, 32768 for the 4096-pixel
        // one.
        std::memcpy(dst.data(), start.data(), width * sizeof(uint64_t));
        tolv::blendRow64(param, src.data(), 0, dst.data(), 0, width);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * width);
}
BENCHMARK(BM_BlendRow64NormalAlpha)->Arg(128)->Arg(4096);

void BM_BlendRowByMode64NormalAlpha(benchmark::State& state)
{
    const int32_t width = static_cast<int32_t>(state.range(0));
    std::mt19937_64 rng(65);
    std::vector<uint8_t> cover(width);
    std::vector<uint64_t> start(width), dst(width);
    for (int32_t i = 0; i < width; ++i) {
        // Cover is the low byte of a draw, anywhere from 0 to 255, so light and heavy cover mix
        // along the row.
        cover[i] = static_cast<uint8_t>(rng());
        start[i] = benchRow64Pixel(rng);
    }
    tolv::TLayerBlend64 param;
    param.op = tolv::PASTE_NORMAL_ALPHA;
    // One colour, four 16-bit channels in a 64-bit value, stands in place of the source row that
    // blendRow64 takes; the cover row varies it from pixel to pixel.
    param.color = 0xffff'2000'8000'e000ull;
    for (auto _ : state) {
        std::memcpy(dst.data(), start.data(), width * sizeof(uint64_t));
        tolv::blendRowByMode64(param, cover.data(), 0, dst.data(), 0, width);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * width);
}
BENCHMARK(BM_BlendRowByMode64NormalAlpha)->Arg(128)->Arg(4096);

} // namespace
