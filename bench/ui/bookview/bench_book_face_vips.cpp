// The peer of the face composition: libvips loads the same two page files, joins them side by side and
// resizes the face to each of the seven reduced levels' sizes (vips_resize, its default kernel).
#include <benchmark/benchmark.h>

#include "bench/engine/vips_session.h"
#include "bench/ui/bench_ui_application.h"
#include "bench/ui/bookview/book_face_bench.h"

namespace {

constexpr int kLevels = 7;

void BM_BookFaceComposeVips(benchmark::State& state)
{
    benchUiApplication();
    if (!benchVipsStarted()) {
        state.SkipWithError("libvips did not start");
        return;
    }
    const TBookFaceBench book;
    for (auto _ : state) {
        VipsImage* left =
            vips_image_new_from_file(book.paths[0].toUtf8().constData(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
        VipsImage* right =
            vips_image_new_from_file(book.paths[1].toUtf8().constData(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
        VipsImage* joined = nullptr;
        if (!left || !right || vips_join(left, right, &joined, VIPS_DIRECTION_HORIZONTAL, nullptr) != 0) {
            state.SkipWithError("libvips could not join the pages");
            break;
        }
        // Each level is made from the one above it, its sides halved and raised to even, as the
        // pyramid does; every level is computed into memory.
        VipsImage* previous = vips_image_copy_memory(joined);
        for (int k = 1; k <= kLevels && previous; ++k) {
            const int width = (vips_image_get_width(previous) / 2 + 1) & ~1;
            const int height = (vips_image_get_height(previous) / 2 + 1) & ~1;
            VipsImage* resized = nullptr;
            if (vips_resize(previous, &resized, double(width) / vips_image_get_width(previous), "vscale",
                            double(height) / vips_image_get_height(previous), nullptr)
                != 0) {
                state.SkipWithError("vips_resize failed");
                g_object_unref(previous);
                previous = nullptr;
                break;
            }
            VipsImage* level = vips_image_copy_memory(resized);
            g_object_unref(resized);
            g_object_unref(previous);
            previous = level;
        }
        if (previous)
            g_object_unref(previous);
        for (VipsImage* image : {left, right, joined})
            g_object_unref(image);
    }
}
BENCHMARK(BM_BookFaceComposeVips)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
