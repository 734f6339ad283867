// Transform resampling beside libvips: a 2048 x 2048 32-bit source turned 30 degrees and scaled
// 1.3 by the quadrilateral fill with each interpolation, and vips_affine with the same matrix and
// interpolator (one thread each, the whole result written to memory; wall and whole-process CPU time, since vips hands
// its work to a thread of its own); the four-corner perspective warp at 6 levels and a 5 x 5 mesh at 40 quads a cell
// side, reported in target Mpixel/s.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "bench/engine/vips_session.h"
#include "engine/curve/warp_geometry.h"
#include "engine/geometry/quad.h"
#include "engine/image/image32.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_fill_quad.h"
#include "engine/tileops/tiled_warp.h"

namespace {

constexpr int32_t quadBenchSource = 2048;
// Large enough for the turned square: 2048 * 1.3 * (cos 30 + sin 30) is about 3637 pixels a side,
// so nothing is clipped when it is centred. A larger angle or scale needs a new check.
constexpr int32_t quadBenchTarget = 3700;
constexpr double quadBenchAngle = std::numbers::pi / 6;
constexpr double quadBenchScale = 1.3;

// Opaque, varied colours: every sample mixes different neighbours.
std::vector<uint32_t> quadBenchPixels()
{
    std::vector<uint32_t> pixels(size_t(quadBenchSource) * quadBenchSource);
    // Channels repeat at different periods and the mask keeps each within 8 bits: x = 300, y = 100
    // gives 52, 244 and 72, so the pixel is 0xFF34F448.
    for (int32_t y = 0; y < quadBenchSource; ++y)
        for (int32_t x = 0; x < quadBenchSource; ++x)
            pixels[size_t(y) * quadBenchSource + size_t(x)] =
                0xff000000u | uint32_t((x * 7) & 255) << 16 | uint32_t((y * 5) & 255) << 8 | uint32_t((x ^ y) & 255);
    return pixels;
}

void quadBenchLoad(tolv::CImageTile<tolv::CImage32>& image)
{
    const std::vector<uint32_t> pixels = quadBenchPixels();
    image.resize(quadBenchSource, quadBenchSource);
    for (int32_t y = 0; y < quadBenchSource; ++y)
        image.writeRow(pixels.data() + size_t(y) * quadBenchSource, 0, y, quadBenchSource);
}

// Sets the interpolation alone; the other parameters keep their defaults in every benchmark here.
tolv::TResampleParam quadBenchParam(int64_t interpolation)
{
    tolv::TResampleParam param;
    param.interpolation = uint32_t(interpolation);
    return param;
}

// Target pixels the turned square covers: 2662.4 squared, about 7.09 million. Rotation does not
// change the area. Both the fill and its vips peer divide by this, so the empty corners around the
// square count for neither.
double quadBenchCovered()
{
    const double side = quadBenchSource * quadBenchScale;
    return side * side;
}

// Argument: interpolation 0, 1, 2.
void BM_FillQuadRotateScale(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> source;
    quadBenchLoad(source);
    const tolv::TResampleParam param = quadBenchParam(state.range(0));
    for (auto _ : state) {
        // A new target for every iteration keeps blends from piling up and puts the creation and
        // release of its tiles into the measured time.
        tolv::CImageTile<tolv::CImage32> target;
        target.resize(quadBenchTarget, quadBenchTarget);
        // Found without a namespace through its tolv arguments. The centre of the target is given
        // as the position.
        benchmark::DoNotOptimize(drawScaledRotated(target, quadBenchTarget / 2.0, quadBenchTarget / 2.0, quadBenchAngle,
                                                   quadBenchScale, quadBenchScale, false, source, param));
    }
    // A rate counter is divided by the elapsed time, which is wall time here because of
    // UseRealTime below.
    state.counters["Mpixel/s"] =
        benchmark::Counter(quadBenchCovered() * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillQuadRotateScale)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Argument: interpolation 0 nearest, 1 bilinear, 2 bicubic.
void BM_FillQuadRotateScaleVips(benchmark::State& state)
{
    if (!benchVipsStarted()) {
        state.SkipWithError("vips did not start");
        return;
    }
    vips_concurrency_set(1);
    // Indexed directly by the argument, so the registered values must stay within 0 to 2 and in
    // the order the fill benchmark uses.
    const char* names[3] = {"nearest", "bilinear", "bicubic"};
    VipsInterpolate* interpolate = vips_interpolate_new(names[state.range(0)]);
    const std::vector<uint32_t> pixels = quadBenchPixels();
    // The size is in bytes, hence four per pixel. vips sees four 8-bit bands and takes its own
    // copy, made outside the timed loop.
    VipsImage* in = vips_image_new_from_memory_copy(pixels.data(), pixels.size() * 4, quadBenchSource, quadBenchSource,
                                                    4, VIPS_FORMAT_UCHAR);
    // The same turn and scale as a 2 x 2 matrix: c is about 1.126 and s is 0.65, and the output x
    // is c * x - s * y.
    const double c = std::cos(quadBenchAngle) * quadBenchScale;
    const double s = std::sin(quadBenchAngle) * quadBenchScale;
    for (auto _ : state) {
        VipsImage* out = nullptr;
        // This mostly sets up the operation; vips computes pixels on demand, when the result is
        // written to memory below. The closing nullptr ends the option list. On failure there is
        // no output to release, and the break still reaches the clean-up after the loop.
        if (vips_affine(in, &out, c, -s, s, c, "interpolate", interpolate, nullptr) != 0) {
            state.SkipWithError(vips_error_buffer());
            break;
        }
        size_t size = 0;
        void* memory = vips_image_write_to_memory(out, &size);
        benchmark::DoNotOptimize(memory);
        // The buffer belongs to the caller and comes from GLib's allocator, so it needs g_free.
        // Both it and the image are released in every iteration, or memory would grow with the
        // iteration count.
        g_free(memory);
        g_object_unref(out);
    }
    g_object_unref(in);
    g_object_unref(interpolate);
    state.counters["Mpixel/s"] =
        benchmark::Counter(quadBenchCovered() * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillQuadRotateScaleVips)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Argument: interpolation. A trapezoid about 2900 pixels wide and 2400 high.
void BM_WarpPerspective6(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> source;
    quadBenchLoad(source);
    const tolv::TResampleParam param = quadBenchParam(state.range(0));
    tolv::TQuad corners;
    // Each vertex pairs a target position with the source corner that lands there, going round
    // from the top left. The order matters: swapping two neighbours would make the outline cross
    // itself.
    corners.addVertex(300, 100, 0, 0);
    corners.addVertex(2700, 200, quadBenchSource, 0);
    corners.addVertex(3200, 2500, quadBenchSource, quadBenchSource);
    corners.addVertex(100, 2300, 0, quadBenchSource);
    for (auto _ : state) {
        tolv::CImageTile<tolv::CImage32> target;
        target.resize(quadBenchTarget, quadBenchTarget);
        benchmark::DoNotOptimize(tolv::warpQuadPerspective(6, target, source, corners, param));
    }
    // The trapezoid's area by the shoelace formula.
    const double area = 0.5
        * std::fabs((300.0 * 200 - 2700.0 * 100) + (2700.0 * 2500 - 3200.0 * 200) + (3200.0 * 2300 - 100.0 * 2500)
                    + (100.0 * 100 - 300.0 * 2300));
    // The formula gives 12,330,000 / 2 = 6,165,000 pixels. It repeats the corner coordinates by
    // hand, so changing a vertex means changing it too.
    state.counters["Mpixel/s"] =
        benchmark::Counter(area * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WarpPerspective6)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Argument: interpolation. 5 x 5 control points over 2600 pixels, the inner ones pushed aside.
void BM_WarpMesh40(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> source;
    quadBenchLoad(source);
    const tolv::TResampleParam param = quadBenchParam(state.range(0));
    // Starts with five empty rows; the loops append five points to each.
    tolv::TMeshRows mesh(5);
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 5; ++c) {
            // The border points stay on a regular grid, so the outline remains a square from 200
            // to 2800 and the area used for the rate holds. Inner points move by row and column: r
            // = 1, c = 3 goes from (2150, 850) to (2060, 920), while its source point stays at
            // (1536, 512).
            const bool inner = r > 0 && r < 4 && c > 0 && c < 4;
            mesh[size_t(r)].push_back(tolv::TMeshVertex{200 + 650.0 * c + (inner ? 90.0 * (r - 2) : 0),
                                                        200 + 650.0 * r + (inner ? 70.0 * (c - 2) : 0),
                                                        quadBenchSource / 4.0 * c, quadBenchSource / 4.0 * r});
        }
    for (auto _ : state) {
        tolv::CImageTile<tolv::CImage32> target;
        target.resize(quadBenchTarget, quadBenchTarget);
        tolv::warpMesh(40, target, source, mesh, param);
        // Reads one pixel well inside the mesh to give the benchmark a result that depends on the
        // warp.
        benchmark::DoNotOptimize(target.getPixel32(1500, 1500));
    }
    // Counts the outline square of 2600 pixels a side, 6.76 million pixels per iteration, whatever
    // the inner points do.
    state.counters["Mpixel/s"] =
        benchmark::Counter(2600.0 * 2600.0 * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WarpMesh40)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
