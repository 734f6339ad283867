// Two-colour gradients on a 4096 x 4096 32-bit layer, row by row and by tiles (parallel switch
// off and on), beside QPainter filling the same image with a QLinearGradient or QRadialGradient;
// and the fractal noise of four octaves per Mpixel.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>

#include "engine/base/gradient_noise.h"
#include "engine/base/thread_count.h"
#include "engine/colour/gradient_kernels.h"
#include "engine/colour/gradient_param.h"
#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

namespace {

constexpr int32_t gradientBenchSide = 4096;

tolv::TGradientParam gradientBenchParam(int32_t shape)
{
    tolv::TGradientParam param;
    param.set(500, 700, 3600, 2900, shape, 0);
    return param;
}

// Arguments: shape (0 linear, 1 circular), form (0 rows, 1 tiles with the switch off, 2 tiles on).
void BM_GradientLayer(benchmark::State& state)
{
    const int32_t shape = int32_t(state.range(0));
    const int64_t form = state.range(1);
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(form == 2);
    const tolv::TGradientParam param = gradientBenchParam(shape);
    const tolv::TRect whole(0, 0, gradientBenchSide, gradientBenchSide);
    for (auto _ : state) {
        tolv::CImageTile<tolv::CImage32> layer;
        layer.resize(gradientBenchSide, gradientBenchSide);
        const bool drawn = form == 0
            ? drawGradient(layer, nullptr, whole, 0, 0, param, 0xff102040u, 0xfff0e0d0u, 0, nullptr)
            : drawGradientTiled(layer, nullptr, whole, 0, 0, param, 0xff102040u, 0xfff0e0d0u, 0, nullptr);
        benchmark::DoNotOptimize(drawn);
    }
    tolv::setMultiThreadEnabled(saved);
    state.SetItemsProcessed(state.iterations() * int64_t(gradientBenchSide) * gradientBenchSide);
}
BENCHMARK(BM_GradientLayer)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: shape. The same line (or radius) and colours, one thread.
void BM_GradientQPainter(benchmark::State& state)
{
    QImage image(gradientBenchSide, gradientBenchSide, QImage::Format_ARGB32_Premultiplied);
    const QColor a = QColor::fromRgba(0xff102040u);
    const QColor b = QColor::fromRgba(0xfff0e0d0u);
    for (auto _ : state) {
        image.fill(0);
        QPainter painter(&image);
        if (state.range(0) == 0) {
            QLinearGradient gradient(500, 700, 3600, 2900);
            gradient.setColorAt(0, a);
            gradient.setColorAt(1, b);
            painter.fillRect(image.rect(), gradient);
        } else {
            QRadialGradient gradient(500, 700, std::hypot(3100.0, 2200.0));
            gradient.setColorAt(0, a);
            gradient.setColorAt(1, b);
            painter.fillRect(image.rect(), gradient);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(gradientBenchSide) * gradientBenchSide);
}
BENCHMARK(BM_GradientQPainter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One Mpixel of four-octave noise at persistence 0.5.
void BM_FractalNoise4(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (int32_t y = 0; y < 1000; ++y)
            for (int32_t x = 0; x < 1000; ++x)
                sum += tolv::fractalNoise(x * 0.013, y * 0.017, 0.5, 4, 0.5, 256);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_FractalNoise4)->Unit(benchmark::kMillisecond);

} // namespace
