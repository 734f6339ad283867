#include <gtest/gtest.h>

#include <vector>

#include "ui/features/onionplay/onion_frame_cache.h"

namespace {

tolv::CImage32 onionImage(int32_t w, int32_t h, uint32_t colour)
{
    tolv::CImage32 image;
    image.resize(w, h);
    image.fillRect(0, 0, w, h, colour);
    return image;
}

} // namespace

// A budget of three 10 x 10 frames (400 bytes each): a fourth is not taken, the three held stay.
TEST(OnionFrameCache, AFullCacheKeepsWhatItHoldsAndClearFreesEverything)
{
    TOnionFrameCache cache(1200);
    for (int32_t i = 0; i < 3; ++i)
        cache.store(i, onionImage(10, 10, 0xFF000000u + uint32_t(i)));
    EXPECT_EQ(cache.bytes(), 1200u);
    cache.store(7, onionImage(10, 10, 0xFF0000FFu));
    EXPECT_EQ(cache.find(7), nullptr);
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NE(cache.find(i), nullptr);
        EXPECT_EQ(*cache.find(i)->pixelPtr(5, 5), 0xFF000000u + uint32_t(i));
    }
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 1200u);

    // Storing a held index again replaces it without counting it twice; what it frees takes a
    // smaller frame.
    cache.store(1, onionImage(10, 5, 0xFFFFFFFFu));
    EXPECT_EQ(cache.bytes(), 1000u);
    EXPECT_EQ(*cache.find(1)->pixelPtr(5, 2), 0xFFFFFFFFu);
    cache.store(8, onionImage(10, 5, 0xFF00FF00u));
    EXPECT_NE(cache.find(8), nullptr);
    EXPECT_EQ(cache.bytes(), 1200u);
    EXPECT_EQ(cache.peakBytes(), 1200u);

    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.find(0), nullptr);
}

// Playback in order, as the player asks: each frame looked up, stored when missing. Eight frames
// round a budget of three: the first round stores frames 1, 2 and 3 (the player starts at 1),
// every later round serves those three and renders the other five.
TEST(OnionFrameCache, LoopsInOrderAreServedWhatFits)
{
    TOnionFrameCache cache(1200);
    constexpr int32_t frames = 8;
    std::vector<int32_t> hits;
    int32_t counter = 0;
    for (int32_t round = 0; round < 3; ++round) {
        int32_t served = 0;
        for (int32_t tick = 0; tick < frames; ++tick) {
            const int32_t i = ++counter % frames;
            if (cache.find(i))
                ++served;
            else
                cache.store(i, onionImage(10, 10, uint32_t(i)));
        }
        hits.push_back(served);
    }
    EXPECT_EQ(hits, (std::vector<int32_t>{0, 3, 3}));
    EXPECT_NE(cache.find(1), nullptr);
    EXPECT_NE(cache.find(3), nullptr);
    EXPECT_EQ(cache.find(4), nullptr);
    EXPECT_EQ(cache.find(0), nullptr);
}

TEST(OnionFrameCache, OutOfRangeIndicesAndOversizedFramesAreNotHeld)
{
    TOnionFrameCache cache(400);
    cache.store(-1, onionImage(2, 2, 0));
    cache.store(TOnionFrameCache::frameLimit, onionImage(2, 2, 0));
    cache.store(0, onionImage(11, 10, 0));
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.find(-1), nullptr);
    EXPECT_EQ(cache.find(TOnionFrameCache::frameLimit), nullptr);
    cache.store(TOnionFrameCache::frameLimit - 1, onionImage(10, 10, 0));
    EXPECT_NE(cache.find(TOnionFrameCache::frameLimit - 1), nullptr);
}
