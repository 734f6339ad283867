// The libvips peers of bench_dialog_previews.cpp on the same pixels: the unsharp mask's own
// arithmetic (benchVipsUnsharp) with the preview's sigma, and vips_maplut with the tone curve as a
// 256-entry table.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <QThread>

#include <cstdint>
#include <vector>

#include "bench/engine/filter/bench_dialog_previews.h"
#include "bench/engine/filter/bench_filter_layers.h"
#include "bench/engine/vips_session.h"

namespace {

// Each benchmark here makes a pixel buffer, wraps it as a libvips image and hands an operation to
// previewVipsRun, which forces a full result once per iteration. The wrapped images borrow the
// vectors' memory, so the vectors must outlive them; the images are therefore released before the
// function returns. The thread count is process-wide, so it is set before each loop: 1 means one
// thread, any other value the ideal count for the machine.
void previewVipsThreads(int64_t threads)
{
    vips_concurrency_set(threads == 1 ? 1 : QThread::idealThreadCount());
}

// The pixels as a 4-band sRGB image; the caller unrefs both.
VipsImage* previewVipsImage(const std::vector<uint32_t>& pixels, int32_t w, int32_t h, VipsImage*& raw)
{
    // No pixels are copied here. Each 32-bit value is read as four one-byte bands in memory order.
    raw = vips_image_new_from_memory(pixels.data(), pixels.size() * 4, w, h, 4, VIPS_FORMAT_UCHAR);
    VipsImage* in = nullptr;
    // Only the colour interpretation changes, not the pixel values. The result is a second image
    // with its own reference, which is why raw is handed back too.
    vips_copy(raw, &in, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr);
    return in;
}

// The operation takes the input and the address for its output, and returns 0 on success. On any
// other value the libvips error text becomes the skip message and the loop ends.
template <class Operation>
void previewVipsRun(benchmark::State& state, VipsImage* in, Operation operation)
{
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (operation(in, &out) != 0) {
            state.SkipWithError(vips_error_buffer());
            break;
        }
        // The operation may only have described the work. Writing the output to memory makes
        // libvips compute every pixel, so this belongs inside the timing.
        size_t size = 0;
        void* memory = vips_image_write_to_memory(out, &size);
        benchmark::DoNotOptimize(memory);
        g_free(memory);
        g_object_unref(out);
    }
}

// Arguments: percent, threads.
void BM_VipsUnsharpPreview32(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    const int32_t w = benchdialog::captureWidth(state.range(0));
    const int32_t h = benchdialog::captureHeight(state.range(0));
    const std::vector<uint32_t> pixels = benchfilter::pixels32(w, h);
    VipsImage* raw = nullptr;
    VipsImage* in = previewVipsImage(pixels, w, h, raw);
    previewVipsThreads(state.range(1));
    // At 25 percent the radius 4 becomes a sigma of 1, so the blur covers the same part of the
    // picture as at full size.
    const double sigma = benchdialog::unsharpRadius * benchdialog::captureScale(state.range(0));
    previewVipsRun(state, in, [sigma](VipsImage* image, VipsImage** out) {
        return benchVipsUnsharp(image, out, sigma, benchdialog::unsharpAmount / 100.0);
    });
    g_object_unref(in);
    g_object_unref(raw);
    state.SetItemsProcessed(state.iterations() * int64_t(w) * h);
}
BENCHMARK(BM_VipsUnsharpPreview32)
    ->ArgNames({"percent", "threads"})
    ->ArgsProduct({{100, 25}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: threads.
void BM_VipsMaplut32(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    const int32_t w = benchdialog::layerWidth;
    const int32_t h = benchdialog::layerHeight;
    const std::vector<uint32_t> pixels = benchfilter::pixels32(w, h);
    VipsImage* raw = nullptr;
    VipsImage* in = previewVipsImage(pixels, w, h, raw);
    std::vector<uint8_t> table(256);
    // The cast drops the fraction: level 64 maps to about 40.1 and is stored as 40. The curve
    // stays within 0 to 255, so every entry fits a byte.
    for (int32_t i = 0; i < 256; ++i)
        table[size_t(i)] = uint8_t(benchdialog::toneCurveLevel(i));
    // A table with one band is applied by vips_maplut to all four bands, alpha included. It
    // borrows the vector's memory as well.
    VipsImage* lut = vips_image_new_from_memory(table.data(), table.size(), 256, 1, 1, VIPS_FORMAT_UCHAR);
    previewVipsThreads(state.range(0));
    previewVipsRun(state, in,
                   [lut](VipsImage* image, VipsImage** out) { return vips_maplut(image, out, lut, nullptr); });
    g_object_unref(lut);
    g_object_unref(in);
    g_object_unref(raw);
    state.SetItemsProcessed(state.iterations() * int64_t(w) * h);
}
BENCHMARK(BM_VipsMaplut32)->ArgNames({"threads"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
