#include "engine/filter/filter_applier.h"

#include "engine/base/thread_count.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/support/stepped_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

TEST(BoxGaussianBlurTest, NothingToDoIsSuccess)
{
    const tolv::CFilterApplier applier;
    Tile32 empty;
    ASSERT_TRUE(empty.resize(300, 300));
    EXPECT_TRUE(applier.boxGaussianBlur32(empty, 10.0));
    EXPECT_EQ(empty.allocatedTileCount(), 0);

    Tile8 image;
    ASSERT_TRUE(image.resize(30, 30));
    image.setPixel(10, 10, 200);
    EXPECT_TRUE(applier.boxGaussianBlur8(image, std::nan("")));
    EXPECT_EQ(image.getPixel8(10, 10), 200);
    EXPECT_EQ(image.getPixel8(11, 10), 0);
}

TEST(BoxGaussianBlurTest, RedPixelSpreadsWithoutADarkFringe)
{
    // sigma 3: boxes 5, 5, 7 (ideal sqrt(37), m = -36 / -24 = 1.5 -> 2), reach 2 + 2 + 3 = 7.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(100, 100));
    layer.setPixel(50, 50, 0xFFFF0000u);
    ASSERT_TRUE(tolv::CFilterApplier().boxGaussianBlur32(layer, 3.0));
    uint32_t previousAlpha = 256;
    for (int32_t x = 50; x <= 57; ++x) {
        const uint32_t alpha = layer.getPixel32(x, 50) >> 24;
        EXPECT_LE(alpha, previousAlpha) << x;
        previousAlpha = alpha;
    }
    EXPECT_GT(layer.getPixel32(52, 50) >> 24, 0u);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const uint32_t p = layer.getPixel32(x, y);
            if (std::abs(x - 50) > 7 || std::abs(y - 50) > 7) {
                ASSERT_EQ(p, 0u) << x << "," << y;
            } else if (p != 0) {
                ASSERT_EQ(p & 0xFFFFFFu, 0xFF0000u) << x << "," << y;
            }
        }
}

TEST(BoxGaussianBlurTest, ShortLinesAverageTheirClampedEnds)
{
    // A 20-pixel-wide layer at the dialog's largest sigma: the windows pass the ends many times over
    // and a uniform layer stays as it was, with nothing darkened from outside.
    Tile8 layer;
    ASSERT_TRUE(layer.resize(20, 10));
    layer.fillRect(0, 0, 20, 10, 100);
    ASSERT_TRUE(tolv::CFilterApplier().boxGaussianBlur8(layer, 64.0));
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 20; ++x)
            ASSERT_EQ(layer.getPixel8(x, y), 100) << x << "," << y;
}

TEST(BoxGaussianBlurTest, SelectionChoosesWhichPixelsTakeTheBlur)
{
    auto makeLayer = [](Tile8& layer) {
        ASSERT_TRUE(layer.resize(60, 40));
        layer.fillRect(20, 10, 20, 20, 240);
    };
    Tile8 plain;
    makeLayer(plain);
    ASSERT_TRUE(tolv::CFilterApplier().boxGaussianBlur8(plain, 4.0));

    Tile8 selection;
    ASSERT_TRUE(selection.resize(80, 60));
    tolv::CFilterApplier applier;
    applier.selection = &selection;
    applier.offsetX = 5;
    applier.offsetY = 7;
    // A byte of 1 everywhere counts like 255: the plain blur.
    selection.fillRect(5, 7, 60, 40, 1);
    Tile8 everywhere;
    makeLayer(everywhere);
    ASSERT_TRUE(applier.boxGaussianBlur8(everywhere, 4.0));
    // Only the left half selected: the right half keeps its pixels.
    selection.fillRect(35, 7, 30, 40, 0);
    Tile8 left;
    makeLayer(left);
    ASSERT_TRUE(applier.boxGaussianBlur8(left, 4.0));
    int32_t changed = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 60; ++x) {
            ASSERT_EQ(everywhere.getPixel8(x, y), plain.getPixel8(x, y)) << x << "," << y;
            const uint8_t before = x >= 20 && x < 40 && y >= 10 && y < 30 ? 240 : 0;
            if (x >= 30) {
                ASSERT_EQ(left.getPixel8(x, y), before) << x << "," << y;
            } else {
                changed += left.getPixel8(x, y) != before;
            }
        }
    EXPECT_GT(changed, 0);
}

