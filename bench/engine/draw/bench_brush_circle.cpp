// The widgets' anti-aliased disc beside QPainter's anti-aliased ellipse and pixman's rasteriser (a fan
// of triangles within a tenth of a pixel of the circle), each into an image just large enough.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/draw/brush_circle.h"

namespace {

// Three benchmarks draw the same opaque dark grey disc in the middle of a square image, at radii
// 2, 20 and 200. Each iteration first repaints the whole image white, so that fill is part of the
// measured time and every draw blends over the same background. The centre pixel then goes to
// DoNotOptimize, which keeps the result in use.
constexpr uint32_t circleBenchInk = 0xff303030u;

int circleBenchSide(double r)
{
    // The extra 4 leaves two pixels on each side for the soft edge: radius 20 gives side 44 and
    // centre 22, so the disc spans 2 to 42.
    return int(2 * r + 4);
}

void benchBrushCircle(benchmark::State& state)
{
    const double r = double(state.range(0));
    const int side = circleBenchSide(r);
    tolv::CImage32 image(side, side);
    const tolv::TDabStyle style = tolv::widgetDabStyle(circleBenchInk);
    for (auto _ : state) {
        image.fill(0xffffffffu);
        tolv::drawBrushCircle(image, side / 2.0, side / 2.0, r, style);
        benchmark::DoNotOptimize(image.getPixel(side / 2, side / 2));
    }
}
BENCHMARK(benchBrushCircle)->Arg(2)->Arg(20)->Arg(200);

void benchBrushCircleQPainter(benchmark::State& state)
{
    const double r = double(state.range(0));
    const int side = circleBenchSide(r);
    QImage image(side, side, QImage::Format_ARGB32);
    for (auto _ : state) {
        image.fill(0xffffffffu);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(circleBenchInk));
        painter.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
        // Ending the painter here finishes its work before pixel() reads the image, and puts its
        // setup and teardown inside the timing.
        painter.end();
        benchmark::DoNotOptimize(image.pixel(side / 2, side / 2));
    }
}
BENCHMARK(benchBrushCircleQPainter)->Arg(2)->Arg(20)->Arg(200);

void benchBrushCirclePixman(benchmark::State& state)
{
    const double r = double(state.range(0));
    const int side = circleBenchSide(r);
    std::vector<uint32_t> pixels(size_t(side) * size_t(side));
    // The image draws straight into the vector's memory, so the vector must not be resized while
    // target lives. The last argument is the row length in bytes.
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, pixels.data(), side * 4);
    // Pixman takes 16 bits per channel, so 0x30 becomes 0x3030 and full alpha 0xffff, the same
    // colour as circleBenchInk.
    const pixman_color_t ink = {0x3030, 0x3030, 0x3030, 0xffff};
    pixman_image_t* solid = pixman_image_create_solid_fill(&ink);
    // Segments whose chords stay within 0.1 pixel of the circle.
    const int segments = std::max(8, int(std::ceil(std::numbers::pi / std::acos(1.0 - 0.1 / r))));
    const double c = side / 2.0;
    std::vector<pixman_triangle_t> fan;
    // Radius 2 gives 10 triangles, 20 gives 32 and 200 gives 100. The last one ends at the full
    // turn, which closes the fan. It is built before the loop, so the trigonometry is not timed.
    for (int i = 0; i < segments; ++i) {
        const double a0 = 2 * std::numbers::pi * i / segments;
        const double a1 = 2 * std::numbers::pi * (i + 1) / segments;
        fan.push_back({{pixman_double_to_fixed(c), pixman_double_to_fixed(c)},
                       {pixman_double_to_fixed(c + r * std::cos(a0)), pixman_double_to_fixed(c + r * std::sin(a0))},
                       {pixman_double_to_fixed(c + r * std::cos(a1)), pixman_double_to_fixed(c + r * std::sin(a1))}});
    }
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), 0xffffffffu);
        pixman_composite_triangles(PIXMAN_OP_OVER, solid, target, PIXMAN_a8, 0, 0, 0, 0, int(fan.size()), fan.data());
        benchmark::DoNotOptimize(pixels[size_t(side / 2) * size_t(side) + size_t(side / 2)]);
    }
    pixman_image_unref(solid);
    pixman_image_unref(target);
}
BENCHMARK(benchBrushCirclePixman)->Arg(2)->Arg(20)->Arg(200);

} // namespace
