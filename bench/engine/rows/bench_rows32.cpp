// Throughput of the 32-bit row compositor per op, opacity and row length, in every kernel
// variant the processor supports; compare with BM_PixmanOver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/pixel/kernel_isa.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"

namespace {

// Layer-like pixels: a fifth transparent, a third opaque, the rest of any alpha; destinations
// mostly opaque (a canvas) with some transparent and translucent ones.
void benchRows32Fill(std::vector<uint32_t>& src, std::vector<uint32_t>& dst)
{
    std::mt19937 rng(7);
    for (size_t i = 0; i < src.size(); ++i) {
        const uint32_t r = rng() % 10;
        const uint32_t sa = r < 2 ? 0u : r < 5 ? 255u : rng() & 0xff;
        const uint32_t q = rng() % 10;
        const uint32_t da = q < 7 ? 255u : q < 8 ? 0u : rng() & 0xff;
        src[i] = (sa << 24) | (rng() & 0xffffff);
        dst[i] = (da << 24) | (rng() & 0xffffff);
    }
}

void BM_BlendRow32(benchmark::State& state)
{
    const auto op = static_cast<int32_t>(state.range(0));
    const auto opacity = static_cast<uint8_t>(state.range(1));
    const auto width = static_cast<int32_t>(state.range(2));
    const tolv::TKernelIsa active = tolv::kernelIsa();
    const auto isa = static_cast<tolv::TKernelIsa>(state.range(3));
    if (!tolv::setKernelIsa(isa)) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    std::vector<uint32_t> src(width), dst(width);
    benchRows32Fill(src, dst);
    tolv::TLayerBlend blend;
    blend.op = tolv::PasteOp(op);
    blend.opacity = opacity;
    // Like the pixman peer, each iteration blends onto the result of the last; the measured
    // loops select per pixel without branches, so their speed does not drift with the data.
    for (auto _ : state) {
        tolv::blendRow32(blend, src.data(), 0, dst.data(), 0, width);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * width);
    tolv::setKernelIsa(active);
    state.SetLabel(isa == tolv::TKernelIsa::avx2 ? "avx2" : "baseline");
}

void benchRows32Args(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"op", "opacity", "width", "isa"});
    for (int64_t isa : {1, 0})
        for (int64_t op : {6, 40, 8, 11, 10, 7, 30, 41, 42, 44, 45, 51})
            for (int64_t opacity : {255, 128})
                for (int64_t width : {128, 4096})
                    b->Args({op, opacity, width, isa});
}
BENCHMARK(BM_BlendRow32)->Apply(benchRows32Args);

// A layer onto an opaque canvas, the usual case of op 40 and of the mode ops with full alpha
// (pixman's peer runs on one too).
void BM_BlendRow32OpaqueCanvas(benchmark::State& state)
{
    const auto op = static_cast<int32_t>(state.range(0));
    const auto width = static_cast<int32_t>(state.range(2));
    const tolv::TKernelIsa active = tolv::kernelIsa();
    const auto isa = static_cast<tolv::TKernelIsa>(state.range(3));
    if (!tolv::setKernelIsa(isa)) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    std::vector<uint32_t> src(width), dst(width);
    benchRows32Fill(src, dst);
    for (uint32_t& d : dst)
        d |= 0xff000000u;
    tolv::TLayerBlend blend;
    blend.op = tolv::PasteOp(op);
    blend.opacity = static_cast<uint8_t>(state.range(1));
    for (auto _ : state) {
        tolv::blendRow32(blend, src.data(), 0, dst.data(), 0, width);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * width);
    tolv::setKernelIsa(active);
    state.SetLabel(isa == tolv::TKernelIsa::avx2 ? "avx2" : "baseline");
}

void benchOpaqueCanvasArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"op", "opacity", "width", "isa"});
    for (int64_t isa : {1, 0})
        for (int64_t op : {40, 41, 44})
            for (int64_t opacity : {255, 128})
                for (int64_t width : {128, 4096})
                    b->Args({op, opacity, width, isa});
}
BENCHMARK(BM_BlendRow32OpaqueCanvas)->Apply(benchOpaqueCanvasArgs);

