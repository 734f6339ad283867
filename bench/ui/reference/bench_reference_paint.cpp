// The reference view painting an 8000 x 6000 picture into an 800 x 600 view at zoom 0.03, 0.3 and 1,
// while panning (no smoothing) and at rest, beside QPainter::drawImage of the same picture at the same
// scale into an image of the same size (smoothed as the view smooths at rest).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/ui/bench_ui_application.h"
#include "ui/reference/widget_reference_main.h"

namespace {

constexpr int referenceBenchWidth = 8000;
constexpr int referenceBenchHeight = 6000;
constexpr int referenceBenchViewWidth = 800;
constexpr int referenceBenchViewHeight = 600;

const QImage& referenceBenchPicture()
{
    static const QImage picture = [] {
        QImage image(referenceBenchWidth, referenceBenchHeight, QImage::Format_ARGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, referenceBenchWidth, referenceBenchHeight);
        gradient.setColorAt(0, QColor(200, 40, 40));
        gradient.setColorAt(1, QColor(40, 40, 200, 160));
        painter.fillRect(image.rect(), gradient);
        return image;
    }();
    return picture;
}

// Zoom in hundredths: 3, 30, 100; the second argument 1 while panning.
double referenceBenchZoom(const benchmark::State& state)
{
    return double(state.range(0)) / 100.0;
}

void benchReferencePaint(benchmark::State& state)
{
    benchUiApplication();
    WidgetReferenceMain view;
    view.resize(referenceBenchViewWidth, referenceBenchViewHeight);
    view.setImage(referenceBenchPicture());
    view.zoom = referenceBenchZoom(state);
    view.pan = QPointF(referenceBenchViewWidth / 2.0, referenceBenchViewHeight / 2.0);
    view.dragging = state.range(1) != 0;
    QImage target(referenceBenchViewWidth, referenceBenchViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void benchReferencePaintQPainter(benchmark::State& state)
{
    benchUiApplication();
    const QImage& picture = referenceBenchPicture();
    const double zoom = referenceBenchZoom(state);
    QImage target(referenceBenchViewWidth, referenceBenchViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, state.range(1) == 0);
        painter.translate(referenceBenchViewWidth / 2.0, referenceBenchViewHeight / 2.0);
        painter.scale(zoom, zoom);
        painter.drawImage(QPointF(-picture.width() / 2.0, -picture.height() / 2.0), picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

BENCHMARK(benchReferencePaint)->ArgsProduct({{3, 30, 100}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(benchReferencePaintQPainter)->ArgsProduct({{3, 30, 100}, {0, 1}})->Unit(benchmark::kMillisecond);
