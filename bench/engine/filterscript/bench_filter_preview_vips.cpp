// The peers of the filter dialogs' previews: libvips' gaussblur and maplut (through the same levels table)
// on the same capture-sized pixels, all threads, operation cache off.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <QThread>

#include <cstdint>
#include <vector>

#include "bench/engine/filter/bench_filter_layers.h"
#include "bench/engine/filterscript/bench_preview_sizes.h"
#include "bench/engine/vips_session.h"

namespace {

// Runs operation(in, &out, capture) once an iteration on the same input. The operation returns 0
// on success and hands over one reference in out, which is released here after the pixels are
// read.
template <class Operation>
void previewVips(benchmark::State& state, Operation operation)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    const benchpreview::TCapture capture = benchpreview::captureAt(state.range(0));
    const std::vector<uint32_t> pixels = benchfilter::pixels32(capture.width, capture.height);
    // The image borrows the vector's memory instead of copying it, so pixels has to live until in
    // is released. Each 32-bit pixel is read as four 8-bit bands.
    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size() * 4, capture.width, capture.height, 4,
                                               VIPS_FORMAT_UCHAR);
    vips_concurrency_set(QThread::idealThreadCount());
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (operation(in, &out, capture) != 0) {
            // Leaves by break, not return, so that in is still released below.
            state.SkipWithError(vips_error_buffer());
            break;
        }
        size_t size = 0;
        // libvips evaluates lazily: the operation only sets up the pipeline, and asking for the
        // whole result in memory is what makes it compute the pixels. Without this the loop would
        // time little more than the setup. The block returned belongs to the caller.
        void* memory = vips_image_write_to_memory(out, &size);
        benchmark::DoNotOptimize(memory);
        g_free(memory);
        g_object_unref(out);
    }
    g_object_unref(in);
    state.SetItemsProcessed(state.iterations() * int64_t(capture.width) * capture.height);
}

void BM_PreviewGaussVips(benchmark::State& state)
{
    previewVips(state, [](VipsImage* in, VipsImage** out, const benchpreview::TCapture& capture) {
        // The sigma follows the capture's scale: 8.0 * 1.0 = 8 at zoom 100 %, 8.0 * 0.25 = 2 at 25
        // %.
        return vips_gaussblur(in, out, benchpreview::dialogSigma * capture.scale, nullptr);
    });
}
BENCHMARK(BM_PreviewGaussVips)->ArgName("zoom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewLevelsVips(benchmark::State& state)
{
    uint8_t table[256];
    tolv::makeLevelsTable(table, benchpreview::previewLevels());
    // A 256 x 1 image of one band, which maplut applies to every band of the input. The pixels are
    // copied, so the image does not depend on the local array.
    VipsImage* lut = vips_image_new_from_memory_copy(table, sizeof table, 256, 1, 1, VIPS_FORMAT_UCHAR);
    previewVips(state, [lut](VipsImage* in, VipsImage** out, const benchpreview::TCapture&) {
        return vips_maplut(in, out, lut, nullptr);
    });
    // Released only after previewVips has returned, as the lambda holds the bare pointer through
    // all iterations.
    g_object_unref(lut);
}
BENCHMARK(BM_PreviewLevelsVips)->ArgName("zoom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
