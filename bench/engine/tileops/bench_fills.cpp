// Polygon fills and resampled drawing of tiled images, as placed frames and image materials use them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/geometry/polygon_list.h"
#include "engine/image/image32.h"
#include "engine/pixel/fill_param.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_fill_quad.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace {

// A 2000-vertex star-shaped outline filling most of a 4096 x 4096 layer: radii alternate in a
// slow wave so that every row meets many edges.
tolv::TPolygonList fillBenchPolygon()
{
    tolv::TPolygonList list;
    tolv::TPointList points;
    constexpr int32_t count = 2000;
    for (int32_t i = 0; i < count; ++i) {
        const double a = 2 * M_PI * i / count;
        const double r = 1900 + 120 * std::sin(40 * a) + ((i & 1) ? 25 : -25);
        points.push_back({2048 + r * std::cos(a), 2048 + r * std::sin(a)});
    }
    list.polygons.push_back(points);
    return list;
}

// Args: supersample (0 one sample row, 1 four), antialias.
void BM_FillPolygonAA(benchmark::State& state)
{
    const tolv::TPolygonList polygon = fillBenchPolygon();
    tolv::CImageTile<tolv::CImage32> layer;
    layer.resize(4096, 4096);
    for (auto _ : state) {
        state.PauseTiming();
        layer.clear();
        state.ResumeTiming();
        tolv::TFillParam param;
        param.supersample = uint8_t(state.range(0));
        param.antialias = uint8_t(state.range(1));
        benchmark::DoNotOptimize(fillPolygons(layer, polygon, 0xff2060c0, 255, param));
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_FillPolygonAA)->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMillisecond);

// A 2048 x 2048 tiled image of flat areas and noise drawn turned by 30 degrees at 1.1x.
void BM_DrawTransformedRotated(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage32> source;
    source.resize(2048, 2048);
    tolv::CImage32 row(2048, 1);
    uint32_t seed = 7;
    for (int32_t y = 0; y < 2048; ++y) {
        uint32_t* pixels = row.rowWrite(0);
        for (int32_t x = 0; x < 2048; ++x) {
            seed = seed * 214013u + 2531011u;
            pixels[x] = (x / 64 + y / 64) % 2 == 0 ? 0xFFF0E8D0u : (seed | 0xFF000000u);
        }
        std::copy(pixels, pixels + 2048, source.rowBuffer());
        source.writeRow(0, y, 2048);
    }
    tolv::CImageTile<tolv::CImage32> target;
    target.resize(3072, 3072);
    tolv::TResampleParam param;
    param.interpolation = uint32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        target.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            drawScaledRotated(target, 1536, 1536, 0.5235987755982988, 1.1, 1.1, false, source, param));
    }
    state.SetItemsProcessed(state.iterations() * 2048 * 2048);
}
BENCHMARK(BM_DrawTransformedRotated)
    ->Arg(tolv::TResampleParam::bicubic)
    ->Arg(tolv::TResampleParam::bilinear)
    ->Arg(tolv::TResampleParam::nearest)
    ->Unit(benchmark::kMillisecond);

} // namespace
