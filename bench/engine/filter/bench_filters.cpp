// The filters on 32- and 8-bit layers, each on one thread and on all of them: the three-box Gaussian
// (libvips' gaussblur runs on the same pixels in bench_filter_vips.cpp), tone tables, the opacity
// filters through the tile walk and the displaced-selection row walk, Perlin noise, the unsharp mask
// beside the blur it is built on, lens blur, the bilateral grid and the binarizations.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/engine/filter/bench_filter_layers.h"
#include "engine/filter/bilateral_grid.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/lens_blur.h"
#include "engine/filter/noise_param.h"
#include "engine/pixel/tone_table.h"

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

// Sets the applier over the whole layer with no displacement and no selection. Callers declare the
// layer first, so it outlives the applier.
tolv::CFilterApplier plainApplier(const Tile32& layer)
{
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    return applier;
}

// For square layers; a side of 4096 counts 16,777,216 pixels per iteration.
void countPixels(benchmark::State& state, int32_t side)
{
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

// 4000 x 3000 gives 12,000,000 pixels per iteration, the count the libvips blurs report, so the
// items per second compare directly.
void countBlurPixels(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * int64_t(benchfilter::blurWidth) * benchfilter::blurHeight);
}

// Arguments: sigma, threads (1, 8 or 0 for all).
void BM_BoxGaussianBlur32(benchmark::State& state)
{
    Tile32 layer;
    benchfilter::makeLayer32(layer, benchfilter::blurWidth, benchfilter::blurHeight);
    const tolv::CFilterApplier applier = plainApplier(layer);
    // Taken after the layer is painted and held until the function returns; its destructor then
    // restores the switch and the pool. An argument of 8 asks for 8 pool threads even on a machine
    // with fewer cores.
    const benchfilter::CThreadScope threads(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(applier.boxGaussianBlur32(layer, double(state.range(0))));
    countBlurPixels(state);
}
// Nine runs. Process CPU time adds up all threads, so CPU time over wall time tells how many cores
// were busy.
BENCHMARK(BM_BoxGaussianBlur32)
    ->ArgNames({"sigma", "threads"})
    ->ArgsProduct({{2, 10, 50}, {1, 0, 8}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The blur of the filter dialog (a true Gaussian below sigma 9, box pairs from it on), beside
// the same libvips gaussblur. Arguments: sigma, threads (1 or 0 for all).
void BM_GaussianBlur32(benchmark::State& state)
{
    // The same size and pixels as BM_BoxGaussianBlur32, so the two blurs compare at equal sigma.
    Tile32 layer;
    benchfilter::makeLayer32(layer, benchfilter::blurWidth, benchfilter::blurHeight);
    const tolv::CFilterApplier applier = plainApplier(layer);
    const benchfilter::CThreadScope threads(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(applier.gaussianBlur32(layer, double(state.range(0))));
    countBlurPixels(state);
}
// Without process CPU time the CPU column covers the calling thread alone; for the runs on all
// threads, read the wall time.
BENCHMARK(BM_GaussianBlur32)
    ->ArgNames({"sigma", "threads"})
    ->ArgsProduct({{2, 10, 50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The layer holds the green byte of the 32-bit pixels, so both depths blur related content.
void BM_GaussianBlur8(benchmark::State& state)
{
    Tile8 layer;
    benchfilter::makeLayer8(layer, benchfilter::blurWidth, benchfilter::blurHeight);
    // Set up by hand, as plainApplier takes 32-bit layers only.
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    const benchfilter::CThreadScope threads(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(applier.gaussianBlur8(layer, double(state.range(0))));
    countBlurPixels(state);
}
BENCHMARK(BM_GaussianBlur8)
    ->ArgNames({"sigma", "threads"})
    ->ArgsProduct({{2, 10, 50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Same layer, sigmas and thread counts as BM_GaussianBlur8, with the box blur in its place.
void BM_BoxGaussianBlur8(benchmark::State& state)
{
    Tile8 layer;
    benchfilter::makeLayer8(layer, benchfilter::blurWidth, benchfilter::blurHeight);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    const benchfilter::CThreadScope threads(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(applier.boxGaussianBlur8(layer, double(state.range(0))));
    countBlurPixels(state);
}
BENCHMARK(BM_BoxGaussianBlur8)
    ->ArgNames({"sigma", "threads"})
    ->ArgsProduct({{2, 10, 50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Arguments: filter (0 level, 1 tone curve), threads.
void BM_ToneFilters32(benchmark::State& state)
{
    Tile32 layer;
    benchfilter::makeLayer32(layer, benchfilter::largeSide);
    const tolv::CFilterApplier applier = plainApplier(layer);
    // The input range is narrower than 0 to 255 and gamma is not 1, so the levels do not amount to
    // an identity table.
    tolv::TLevelsParam levels;
    levels.inputBlack = 20;
    levels.inputWhite = 230;
    levels.gamma = 1.2;
    double curve[256];
    // A square curve that holds both ends and darkens the middle: 0 stays 0, 128 becomes 64.25,
    // 255 stays 255. One table serves all three channels.
    for (int32_t i = 0; i < 256; ++i)
        curve[i] = i * i / 255.0;
    const benchfilter::CThreadScope threads(state.range(1));
    // The same layer goes into each pass with no restore between, unlike the opacity and binarize
    // benchmarks.
    for (auto _ : state) {
        if (state.range(0) == 0)
            applier.level32(layer, levels);
        else
            applier.toneCurve32(layer, curve, curve, curve);
    }
    countPixels(state, benchfilter::largeSide);
}
BENCHMARK(BM_ToneFilters32)
    ->ArgNames({"filter", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: filter (0 grading, 1 low cut, 2 uniform), path (0 tiles, 1 rows of a displaced
// selection), threads. Each run starts from the same pixels.
void BM_OpacityFilters32(benchmark::State& state)
{
    Tile32 original;
    benchfilter::makeLayer32(original, benchfilter::largeSide);
    // Every third row and every second column, about one pixel in six, gets a varied alpha; the
    // rest stay opaque. The shift keeps the low 8 bits of x ^ y: x = 300, y = 3 gives 303, so
    // alpha 47. The colour bits are unchanged.
    for (int32_t y = 0; y < benchfilter::largeSide; y += 3)
        for (int32_t x = 0; x < benchfilter::largeSide; x += 2)
            original.setPixel(x, y, (benchfilter::layerPixel(x, y) & 0x00FFFFFFu) | (uint32_t(x ^ y) << 24));
    // A selection one pixel bigger than the layer, not full, so that it stays in force.
    Tile8 mask;
    // Built for both paths but handed to setup for the row path only.
    mask.resize(benchfilter::largeSide + 1, benchfilter::largeSide + 1);
    mask.fillRect(0, 0, mask.width(), mask.height(), 255);
    mask.setPixel(0, 0, 254);
    // A displacement of 1 is no multiple of the 128-pixel tile, so the mask's tile borders do not
    // line up with the layer's. That sends the filter down the row walk; without it both are 0 and
    // no selection is passed.
    const bool rows = state.range(1) != 0;
    Tile32 layer;
    tolv::CFilterApplier applier;
    // Set up from the original, since layer is still empty here and gets its pixels inside the
    // loop.
    applier.setup(original, rows ? 1 : 0, rows ? 1 : 0, rows ? &mask : nullptr, nullptr);
    const benchfilter::CThreadScope threads(state.range(2));
    for (auto _ : state) {
        // The filters change the layer's alpha, so each pass needs a new copy, or the second would
        // start from the first one's output. The copy stays out of the measured time.
        state.PauseTiming();
        layer.copyFrom(original);
        state.ResumeTiming();
        if (state.range(0) == 0)
            applier.opacityGrading32(layer, 0.25);
        else if (state.range(0) == 1)
            applier.opacityLowCut32(layer, 100);
        else
            applier.opacityUniform32(layer, 128);
    }
    countPixels(state, benchfilter::largeSide);
}
// Three filters by two paths by two thread settings, 12 runs.
BENCHMARK(BM_OpacityFilters32)
    ->ArgNames({"filter", "rows", "threads"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PerlinNoise32(benchmark::State& state)
{
    Tile32 layer;
    benchfilter::makeLayer32(layer, benchfilter::largeSide);
    const tolv::CFilterApplier applier = plainApplier(layer);
    tolv::TNoiseParam param = tolv::noiseDialogDefaults();
    // A constant argument, so repeated runs ask for the same noise.
    param.randomizeZAt(0);
    const benchfilter::CThreadScope threads(state.range(0));
    for (auto _ : state)
        applier.perlinNoise32(layer, param);
    // Shown beside the time because the work of layered noise grows with its octaves; a change of
    // the dialog's defaults would shift the result.
    state.counters["octaves"] = param.octaves;
    countPixels(state, benchfilter::largeSide);
}
// The only argument is the thread setting, so it sits at range(0) here.
BENCHMARK(BM_PerlinNoise32)->ArgNames({"threads"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: radius, filter (0 the blur alone, 1 the unsharp mask on it), threads.
void BM_UnsharpMask32(benchmark::State& state)
{
    Tile32 layer;
    benchfilter::makeLayer32(layer, benchfilter::blurWidth, benchfilter::blurHeight);
    const tolv::CFilterApplier applier = plainApplier(layer);
    // Both filters get the same radius, so the gap between a pair of runs is what sharpening adds
    // to the blur.
    const double radius = double(state.range(0));
    const benchfilter::CThreadScope threads(state.range(2));
    for (auto _ : state) {
        if (state.range(1) == 0)
            benchmark::DoNotOptimize(applier.gaussianBlur32(layer, radius));
        else
            applier.unsharpMask32(layer, radius, 100);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchfilter::blurWidth) * benchfilter::blurHeight);
}
// The radii and the 4000 x 3000 size match BM_VipsUnsharp32, whose amount of 1.0 corresponds to
// the 100 passed here.
BENCHMARK(BM_UnsharpMask32)
    ->ArgNames({"radius", "sharpen", "threads"})
    ->ArgsProduct({{10, 100}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Arguments: radius, p, threads; one thread filters row by row, all of them in the parallel batches.
void BM_LensBlur32(benchmark::State& state)
{
    // 262,144 pixels, far fewer than the other filters here get.
    constexpr int32_t side = 512;
    Tile32 layer;
    benchfilter::makeLayer32(layer, side);
    const tolv::CFilterApplier applier = plainApplier(layer);
    // Follows the argument, not the resulting thread count: with 0 on a single-core machine the
    // parallel batches are still used.
    const bool serial = state.range(2) == 1;
    const benchfilter::CThreadScope threads(state.range(2));
    for (auto _ : state) {
        // A new job for each pass, because a finished one would leave the loop below at once. Its
        // setup is part of the measured time.
        tolv::CLensBlurJob job;
        job.setup(applier, layer, int32_t(state.range(0)), double(state.range(1)));
        // One step may not finish the job, so it is driven until it reports done.
        while (!job.isDone()) {
            if (serial)
                job.step(1000000);
            else
                job.stepParallel(1000000);
        }
        benchmark::DoNotOptimize(job.result.width());
    }
    countPixels(state, side);
}
BENCHMARK(BM_LensBlur32)
    ->ArgNames({"radius", "p", "threads"})
    ->ArgsProduct({{20, 100}, {2, 3}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Bilateral32(benchmark::State& state)
{
    Tile32 layer;
    benchfilter::makeLayer32(layer, benchfilter::largeSide);
    const tolv::CFilterApplier applier = plainApplier(layer);
    // The parameter type's own defaults; nothing is overridden.
    const tolv::TBilateralParam param;
    const benchfilter::CThreadScope threads(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(applier.bilateral32(layer, param));
    countPixels(state, benchfilter::largeSide);
}
BENCHMARK(BM_Bilateral32)->ArgNames({"threads"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: form (0 fixed threshold, 1 automatic, 2 halftone dots), threads. Each run starts from the
// same pixels.
void BM_Binarize32(benchmark::State& state)
{
    Tile32 original;
    benchfilter::makeLayer32(original, benchfilter::mediumSide);
    // Set up from the original; layer has no pixels until the copy in the loop.
    const tolv::CFilterApplier applier = plainApplier(original);
    Tile32 layer;
    const benchfilter::CThreadScope threads(state.range(1));
    for (auto _ : state) {
        // Binarized pixels fed in again would time a different input, so each pass gets the
        // original back, with the clock stopped during the copy.
        state.PauseTiming();
        layer.copyFrom(original);
        state.ResumeTiming();
        if (state.range(0) == 0)
            applier.binarize32(layer, 128);
        else if (state.range(0) == 1)
            applier.binarizeAuto32(layer);
        else
            applier.binarizeHalftone32(layer, 1, 60.0, 600);
    }
    // 1024 x 1024 gives 1,048,576 pixels per iteration.
    countPixels(state, benchfilter::mediumSide);
}
BENCHMARK(BM_Binarize32)
    ->ArgNames({"form", "threads"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
