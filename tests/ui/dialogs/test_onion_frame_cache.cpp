/*
 * Checks that the onion frame cache keeps its pixel bytes within the budget given at construction,
 * and which frames it refuses. Sizes count four bytes per pixel, so the image dimensions decide
 * what fits.
 */
#include <gtest/gtest.h>

#include "ui/dialogs/onion_frame_cache.h"

namespace {

tolv::CImage32 onionImage(int32_t w, int32_t h, uint32_t colour)
{
    tolv::CImage32 image;
    image.resize(w, h);
    image.fillRect(0, 0, w, h, colour);
    return image;
}

} // namespace

// A budget of three 10 x 10 frames (400 bytes each): the fourth pushes out the oldest.
TEST(OnionFrameCache, TheBudgetEvictsTheOldestAndClearFreesEverything)
{
    TOnionFrameCache cache(1200);
    for (int32_t i = 0; i < 3; ++i)
        cache.store(i, onionImage(10, 10, 0xFF000000u + uint32_t(i)));
    EXPECT_EQ(cache.bytes(), 1200u);
    cache.store(7, onionImage(10, 10, 0xFF0000FFu));
    EXPECT_EQ(cache.find(0), nullptr);
    ASSERT_NE(cache.find(1), nullptr);
    ASSERT_NE(cache.find(7), nullptr);
    EXPECT_EQ(*cache.find(7)->pixelPtr(5, 5), 0xFF0000FFu);
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 1200u);

    // Storing a held index again replaces it without counting it twice.
    cache.store(1, onionImage(10, 5, 0xFFFFFFFFu));
    // Index 1 gives up 400 bytes and takes 10 x 5 x 4 = 200, so 1200 becomes 1000, while the peak
    // stays at the highest total reached.
    EXPECT_EQ(cache.bytes(), 1000u);
    EXPECT_EQ(cache.peakBytes(), 1200u);

    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.find(7), nullptr);
}

TEST(OnionFrameCache, OutOfRangeIndicesAndOversizedFramesAreNotHeld)
{
    TOnionFrameCache cache(400);
    cache.store(-1, onionImage(2, 2, 0));
    cache.store(TOnionFrameCache::frameLimit, onionImage(2, 2, 0));
    // The index is valid, but 11 x 10 x 4 = 440 bytes exceed the whole budget of 400.
    cache.store(0, onionImage(11, 10, 0));
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.find(-1), nullptr);
    EXPECT_EQ(cache.find(TOnionFrameCache::frameLimit), nullptr);
    // Both limits are met exactly: the last valid index, and a frame of 400 bytes in a budget of
    // 400.
    cache.store(TOnionFrameCache::frameLimit - 1, onionImage(10, 10, 0));
    EXPECT_NE(cache.find(TOnionFrameCache::frameLimit - 1), nullptr);
}
