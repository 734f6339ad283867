// libvips computing the gradation map of bench_gradation_map.cpp on the same pixels: the luminance
// (19595 R + 38469 G + 7471 B) / 65535 truncated, times 255, then vips_maplut through the gradient's
// 65536-entry table. vips has no selection: it maps the whole layer.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cstdint>
#include <vector>

#include "bench/engine/filter/bench_filter_layers.h"
#include "bench/engine/vips_session.h"
#include "engine/colour/gradient.h"
#include "engine/colour/gradient_table.h"

namespace {

// Argument: vips workers.
void BM_VipsGradationMap32(benchmark::State& state)
{
    // Checked before any other vips call; returning here runs no iteration and reports the error.
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    const int32_t width = benchfilter::blurWidth;
    const int32_t height = benchfilter::blurHeight;
    // vips reads this memory in place and does not copy it, so the vector has to outlive the image
    // made from it.
    const std::vector<uint32_t> pixels = benchfilter::pixels32(width, height);
    tolv::TGradient gradient;
    // The same five anchors as gradationPreset in bench_gradation_map.cpp; change both together or
    // the two benchmarks compute different maps.
    gradient.addColorAnchor(0xFF202836u, 1.0, 2, 0.0);
    gradient.addColorAnchor(0xFF3C5662u, 1.0, 2, 0.25);
    gradient.addColorAnchor(0xFF71915Cu, 1.0, 2, 0.5);
    gradient.addColorAnchor(0xFFAAC76Bu, 1.0, 2, 0.75);
    gradient.addColorAnchor(0xFFF5F5BEu, 1.0, 2, 1.0);
    tolv::TGradientTable table;
    // Tested before any vips image exists, so this return has nothing to release.
    if (!gradient.buildTable(table, 0xFF000000u, 0xFFFFFFFFu)) {
        state.SkipWithError("no table");
        return;
    }
    // Memory order of both: blue, green, red, alpha.
    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size() * 4, width, height, 4, VIPS_FORMAT_UCHAR);
    // The table as an image one row high, an entry per column and four bands, the shape
    // vips_maplut looks up in.
    VipsImage* lut = vips_image_new_from_memory(table.table, size_t(tolv::TGradientTable::kEntries) * 4,
                                                tolv::TGradientTable::kEntries, 1, 4, VIPS_FORMAT_UCHAR);
    // In blue, green, red order to match the bands in memory. The weights add up to 1, so white
    // stays 255.
    VipsImage* weights = vips_image_new_matrixv(3, 1, 7471.0 / 65535, 38469.0 / 65535, 19595.0 / 65535);
    vips_concurrency_set(int(state.range(0)));
    for (auto _ : state) {
        VipsImage* bgr = nullptr;
        VipsImage* luma = nullptr;
        VipsImage* whole = nullptr;
        VipsImage* scaled = nullptr;
        VipsImage* index = nullptr;
        VipsImage* mapped = nullptr;
        // These calls mainly build a pipeline. A luminance of 100.7 is cut to 100, then scaled to
        // index 25500; the highest index, 255 x 255 = 65025, needs the 16-bit cast and stays
        // inside the table.
        if (vips_extract_band(in, &bgr, 0, "n", 3, nullptr) || vips_recomb(bgr, &luma, weights, nullptr)
            || vips_cast(luma, &whole, VIPS_FORMAT_UCHAR, nullptr) || vips_linear1(whole, &scaled, 255.0, 0.0, nullptr)
            || vips_cast(scaled, &index, VIPS_FORMAT_USHORT, nullptr) || vips_maplut(index, &mapped, lut, nullptr)) {
            state.SkipWithError(vips_error_buffer());
            break;
        }
        size_t size = 0;
        // Asking for the whole result makes vips compute the pixels, so this is where most of the
        // time goes.
        void* memory = vips_image_write_to_memory(mapped, &size);
        benchmark::DoNotOptimize(memory);
        g_free(memory);
        // Released only after the write, which pulls its pixels through all six.
        for (VipsImage* image : {bgr, luma, whole, scaled, index, mapped})
            g_object_unref(image);
    }
    g_object_unref(weights);
    g_object_unref(lut);
    g_object_unref(in);
    state.SetItemsProcessed(state.iterations() * int64_t(width) * height);
}
BENCHMARK(BM_VipsGradationMap32)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(2)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
