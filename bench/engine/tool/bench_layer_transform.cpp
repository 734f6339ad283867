// The drawing of "Layer Transform" on a 4096 x 4096 32-bit layer: the normal mode turned 30
// degrees with bicubic samples (peer: vips_affine in bench_flip_texture_vips.cpp), the
// four-corner mode by perspective, and a 5 x 5 mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/curve/warp_geometry.h"
#include "engine/geometry/quad.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_fill_quad.h"
#include "engine/tileops/tiled_warp.h"

namespace {

// Divides evenly by the 64 and the 4 used below, so the perspective case gets 64 cells and the
// mesh a step of exactly 1024.
constexpr int32_t transformBenchSide = 4096;
using TransformBenchTiles = tolv::CImageTile<tolv::CImage32>;

// One image shared by the three benchmarks. The first call fills it, and later calls find the
// width already set and return it as it is. Each benchmark calls this before its loop, so the fill
// is never timed.
const TransformBenchTiles& transformBenchSource()
{
    static TransformBenchTiles source;
    if (source.width() != transformBenchSide) {
        source.resize(transformBenchSide, transformBenchSide);
        for (int32_t y = 0; y < transformBenchSide; ++y) {
            uint32_t* row = source.readRow(0, y, transformBenchSide);
            // Unsigned arithmetic wraps, so large products are well defined. The mask keeps the
            // low 24 bits under an opaque alpha: x = 1, y = 0 gives 0xff3779b1.
            for (int32_t x = 0; x < transformBenchSide; ++x)
                row[x] = 0xff000000u | (uint32_t(x * 2654435761u + y * 40503u) & 0xffffffu);
            source.writeRow(0, y, transformBenchSide);
        }
    }
    return source;
}

void BM_LayerTransformRotate30Bicubic(benchmark::State& state)
{
    const TransformBenchTiles& source = transformBenchSource();
    tolv::TResampleParam param;
    param.interpolation = tolv::TResampleParam::bicubic;
    for (auto _ : state) {
        // A new target for every pass, so no pass draws over an earlier result; its allocation and
        // release count in the time.
        TransformBenchTiles target;
        target.resize(transformBenchSide, transformBenchSide);
        drawScaledRotated(target, transformBenchSide / 2.0, transformBenchSide / 2.0, M_PI / 6, 1.0, 1.0, false, source,
                          param);
        // Makes the compiler treat memory as read here, so the drawing's writes are not dropped.
        benchmark::ClobberMemory();
    }
    // Counts the pixels of the whole target, 16,777,216 a pass, whether or not the drawing covers
    // them.
    state.SetItemsProcessed(state.iterations() * int64_t(transformBenchSide) * transformBenchSide);
}
BENCHMARK(BM_LayerTransformRotate30Bicubic)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LayerTransformPerspective(benchmark::State& state)
{
    const TransformBenchTiles& source = transformBenchSource();
    const double s = transformBenchSide;
    tolv::TQuad corners;
    // Each vertex pairs a place in the target with a corner of the source, in order round the
    // square from the top left.
    corners.addVertex(300, 200, 0, 0);
    corners.addVertex(3900, 100, s, 0);
    corners.addVertex(4000, 4000, s, s);
    corners.addVertex(100, 3700, 0, s);
    tolv::TWarpQuadParams warp;
    warp.cells = transformBenchSide / 64;
    warp.levels = 6;
    warp.perspective = true;
    tolv::TResampleParam param;
    param.interpolation = tolv::TResampleParam::bilinear;
    for (auto _ : state) {
        TransformBenchTiles target;
        target.resize(transformBenchSide, transformBenchSide);
        warp.warp(target, source, corners, param);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(transformBenchSide) * transformBenchSide);
}
BENCHMARK(BM_LayerTransformPerspective)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LayerTransformMesh5x5(benchmark::State& state)
{
    const TransformBenchTiles& source = transformBenchSource();
    // Five points a side leave four intervals, so the points lie at 0, 1024, 2048, 3072 and 4096.
    const double step = transformBenchSide / 4.0;
    tolv::TMeshRows mesh(5);
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 5; ++c) {
            // Inner points pushed about, the rim kept on the square.
            const double push = (r > 0 && r < 4 && c > 0 && c < 4) ? 60.0 * ((r + c) % 2 ? 1 : -1) : 0.0;
            // Neighbouring inner points move opposite ways: source point (1024, 1024) has push -60
            // and goes to (964, 1084), while (2048, 1024) has push 60 and goes to (2108, 964).
            mesh[r].push_back({c * step + push, r * step - push, c * step, r * step});
        }
    tolv::TResampleParam param;
    param.interpolation = tolv::TResampleParam::bilinear;
    for (auto _ : state) {
        TransformBenchTiles target;
        target.resize(transformBenchSide, transformBenchSide);
        tolv::warpMesh(40, target, source, mesh, param);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(transformBenchSide) * transformBenchSide);
}
BENCHMARK(BM_LayerTransformMesh5x5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