// The layer is read into the working image and written back in bands of tile rows side by side, and
// the box pairs run in as many bands as the pool has threads: the serial bytes (the multi-thread
// switch off) with 1, 2 and 8 threads, at the three sigmas of the dialog's range the bands differ by,
// on a layer of partial tiles whose empty tiles stay unallocated, with and without a selection.
TEST(BoxGaussianBlurTest, ThreadCountsGiveTheSerialBytes)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    const int32_t w = 700;
    const int32_t h = 530;
    const auto makeLayer = [&](Tile32& layer) {
        ASSERT_TRUE(layer.resize(w, h));
        uint32_t seed = 11;
        for (int32_t y = 100; y < 420; ++y)
            for (int32_t x = 40; x < 300; ++x) {
                seed = seed * 214013u + 2531011u;
                layer.setPixel(x, y, (seed >> 16) % 4 == 0 ? 0 : seed | 0x40000000u);
            }
        layer.fillRect(500, 300, 90, 200, 0xFF2080C0u);
    };
    Tile8 selection;
    ASSERT_TRUE(selection.resize(w, h));
    selection.fillRect(0, 0, 450, h, 255);
    selection.fillRect(200, 150, 400, 100, 90);
    for (const bool selected : {false, true})
        for (const double sigma : {2.0, 10.0, 50.0}) {
            tolv::CFilterApplier applier;
            Tile32 reference;
            makeLayer(reference);
            applier.setup(reference, 0, 0, selected ? &selection : nullptr, nullptr);
            tolv::setMultiThreadEnabled(false);
            ASSERT_TRUE(applier.boxGaussianBlur32(reference, sigma));
            tolv::setMultiThreadEnabled(true);
            // The blur reaches neither the far corner's tiles nor, through the selection, the block.
            EXPECT_FALSE(reference.hasTileAt(5, 0));
            EXPECT_EQ(reference.getPixel32(650, 20), 0u);
            EXPECT_EQ(reference.getPixel32(540, 400), selected ? 0xFF2080C0u : reference.getPixel32(540, 400));
            for (const int threads : {1, 2, 8}) {
                guard.pool()->setMaxThreadCount(threads);
                Tile32 layer;
                makeLayer(layer);
                ASSERT_TRUE(applier.boxGaussianBlur32(layer, sigma));
                EXPECT_EQ(layer.allocatedTileCount(), reference.allocatedTileCount()) << sigma << " " << threads;
                int32_t differing = 0;
                for (int32_t y = 0; y < h; ++y)
                    for (int32_t x = 0; x < w; ++x)
                        differing += layer.getPixel32(x, y) != reference.getPixel32(x, y);
                EXPECT_EQ(differing, 0) << selected << " " << sigma << " " << threads;
            }
        }
    tolv::setMultiThreadEnabled(saved);
}

// A layer of random pixels in a block that starts off the tile grid and a solid block further right.
template <class Tile>
void makeStripLayer(Tile& layer)
{
    ASSERT_TRUE(layer.resize(1400, 530));
    uint32_t seed = 5;
    for (int32_t y = 100; y < 420; ++y)
        for (int32_t x = 40; x < 300; ++x) {
            seed = seed * 214013u + 2531011u;
            if constexpr (std::is_same_v<Tile, Tile32>)
                layer.setPixel(x, y, (seed >> 16) % 4 == 0 ? 0 : seed | 0x40000000u);
            else
                layer.setPixel(x, y, uint8_t(seed >> 16));
        }
    if constexpr (std::is_same_v<Tile, Tile32>)
        layer.fillRect(1100, 300, 90, 200, 0xFF2080C0u);
    else
        layer.fillRect(1100, 300, 90, 200, uint8_t(170));
}

template <class Tile>
bool blur(const tolv::CFilterApplier& applier, Tile& layer, double sigma)
{
    if constexpr (std::is_same_v<Tile, Tile32>)
        return applier.boxGaussianBlur32(layer, sigma);
    else
        return applier.boxGaussianBlur8(layer, sigma);
}

template <class Tile>
uint64_t blurBytes(const tolv::CFilterApplier& applier, const Tile& layer, double sigma)
{
    if constexpr (std::is_same_v<Tile, Tile32>)
        return applier.boxGaussianBlurBytes32(layer, sigma);
    else
        return applier.boxGaussianBlurBytes8(layer, sigma);
}

template <class Tile>
int32_t differingPixels(const Tile& a, const Tile& b)
{
    int32_t differing = 0;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) {
            if constexpr (std::is_same_v<Tile, Tile32>)
                differing += a.getPixel32(x, y) != b.getPixel32(x, y);
            else
                differing += a.getPixel8(x, y) != b.getPixel8(x, y);
        }
    return differing;
}

