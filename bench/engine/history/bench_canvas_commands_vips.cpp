// The peer of the Image Size command: libvips' vips_resize of the same 20 layers of pixels with the
// kernel the command uses at that scale (nearest when doubling; the 2 x 2 box average when halving,
// vips' own shrink with no reduce after it), on all threads. Every result is written to memory and
// held until all 20 are made, as the document holds its 20 new layers; they are let go untimed.
// Each iteration starts from a heap trimmed back to the kernel, as the command's does, so that
// neither side writes into pages the other side's run left behind.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <QThread>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/engine/history/bench_canvas_commands.h"
#include "bench/engine/vips_session.h"

namespace {

// Argument: the new size in percent (200 or 50), as BM_CanvasImageSize.
void BM_VipsImageSize(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    vips_concurrency_set(QThread::idealThreadCount());
    const double scale = double(state.range(0)) / 100.0;
    std::vector<std::vector<uint32_t>> layers(benchcommands::layers);
    std::vector<VipsImage*> inputs;
    for (int32_t i = 0; i < benchcommands::layers; ++i) {
        std::vector<uint32_t>& pixels = layers[size_t(i)];
        pixels.resize(size_t(benchcommands::width) * benchcommands::height);
        for (int32_t y = 0; y < benchcommands::height; ++y)
            for (int32_t x = 0; x < benchcommands::width; ++x)
                pixels[size_t(y) * benchcommands::width + size_t(x)] = benchcommands::layerPixel(x, y, uint32_t(i));
        inputs.push_back(vips_image_new_from_memory(pixels.data(), pixels.size() * 4, benchcommands::width,
                                                    benchcommands::height, 4, VIPS_FORMAT_UCHAR));
    }
    std::vector<void*> outputs;
    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double cpu0 = benchcommands::processCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        for (VipsImage* in : inputs) {
            VipsImage* out = nullptr;
            const int failed = scale > 1.0
                ? vips_resize(in, &out, scale, "kernel", VIPS_KERNEL_NEAREST, nullptr)
                : vips_resize(in, &out, scale, "kernel", VIPS_KERNEL_LINEAR, "gap", 0.0, nullptr);
            if (failed != 0) {
                state.SkipWithError(vips_error_buffer());
                break;
            }
            outputs.push_back(benchVipsWrite(out));
        }
        state.PauseTiming();
        cpu += benchcommands::processCpuSeconds() - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (void* memory : outputs)
            g_free(memory);
        outputs.clear();
        state.ResumeTiming();
    }
    state.counters["cpu_per_wall"] = wall > 0.0 ? cpu / wall : 0.0;
    for (VipsImage* in : inputs)
        g_object_unref(in);
}
BENCHMARK(BM_VipsImageSize)
    ->ArgName("percent")
    ->Arg(200)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

} // namespace
