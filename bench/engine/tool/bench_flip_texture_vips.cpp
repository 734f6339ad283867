// The outside peers of the layer flips and of "Layer Transform": libvips' flip of a 4096 x 4096
// image of 4 bands (a 32-bit layer) or 1 band (an 8-bit layer), beside BM_FlipLayer32 and
// BM_FlipLayer8 in bench_flip_texture.cpp, and its affine turn by 30 degrees with bicubic
// samples, beside BM_LayerTransformRotate30Bicubic; each result written whole to memory. vips'
// operation cache is off, so every run computes.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t flipVipsSide = 4096;

bool flipVipsStarted()
{
    static const bool started = [] {
        if (VIPS_INIT("redud_bench") != 0)
            return false;
        vips_cache_set_max(0);
        return true;
    }();
    return started;
}

std::vector<uint8_t> flipVipsPixels(int32_t bands)
{
    std::vector<uint8_t> pixels(size_t(flipVipsSide) * flipVipsSide * size_t(bands));
    for (size_t i = 0; i < pixels.size(); i += 3)
        pixels[i] = uint8_t(i * 2654435761u >> 24);
    return pixels;
}

// Runs one vips operation and writes its whole result to memory.
template <class Operation>
void flipVipsLoop(benchmark::State& state, VipsImage* in, Operation operation)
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

// Arguments: horizontal (1) or upside down (0).
void flipVipsRun(benchmark::State& state, int32_t bands)
{
    if (!flipVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    vips_concurrency_set(1);
    std::vector<uint8_t> pixels = flipVipsPixels(bands);
    VipsImage* in =
        vips_image_new_from_memory(pixels.data(), pixels.size(), flipVipsSide, flipVipsSide, bands, VIPS_FORMAT_UCHAR);
    const VipsDirection direction = state.range(0) != 0 ? VIPS_DIRECTION_HORIZONTAL : VIPS_DIRECTION_VERTICAL;
    flipVipsLoop(state, in,
                 [direction](VipsImage* image, VipsImage** out) { return vips_flip(image, out, direction, nullptr); });
    g_object_unref(in);
    state.SetItemsProcessed(state.iterations() * int64_t(flipVipsSide) * flipVipsSide);
}

void BM_VipsFlip32(benchmark::State& state)
{
    flipVipsRun(state, 4);
}
void BM_VipsFlip8(benchmark::State& state)
{
    flipVipsRun(state, 1);
}
BENCHMARK(BM_VipsFlip32)->ArgName("horizontal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VipsFlip8)->ArgName("horizontal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same matrix as the engine's 30 degree turn at scale 1, one thread like the engine.
void BM_VipsAffineRotate30Bicubic(benchmark::State& state)
{
    if (!flipVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    vips_concurrency_set(1);
    std::vector<uint8_t> pixels = flipVipsPixels(4);
    VipsImage* in =
        vips_image_new_from_memory(pixels.data(), pixels.size(), flipVipsSide, flipVipsSide, 4, VIPS_FORMAT_UCHAR);
    VipsInterpolate* bicubic = vips_interpolate_new("bicubic");
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    flipVipsLoop(state, in, [&](VipsImage* image, VipsImage** out) {
        return vips_affine(image, out, c, -s, s, c, "interpolate", bicubic, nullptr);
    });
    g_object_unref(bicubic);
    g_object_unref(in);
    state.SetItemsProcessed(state.iterations() * int64_t(flipVipsSide) * flipVipsSide);
}
BENCHMARK(BM_VipsAffineRotate30Bicubic)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
