// The book view's face work: a two-page 4000 x 6000 face composed from its PNG pages with its seven
// reduced levels, and the fitted drawing of a level into a 2560 x 1440 view, as the face view does it.
// Their peers (libvips and pixman) are in bench_book_face_vips.cpp and bench_book_face_pixman.cpp.
#include <benchmark/benchmark.h>

#include "bench/ui/bench_ui_application.h"
#include "bench/ui/bookview/book_face_bench.h"
#include "engine/geometry/rect.h"
#include "engine/image/stretch_rows.h"
#include "engine/tileops/image_tile_stretch.h"
#include "ui/bookview/book_view_generate_image.h"

namespace {

void BM_BookFaceCompose(benchmark::State& state)
{
    benchUiApplication();
    const TBookFaceBench book;
    for (auto _ : state) {
        BookViewGenerateImage worker(0, &book.face, &book.comic);
        const TFacePyramidPtr composed = worker.doWork();
        benchmark::DoNotOptimize(composed->pyramid.get());
    }
}
BENCHMARK(BM_BookFaceCompose)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BookFaceViewScale(benchmark::State& state)
{
    benchUiApplication();
    const TBookFaceBench book;
    const TFaceViewLevel view(book);
    const tolv::TRect& fitted = view.fitted;
    tolv::CImage32 scaled(fitted.w, fitted.h);
    for (auto _ : state) {
        tolv::stretchRectFromParallel(scaled, *view.level, 0, 0, fitted.w, fitted.h, tolv::stretchAreaAverage, nullptr);
        benchmark::DoNotOptimize(scaled.getPixel(0, 0));
    }
    state.counters["level"] = view.index;
}
BENCHMARK(BM_BookFaceViewScale)->Unit(benchmark::kMillisecond);

} // namespace