// Soft light and the non-separable modes (hue, saturation, colour, luminosity), alpha-kept and
// full-alpha, and the other alpha-kept modes, over the mixed destinations (canvas 0) or onto an
// opaque canvas (canvas 1). Every iteration starts from the same destination row (a copy of
// 16 KiB, a few percent of the time): blended onto its own result the row drifts toward colours
// whose branches the pixel form of the non-separable modes predicts well, which a layer's
// destination does not.
void BM_BlendRow32Modes(benchmark::State& state)
{
    const auto op = static_cast<int32_t>(state.range(0));
    const tolv::TKernelIsa active = tolv::kernelIsa();
    const auto isa = static_cast<tolv::TKernelIsa>(state.range(1));
    const bool canvas = state.range(2) != 0;
    if (!tolv::setKernelIsa(isa)) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    const int32_t width = 4096;
    std::vector<uint32_t> src(width), start(width);
    benchRows32Fill(src, start);
    if (canvas)
        for (uint32_t& d : start)
            d |= 0xff000000u;
    std::vector<uint32_t> dst(width);
    tolv::TLayerBlend blend;
    blend.op = tolv::PasteOp(op);
    blend.opacity = 128;
    for (auto _ : state) {
        std::copy(start.begin(), start.end(), dst.begin());
        tolv::blendRow32(blend, src.data(), 0, dst.data(), 0, width);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * width);
    tolv::setKernelIsa(active);
    state.SetLabel(isa == tolv::TKernelIsa::avx2 ? "avx2" : "baseline");
}

void benchRows32ModeArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"op", "isa", "canvas"});
    for (int64_t canvas : {0, 1})
        for (int64_t isa : {1, 0})
            for (int64_t op : {19, 53, 21, 22, 23, 24, 55, 56, 57, 58, 9, 13, 14, 15, 16, 17, 18, 20})
                b->Args({op, isa, canvas});
}
BENCHMARK(BM_BlendRow32Modes)->Apply(benchRows32ModeArgs);

// The paint colour through a brush-like coverage row: a third uncovered, a third full, the rest
// partial, onto the same destinations.
void BM_BlendRowByMode32(benchmark::State& state)
{
    const auto op = static_cast<int32_t>(state.range(0));
    const auto width = static_cast<int32_t>(state.range(2));
    const tolv::TKernelIsa active = tolv::kernelIsa();
    const auto isa = static_cast<tolv::TKernelIsa>(state.range(3));
    if (!tolv::setKernelIsa(isa)) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    std::vector<uint32_t> src(width), dst(width);
    benchRows32Fill(src, dst);
    std::vector<uint8_t> cover(width);
    std::mt19937 rng(8);
    for (auto& v : cover) {
        const uint32_t r = rng() % 3;
        v = static_cast<uint8_t>(r == 0 ? 0u : r == 1 ? 255u : rng() & 0xff);
    }
    tolv::TLayerBlend blend;
    blend.op = tolv::PasteOp(op);
    blend.opacity = static_cast<uint8_t>(state.range(1));
    blend.color = 0xc0336699u;
    for (auto _ : state) {
        tolv::blendRowByMode(blend, cover.data(), 0, dst.data(), 0, width);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * width);
    tolv::setKernelIsa(active);
    state.SetLabel(isa == tolv::TKernelIsa::avx2 ? "avx2" : "baseline");
}

void benchByMode32Args(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"op", "opacity", "width", "isa"});
    for (int64_t isa : {1, 0})
        for (int64_t op : {6, 40})
            for (int64_t opacity : {255, 128})
                for (int64_t width : {128, 4096})
                    b->Args({op, opacity, width, isa});
}
BENCHMARK(BM_BlendRowByMode32)->Apply(benchByMode32Args);

} // namespace

// A 1-bit layer row in a blend mode, bits about half set in runs, over the mixed destinations:
// an opaque colour takes the 32-bit rows' vector kernels, a colour of alpha 254 the pixel
// kernels, so the two rows of an op compare the paths in one run.
void BM_BlendRow1To32Modes(benchmark::State& state)
{
    const auto op = static_cast<int32_t>(state.range(0));
    const bool opaque = state.range(1) != 0;
    const int32_t width = 4096;
    std::vector<uint32_t> src(width), start(width);
    benchRows32Fill(src, start);
    std::vector<uint8_t> bits(width / 8);
    std::mt19937 rng(11);
    for (uint8_t& b : bits)
        b = rng() % 3 == 0 ? 0xffu : rng() % 2 == 0 ? 0u : static_cast<uint8_t>(rng());
    std::vector<uint32_t> dst(width);
    tolv::TLayerBlend blend;
    blend.op = tolv::PasteOp(op);
    blend.opacity = 200;
    blend.color = (opaque ? 0xff000000u : 0xfe000000u) | 0x3c9a51u;
    for (auto _ : state) {
        std::copy(start.begin(), start.end(), dst.begin());
        tolv::blendRow1To32(blend, bits.data(), 0, dst.data(), 0, width);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * width);
}
BENCHMARK(BM_BlendRow1To32Modes)->ArgNames({"op", "opaque"})->ArgsProduct({{8, 19, 21, 41, 53, 55}, {0, 1}});
