// The gradation map on a 4000 x 3000 32-bit layer under a selection, on 1, 2 and 8 workers of Qt's
// global pool, and on the preview's 25 % capture (1000 x 750), whose run must fit a 16.7 ms frame.
// The peer is libvips computing the same map (bench_gradation_map_vips.cpp).
#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <cstdint>

#include "bench/engine/filter/bench_filter_layers.h"
#include "engine/base/thread_count.h"
#include "engine/colour/gradient.h"
#include "engine/filter/filter_applier.h"

namespace {

constexpr int32_t gradationPreviewWidth = benchfilter::blurWidth / 4;
constexpr int32_t gradationPreviewHeight = benchfilter::blurHeight / 4;

// Five anchors of their own colours, the kind of preset the list offers.
void gradationPreset(tolv::TGradient& gradient)
{
    gradient.addColorAnchor(0xFF202836u, 1.0, 2, 0.0);
    gradient.addColorAnchor(0xFF3C5662u, 1.0, 2, 0.25);
    gradient.addColorAnchor(0xFF71915Cu, 1.0, 2, 0.5);
    gradient.addColorAnchor(0xFFAAC76Bu, 1.0, 2, 0.75);
    gradient.addColorAnchor(0xFFF5F5BEu, 1.0, 2, 1.0);
}

// A selection over the middle of the layer with a soft left edge.
void gradationSelection(tolv::CImageTile<tolv::CImage8>& selection, int32_t width, int32_t height)
{
    selection.resize(width, height);
    for (int32_t y = height / 8; y < height * 7 / 8; ++y)
        for (int32_t x = width / 8; x < width * 7 / 8; ++x)
            selection.setPixel(x, y, uint8_t(x - width / 8 < 255 ? x - width / 8 + 1 : 255));
}

// While alive, the engine's parallel runners use that many workers of the global pool.
class CGradationThreads {
public:
    explicit CGradationThreads(int64_t threads)
        : saved_(tolv::isMultiThreadEnabled()), savedPool_(QThreadPool::globalInstance()->maxThreadCount())
    {
        tolv::setMultiThreadEnabled(threads > 1);
        QThreadPool::globalInstance()->setMaxThreadCount(int(threads));
    }
    ~CGradationThreads()
    {
        tolv::setMultiThreadEnabled(saved_);
        QThreadPool::globalInstance()->setMaxThreadCount(savedPool_);
    }
    CGradationThreads(const CGradationThreads&) = delete;
    CGradationThreads& operator=(const CGradationThreads&) = delete;

private:
    bool saved_;
    int savedPool_;
};

void gradationRun(benchmark::State& state, int32_t width, int32_t height)
{
    tolv::CImageTile<tolv::CImage32> layer;
    benchfilter::makeLayer32(layer, width, height);
    tolv::CImageTile<tolv::CImage8> selection;
    gradationSelection(selection, width, height);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, &selection, nullptr);
    tolv::TGradient gradient;
    gradationPreset(gradient);
    const CGradationThreads threads(state.range(0));
    for (auto _ : state)
        applier.gradationMap(layer, gradient, 0xFF000000u, 0xFFFFFFFFu);
    state.SetItemsProcessed(state.iterations() * int64_t(width) * height);
}

// Argument: workers.
void BM_GradationMap32(benchmark::State& state)
{
    gradationRun(state, benchfilter::blurWidth, benchfilter::blurHeight);
}
BENCHMARK(BM_GradationMap32)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(2)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_GradationMapPreview32(benchmark::State& state)
{
    gradationRun(state, gradationPreviewWidth, gradationPreviewHeight);
}
BENCHMARK(BM_GradationMapPreview32)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
