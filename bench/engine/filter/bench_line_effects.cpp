#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/base/random.h"
#include "engine/filter/line_effects.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/fill_param.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace {

constexpr int32_t benchLineSide = 4096;

// Focus lines at quality 4 into an 8-bit image: arg 0 the generator, arg 1 the same number of
// wedges alone through the tiled polygon fill (32-bit coverage, what the generator fills).
void benchFocusLines(benchmark::State& state)
{
    const tolv::TRect extent(0, 0, benchLineSide, benchLineSide);
    for (auto _ : state) {
        tolv::CImageTile<tolv::CImage8> ink;
        ink.resize(benchLineSide, benchLineSide);
        tolv::seedRandom(0);
        if (state.range(0) == 0) {
            tolv::TFocusLineParam param;
            param.highQuality = 1;
            tolv::drawFocusLines8(param, ink, extent, 1.0, 2048.0, 2048.0, 255);
        } else {
            // The wedges of the generator's defaults, built here without its bookkeeping.
            tolv::CImageTile<tolv::CImage32> coverage;
            coverage.resize(benchLineSide, benchLineSide);
            const double d = tolv::maxCornerDistance(2048.0, 2048.0, extent);
            const int32_t count = int32_t(d * 2.0 * 3.14159265358979 / 10.0 * 0.5);
            tolv::TFillParam fill;
            fill.setQuality(4);
            fill.antialias = 1;
            fill.supersample = 1;
            tolv::TPolygon wedge;
            for (int32_t i = 0; i < count; ++i) {
                const double t = i * 2.0 * 3.14159265358979 / count;
                wedge.setWedge(2048.0 + std::cos(t) * d, 2048.0 + std::sin(t) * d, 2048.0 + std::cos(t) * d * 0.5,
                               2048.0 + std::sin(t) * d * 0.5, 10.0);
                tolv::TPolygonList list;
                list.polygons.push_back(wedge.points);
                fillPolygons(coverage, list, 0xFF000000u, 255, fill);
            }
        }
        benchmark::DoNotOptimize(ink.tileCount());
    }
}
BENCHMARK(benchFocusLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
