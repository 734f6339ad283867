// The peer of the face view's drawing: pixman scales the same pyramid level, copied into a plain
// buffer, into the fitted part of a 2560 x 1440 view with a box-filtered scaled composite (the area
// average pixman offers, through its separable convolution filter).
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <vector>

#include "bench/ui/bench_ui_application.h"
#include "bench/ui/bookview/book_face_bench.h"
#include "engine/geometry/rect.h"
#include "ui/bookview/book_view_generate_image.h"

namespace {

// Everything up to the loop is untimed setup: the level is composed, flattened into linear memory
// and wrapped as a pixman source with its transform and filter, so an iteration measures one
// composite alone.
void BM_BookFaceViewScalePixman(benchmark::State& state)
{
    benchUiApplication();
    const TBookFaceBench book;
    const TFaceViewLevel face(book);
    // Borrowed from the face or pyramid that face.composed holds, so face has to outlive the copy
    // below.
    const tolv::CImageTile<tolv::CImage32>* level = face.level;
    const tolv::TRect& fitted = face.fitted;
    std::vector<uint32_t> pixels(size_t(level->width()) * size_t(level->height()));
    for (int32_t y = 0; y < level->height(); ++y)
        for (int32_t x = 0; x < level->width(); ++x)
            pixels[size_t(y) * size_t(level->width()) + size_t(x)] = level->getPixel32(x, y);
    std::vector<uint32_t> view(size_t(fitted.w) * size_t(fitted.h));
    // pixman neither copies nor frees these pixels, so both vectors must keep their storage until
    // the images are released. The last argument is the row stride in bytes.
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, level->width(), level->height(), pixels.data(), level->width() * 4);
    pixman_image_t* destination =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, fitted.w, fitted.h, view.data(), fitted.w * 4);
    // A pixman transform maps destination coordinates back to the source, so shrinking needs
    // factors above 1: 1500 rows drawn into 1440 give sy of about 1.04.
    const double sx = double(level->width()) / fitted.w;
    const double sy = double(level->height()) / fitted.h;
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    pixman_image_set_transform(source, &scale);
    int params = 0;
    pixman_fixed_t* filter = pixman_filter_create_separable_convolution(
        &params, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
    // The image keeps its own copy of the filter values, so the array stays ours and is freed
    // after the loop.
    pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter, params);
    for (auto _ : state) {
        // PIXMAN_OP_SRC overwrites the destination instead of blending, so each iteration does the
        // same work whatever the last one left there.
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, destination, 0, 0, 0, 0, 0, 0, fitted.w, fitted.h);
        benchmark::DoNotOptimize(view.data());
    }
    free(filter);
    pixman_image_unref(source);
    pixman_image_unref(destination);
}
BENCHMARK(BM_BookFaceViewScalePixman)->Unit(benchmark::kMillisecond);

} // namespace
