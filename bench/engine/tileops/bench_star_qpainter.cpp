// A 1000-point star filled on a 4096 x 4096 32-bit layer at quality 1 (four sample rows, fractional
// span ends) beside QPainter::fillPath with anti-aliasing on an image of the same size, one thread.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/geometry/point2.h"
#include "engine/image/image32.h"
#include "engine/pixel/fill_param.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace {

// 500 spikes: the points alternate between radius 2000 and 700 about the centre, so every row
// meets hundreds of edges.
tolv::TPointList starBenchPoints()
{
    tolv::TPointList points;
    constexpr int32_t count = 1000;
    for (int32_t i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        const double r = (i & 1) ? 700 : 2000;
        points.push_back({2048 + r * std::cos(a), 2048 + r * std::sin(a)});
    }
    return points;
}

void BM_StarFillPolygon(benchmark::State& state)
{
    const tolv::TPointList points = starBenchPoints();
    tolv::CImageTile<tolv::CImage32> layer;
    layer.resize(4096, 4096);
    for (auto _ : state) {
        state.PauseTiming();
        layer.clear();
        state.ResumeTiming();
        tolv::TFillParam param;
        param.setQuality(1);
        param.supersample = 1;
        param.antialias = 1;
        benchmark::DoNotOptimize(fillPolygon(layer, points, 0xff2060c0u, 255, param));
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_StarFillPolygon)->Unit(benchmark::kMillisecond);

void BM_StarQPainterFillPath(benchmark::State& state)
{
    const tolv::TPointList points = starBenchPoints();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    path.closeSubpath();
    QImage image(4096, 4096, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        image.fill(0);
        state.ResumeTiming();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(path, QColor::fromRgba(0xff2060c0u));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_StarQPainterFillPath)->Unit(benchmark::kMillisecond);

} // namespace
