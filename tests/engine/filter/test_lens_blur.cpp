#include "engine/base/elapsed_clock.h"
#include "engine/filter/lens_blur.h"
#include "tests/engine/base/global_pool_guard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

// A clock that moves a second on at every reading: every progress report is due and every step
// ends after its first row or batch.
int64_t lensTicks = 0;
int64_t lensFastClock()
{
    lensTicks += 1000;
    return lensTicks;
}

void lensRun(tolv::CLensBlurJob& job, bool parallel)
{
    for (int32_t guard = 0; guard < 100000 && !job.isDone() && !job.isCanceled(); ++guard)
        parallel ? job.stepParallel(100) : job.step(100);
}

std::vector<uint32_t> lensRow(const Tile32& image, int32_t y)
{
    std::vector<uint32_t> out;
    for (int32_t x = 0; x < image.width(); ++x)
        out.push_back(image.getPixel32(x, y));
    return out;
}

TEST(LensBlurTest, PowerMeanOverTheDisc)
{
    // Radius 1 on one row: the disc is the centre, its two neighbours and the clamped pixels above and
    // below. At x = 1: three whites of five, sqrt(3 x 65025 / 5) = 197; at the ends one white: 114.
    Tile32 layer;
    ASSERT_TRUE(layer.resize(3, 1));
    layer.setPixel(0, 0, 0xFF000000u);
    layer.setPixel(1, 0, 0xFFFFFFFFu);
    layer.setPixel(2, 0, 0xFF000000u);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    tolv::CLensBlurJob job;
    EXPECT_TRUE(job.isDone());
    job.setup(applier, layer, 1, 2.0);
    lensRun(job, false);
    EXPECT_EQ(lensRow(job.result, 0), (std::vector<uint32_t>{0xFF727272u, 0xFFC5C5C5u, 0xFF727272u}));

    // Selection 128 at x = 1 mixes with the layer: (197 x 128 + 255 x 127 + 1) gives 225; 0 keeps.
    Tile8 selection;
    ASSERT_TRUE(selection.resize(3, 1));
    selection.setPixel(1, 0, 128);
    applier.setup(layer, 0, 0, &selection, nullptr);
    job.setup(applier, layer, 1, 2.0);
    lensRun(job, false);
    EXPECT_EQ(lensRow(job.result, 0), (std::vector<uint32_t>{0xFF000000u, 0xFFE1E1E1u, 0xFF000000u}));
}

TEST(LensBlurTest, UniformAndRadiusZeroKeepPixels)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(40, 30));
    layer.fillRect(0, 0, 40, 30, 0xFF7A3C11u);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    tolv::CLensBlurJob job;
    for (const int32_t radius : {0, 3, 25}) {
        job.setup(applier, layer, radius, 2.0);
        lensRun(job, false);
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x)
                ASSERT_EQ(job.result.getPixel32(x, y), 0xFF7A3C11u) << radius << " " << x << "," << y;
    }
    // Radius 0 keeps every pixel, translucent ones too.
    layer.setPixel(5, 5, 0x40102030u);
    job.setup(applier, layer, 0, 2.0);
    lensRun(job, false);
    EXPECT_EQ(job.result.getPixel32(5, 5), 0x40102030u);
}

TEST(LensBlurTest, RedRimFadesWithoutDarkening)
{
    Tile32 layer;
    ASSERT_TRUE(layer.resize(30, 10));
    layer.fillRect(0, 0, 15, 10, 0xFFFF0000u);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    tolv::CLensBlurJob job;
    job.setup(applier, layer, 4, 2.0);
    lensRun(job, false);
    uint32_t previousAlpha = 256;
    for (int32_t x = 10; x < 20; ++x) {
        const uint32_t p = job.result.getPixel32(x, 5);
        EXPECT_LE(p >> 24, previousAlpha) << x;
        previousAlpha = p >> 24;
        if (p != 0) {
            EXPECT_EQ(p & 0xFFFFFFu, 0xFF0000u) << x;
        }
    }
    EXPECT_LT(job.result.getPixel32(16, 5) >> 24, 255u);
    EXPECT_GT(job.result.getPixel32(16, 5) >> 24, 0u);
}

bool lensRefuse(tolv::TProgressInfo)
{
    return false;
}

TEST(LensBlurTest, SlicesCancelAndEmptyRectangles)
{
    tolv::setMsecClock(&lensFastClock);
    Tile32 layer;
    ASSERT_TRUE(layer.resize(50, 40));
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 50; ++x)
            layer.setPixel(x, y, ((x * 7 + y * 13) % 5 == 0) ? 0xFFFFFFFFu : 0xFF202020u);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);

    // One go, slices of one row, and parallel batches on any pool give the same bytes.
    tolv::CLensBlurJob whole;
    whole.setup(applier, layer, 6, 3.0);
    tolv::setMsecClock(nullptr);
    lensRun(whole, false);
    tolv::setMsecClock(&lensFastClock);
    GlobalPoolGuard guard;
    for (const int threads : {1, 2, 8}) {
        guard.pool()->setMaxThreadCount(threads);
        for (const bool parallel : {false, true}) {
            tolv::CLensBlurJob sliced;
            sliced.setup(applier, layer, 6, 3.0);
            sliced.step(100);
            EXPECT_FALSE(sliced.isDone());
            lensRun(sliced, parallel);
            int32_t diffs = 0;
            for (int32_t y = 0; y < 40; ++y)
                for (int32_t x = 0; x < 50; ++x)
                    diffs += sliced.result.getPixel32(x, y) != whole.result.getPixel32(x, y);
            EXPECT_EQ(diffs, 0) << threads << " " << parallel;
        }
    }

    // A refusing progress callback cancels after the first row; the other rows equal the layer.
    applier.progress = &lensRefuse;
    tolv::CLensBlurJob canceled;
    canceled.setup(applier, layer, 6, 3.0);
    canceled.step(100);
    EXPECT_TRUE(canceled.isCanceled());
    EXPECT_FALSE(canceled.isDone());
    EXPECT_EQ(lensRow(canceled.result, 0), lensRow(whole.result, 0));
    EXPECT_EQ(lensRow(canceled.result, 1), lensRow(layer, 1));
    tolv::setMsecClock(nullptr);

    // A rectangle of height 0: the first step only sets done.
    tolv::CFilterApplier empty;
    empty.rect.set(3, 3, 10, 0);
    tolv::CLensBlurJob none;
    none.setup(empty, layer, 6, 2.0);
    EXPECT_FALSE(none.isDone());
    none.step(100);
    EXPECT_TRUE(none.isDone());
    EXPECT_EQ(none.result.getPixel32(5, 3), layer.getPixel32(5, 3));

    // A huge radius is held to the dialog's 300.
    tolv::CLensBlurJob huge;
    huge.setup(applier, layer, 2000000000, 2.0);
    EXPECT_EQ(huge.radius, 300);
}

} // namespace
