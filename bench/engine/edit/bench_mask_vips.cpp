// Flood fill and mask grow and shrink beside libvips on the same 4096 x 4096 pixels: the layer
// flood fill beside vips_draw_flood of the same region and a plain scanline fill written here; the square grow and
// shrink beside vips_morph with the same square (as a row pass then a column pass, the form vips
// itself is fastest at), 1 thread and all; the round grow and the edge anti-aliasing alone.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <QThread>

#include <cstdint>
#include <vector>

#include "bench/engine/vips_session.h"
#include "engine/base/thread_count.h"
#include "engine/image/image8.h"
#include "engine/mask/flood_fill.h"
#include "engine/mask/mask_antialias.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/tile/image_tile.h"

namespace {

// Two generated 8-bit pictures feed the benchmarks: a maze for the flood fills, and discs with
// bars for the mask operations. Benchmarks of the tiled images load them through editBenchLoad,
// while the scanline and libvips ones start from the plain buffer. Where an operation changes its
// input, each iteration gets a fresh copy made with the timer paused. Every benchmark reports
// pixels as items, so the rates share one unit.
constexpr int32_t editBenchSide = 4096;

// A maze of walls (255) every 64 pixels with a gap in each, on 0: one region reaching nearly
// every pixel through narrow doors, so the fill keeps turning.
std::vector<uint8_t> editBenchMaze()
{
    std::vector<uint8_t> pixels(size_t(editBenchSide) * editBenchSide, 0);
    for (int32_t y = 0; y < editBenchSide; ++y)
        for (int32_t x = 0; x < editBenchSide; ++x) {
            // A wall column has its gap where y % 64 equals its own index modulo 61: column 63
            // opens at row 0 of each block, column 127 at row 1. The moduli 61 and 59 keep every
            // gap below 63, so none lands where a crossing wall would block it.
            const bool wall =
                (x % 64 == 63 && (y % 64) != (x / 64) % 61) || (y % 64 == 63 && (x % 64) != (y / 64) % 59);
            if (wall)
                pixels[size_t(y) * editBenchSide + size_t(x)] = 255;
        }
    return pixels;
}

// Discs and bars of 255 on 0: a selection-like mask with curved and straight edges.
std::vector<uint8_t> editBenchShapes()
{
    std::vector<uint8_t> pixels(size_t(editBenchSide) * editBenchSide, 0);
    for (int32_t y = 0; y < editBenchSide; ++y)
        for (int32_t x = 0; x < editBenchSide; ++x) {
            // Discs repeat every 512 pixels. Bars are 97 wide in every 485 and 131 tall in every
            // 393, so they meet the discs at shifting offsets and give varied outlines.
            const int32_t cx = (x % 512) - 256;
            const int32_t cy = (y % 512) - 256;
            const bool disc = cx * cx + cy * cy < 180 * 180;
            const bool bar = (x / 97) % 5 == 0 && (y / 131) % 3 == 1;
            if (disc || bar)
                pixels[size_t(y) * editBenchSide + size_t(x)] = 255;
        }
    return pixels;
}

void editBenchLoad(tolv::CImageTile<tolv::CImage8>& image, const std::vector<uint8_t>& pixels)
{
    // The buffer must hold the full square with no padding between rows, since row y is read at y
    // times the side.
    image.resize(editBenchSide, editBenchSide);
    for (int32_t y = 0; y < editBenchSide; ++y)
        image.writeRow(pixels.data() + size_t(y) * editBenchSide, 0, y, editBenchSide);
}

void BM_EditFloodFillLayer(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> layer;
    editBenchLoad(layer, editBenchMaze());
    for (auto _ : state) {
        // The mask is created inside the timed loop, as the scanline version does with its mark
        // buffer, so both times include preparing the result.
        tolv::CImageTile<tolv::CImage8> mask;
        mask.resize(editBenchSide, editBenchSide);
        benchmark::DoNotOptimize(floodFill(layer, mask, 1, 1, 255, 0, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(editBenchSide) * editBenchSide);
}
// Process CPU time counts the work of all threads, while the rate and the number of iterations
// follow the wall clock.
BENCHMARK(BM_EditFloodFillLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The textbook span fill on a plain buffer: a stack of seeds, each run found left and right and
// the rows above and below scanned for new seeds.
void BM_EditFloodFillScanline(benchmark::State& state)
{
    const std::vector<uint8_t> pixels = editBenchMaze();
    const int32_t n = editBenchSide;
    for (auto _ : state) {
        std::vector<uint8_t> mark(pixels.size(), 0);
        // A seed is packed as y * n + x, so this first one is pixel (1, 1). Division and remainder
        // by n unpack it below.
        std::vector<int64_t> stack{int64_t(1) * n + 1};
        const uint8_t seed = pixels[size_t(n) + 1];
        while (!stack.empty()) {
            const int64_t at = stack.back();
            stack.pop_back();
            const int32_t y = int32_t(at / n);
            int32_t x = int32_t(at % n);
            const size_t row = size_t(y) * size_t(n);
            // A seed was open when it was pushed, but another run may have covered it before it is
            // popped, so it is tested again.
            if (mark[row + size_t(x)] || pixels[row + size_t(x)] != seed)
                continue;
            // Moves to the left end of the run first, so that the loop below can mark the whole
            // run in one pass to the right.
            while (x > 0 && !mark[row + size_t(x) - 1] && pixels[row + size_t(x) - 1] == seed)
                --x;
            bool up = false;
            bool down = false;
            // Marked pixels stop the run, so each pixel is marked at most once, and this is what
            // makes the fill end.
            for (; x < n && !mark[row + size_t(x)] && pixels[row + size_t(x)] == seed; ++x) {
                mark[row + size_t(x)] = 255;
                for (const int32_t dy : {-1, 1}) {
                    const int32_t ny = y + dy;
                    if (ny < 0 || ny >= n)
                        continue;
                    const size_t other = size_t(ny) * size_t(n) + size_t(x);
                    const bool open = !mark[other] && pixels[other] == seed;
                    // One flag per neighbouring row remembers whether the previous pixel there was
                    // open, so only the start of each open stretch is pushed. If the row above is
                    // open at 3 to 9 and again from 11, seeds go in at 3 and 11 only. One is
                    // enough, because a popped seed spreads both ways.
                    bool& pending = dy < 0 ? up : down;
                    if (open && !pending)
                        stack.push_back(int64_t(ny) * n + x);
                    pending = open;
                }
            }
        }
        benchmark::DoNotOptimize(mark.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(editBenchSide) * editBenchSide);
}
BENCHMARK(BM_EditFloodFillScanline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_EditFloodFillVips(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    vips_concurrency_set(1);
    const std::vector<uint8_t> pixels = editBenchMaze();
    // Filled while equal to the seed's value, as our fill is; once, outside the timing, the region is
    // checked against ours pixel for pixel.
    constexpr double ink = 128;
    // The flood draws into the image it is given, so each run needs its own copy; pixels keeps the
    // untouched maze.
    const auto copy = [&pixels] {
        return vips_image_new_from_memory_copy(pixels.data(), pixels.size(), editBenchSide, editBenchSide, 1,
                                               VIPS_FORMAT_UCHAR);
    };
    // With "equal" set, the fill spreads over pixels that match the seed's value, rather than
    // stopping only at pixels of the ink colour. The ink 128 occurs nowhere in the maze of 0 and
    // 255, so filled pixels can be told apart afterwards. A result of 0 means success.
    const auto flood = [](VipsImage* image) {
        double value = ink;
        return vips_draw_flood(image, &value, 1, 1, 1, "equal", TRUE, nullptr);
    };
    {
        VipsImage* image = copy();
        tolv::CImageTile<tolv::CImage8> layer;
        editBenchLoad(layer, pixels);
        tolv::CImageTile<tolv::CImage8> mask;
        mask.resize(editBenchSide, editBenchSide);
        floodFill(layer, mask, 1, 1, 255, 0, nullptr);
        // Starts false if the flood itself failed, which also skips the comparison. Otherwise both
        // loops stop at the first pixel that one fill reached and the other did not.
        bool same = flood(image) == 0;
        const auto* filled = static_cast<const uint8_t*>(vips_image_get_data(image));
        for (int32_t y = 0; y < editBenchSide && same; ++y)
            for (int32_t x = 0; x < editBenchSide && same; ++x)
                same = (filled[size_t(y) * editBenchSide + size_t(x)] == ink) == (mask.getPixel8(x, y) != 0);
        g_object_unref(image);
        if (!same) {
            state.SkipWithError("vips_draw_flood filled another region than ours");
            return;
        }
    }
    for (auto _ : state) {
        // Copying and releasing the 16 MiB image stay outside the timing. The failure path
        // releases the image itself, because break skips the release at the end of the body.
        state.PauseTiming();
        VipsImage* image = copy();
        state.ResumeTiming();
        if (flood(image) != 0) {
            state.SkipWithError(vips_error_buffer());
            g_object_unref(image);
            break;
        }
        benchmark::DoNotOptimize(vips_image_get_data(image));
        state.PauseTiming();
        g_object_unref(image);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(editBenchSide) * editBenchSide);
}
BENCHMARK(BM_EditFloodFillVips)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Arguments: radius, threads (1, or 0 for all), grow (1) or shrink (0).
void BM_EditGrowShrink(benchmark::State& state)
{
    const int32_t r = int32_t(state.range(0));
    const bool saved = tolv::isMultiThreadEnabled();
    // An argument of 1 turns multithreading off, and 0 turns it on.
    tolv::setMultiThreadEnabled(state.range(1) != 1);
    tolv::CImageTile<tolv::CImage8> source;
    editBenchLoad(source, editBenchShapes());
    tolv::CImageTile<tolv::CImage8> mask;
    for (auto _ : state) {
        // The operation changes the mask it is given. Without a fresh copy, growing by 16 would
        // start the second iteration from shapes already 16 pixels larger, and the work would
        // drift from one iteration to the next.
        state.PauseTiming();
        mask.copyFrom(source);
        state.ResumeTiming();
        benchmark::DoNotOptimize(state.range(2) ? tolv::dilateMask(mask, r) : tolv::erodeMask(mask, r));
    }
    tolv::setMultiThreadEnabled(saved);
    state.SetItemsProcessed(state.iterations() * int64_t(editBenchSide) * editBenchSide);
}
BENCHMARK(BM_EditGrowShrink)
    ->ArgsProduct({{2, 16, 64}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// vips_morph with the same square: a (2r + 1) x 1 pass, then 1 x (2r + 1).
void BM_EditGrowShrinkVips(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    const int32_t r = int32_t(state.range(0));
    // The libvips thread count is process-wide and outlasts this function, so each libvips
    // benchmark here sets its own before its loop.
    vips_concurrency_set(state.range(1) == 1 ? 1 : QThread::idealThreadCount());
    const VipsOperationMorphology kind =
        state.range(2) ? VIPS_OPERATION_MORPHOLOGY_DILATE : VIPS_OPERATION_MORPHOLOGY_ERODE;
    const std::vector<uint8_t> pixels = editBenchShapes();
    VipsImage* in = vips_image_new_from_memory_copy(pixels.data(), pixels.size(), editBenchSide, editBenchSide, 1,
                                                    VIPS_FORMAT_UCHAR);
    // For r = 2 these are a 5 x 1 and a 1 x 5 mask, which together act as a 5 x 5 square while
    // looking at 10 pixels instead of 25. Each element must be set to 255, which vips_morph reads
    // as "object"; 0 would mean background.
    VipsImage* row = vips_image_new_matrix(2 * r + 1, 1);
    VipsImage* column = vips_image_new_matrix(1, 2 * r + 1);
    for (int32_t i = 0; i < 2 * r + 1; ++i) {
        *VIPS_MATRIX(row, i, 0) = 255;
        *VIPS_MATRIX(column, 0, i) = 255;
    }
    for (auto _ : state) {
        VipsImage* half = nullptr;
        VipsImage* out = nullptr;
        // The column pass takes the row pass's output, and || keeps it from running on a missing
        // image if the first call fails.
        if (vips_morph(in, &half, row, kind, nullptr) != 0 || vips_morph(half, &out, column, kind, nullptr) != 0) {
            state.SkipWithError(vips_error_buffer());
            break;
        }
        // libvips evaluates lazily: the calls above mostly set up a pipeline, and writing the
        // result to memory makes it compute the pixels. Without this step the loop would time
        // little more than the setup.
        size_t size = 0;
        void* memory = vips_image_write_to_memory(out, &size);
        benchmark::DoNotOptimize(memory);
        g_free(memory);
        g_object_unref(out);
        g_object_unref(half);
    }
    g_object_unref(row);
    g_object_unref(column);
    g_object_unref(in);
    state.SetItemsProcessed(state.iterations() * int64_t(editBenchSide) * editBenchSide);
}
BENCHMARK(BM_EditGrowShrinkVips)
    ->ArgsProduct({{2, 16, 64}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Argument: threads (1, or 0 for all).
void BM_EditGrowRound16(benchmark::State& state)
{
    // The switch outlasts this function, so the old value is kept and put back after the loop.
    // BM_EditAntialiasEdges, for one, runs with whatever value it finds.
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(state.range(0) != 1);
    tolv::CImageTile<tolv::CImage8> source;
    editBenchLoad(source, editBenchShapes());
    tolv::CImageTile<tolv::CImage8> mask;
    for (auto _ : state) {
        state.PauseTiming();
        mask.copyFrom(source);
        state.ResumeTiming();
        benchmark::DoNotOptimize(dilateRound(mask, 16));
    }
    tolv::setMultiThreadEnabled(saved);
    state.SetItemsProcessed(state.iterations() * int64_t(editBenchSide) * editBenchSide);
}
BENCHMARK(BM_EditGrowRound16)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_EditAntialiasEdges(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> source;
    editBenchLoad(source, editBenchShapes());
    tolv::CImageTile<tolv::CImage8> mask;
    for (auto _ : state) {
        state.PauseTiming();
        mask.copyFrom(source);
        state.ResumeTiming();
        // The rectangle covers the full mask, so the edges of all shapes are included.
        benchmark::DoNotOptimize(antialiasEdges(mask, tolv::TRect(0, 0, editBenchSide, editBenchSide)));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(editBenchSide) * editBenchSide);
}
// Without the two timing options used above, the iterations and the rate follow the CPU time of
// the benchmark's own thread.
BENCHMARK(BM_EditAntialiasEdges)->Unit(benchmark::kMillisecond);

} // namespace
