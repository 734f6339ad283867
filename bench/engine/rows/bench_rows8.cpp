// Throughput of the 8-bit row compositors; items are destination bytes (pixels).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/rows/row_blend8.h"

namespace {

// The fixed seed makes the bytes the same on every run, so timings can be compared between builds.
// Callers pass different seeds to keep their rows from being copies of one another.
std::vector<uint8_t> rows8Random(int n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (auto& b : v)
        b = static_cast<uint8_t>(rng());
    return v;
}

// Arguments: op, opacity, row width.
void BM_BlendRow8(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(2));
    const std::vector<uint8_t> src = rows8Random(width, 1);
    std::vector<uint8_t> dst = rows8Random(width, 2);
    tolv::TBlendParam p;
    // The benchmark library hands arguments over by position, so the indices here must keep the
    // order that rows8Args registers: op, opacity, width.
    p.op = tolv::PasteOp(static_cast<int32_t>(state.range(0)));
    p.opacity = static_cast<uint8_t>(state.range(1));
    p.fillValue = 200;
    // The destination is not refilled between iterations: every pass blends onto the result of the
    // one before.
    for (auto _ : state) {
        tolv::blendRow8(p, src.data(), 0, dst.data(), 0, width);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width);
}

// Arguments: opacity, row width.
void BM_BlendRow8ByCoverMasked(benchmark::State& state)
{
    // The op is fixed in this benchmark, so the width moves up to index 1 and the opacity to index
    // 0.
    const int width = static_cast<int>(state.range(1));
    const std::vector<uint8_t> cover = rows8Random(width, 3);
    const std::vector<uint8_t> mask = rows8Random(width, 4);
    std::vector<uint8_t> dst = rows8Random(width, 5);
    tolv::TBlendParam p;
    p.op = tolv::PASTE_FILL_COVER;
    p.opacity = static_cast<uint8_t>(state.range(0));
    p.fillValue = 200;
    for (auto _ : state) {
        tolv::blendRow8ByCoverMasked(p, cover.data(), 0, dst.data(), 0, width, mask.data());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width);
}

// Registers 18 runs: the plain copy at full opacity for two widths, then four ops by two opacities
// by two widths.
void rows8Args(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"op", "opacity", "width"});
    for (int width : {128, 4096})
        b->Args({int(tolv::PASTE_COPY), 255, width});
    for (tolv::PasteOp op : {tolv::PASTE_NORMAL, tolv::PASTE_FILL_COVER, tolv::PASTE_ADD, tolv::PASTE_ERASE})
        for (int opacity : {255, 128})
            for (int width : {128, 4096})
                b->Args({int(op), opacity, width});
}

BENCHMARK(BM_BlendRow8)->Apply(rows8Args);
// The pairs are opacity first, then width, as the body reads them.
BENCHMARK(BM_BlendRow8ByCoverMasked)
    ->ArgNames({"opacity", "width"})
    ->Args({255, 128})
    ->Args({255, 4096})
    ->Args({128, 128})
    ->Args({128, 4096});

} // namespace
