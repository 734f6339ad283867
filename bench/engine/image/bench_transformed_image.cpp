// Drawing a 2048 x 2048 picture scaled 0.37 and turned 30 degrees into a 1920 x 1080 buffer, as
// the reference panel paints its picture, next to pixman compositing the same placement with
// the same filter (OVER through an inverse transform). Args: smooth (0 nearest, 1 bilinear).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/transformed_image.h"

namespace {

constexpr int32_t transformedBenchSide = 2048;
constexpr int32_t transformedBenchWidth = 1920;
constexpr int32_t transformedBenchHeight = 1080;
constexpr double transformedBenchScale = 0.37;
constexpr double transformedBenchAngle = 0.5235987755982988; // 30 degrees

// Opaque flat areas and noise, like a reference photo with drawn parts.
uint32_t transformedBenchPixel(int32_t x, int32_t y, uint32_t& seed)
{
    // The seed is carried from call to call, so a pixel depends on the calls before it. Both
    // pictures are equal because both callers start from 7 and go row by row; changing either
    // loop's order would make them differ.
    seed = seed * 214013u + 2531011u;
    return (x / 64 + y / 64) % 2 == 0 ? 0xFFF0E8D0u : (seed | 0xFF000000u);
}

const tolv::CImage32& transformedBenchSource()
{
    static const tolv::CImage32 source = [] {
        tolv::CImage32 image(transformedBenchSide, transformedBenchSide);
        uint32_t seed = 7;
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                image.setPixel(x, y, transformedBenchPixel(x, y, seed));
        return image;
    }();
    return source;
}

void BM_TransformedImageDraw(benchmark::State& state)
{
    const tolv::CImage32& source = transformedBenchSource();
    tolv::CImage32 destination(transformedBenchWidth, transformedBenchHeight);
    tolv::TImageTransform placement;
    // Puts the picture's centre on the buffer's centre, (960, 540), the same point the pixman
    // matrix below is built around.
    placement.x = transformedBenchWidth / 2;
    placement.y = transformedBenchHeight / 2;
    placement.angle = transformedBenchAngle;
    placement.scale = transformedBenchScale;
    placement.smooth = state.range(0) != 0 ? 1 : 0;
    for (auto _ : state) {
        // The white fill is inside the timed loop here and in the pixman run, so it adds a like
        // cost to both.
        destination.fill(0xFFFFFFFFu);
        tolv::drawTransformedImage(destination, source, placement);
        benchmark::DoNotOptimize(destination.pixels);
    }
    // Items are all 2073600 buffer pixels, though the picture covers only about 574000 of them,
    // roughly 28 percent.
    state.SetItemsProcessed(state.iterations() * int64_t(transformedBenchWidth) * transformedBenchHeight);
}
BENCHMARK(BM_TransformedImageDraw)->ArgName("smooth")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TransformedImagePixman(benchmark::State& state)
{
    // Opaque pixels are their own premultiplied form.
    std::vector<uint32_t> sourceBits(size_t(transformedBenchSide) * transformedBenchSide);
    uint32_t seed = 7;
    for (int32_t y = 0; y < transformedBenchSide; ++y)
        for (int32_t x = 0; x < transformedBenchSide; ++x)
            sourceBits[size_t(y) * transformedBenchSide + x] = transformedBenchPixel(x, y, seed);
    std::vector<uint32_t> destinationBits(size_t(transformedBenchWidth) * transformedBenchHeight);
    // pixman uses the caller's memory without copying, so both vectors must outlive the images.
    // The stride is given in bytes: 2048 * 4 = 8192.
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, transformedBenchSide, transformedBenchSide,
                                                      sourceBits.data(), transformedBenchSide * 4);
    pixman_image_t* destination =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, transformedBenchWidth, transformedBenchHeight, destinationBits.data(),
                                 transformedBenchWidth * 4);
    // Destination to source: turn back, unscale, and put the centres on each other.
    const double c = std::cos(transformedBenchAngle) / transformedBenchScale;
    // Here c is 0.866 / 0.37 = 2.3406 and n is 0.5 / 0.37 = 1.3514: one step in the buffer moves
    // about 2.7 source pixels.
    const double n = std::sin(transformedBenchAngle) / transformedBenchScale;
    const double cx = transformedBenchWidth / 2;
    const double cy = transformedBenchHeight / 2;
    const double half = transformedBenchSide * 0.5;
    pixman_transform_t inverse;
    pixman_transform_init_identity(&inverse);
    inverse.matrix[0][0] = pixman_double_to_fixed(c);
    inverse.matrix[0][1] = pixman_double_to_fixed(n);
    // The offset makes the centres meet: 1024 - 2.3406 * 960 - 1.3514 * 540 is about -1952.7, so
    // buffer point (960, 540) maps to source x = 1024. The offset in the next row does the same
    // for y. All entries stay inside the range of pixman's 16.16 fixed-point numbers.
    inverse.matrix[0][2] = pixman_double_to_fixed(half - c * cx - n * cy);
    inverse.matrix[1][0] = pixman_double_to_fixed(-n);
    inverse.matrix[1][1] = pixman_double_to_fixed(c);
    inverse.matrix[1][2] = pixman_double_to_fixed(half + n * cx - c * cy);
    pixman_image_set_transform(source, &inverse);
    pixman_image_set_filter(source, state.range(0) != 0 ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    // Samples outside the source read as transparent, so OVER leaves the white background there.
    pixman_image_set_repeat(source, PIXMAN_REPEAT_NONE);
    for (auto _ : state) {
        std::fill(destinationBits.begin(), destinationBits.end(), 0xFFFFFFFFu);
        // The null image means no mask, and the six zeros are the source, mask and destination
        // origins. The placement comes entirely from the transform.
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, destination, 0, 0, 0, 0, 0, 0, transformedBenchWidth,
                                 transformedBenchHeight);
        benchmark::DoNotOptimize(destinationBits.data());
    }
    // Releasing the images leaves the pixel memory alone; the vectors free it when the function
    // ends.
    pixman_image_unref(source);
    pixman_image_unref(destination);
    state.SetItemsProcessed(state.iterations() * int64_t(transformedBenchWidth) * transformedBenchHeight);
}
BENCHMARK(BM_TransformedImagePixman)->ArgName("smooth")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
