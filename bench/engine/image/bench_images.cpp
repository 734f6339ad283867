/*
 * Times the 32-bit and 8-bit image primitives: blits, stretches, rectangle and disc fills, and the
 * uniformity test. The first group works on flat colours and small tiles, the second on seeded
 * random pixels at larger sizes, with the paste op or the disc's radius and edge mode passed in as
 * benchmark arguments. In each benchmark the images are built before the loop, so the loop holds
 * just the call being measured. Targets are not reset between iterations, so a blending call works
 * on the result of the one before it.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"

namespace {

// A layer tile composited onto a screen buffer: the commonest blit.
void benchImage32BlitNormal(benchmark::State& state)
{
    tolv::CImage32 source(128, 128);
    // Alpha 0x80 is 128 of 255, and the opacity of 200 set below lowers it further, so the blit
    // has to blend and cannot simply copy.
    source.fill(0x80336699);
    tolv::CImage32 target(512, 512);
    target.fill(0xffffffff);
    tolv::TLayerBlend params;
    params.op = tolv::PASTE_NORMAL;
    params.opacity = 200;
    for (auto _ : state) {
        // The tile covers 100 to 227 on both axes, inside the 512 target, so nothing is clipped
        // and all 128 * 128 pixels count as items.
        target.blitAll(params, 100, 100, source);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(benchImage32BlitNormal);

// Shrinks 1024 to 300, a ratio of about 3.41, so source steps do not fall on whole pixels.
void benchImage32Stretch(benchmark::State& state)
{
    tolv::CImage32 source(1024, 1024);
    source.fill(0xff123456);
    tolv::CImage32 target(300, 300);
    for (auto _ : state) {
        target.stretchAll(source);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 300 * 300);
}
BENCHMARK(benchImage32Stretch);

// Tiles are tested for uniformity before they are stored.
void benchImage8IsUniform(benchmark::State& state)
{
    tolv::CImage8 tile(128, 128);
    tile.fill(255);
    // The tile does hold 255 throughout, which is the slowest answer: the test cannot stop early
    // at a differing pixel.
    for (auto _ : state)
        benchmark::DoNotOptimize(tile.isUniformValue(255));
    state.SetBytesProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(benchImage8IsUniform);

void benchImage8FillRectBlend(benchmark::State& state)
{
    tolv::CImage8 tile(128, 128);
    tile.fill(10);
    tolv::TRowFill fill;
    fill.op = tolv::FillOp::normalKeepAlpha;
    fill.opacity = 100;
    fill.value = 200;
    for (auto _ : state) {
        // The rectangle runs from 3 to 122 on both axes, so its rows start off any aligned
        // boundary and stay inside the tile.
        tile.fillRect(fill, 3, 3, 120, 120);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 120 * 120);
}
BENCHMARK(benchImage8FillRectBlend);

} // namespace

// Full-size blits by paste op, the 512 to 1024 stretch and disc drawing. Items are
// destination pixels (discs: discs drawn).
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
void benchImage32BlitByOp512(benchmark::State& state)
{
    tolv::CImage32 source(512, 512);
    tolv::CImage32 target(512, 512);
    // Source and target take different seeds; with equal seeds each pixel would be blended onto
    // itself.
    imagesRandomFill(source, 1);
    imagesRandomFill(target, 2);
    tolv::TLayerBlend params;
    // Benchmark arguments are plain integers, so the op travels as its enum value and is cast back
    // here.
    params.op = tolv::PasteOp(static_cast<int32_t>(state.range(0)));
    params.opacity = 200;
    for (auto _ : state) {
        target.blitAll(params, 0, 0, source);
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}

// An exact doubling, where each source pixel answers for four destination pixels.
void benchImage32Stretch512To1024(benchmark::State& state)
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
void benchImage32FillCircle(benchmark::State& state)
{
    const double r = static_cast<double>(state.range(0));
    const bool antiAlias = state.range(1) != 0;
    tolv::CImage32 target(256, 256);
    imagesRandomFill(target, 4);
    for (auto _ : state) {
        // The centre lies off the pixel grid, so the disc's edge is not symmetric. With radius 64
        // it reaches from about 64.3 to 192.3 across, well within the 256 target.
        target.fillCircle(128.3, 127.6, r, 0xff336699, 128, antiAlias);
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(benchImage32BlitByOp512)->Arg(int(tolv::PASTE_NORMAL))->Arg(int(tolv::PASTE_NORMAL_ALPHA));
BENCHMARK(benchImage32Stretch512To1024);
// Four runs: radius 8 and 64, each without and with anti-aliasing. Since an item is a whole disc,
// rates of different radii do not compare per pixel.
BENCHMARK(benchImage32FillCircle)->Args({8, 0})->Args({8, 1})->Args({64, 0})->Args({64, 1});
