/*
 * Pins down the integer rectangle's arithmetic and, at the end, the floating-point one that grows
 * from points. The recurring rules are that right and bottom edges are exclusive, that a null
 * rectangle has all four fields zero and adds no area, and that degenerate input leaves a defined
 * result. Most tests run a table of inputs against expected rectangles and print the failing
 * input.
 */
#include <gtest/gtest.h>

#include "engine/geometry/rect.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace tolv {

// The test library finds this by argument-dependent lookup, so it has to sit in the namespace of
// TRect; without it a failure would print raw bytes.
void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

} // namespace tolv

namespace {

using tolv::TRect;

TEST(Rect, ConstructionAndComparison)
{
    TRect r;
    EXPECT_TRUE(r.isNull());
    // Position counts too: a rectangle without size but away from the origin is not null.
    EXPECT_FALSE(TRect(3, 4, 0, 0).isNull());
    // The inset of 5 comes off each side, so x is 10 + 5 and the width 30 - 2 * 5.
    r.setInset(10, 20, 30, 40, 5);
    EXPECT_EQ(r, TRect(15, 25, 20, 30));
    r.assign(TRect(0, 0, 7, 8));
    EXPECT_TRUE(r.equalsSize(7, 8));
    // The size only matches when the rectangle also starts at (0, 0).
    EXPECT_FALSE(TRect(1, 0, 7, 8).equalsSize(7, 8));
    r.clear();
    EXPECT_TRUE(r.isNull());
}

TEST(Rect, ContainmentUsesHalfOpenEdges)
{
    const TRect a(0, 0, 10, 10);
    EXPECT_TRUE(a.contains(0, 0));
    EXPECT_TRUE(a.contains(9, 9));
    EXPECT_FALSE(a.contains(10, 5));
    EXPECT_FALSE(a.contains(5, 10));
    EXPECT_FALSE(a.contains(-1, 5));

    EXPECT_TRUE(a.containsRect(a));
    // Its right and bottom edges fall on 10, the same as those of a, which still counts as inside;
    // a width of 6 would reach 11.
    EXPECT_TRUE(a.containsRect(TRect(5, 5, 5, 5)));
    EXPECT_FALSE(a.containsRect(TRect(5, 5, 6, 5)));
    EXPECT_FALSE(a.containsRect(TRect(-1, 0, 2, 2)));

    // The area runs from (0, 0) to (10, 10). Starting at -5, a width of 6 covers column 0, while a
    // width of 5 ends just before it.
    EXPECT_TRUE(TRect(-5, 0, 6, 5).overlapsArea(10, 10));
    EXPECT_FALSE(TRect(-5, 0, 5, 5).overlapsArea(10, 10));
    EXPECT_FALSE(TRect(10, 0, 5, 5).overlapsArea(10, 10));
    EXPECT_FALSE(TRect(0, 10, 5, 5).overlapsArea(10, 10));
}

TEST(Rect, UniteTreatsNullAsNoArea)
{
    TRect r;
    r.unite(TRect());
    EXPECT_TRUE(r.isNull());
    r.unite(TRect(3, 4, 0, 0));
    EXPECT_EQ(r, TRect(3, 4, 0, 0));

    r.set(0, 0, 10, 10);
    r.unite(TRect(-5, 20, 1, 1));
    // The left edge is min(0, -5) and the right max(10, -4), giving a width of 15; the bottom is
    // 20 + 1.
    EXPECT_EQ(r, TRect(-5, 0, 15, 21));
    r.unite(TRect());
    EXPECT_EQ(r, TRect(-5, 0, 15, 21));

    TRect p;
    p.unitePoint(3, 4);
    EXPECT_EQ(p, TRect(3, 4, 1, 1));
    p.unitePoint(0, 6);
    // A point covers one whole pixel, so columns 0 to 3 make a width of 4 and rows 4 to 6 a height
    // of 3.
    EXPECT_EQ(p, TRect(0, 4, 4, 3));
}

TEST(Rect, Intersect)
{
    const struct {
        TRect a, b, expected;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {}},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{5, 5, 10, 10}, {0, 0, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {}, {}},
        {{}, {-5, -5, 10, 10}, {}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {}},
        {{0, 0, 10, 10}, {3, 30, 4, 5}, {}},
    };
    for (const auto& c : cases) {
        // Starts with other values so that a case with no overlap proves the output is set to null
        // and not just left alone.
        TRect out(1, 2, 3, 4);
        tolv::intersectRect(out, c.a, c.b);
        EXPECT_EQ(out, c.expected) << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b);
    }
    // The output may be one of the inputs.
    TRect r(0, 0, 10, 10);
    // All edges have to be worked out before the output is written, or the later ones would be
    // computed from changed input.
    tolv::intersectRect(r, r, TRect(5, 5, 10, 10));
    EXPECT_EQ(r, TRect(5, 5, 5, 5));
    TRect s(5, 5, 10, 10);
    tolv::intersectRect(s, TRect(0, 0, 10, 10), s);
    EXPECT_EQ(s, TRect(5, 5, 5, 5));
}

