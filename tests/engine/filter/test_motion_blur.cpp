#include <gtest/gtest.h>

#include <QThreadPool>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/filter/filter_applier.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

tolv::CFilterApplier motionApplier(const tolv::CImageTile<tolv::CImage8>* selection, int32_t w, int32_t h)
{
    tolv::CFilterApplier applier;
    applier.rect = tolv::TRect(0, 0, w, h);
    applier.selection = const_cast<tolv::CImageTile<tolv::CImage8>*>(selection);
    return applier;
}

} // namespace

// Distance 1 at angle 0 takes the taps x - 1 (1), x - 1 (31), x (100), x (31), x + 1 (1): one
// 255 among zeros gives 1, 203 and 49; at the left edge the outside taps drop out of the weights.
TEST(MotionBlur, TapsAndWeights8)
{
    struct Case {
        const char* what;
        double angle;
        bool vertical;
    };
    for (const Case c : {Case{"horizontal", 0.0, false}, Case{"vertical", M_PI / 2, true}}) {
        tolv::CImageTile<tolv::CImage8> source;
        tolv::CImageTile<tolv::CImage8> target;
        const int32_t w = c.vertical ? 1 : 8;
        const int32_t h = c.vertical ? 8 : 1;
        ASSERT_TRUE(source.resize(w, h));
        ASSERT_TRUE(target.resize(w, h));
        const auto at = [&](int32_t i) { return c.vertical ? std::pair(0, i) : std::pair(i, 0); };
        source.setPixel(at(4).first, at(4).second, 255);
        source.setPixel(at(0).first, at(0).second, 200);
        source.setPixel(at(1).first, at(1).second, 68);
        const tolv::CFilterApplier applier = motionApplier(nullptr, w, h);
        EXPECT_TRUE(applier.motionBlur8(source, target, 1.0, c.angle));
        const auto value = [&](int32_t i) { return target.getPixel8(at(i).first, at(i).second); };
        EXPECT_EQ(value(3), 1) << c.what;
        EXPECT_EQ(value(4), 203) << c.what;
        EXPECT_EQ(value(5), 49) << c.what;
        EXPECT_EQ(value(6), 0) << c.what;
        // (131 x 200 + 68) / 132 = 199.
        EXPECT_EQ(value(0), 199) << c.what;
    }
}

// Transparent taps lower the alpha without darkening; all-transparent taps keep the colour of
// the last tap; the selection blends blurred and source pixels.
TEST(MotionBlur, Alpha32AndSelection)
{
    tolv::CImageTile<tolv::CImage32> source;
    tolv::CImageTile<tolv::CImage32> target;
    ASSERT_TRUE(source.resize(12, 1));
    ASSERT_TRUE(target.resize(12, 1));
    for (int32_t x = 0; x < 12; ++x)
        source.setPixel(x, 0, x < 5 ? 0xFFFF0000u : 0x00123456u);
    tolv::CFilterApplier applier = motionApplier(nullptr, 12, 1);
    EXPECT_TRUE(applier.motionBlur32(source, target, 1.0, 0.0));
    // Pixel 5: alpha 255 x 32 / 164 = 49, colour red alone.
    EXPECT_EQ(target.getPixel32(5, 0), 0x31FF0000u);
    // Pixel 4: alpha 255 x 163 / 164 = 253.
    EXPECT_EQ(target.getPixel32(4, 0), 0xFDFF0000u);
    EXPECT_EQ(target.getPixel32(8, 0), 0x00123456u);
    // The last pixel's last tap lies outside: colour 0.
    EXPECT_EQ(target.getPixel32(11, 0), 0x00000000u);

    tolv::CImageTile<tolv::CImage8> selection;
    ASSERT_TRUE(selection.resize(12, 1));
    selection.setPixel(4, 0, 128);
    selection.setPixel(5, 0, 255);
    applier = motionApplier(&selection, 12, 1);
    ASSERT_TRUE(target.copyFrom(source));
    EXPECT_TRUE(applier.motionBlur32(source, target, 1.0, 0.0));
    EXPECT_EQ(target.getPixel32(3, 0), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(5, 0), 0x31FF0000u);
    // Blurred 0xFDFF0000 at 128 over source 0xFFFF0000: alpha (253 x 128 + 255 x 127) / 255 = 253.
    EXPECT_EQ(target.getPixel32(4, 0), 0xFDFF0000u);
    EXPECT_EQ(target.getPixel32(6, 0), 0x00123456u);
}

// Tiles without source content within the margin get no job and stay unallocated; serial and
// parallel runs on 1, 2 and 8 threads give the same bytes.
TEST(MotionBlur, TilesAndThreads)
{
    tolv::CImageTile<tolv::CImage32> source;
    ASSERT_TRUE(source.resize(700, 300));
    for (int32_t y = 0; y < 300; y += 3)
        for (int32_t x = 0; x < 200; x += 5)
            source.setPixel(x, y, 0xFF000000u | uint32_t(x * 7 + y) * 0x010203u);
    const tolv::CFilterApplier applier = motionApplier(nullptr, 700, 300);

    const GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(false);
    tolv::CImageTile<tolv::CImage32> serial;
    ASSERT_TRUE(serial.resize(700, 300));
    EXPECT_TRUE(applier.motionBlur32(source, serial, 20.0, 0.3));
    EXPECT_FALSE(serial.hasTileAt(4, 0));
    EXPECT_TRUE(serial.hasTileAt(2, 0));
    for (const int threads : {1, 2, 8}) {
        tolv::setMultiThreadEnabled(true);
        guard.pool()->setMaxThreadCount(threads);
        tolv::CImageTile<tolv::CImage32> parallel;
        ASSERT_TRUE(parallel.resize(700, 300));
        EXPECT_TRUE(applier.motionBlur32(source, parallel, 20.0, 0.3));
        bool same = true;
        for (int32_t y = 0; y < 300 && same; ++y)
            for (int32_t x = 0; x < 700 && same; ++x)
                same = parallel.getPixel32(x, y) == serial.getPixel32(x, y);
        EXPECT_TRUE(same) << threads;
    }
    tolv::setMultiThreadEnabled(saved);

    tolv::CImageTile<tolv::CImage32> inPlace;
    ASSERT_TRUE(inPlace.copyFrom(source));
    EXPECT_TRUE(applier.motionBlurInPlace32(inPlace, 20.0, 0.3));
    EXPECT_EQ(inPlace.getPixel32(100, 150), serial.getPixel32(100, 150));
}