// Under a memory bound the blur works in strips of tile columns: the narrowest strips its bound takes
// and wider ones give the bytes of the whole area at once (8-bit windows too wide for the lanes take a
// second image; a selection writes back as before), within the bound; a bound below the narrowest
// strip leaves the layer as it was.
template <class Tile>
void expectStripsGiveTheWholeBytes(double sigma, bool selected)
{
    Tile8 selection;
    ASSERT_TRUE(selection.resize(1400, 530));
    selection.fillRect(0, 0, 450, 530, 255);
    selection.fillRect(200, 150, 1000, 100, 90);
    tolv::CFilterApplier applier;
    Tile reference;
    makeStripLayer(reference);
    applier.setup(reference, 0, 0, selected ? &selection : nullptr, nullptr);
    const uint64_t whole = blurBytes(applier, reference, sigma);
    ASSERT_TRUE(blur(applier, reference, sigma));
    // The narrowest strip's bytes, asked with a bound nothing fits.
    applier.workMemory = 1;
    Tile layer;
    makeStripLayer(layer);
    const uint64_t narrowest = blurBytes(applier, layer, sigma);
    ASSERT_LT(narrowest, whole) << sigma;
    EXPECT_FALSE(blur(applier, layer, sigma)) << sigma;
    Tile untouched;
    makeStripLayer(untouched);
    EXPECT_EQ(differingPixels(layer, untouched), 0) << sigma;
    applier.workMemory = narrowest - 1;
    EXPECT_FALSE(blur(applier, layer, sigma)) << sigma;
    for (const uint64_t bound : {narrowest, (narrowest + whole) / 2}) {
        applier.workMemory = bound;
        EXPECT_LE(blurBytes(applier, layer, sigma), bound);
        Tile striped;
        makeStripLayer(striped);
        ASSERT_TRUE(blur(applier, striped, sigma)) << sigma << " " << bound;
        EXPECT_EQ(differingPixels(striped, reference), 0) << sigma << " " << selected << " " << bound;
        EXPECT_EQ(striped.allocatedTileCount(), reference.allocatedTileCount()) << sigma << " " << bound;
    }
}

TEST(BoxGaussianBlurTest, StripsUnderAMemoryBoundGiveTheWholeBytes)
{
    for (const bool selected : {false, true}) {
        for (const double sigma : {2.0, 10.0, 50.0})
            expectStripsGiveTheWholeBytes<Tile32>(sigma, selected);
        for (const double sigma : {10.0, 100.0})
            expectStripsGiveTheWholeBytes<Tile8>(sigma, selected);
    }
}

// A blur stopped at any of its polls returns false with the layer as it was, at once or in strips
// (where strips were already written back); a run no poll stops gives the whole bytes. On one thread
// the polls come in one order, and the stepped clock makes the n-th of them raise the flag.
template <class Tile>
void expectAStopAnywhereLeavesTheLayer(double sigma)
{
    Tile untouched;
    makeStripLayer(untouched);
    tolv::CFilterApplier applier;
    applier.setup(untouched, 0, 0, nullptr, nullptr);
    Tile reference;
    makeStripLayer(reference);
    ASSERT_TRUE(blur(applier, reference, sigma));
    applier.workMemory = 1;
    const uint64_t narrowest = blurBytes(applier, untouched, sigma);
    tolv::CWorkCancel cancel;
    applier.cancel = &cancel;
    for (const uint64_t bound : {uint64_t(0), narrowest}) {
        applier.workMemory = bound;
        // Every poll reads the clock once: a whole run counts them.
        cancel.arm(INT64_MAX);
        Tile counted;
        makeStripLayer(counted);
        const int64_t start = SteppedClock::now();
        ASSERT_TRUE(blur(applier, counted, sigma));
        const int64_t reads = SteppedClock::now() - start;
        ASSERT_GT(reads, 2) << sigma << " " << bound;
        // About two dozen stops spread over the run, the first and the last read among them.
        std::vector<int64_t> stops;
        for (int64_t n = 0; n < reads; n += std::max<int64_t>(1, reads / 24))
            stops.push_back(n);
        if (stops.back() != reads - 1)
            stops.push_back(reads - 1);
        int32_t stopped = 0;
        for (const int64_t n : stops) {
            Tile layer;
            makeStripLayer(layer);
            // The read n after now is the first past the deadline.
            cancel.arm((SteppedClock::now() + n - 1) * 1000);
            const bool done = blur(applier, layer, sigma);
            stopped += !done;
            EXPECT_EQ(differingPixels(layer, done ? reference : untouched), 0)
                << sigma << " " << bound << " stop at read " << n << " of " << reads << (done ? ", done" : "");
        }
        EXPECT_GE(stopped, int32_t(stops.size()) - 1) << sigma << " " << bound << " " << reads;
    }
}

TEST(BoxGaussianBlurTest, AStopAnywhereLeavesTheLayerAsItWas)
{
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(false);
    const SteppedClock clock;
    expectAStopAnywhereLeavesTheLayer<Tile32>(10.0);
    expectAStopAnywhereLeavesTheLayer<Tile8>(100.0);
    tolv::setMultiThreadEnabled(saved);
}

} // namespace
