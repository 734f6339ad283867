/*
 * Checks the sliding box sum against hand-worked windows for both edge rules, then checks that
 * premultiplied colour sums outgrow 32 bits without loss. slideBoxWindow pulls samples through one
 * callback and reports each position's sum and count through another.
 */
#include "engine/pixel/box_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TBoxWindowCase {
    std::vector<int32_t> line;
    int32_t radius;
    tolv::EBoxEdge edge;
    std::vector<int64_t> sums;
    std::vector<int64_t> counts;
};

TEST(BoxWindowTest, SumsAndCountsAtTheEnds)
{
    using tolv::EBoxEdge;
    const TBoxWindowCase cases[] = {
        // Clamped ends repeat the end samples: the window of t = 0 at radius 1 is 10 + 10 + 20.
        {{10, 20, 30}, 1, EBoxEdge::clamp, {40, 60, 80}, {3, 3, 3}},
        // A window far wider than the line: six copies of 10, one 20, four copies of 30 at t = 0.
        {{10, 20, 30}, 5, EBoxEdge::clamp, {200, 220, 240}, {11, 11, 11}},
        {{10, 20, 30}, 1, EBoxEdge::cut, {30, 60, 50}, {2, 3, 2}},
        {{10, 20, 30}, 5, EBoxEdge::cut, {60, 60, 60}, {3, 3, 3}},
        {{7}, 0, EBoxEdge::cut, {7}, {1}},
        {{1, 2, 3, 4, 5}, 0, EBoxEdge::clamp, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}},
        {{1, 2, 3, 4, 5, 6}, 2, EBoxEdge::cut, {6, 10, 15, 20, 18, 15}, {3, 4, 5, 5, 4, 3}},
    };
    for (const TBoxWindowCase& c : cases) {
        // Real counts are at least 1 and the sums here are positive, so a -1 left over marks a
        // position that was never reported.
        std::vector<int64_t> sums(c.line.size(), -1);
        std::vector<int64_t> counts(c.line.size(), -1);
        // The at() calls throw on an index outside the line, so a clamped window must repeat the
        // end samples without reading past them.
        tolv::slideBoxWindow<int64_t>(
            int32_t(c.line.size()), c.radius, c.edge, [&](int32_t i) { return c.line.at(size_t(i)); },
            [&](int32_t t, int64_t sum, int64_t count) {
                sums.at(size_t(t)) = sum;
                counts.at(size_t(t)) = count;
            });
        EXPECT_EQ(sums, c.sums) << "radius " << c.radius;
        EXPECT_EQ(counts, c.counts) << "radius " << c.radius;
    }
}

TEST(BoxWindowTest, PremultipliedSumsStayExactForLongWindows)
{
    // 40000 opaque white samples: 40000 x 65025 passes the 32-bit range.
    tolv::TPremulSum last;
    // Radius 40000 covers the whole line from every position, so each reported sum is the full
    // total and keeping the last one is enough.
    tolv::slideBoxWindow<tolv::TPremulSum>(
        40000, 40000, tolv::EBoxEdge::cut, [](int32_t) { return tolv::premulSample(0xFFFFFFFFu); },
        [&](int32_t, const tolv::TPremulSum& sum, int64_t) { last = sum; });
    EXPECT_EQ(last.r, int64_t(40000) * 65025);
    EXPECT_EQ(last.a, int64_t(40000) * 255);
    // Colours are multiplied by alpha but not divided by 255, so blue 1 at alpha 128 becomes 128.
    const tolv::TPremulSample s = tolv::premulSample(0x80FF4001u);
    EXPECT_EQ(s.a, 128);
    EXPECT_EQ(s.r, 255 * 128);
    EXPECT_EQ(s.g, 64 * 128);
    EXPECT_EQ(s.b, 128);
}

} // namespace
