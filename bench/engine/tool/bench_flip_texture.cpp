// The pixel work of the layer flips and of the texture fill on 4096 x 4096 layers: mirror and
// upside down of a whole layer of each depth, the free-shape selected part of an 8-bit layer,
// and a turned, smooth, repeated colour texture on 1, 2 and all threads. Peers in
// bench_flip_texture_vips.cpp.
#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/edit/texture_fill.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/flip_selected_part.h"

namespace {

constexpr int32_t benchFlipSide = 4096;

// Sets every third column, x = 0, 3, 6 up to 4095, and leaves the pixels between as resize made
// them.
template <class TileImage>
void benchFlipPaint(tolv::CImageTile<TileImage>& image)
{
    image.resize(benchFlipSide, benchFlipSide);
    for (int32_t y = 0; y < benchFlipSide; ++y)
        for (int32_t x = 0; x < benchFlipSide; x += 3) {
            // Unsigned arithmetic, so the product wraps around instead of overflowing. The 8-bit
            // and 1-bit images take their value from the high bits: x = 3, y = 0 gives 218 for 8
            // bits and 0 for 1 bit.
            const uint32_t v = uint32_t(x * 2654435761u + y * 40503u);
            if constexpr (tolv::CImageTile<TileImage>::isDepth32)
                image.setPixel(x, y, v | 0xff000000u);
            else if constexpr (tolv::CImageTile<TileImage>::isDepth8)
                image.setPixel(x, y, uint8_t(v >> 24));
            else
                image.setPixel(x, y, uint8_t((v >> 24) & 1));
        }
}

// Arguments: horizontal (1) or upside down (0).
template <class TileImage>
void benchFlipWhole(benchmark::State& state)
{
    // Each depth has its own static image. The library may call a benchmark function several times
    // while it settles the iteration count, and the width check makes the slow painting happen
    // only once.
    static tolv::CImageTile<TileImage> image;
    if (image.width() != benchFlipSide)
        benchFlipPaint(image);
    const bool horizontal = state.range(0) != 0;
    // The flip works in place, so successive iterations turn the image back and forth. The amount
    // of work does not depend on which way round it starts.
    for (auto _ : state) {
        if (horizontal)
            image.flipHorizontal();
        else
            image.flipVertical();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(benchFlipSide) * benchFlipSide);
}

void BM_FlipLayer32(benchmark::State& state)
{
    benchFlipWhole<tolv::CImage32>(state);
}
void BM_FlipLayer8(benchmark::State& state)
{
    benchFlipWhole<tolv::CImage8>(state);
}
void BM_FlipLayer1(benchmark::State& state)
{
    benchFlipWhole<tolv::CImage1>(state);
}
BENCHMARK(BM_FlipLayer32)->ArgName("horizontal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FlipLayer8)->ArgName("horizontal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FlipLayer1)->ArgName("horizontal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A free-shape selection: a disc over most of the layer.
void BM_FlipSelectedPart8(benchmark::State& state)
{
    static tolv::CImageTile<tolv::CImage8> image;
    static tolv::CImageTile<tolv::CImage8> mask;
    // The image and the mask are filled together, so the image's width tells whether both are
    // ready.
    if (image.width() != benchFlipSide) {
        benchFlipPaint(image);
        mask.resize(benchFlipSide, benchFlipSide);
        // The radius is 2040, and the comparison below is strict, so on the middle row the disc
        // covers x = 9 to 4087.
        const int64_t r = benchFlipSide / 2 - 8;
        for (int32_t y = 0; y < benchFlipSide; ++y)
            for (int32_t x = 0; x < benchFlipSide; ++x) {
                const int64_t dx = x - benchFlipSide / 2;
                const int64_t dy = y - benchFlipSide / 2;
                if (dx * dx + dy * dy < r * r)
                    mask.setPixel(x, y, 255);
            }
        // Comes after all the setPixel calls, so that the finished mask is what gets collapsed and
        // then measured for its bounds.
        mask.collapseUniformTiles();
    }
    const tolv::TRect bounds = mask.getContentBounds();
    for (auto _ : state) {
        tolv::flipSelectedPart8(image, mask, bounds, 0, 0, true);
        benchmark::ClobberMemory();
    }
    // Counts the whole bounding rectangle, including its corners outside the disc.
    state.SetItemsProcessed(state.iterations() * int64_t(bounds.w) * bounds.h);
}
BENCHMARK(BM_FlipSelectedPart8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: threads (0 for the machine's count).
void BM_TextureFill32(benchmark::State& state)
{
    static tolv::CImageTile<tolv::CImage32> texture;
    if (texture.width() != 256) {
        texture.resize(256, 256);
        // Alpha is 0x80 throughout while the colours vary with position: pixel (3, 5) is
        // 0x80030506.
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x)
                texture.setPixel(x, y, 0x80000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(x ^ y));
    }
    tolv::CImageTile<tolv::CImage32> target;
    target.resize(benchFlipSide, benchFlipSide);
    tolv::TTextureFillParam param;
    // The 256-pixel texture is far smaller than the 4096-pixel target even at zoom 1.7, so it has
    // to repeat to cover it.
    param.wrap = true;
    param.smooth = true;
    param.angle = 0.3;
    param.zoom = 1.7;
    const int32_t threads = state.range(0) == 0 ? QThread::idealThreadCount() : int32_t(state.range(0));
    // The switch and the pool size are shared by the whole process. Both are saved here and
    // restored after the loop, so that other benchmarks in the same run keep their threading.
    const bool saved = tolv::isMultiThreadEnabled();
    const int32_t savedThreads = QThreadPool::globalInstance()->maxThreadCount();
    tolv::setMultiThreadEnabled(threads > 1);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    const tolv::TDither dither;
    for (auto _ : state) {
        tolv::fillWithTexture(&target, nullptr, nullptr, tolv::TRect(0, 0, benchFlipSide, benchFlipSide), nullptr,
                              texture, param, dither);
        benchmark::ClobberMemory();
    }
    QThreadPool::globalInstance()->setMaxThreadCount(savedThreads);
    tolv::setMultiThreadEnabled(saved);
    // Reports the resolved count, because the argument 0 alone would not show how many threads
    // were used.
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * int64_t(benchFlipSide) * benchFlipSide);
}
// Wall time is needed here, since the main thread's CPU time would leave out what the pool's
// threads do.
BENCHMARK(BM_TextureFill32)->ArgName("threads")->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
