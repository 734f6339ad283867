// What the noise dialog's preview costs: Perlin noise on the capture of a 4000 x 3000 layer at 25 %
// (the whole layer at its quarter level) and at 100 % (the visible full-HD part with the margin), with
// the dialog's first values, the "Cloud" preset, the heaviest preset ("Watercolor Paper 1", 13
// octaves) and the turned one ("Sketch"), measured against one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/engine/filter/bench_dialog_previews.h"
#include "bench/engine/filter/bench_filter_layers.h"
#include "engine/base/unit_conversion.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/noise_param.h"

namespace {

// The quarter capture's pixels stand for 4 x 4 document pixels.
constexpr int32_t noiseQuarterScale = 4;

// Argument: 0 the dialog's first values, 1 "Cloud", 2 "Watercolor Paper 1" (slider values of its
// preset: zoom 66 x 33, 13 octaves, persistence 84, cut-off 177, offset -15), 3 "Sketch", the one
// turned preset (zoom 16 x 512, 8 octaves, persistence 90, cut-off 60, rotation -30).
tolv::TNoiseParam noisePreviewParam(int64_t which)
{
    if (which == 1)
        return tolv::noiseCloudParam();
    tolv::TNoiseParam param = tolv::noiseDialogDefaults();
    if (which == 3) {
        param.denomX = 16.0;
        param.denomY = 512.0;
        param.octaves = 8;
        param.persistence = 0.9;
        param.cutoff = 0.6;
        param.angle = tolv::degToRad(-30.0);
    }
    if (which == 2) {
        param.denomX = 66.0;
        param.denomY = 33.0;
        param.octaves = 13;
        param.persistence = 0.84;
        param.cutoff = 1.77;
        param.offset = -15;
    }
    return param;
}

// Arguments: values (0..2), percent (25 or 100), threads (1, or 0 for all).
void BM_PerlinNoisePreview32(benchmark::State& state)
{
    const int64_t percent = state.range(1);
    const int32_t w = benchdialog::captureWidth(percent);
    const int32_t h = benchdialog::captureHeight(percent);
    tolv::CImageTile<tolv::CImage32> capture;
    benchfilter::makeLayer32(capture, w, h);
    tolv::CFilterApplier applier;
    applier.setup(capture, 0, 0, nullptr, nullptr);
    applier.scale = percent == 25 ? noiseQuarterScale : 1;
    const tolv::TNoiseParam param = noisePreviewParam(state.range(0));
    const benchfilter::CThreadScope threads(state.range(2));
    for (auto _ : state)
        applier.perlinNoise32(capture, param);
    state.counters["octaves"] = param.octaves;
    state.SetItemsProcessed(state.iterations() * int64_t(w) * h);
}
BENCHMARK(BM_PerlinNoisePreview32)
    ->ArgNames({"values", "percent", "threads"})
    ->ArgsProduct({{0, 1, 2, 3}, {25, 100}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
