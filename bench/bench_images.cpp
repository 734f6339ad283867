// Whole-image operations of the 32-bit image: blits by paste op, the nearest-neighbour
// stretch and disc drawing. Items are destination pixels (discs: discs drawn).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "engine/image/blend_params.h"
#include "engine/image/image32.h"
#include "engine/image/paste_op.h"

namespace {

// Straight-alpha pixels with every alpha, so the alpha-handling paths all run.
void imagesRandomFill(tolv::CImage32& image, uint32_t seed)
{
    std::mt19937 rng(seed);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            image.setPixel(x, y, static_cast<uint32_t>(rng()));
}

// Arguments: paste op.
void BM_Image32Blit512(benchmark::State& state)
{
    tolv::CImage32 source(512, 512);
    tolv::CImage32 target(512, 512);
    imagesRandomFill(source, 1);
    imagesRandomFill(target, 2);
    tolv::TLayerBlend params;
    params.op = static_cast<int32_t>(state.range(0));
    params.opacity = 200;
    for (auto _ : state) {
        target.blitAll(params, 0, 0, source);
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}

void BM_Image32Stretch512To1024(benchmark::State& state)
{
    tolv::CImage32 source(512, 512);
    tolv::CImage32 target(1024, 1024);
    imagesRandomFill(source, 3);
    for (auto _ : state) {
        target.stretchAll(source);
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}

// Arguments: radius, anti-alias flag. The disc is drawn at half opacity so that every pixel blends.
void BM_Image32FillCircle(benchmark::State& state)
{
    const double r = static_cast<double>(state.range(0));
    const bool antiAlias = state.range(1) != 0;
    tolv::CImage32 target(256, 256);
    imagesRandomFill(target, 4);
    for (auto _ : state) {
        target.fillCircle(128.3, 127.6, r, 0xff336699, 128, antiAlias);
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_Image32Blit512)->Arg(tolv::PASTE_NORMAL)->Arg(tolv::PASTE_NORMAL_ALPHA);
BENCHMARK(BM_Image32Stretch512To1024);
BENCHMARK(BM_Image32FillCircle)->Args({8, 0})->Args({8, 1})->Args({64, 0})->Args({64, 1});
