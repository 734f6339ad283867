// What a filter dialog runs on every preview: the Gaussian (8 pixels at the capture's scale) and the levels
// on the capture of a 4000 x 3000 layer at zoom 100 % and 25 %, all threads. The peers are in
// bench_filter_preview_vips.cpp, on the same pixels.
#include <benchmark/benchmark.h>

#include "bench/engine/filter/bench_filter_layers.h"
#include "bench/engine/filterscript/bench_preview_sizes.h"
#include "engine/filter/filter_applier.h"

namespace {

void BM_PreviewGauss32(benchmark::State& state)
{
    const benchpreview::TCapture capture = benchpreview::captureAt(state.range(0));
    tolv::CImageTile<tolv::CImage32> image;
    benchfilter::makeLayer32(image, capture.width, capture.height);
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, capture.width, capture.height);
    const benchfilter::CThreadScope threads(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(applier.boxGaussianBlur32(image, benchpreview::dialogSigma * capture.scale));
    state.SetItemsProcessed(state.iterations() * int64_t(capture.width) * capture.height);
}
BENCHMARK(BM_PreviewGauss32)->ArgName("zoom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewLevels32(benchmark::State& state)
{
    const benchpreview::TCapture capture = benchpreview::captureAt(state.range(0));
    tolv::CImageTile<tolv::CImage32> image;
    benchfilter::makeLayer32(image, capture.width, capture.height);
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, capture.width, capture.height);
    const tolv::TLevelsParam param = benchpreview::previewLevels();
    const benchfilter::CThreadScope threads(0);
    for (auto _ : state)
        applier.level32(image, param);
    state.SetItemsProcessed(state.iterations() * int64_t(capture.width) * capture.height);
}
BENCHMARK(BM_PreviewLevels32)->ArgName("zoom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
