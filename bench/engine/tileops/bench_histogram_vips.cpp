// The levels dialog's histogram beside libvips: the red, green and blue counts of a 4000 x 3000
// opaque 32-bit layer of varied colours, over its allocated tiles, and vips_hist_find over the same
// pixels as a 4-band image (one thread each, wall time), in Mpixel/s.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bench/engine/vips_session.h"
#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/histogram.h"

namespace {

constexpr int32_t histogramBenchWidth = 4000;
constexpr int32_t histogramBenchHeight = 3000;

// Both benchmarks build their input here, so they count identical pixels. Rows lie one after
// another without padding. Since 7 and 5 are odd, red runs through all 256 values within 256
// columns and green within 256 rows. The pixel at x = 100, y = 10 gets red 700 & 255 = 188, green
// 50 and blue 100 ^ 10 = 110.
std::vector<uint32_t> histogramBenchPixels()
{
    std::vector<uint32_t> pixels(size_t(histogramBenchWidth) * histogramBenchHeight);
    for (int32_t y = 0; y < histogramBenchHeight; ++y)
        for (int32_t x = 0; x < histogramBenchWidth; ++x)
            pixels[size_t(y) * histogramBenchWidth + size_t(x)] =
                0xff000000u | uint32_t((x * 7) & 255) << 16 | uint32_t((y * 5) & 255) << 8 | uint32_t((x ^ y) & 255);
    return pixels;
}

double histogramBenchMpixels(const benchmark::State& state)
{
    // Read after the timing loop, when the iteration count is final. One pass is 12 Mpixel, so 50
    // iterations give 600, which kIsRate then divides by the elapsed time.
    return double(histogramBenchWidth) * histogramBenchHeight * double(state.iterations()) / 1e6;
}

void BM_HistogramRgbOfTiles(benchmark::State& state)
{
    const std::vector<uint32_t> pixels = histogramBenchPixels();
    tolv::CImageTile<tolv::CImage32> layer;
    layer.resize(histogramBenchWidth, histogramBenchHeight);
    for (int32_t y = 0; y < histogramBenchHeight; ++y)
        layer.writeRow(pixels.data() + size_t(y) * histogramBenchWidth, 0, y, histogramBenchWidth);
    for (auto _ : state) {
        // Declared inside the loop so that each iteration starts from zeroed counts. A single bin
        // can reach at most 12,000,000, well within int32_t.
        std::array<int32_t, 256> red{}, green{}, blue{};
        tolv::countRgbHistogramsOfTiles(red.data(), green.data(), blue.data(), layer);
        benchmark::DoNotOptimize(red.data());
    }
    state.counters["Mpixel/s"] = benchmark::Counter(histogramBenchMpixels(state), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HistogramRgbOfTiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HistogramRgbVips(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    vips_concurrency_set(1);
    const std::vector<uint32_t> pixels = histogramBenchPixels();
    VipsImage* in = vips_image_new_from_memory_copy(pixels.data(), pixels.size() * 4, histogramBenchWidth,
                                                    histogramBenchHeight, 4, VIPS_FORMAT_UCHAR);
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (vips_hist_find(in, &out, nullptr) != 0) {
            // After SkipWithError the loop has to be left by hand. No output image exists at this
            // point, and the input is still released below.
            state.SkipWithError(vips_error_buffer());
            break;
        }
        size_t size = 0;
        // The histogram arrives as a newly allocated buffer that the caller frees with g_free,
        // separately from the reference held on the image.
        void* memory = vips_image_write_to_memory(out, &size);
        benchmark::DoNotOptimize(memory);
        g_free(memory);
        g_object_unref(out);
    }
    g_object_unref(in);
    state.counters["Mpixel/s"] = benchmark::Counter(histogramBenchMpixels(state), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HistogramRgbVips)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
