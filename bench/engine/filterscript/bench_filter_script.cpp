// fs_gaussian_blur through a loaded script beside the same engine call made directly, on a 4000 x 3000
// layer, all threads: what the host adds (the call, the argument reading, the messages) is small.
#include <benchmark/benchmark.h>

#include "bench/engine/filter/bench_filter_layers.h"
#include "engine/filter/filter_applier.h"
#include "engine/filterscript/manga_filter_program.h"

namespace {

// Has to match the 8 written in the script text below, or the two benchmarks would time different
// blurs.
constexpr double scriptSigma = 8.0;

// The script is loaded once before the loop, so its parsing is not timed; an iteration covers the
// run of main and the blur it calls. The same layer goes into every iteration and is not refilled
// in between.
void BM_ScriptGaussianBlur32(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> layer;
    benchfilter::makeLayer32(layer, benchfilter::blurWidth, benchfilter::blurHeight);
    tolv::CMangaFilterProgram program;
    if (!program.load("function main() fs_gaussian_blur(8) end")) {
        state.SkipWithError(program.errorMessage().c_str());
        return;
    }
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, layer.width(), layer.height());
    const uint32_t fore = 0xFF000000u;
    const uint32_t back = 0xFFFFFFFFu;
    // Stays in scope to the end of the function, so it covers the whole timed loop; 0 asks for all
    // threads.
    const benchfilter::CThreadScope threads(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(program.runOnImage32(applier, &layer, 350, &fore, &back));
    state.SetItemsProcessed(state.iterations() * int64_t(layer.width()) * layer.height());
}
BENCHMARK(BM_ScriptGaussianBlur32)->Unit(benchmark::kMillisecond)->UseRealTime();

// Layer size, fill, rectangle and thread scope are the same as in the scripted run, so the
// difference between the two times is the cost of going through the script. A change to one setup
// belongs in the other too.
void BM_DirectGaussianBlur32(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> layer;
    benchfilter::makeLayer32(layer, benchfilter::blurWidth, benchfilter::blurHeight);
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, layer.width(), layer.height());
    const benchfilter::CThreadScope threads(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(applier.boxGaussianBlur32(layer, scriptSigma));
    state.SetItemsProcessed(state.iterations() * int64_t(layer.width()) * layer.height());
}
BENCHMARK(BM_DirectGaussianBlur32)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
