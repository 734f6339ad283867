// The outside peers of the filter benchmarks, on the same pixels as bench_filters.cpp: libvips'
// gaussblur beside the Gaussian blur, and the unsharp mask's arithmetic built of vips operations
// beside the unsharp mask. vips' operation cache is off, so every run computes; the process's CPU
// time is measured, so that the table shows how many cores vips kept busy.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <QThread>

#include <cstdint>
#include <vector>

#include "bench/engine/filter/bench_filter_layers.h"
#include "bench/engine/vips_session.h"

namespace {

// Sets vips' worker count for one benchmark: that many or, for 0, the machine's count.
void vipsThreads(int64_t threads)
{
    vips_concurrency_set(benchfilter::threadsOf(threads));
}

// Runs one vips operation over the image and writes the whole result to memory.
template <class Operation>
void vipsRun(benchmark::State& state, VipsImage* in, Operation operation)
{
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (operation(in, &out) != 0) {
            state.SkipWithError(vips_error_buffer());
            break;
        }
        size_t size = 0;
        void* memory = vips_image_write_to_memory(out, &size);
        benchmark::DoNotOptimize(memory);
        g_free(memory);
        g_object_unref(out);
    }
}

// Arguments: sigma, threads (1, 8 or 0 for all); 4 bands of 8 bits or 1.
void vipsGaussBlur(benchmark::State& state, int32_t bands)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    const int32_t width = benchfilter::blurWidth;
    const int32_t height = benchfilter::blurHeight;
    const std::vector<uint32_t> pixels = bands == 4 ? benchfilter::pixels32(width, height) : std::vector<uint32_t>();
    const std::vector<uint8_t> bytes = bands == 1 ? benchfilter::pixels8(width, height) : std::vector<uint8_t>();
    const void* data = bands == 4 ? static_cast<const void*>(pixels.data()) : static_cast<const void*>(bytes.data());
    VipsImage* in = vips_image_new_from_memory(data, size_t(width) * height * size_t(bands), width, height, bands,
                                               VIPS_FORMAT_UCHAR);
    vipsThreads(state.range(1));
    const double sigma = double(state.range(0));
    vipsRun(state, in,
            [sigma](VipsImage* image, VipsImage** out) { return vips_gaussblur(image, out, sigma, nullptr); });
    g_object_unref(in);
    state.SetItemsProcessed(state.iterations() * int64_t(width) * height);
}

void BM_VipsGaussBlur32(benchmark::State& state)
{
    vipsGaussBlur(state, 4);
}
BENCHMARK(BM_VipsGaussBlur32)
    ->ArgNames({"sigma", "threads"})
    ->ArgsProduct({{2, 10, 50}, {1, 0, 8}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_VipsGaussBlur8(benchmark::State& state)
{
    vipsGaussBlur(state, 1);
}
BENCHMARK(BM_VipsGaussBlur8)
    ->ArgNames({"sigma", "threads"})
    ->ArgsProduct({{2, 10, 50}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The unsharp mask's own arithmetic in libvips (benchVipsUnsharp) on all four bands, amount 100 %.
// Arguments: radius (vips' sigma), threads.
void BM_VipsUnsharp32(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    const int32_t width = benchfilter::blurWidth;
    const int32_t height = benchfilter::blurHeight;
    const std::vector<uint32_t> pixels = benchfilter::pixels32(width, height);
    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size() * 4, width, height, 4, VIPS_FORMAT_UCHAR);
    vipsThreads(state.range(1));
    const double sigma = double(state.range(0));
    constexpr double amount = 1.0;
    vipsRun(state, in,
            [sigma](VipsImage* image, VipsImage** out) { return benchVipsUnsharp(image, out, sigma, amount); });
    g_object_unref(in);
    state.SetItemsProcessed(state.iterations() * int64_t(width) * height);
}
BENCHMARK(BM_VipsUnsharp32)
    ->ArgNames({"radius", "threads"})
    ->ArgsProduct({{10, 100}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