TEST(Rect, AlignOutInflateDivide)
{
    TRect r(130, -5, 10, 10);
    r.alignOut(128);
    // The origin rounds down and the far edge up: x 130..140 becomes 128..256, and y -5..5 becomes
    // -128..128.
    EXPECT_EQ(r, TRect(128, -128, 128, 256));
    r.divide(128);
    EXPECT_EQ(r, TRect(1, -1, 1, 2));

    TRect n;
    n.alignOut(128);
    EXPECT_TRUE(n.isNull());
    n.inflate(3, 3);
    EXPECT_TRUE(n.isNull());

    TRect a(0, 0, 128, 128);
    a.alignOut(128, 64);
    EXPECT_EQ(a, TRect(0, 0, 128, 128));
    TRect b(-1, 63, 2, 2);
    b.alignOut(128, 64);
    // Each axis uses its own step: x -1..1 grows to -128..128, and y 63..65 to 0..128.
    EXPECT_EQ(b, TRect(-128, 0, 256, 128));
    // A step below 1 leaves that axis alone rather than dividing by zero.
    TRect c(5, 7, 3, 3);
    c.alignOut(0, 4);
    EXPECT_EQ(c, TRect(5, 4, 3, 8));

    TRect i(5, 5, 10, 10);
    i.inflate(2, -1);
    // The amount applies to both sides of an axis, so 2 adds 4 to the width and -1 takes 2 off the
    // height.
    EXPECT_EQ(i, TRect(3, 6, 14, 8));

    // Unaligned negative origins round toward zero.
    TRect d(-130, 256, 129, 128);
    d.divide(128);
    // -130 / 128 gives -1 here, where rounding down would give -2.
    EXPECT_EQ(d, TRect(-1, 2, 1, 1));
    d.divide(0);
    EXPECT_EQ(d, TRect(-1, 2, 1, 1));
}

TEST(Rect, ClipToSize)
{
    // A rectangle clipped to nothing gets a size of 0 but keeps its position where that is not
    // negative, as x = 120 shows; a negative width also becomes 0.
    const struct {
        TRect r, expected;
    } cases[] = {
        {{-10, 40, 30, 30}, {0, 40, 20, 10}}, {{120, 0, 5, 5}, {120, 0, 0, 5}},     {{0, 60, 5, 5}, {0, 60, 5, 0}},
        {{-10, -10, 5, 5}, {0, 0, 0, 0}},     {{10, 10, 20, 20}, {10, 10, 20, 20}}, {{10, 10, -3, 4}, {10, 10, 0, 4}},
    };
    for (const auto& c : cases) {
        TRect r = c.r;
        r.clipToSize(100, 50);
        EXPECT_EQ(r, c.expected) << testing::PrintToString(c.r);
    }
}

