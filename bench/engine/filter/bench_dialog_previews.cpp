// What the sharpen, line effect and tone curve dialogs cost: the unsharp mask preview (radius 4 scaled
// by the capture) and the concentrated lines preview (the dialog's first values, preview quality, the
// preview scale of the zoom) on the capture of a 4000 x 3000 layer at 100 % and 25 %, and the tone
// curve applied to the whole layer. The libvips peers are in bench_dialog_previews_vips.cpp; the lines
// are measured against one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench/engine/filter/bench_dialog_previews.h"
#include "bench/engine/filter/bench_filter_layers.h"
#include "engine/base/random.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/line_effects.h"

namespace {

using PreviewTile32 = tolv::CImageTile<tolv::CImage32>;

tolv::CFilterApplier previewApplier(const PreviewTile32& layer)
{
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    return applier;
}

// Arguments: percent (100 or 25), threads (1 or 0 for all).
void BM_UnsharpPreview32(benchmark::State& state)
{
    const int32_t w = benchdialog::captureWidth(state.range(0));
    const int32_t h = benchdialog::captureHeight(state.range(0));
    PreviewTile32 capture;
    benchfilter::makeLayer32(capture, w, h);
    const tolv::CFilterApplier applier = previewApplier(capture);
    const double radius = benchdialog::unsharpRadius * benchdialog::captureScale(state.range(0));
    const benchfilter::CThreadScope threads(state.range(1));
    for (auto _ : state)
        applier.unsharpMask32(capture, radius, benchdialog::unsharpAmount);
    state.SetItemsProcessed(state.iterations() * int64_t(w) * h);
}
BENCHMARK(BM_UnsharpPreview32)
    ->ArgNames({"percent", "threads"})
    ->ArgsProduct({{100, 25}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: percent, threads (1 or 0 for all). The generator draws into the preview's image of the
// level (tiles are made where lines land), skipping the lines outside the visible rectangle and drawing
// only the pixels the view shows, as every preview does; the lines' rows are filled in bands of tile
// rows on parallel jobs.
void BM_ConcentratedLinesPreview32(benchmark::State& state)
{
    const double scale = benchdialog::captureScale(state.range(0));
    const tolv::TRect extent(0, 0, benchdialog::layerWidth, benchdialog::layerHeight);
    const benchfilter::CThreadScope threads(state.range(1));
    for (auto _ : state) {
        PreviewTile32 capture;
        capture.resize(int32_t(benchdialog::layerWidth * scale), int32_t(benchdialog::layerHeight * scale));
        tolv::TFocusLineParam param;
        param.length = 0.7;
        param.lengthRandom = 0.2;
        param.lineWidth = 10;
        param.density = 0.5;
        param.densityRandom = 0.0;
        param.cull = benchdialog::visibleRect(state.range(0));
        param.clip = tolv::lineEffectViewClip(param.cull, 0, 0, scale);
        tolv::seedRandom(0);
        tolv::drawFocusLines32(param, capture, extent, scale, benchdialog::layerWidth / 2.0,
                               benchdialog::layerHeight / 2.0, 0xff000000u);
        benchmark::DoNotOptimize(capture.tileCount());
    }
}
BENCHMARK(BM_ConcentratedLinesPreview32)
    ->ArgNames({"percent", "threads"})
    ->ArgsProduct({{100, 25}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: threads. The same curve on red, green and blue of the whole layer.
void BM_ToneCurveApply32(benchmark::State& state)
{
    PreviewTile32 layer;
    benchfilter::makeLayer32(layer, benchdialog::layerWidth, benchdialog::layerHeight);
    const tolv::CFilterApplier applier = previewApplier(layer);
    std::array<double, 256> table{};
    for (int32_t i = 0; i < 256; ++i)
        table[size_t(i)] = benchdialog::toneCurveLevel(i);
    const benchfilter::CThreadScope threads(state.range(0));
    for (auto _ : state)
        applier.toneCurve32(layer, table.data(), table.data(), table.data());
    state.SetItemsProcessed(state.iterations() * int64_t(benchdialog::layerWidth) * benchdialog::layerHeight);
}
BENCHMARK(BM_ToneCurveApply32)->ArgNames({"threads"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