TEST(Rect, SubtractCases)
{
    const TRect a(0, 0, 10, 10);
    // The code tells how b lies against a: 0 for a null b, 1 for equal, 2 for apart, 4 for two
    // corners of b inside, 5 for one. With b = (4, -4, 10, 10) only its bottom-left corner (4, 6)
    // is inside, leaving the full-width band below row 6 and the strip left of column 4.
    const struct {
        TRect b;
        bool result;
        int code;
        std::vector<TRect> pieces;
    } cases[] = {
        {{}, true, 0, {a}},
        {a, false, 1, {}},
        {{20, 20, 5, 5}, true, 2, {a}},
        {{2, 2, 3, 3}, true, 3, {a}},
        // TL and TR inside: Top, LeftLower, RightLower.
        {{2, 5, 3, 10}, true, 4, {{0, 0, 10, 5}, {0, 5, 2, 5}, {5, 5, 5, 5}}},
        // BL and BR inside: Bottom, LeftUpper, RightUpper.
        {{2, -5, 3, 10}, true, 4, {{0, 5, 10, 5}, {0, 0, 2, 5}, {5, 0, 5, 5}}},
        // TL and BL inside: LeftStrip, TopRight, BottomRight.
        {{5, 2, 10, 3}, true, 4, {{0, 0, 5, 10}, {5, 0, 5, 2}, {5, 5, 5, 5}}},
        // TR and BR inside: RightStrip, TopLeft, BottomLeft.
        {{-5, 2, 10, 3}, true, 4, {{5, 0, 5, 10}, {0, 0, 5, 2}, {0, 5, 5, 5}}},
        // Single corners.
        {{4, -4, 10, 10}, true, 5, {{0, 6, 10, 4}, {0, 0, 4, 6}}},
        {{-4, -4, 10, 10}, true, 5, {{0, 6, 10, 4}, {6, 0, 4, 6}}},
        {{-4, 4, 10, 10}, true, 5, {{0, 0, 10, 4}, {6, 4, 4, 6}}},
        // BL = (3, 10) lies on A's bottom edge and counts as outside.
        {{3, 0, 10, 10}, true, 5, {{0, 0, 10, 0}, {0, 0, 3, 10}}},
        // No corner inside: one band only, even when B cuts A in two.
        {{-5, 4, 20, 3}, true, 6, {{0, 0, 10, 4}}},
        {{-5, -5, 20, 8}, true, 6, {{0, 3, 10, 7}}},
        {{4, -5, 3, 20}, true, 6, {{0, 0, 4, 10}}},
        {{-5, -5, 8, 20}, true, 6, {{3, 0, 7, 10}}},
        {{-1, -1, 12, 12}, true, 7, {a}},
    };
    for (const auto& c : cases) {
        // An entry already in the list has to survive, since pieces are appended. The comparison
        // below also fixes their order.
        const TRect keep(99, 99, 1, 1);
        std::vector<TRect> list{keep};
        int code = -1;
        EXPECT_EQ(a.subtract(c.b, list, code), c.result) << testing::PrintToString(c.b);
        EXPECT_EQ(code, c.code) << testing::PrintToString(c.b);
        std::vector<TRect> expected{keep};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(list, expected) << testing::PrintToString(c.b);
    }
}

TEST(Rect, RotatedSize)
{
    const TRect r(7, 7, 10, 20);
    double w, h;
    r.rotatedSize(0.0, w, h);
    EXPECT_NEAR(w, 10.0, 1e-12);
    EXPECT_NEAR(h, 20.0, 1e-12);
    // A quarter turn swaps width and height; the tolerance absorbs the rounding of pi and of the
    // sine and cosine.
    r.rotatedSize(std::numbers::pi / 2, w, h);
    EXPECT_NEAR(w, 20.0, 1e-12);
    EXPECT_NEAR(h, 10.0, 1e-12);
    TRect(0, 0, 10, 10).rotatedSize(std::numbers::pi / 4, w, h);
    // The bounding box of a turned square is 10 * cos + 10 * sin wide, which at 45 degrees is 10 *
    // sqrt(2).
    EXPECT_NEAR(w, 10.0 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(h, 10.0 * std::sqrt(2.0), 1e-12);
}

TEST(Rect, FitAspect)
{
    // The fractional side is cut off, not rounded up: 100 * 4 / 3 gives 133 and 100 * 9 / 16 gives
    // 56. A ratio with a zero height behaves like 1:1.
    const struct {
        int w, h, aw, ah;
        TRect expected;
    } cases[] = {
        {200, 100, 1, 1, {0, 0, 100, 100}},
        {100, 200, 1, 1, {0, 0, 100, 100}},
        {200, 100, 5, 0, {0, 0, 100, 100}},
        // The ratio is taken in floating point: 4:3 is not 1.
        {160, 100, 4, 3, {0, 0, 133, 100}},
        {100, 100, 16, 9, {0, 0, 100, 56}},
        // A tie takes the full width.
        {160, 90, 16, 9, {0, 0, 160, 90}},
        {0, 100, 0, 1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TRect out(1, 1, 1, 1);
        tolv::fitAspect(c.w, c.h, c.aw, c.ah, out);
        EXPECT_EQ(out, c.expected) << c.w << "x" << c.h << " " << c.aw << ":" << c.ah;
    }
}

TEST(RectD, UnitePointGrowsFromEmpty)
{
    tolv::TRectD r;
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(tolv::TRectD(0, 0, 5, -1).isEmpty());
    // Zero size is not empty here, so a rectangle around a single point already counts as having
    // content.
    EXPECT_FALSE(tolv::TRectD(0, 0, 0, 0).isEmpty());

    r.unitePoint(3, 4);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.w, 0);
    r.unitePoint(1, 10);
    r.unitePoint(5, 2);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 2);
    // Points have no extent in this type, so the width is 5 - 1 = 4, without the extra pixel TRect
    // adds.
    EXPECT_EQ(r.w, 4);
    EXPECT_EQ(r.h, 8);
}

} // namespace
