/*
 * These tests build gradient tables of 65536 colours from anchors and compare chosen entries with
 * values worked out by hand, then check how a pixel position becomes an index into such a table.
 * Anchors go into a gradient, buildTable writes one entry per index, and the geometry turns a
 * point into a raw index that a repeat mode folds into the table's range. Expected values rest on
 * truncation, so a change to rounding shows up as a difference of one. One test switches pixel
 * allocation failure on and has to switch it off again for later tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/base/alloc_pixels.h"
#include "engine/colour/gradient.h"
#include "engine/colour/gradient_param.h"
#include "engine/colour/gradient_table.h"

namespace {

using tolv::CGradientGeometry;
using tolv::TGradient;
using tolv::TGradientParam;
using tolv::TGradientTable;

// Opaque red and blue, handed to buildTable as foreground and background. They reach the table
// only through anchors whose kind asks for them, so most expectations here don't contain them.
constexpr uint32_t kTableFg = 0xffff0000u;
constexpr uint32_t kTableBg = 0xff0000ffu;

TEST(GradientTable, LinearBlackToWhite)
{
    TGradient g;
    g.addColorAnchor(0xff000000u, 1, 1, 0);
    g.addColorAnchor(0xffffffffu, 1, 1, 1); // kept at 0.9999: the last segment ends at 65528
    TGradientTable t;
    ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
    EXPECT_EQ(t.table[0], 0xff000000u);
    EXPECT_EQ(t.table[32764], 0xff7f7f7fu); // 255 x 32764 / 65528 = 127.5
    for (int i = 65527; i < 65536; ++i)
        EXPECT_EQ(t.table[i], 0xfffefefeu) << i; // 255 x 65527 / 65528 truncated
    // A rebuild reuses the table and rewrites every entry.
    const uint32_t* before = t.table;
    // This anchor is added last but takes its place by position, at entry 32767. Its curve of 0
    // holds green up to the end anchor, so entry 40000 is pure green.
    g.addColorAnchor(0xff00ff00u, 1, 0, 0.5);
    ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
    EXPECT_EQ(t.table, before);
    EXPECT_EQ(t.table[40000], 0xff00ff00u);
}

TEST(GradientTable, CurvesShapeTheSegment)
{
    // The segment is 65528 entries long, so 16382 and 32764 are exact shares of 0.25 and 0.5. The
    // symmetric curves all meet at the half, which leaves the quarter to tell them apart.
    struct Case {
        int32_t curve;
        uint32_t quarter; // entry 16382, a quarter of the way
        uint32_t half;    // entry 32764
    };
    const Case cases[] = {
        {1, 0xff3f3f3fu, 0xff7f7f7fu}, // 63.75
        {2, 0xff252525u, 0xff7f7f7fu}, // (1 - cos(pi / 4)) / 2 x 255 = 37.34
        {3, 0xff373737u, 0xff7f7f7fu}, // logistic, steepness 1.5: 55.56
        {4, 0xff323232u, 0xff7f7f7fu}, // logistic, steepness 2: 50.14
        {0, 0xff000000u, 0xff000000u}, // hold
        {9, 0xff3f3f3fu, 0xff7f7f7fu}, // unknown curves are linear
    };
    for (const Case& c : cases) {
        TGradient g;
        g.addColorAnchor(0xff000000u, 1, c.curve, 0);
        g.addColorAnchor(0xffffffffu, 1, 1, 1);
        TGradientTable t;
        ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
        EXPECT_EQ(t.table[16382], c.quarter) << c.curve;
        EXPECT_EQ(t.table[32764], c.half) << c.curve;
    }
}

// A segment includes its start entry and excludes its end. Red therefore fills 0 to 32766, and
// entry 32767 is the first of the next segment, at share 0 and so pure blue.
TEST(GradientTable, HoldChangesExactlyAtTheNextAnchor)
{
    TGradient g;
    g.addColorAnchor(0xffff0000u, 1, 0, 0);
    g.addColorAnchor(0xff0000ffu, 1, 1, 0.5); // entry int(0.5 x 65535) = 32767
    g.addColorAnchor(0xff00ff00u, 1, 1, 1);
    TGradientTable t;
    ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
    EXPECT_EQ(t.table[0], 0xffff0000u);
    EXPECT_EQ(t.table[32766], 0xffff0000u);
    EXPECT_EQ(t.table[32767], 0xff0000ffu);
}

TEST(GradientTable, ResolvesAnchorColoursAndAlphas)
{
    struct Case {
        int32_t kind;
        uint32_t color;
        double alpha;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 0, 0.5, 0x7f112233u},           // foreground RGB, its own alpha byte unused
        {1, 0, 1.0, 0xff445566u},           // background
        {2, 0x80ffffffu, 0.5, 0x40ffffffu}, // int(128 x 0.5)
        {7, 0x80abcdefu, 0.1, 0x80abcdefu}, // any other kind: the word as it is
        {2, 0xff102030u, 3.0, 0xff102030u}, // alpha beyond 1 held to 1
    };
    for (const Case& c : cases) {
        TGradient g;
        // Both anchors resolve to the same colour, so the first and last entries must match
        // whatever the curve does between them.
        auto* a = g.addAnchor(c.kind, c.alpha, 1, 0);
        a->color = c.color;
        auto* b = g.addAnchor(c.kind, c.alpha, 1, 1);
        b->color = c.color;
        TGradientTable t;
        // The alpha bytes 0x80 and 0x00 differ from every expected foreground or background alpha:
        // the anchor's alpha replaces them, as in int(255 x 0.5) = 0x7f.
        ASSERT_TRUE(g.buildTable(t, 0x80112233u, 0x00445566u));
        EXPECT_EQ(t.table[0], c.expected) << c.kind;
        EXPECT_EQ(t.table[65535], c.expected) << c.kind;
    }
}

// The colours aren't weighted by alpha: the start is fully transparent, yet its red still counts.
// The change is truncated, not the result, so red falls by 127 to 0x80 instead of ending at 0x7f.
TEST(GradientTable, InterpolatesColourAndAlphaIndependently)
{
    TGradient g;
    g.addColorAnchor(0x00ff0000u, 1, 1, 0);
    g.addColorAnchor(0xff0000ffu, 1, 1, 1);
    TGradientTable t;
    ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
    // Straight channels: A 0 + 127, R 255 - 127, B 0 + 127.
    EXPECT_EQ(t.table[32764], 0x7f80007fu);
}

// Entries before the first anchor copy its stored word, while the segment starts from the resolved
// colour. Here the head is black up to 16382 and red from int(0.25 x 65535) = 16383. The tail
// repeats the last drawn entry, not the second anchor's white.
TEST(GradientTable, HeadTakesTheStoredWordOfTheFirstAnchor)
{
    TGradient g;
    g.addAnchor(0, 1, 1, 0.25); // a foreground anchor stores opaque black
    g.addColorAnchor(0xffffffffu, 1, 1, 0.75);
    TGradientTable t;
    ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
    EXPECT_EQ(t.table[0], 0xff000000u);
    EXPECT_EQ(t.table[16382], 0xff000000u);
    EXPECT_EQ(t.table[16383], 0xffff0000u);
    // Last entry drawn: 49150, a share 32767 / 32768 of the way to white.
    EXPECT_EQ(t.table[49150], 0xfffffefeu);
    EXPECT_EQ(t.table[65535], 0xfffffefeu);
}

TEST(GradientTable, HueRotatesEveryEntry)
{
    TGradient g;
    g.addColorAnchor(0xffff0000u, 1, 1, 0);
    g.addColorAnchor(0x80ff0000u, 1, 1, 1);
    g.setHue(120);
    TGradientTable t;
    ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
    EXPECT_EQ(t.table[0], 0xff00ff00u);
    // Alpha runs from 0xff towards 0x80 along the segment, so only the colour bytes are compared.
    EXPECT_EQ(t.table[65535] & 0x00ffffffu, 0x0000ff00u);
    g.setHue(0);
    // With a hue of 0 the uneven channels must come back exactly, which a round trip through a
    // rounding colour model could break.
    g.anchorAt(0)->color = 0xff7f3f1fu;
    ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
    EXPECT_EQ(t.table[0], 0xff7f3f1fu);
}

// A single anchor's colour is ignored. Entry i is i x 255 / 65536 truncated, so 258 is the first
// to reach 1 (65790 / 65536) and the last stops at 254.
TEST(GradientTable, FewerThanTwoAnchorsGiveTheGreyRamp)
{
    for (int anchors = 0; anchors < 2; ++anchors) {
        TGradient g;
        if (anchors)
            g.addColorAnchor(0xffff0000u, 1, 1, 0.5);
        TGradientTable t;
        ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
        EXPECT_EQ(t.table[0], 0xff000000u);
        EXPECT_EQ(t.table[257], 0xff000000u); // 257 x 255 / 65536 < 1
        EXPECT_EQ(t.table[258], 0xff010101u);
        EXPECT_EQ(t.table[65535], 0xfffefefeu);
    }
    TGradient g;
    TGradientTable half;
    half.opacity = 128;
    ASSERT_TRUE(g.buildTable(half, kTableFg, kTableBg));
    EXPECT_EQ(half.table[65535], 0xff7f7f7fu); // opacity int(65535 / 65536 x 128) = 127
}

// Two anchors on one position make a segment of no length. Nothing is drawn, and the head and tail
// aren't filled either, so even entry 0 lacks the first anchor's red.
TEST(GradientTable, NoDrawnSegmentLeavesTransparentBlack)
{
    TGradient g;
    g.addColorAnchor(0xffff0000u, 1, 1, 0.5);
    g.addColorAnchor(0xff00ff00u, 1, 1, 0.5);
    TGradientTable t;
    ASSERT_TRUE(g.buildTable(t, kTableFg, kTableBg));
    EXPECT_EQ(t.table[0], 0u);
    EXPECT_EQ(t.table[32767], 0u);
    EXPECT_EQ(t.table[65535], 0u);
}

TEST(GradientTable, TwoColourRampAndShortMemory)
{
    TGradientTable t;
    ASSERT_TRUE(t.buildTwoColor(0xff0000ffu, 0xffff0000u));
    EXPECT_EQ(t.table[0], 0xff0000ffu);
    EXPECT_EQ(t.table[32768], 0xff7f0080u); // opacity 127
    // The failure setting outlives the calls, so the checks up to the reset are EXPECT: an ASSERT
    // would leave the test early with allocation still failing. After the failed builds the table
    // pointer is null, not the earlier ramp.
    tolv::failPixelAllocationsAfter(0);
    EXPECT_FALSE(t.buildTwoColor(0xff0000ffu, 0xffff0000u));
    TGradient g;
    g.addColorAnchor(0xffff0000u, 1, 1, 0);
    g.addColorAnchor(0xff00ff00u, 1, 1, 1);
    EXPECT_FALSE(g.buildTable(t, kTableFg, kTableBg));
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_EQ(t.table, nullptr);
}

TEST(GradientGeometry, MapsPixelsAlongLinearAndRadialShapes)
{
    TGradientParam p;
    EXPECT_EQ(p.startX, 100);
    EXPECT_EQ(p.endY, 150);
    p.flag = 1;
    p.keepAlpha = 1;
    p.set(10.9, 20.7, 20.99, 20.2, 0, 0); // whole pixels: (10, 20) to (20, 20), L = 10
    // set replaces the points, shape and repeat mode but leaves these two fields alone.
    EXPECT_EQ(p.flag, 1);
    EXPECT_EQ(p.keepAlpha, 1);
    CGradientGeometry linear;
    ASSERT_TRUE(linear.prepare(p));
    EXPECT_EQ(linear.rawIndex(15, 99), 32767); // 5 / 10 x 65535 = 32767.5, across the direction too
    // Truncation goes towards zero: -5 / 10 x 65535 = -32767.5 gives -32767, not -32768.
    EXPECT_EQ(linear.rawIndex(5, 20), -32767);
    EXPECT_EQ(linear.rawIndex(30, 0), 131070);

    p.set(10, 20, 13, 24, 1, 0); // L = 5
    CGradientGeometry radial;
    ASSERT_TRUE(radial.prepare(p));
    EXPECT_EQ(radial.rawIndex(10, 20), 0);
    EXPECT_EQ(radial.rawIndex(13, 16), 65535);
    EXPECT_EQ(radial.rawIndex(7, 20), 39321); // 3 / 5 x 65535
    // indexAt also folds: the point lies far beyond the radius of 5, and repeat mode 0 holds it to
    // the last entry.
    EXPECT_EQ(radial.indexAt(100, 100), 65535);

    // An unknown shape still prepares, but gives raw index 0 even far from the start.
    p.shape = 5;
    CGradientGeometry other;
    ASSERT_TRUE(other.prepare(p));
    EXPECT_EQ(other.rawIndex(100, 100), 0);

    p.set(10.2, 20, 10.8, 20.9, 0, 0); // one whole pixel: nothing is drawn
    EXPECT_FALSE(other.prepare(p));
    // A huge finite end point is accepted, while an infinite one is refused.
    p.set(0, 0, 1e300, 0, 0, 0);
    ASSERT_TRUE(other.prepare(p));
    p.set(0, 0, std::numeric_limits<double>::infinity(), 0, 0, 0);
    EXPECT_FALSE(other.prepare(p));
}

// Mode 0 clamps and mode 1 wraps modulo 65536, so -1 becomes 65535. Mode 2 drops the sign and
// mirrors with a period of 131072: 65537 becomes 131071 - 65537 = 65534. Mode 3 takes -7 to 0, as
// clamping does.
TEST(GradientGeometry, RepeatModesFoldTheRawIndex)
{
    struct Case {
        int64_t raw;
        int32_t repeat;
        uint16_t index;
    };
    const Case cases[] = {
        {-5, 0, 0},         {65534, 0, 65534},  {65535, 0, 65535},  {131070, 0, 65535},
        {-1, 1, 65535},     {-32767, 1, 32769}, {131070, 1, 65534}, {65536, 1, 0},
        {65536, 2, 65535},  {65537, 2, 65534},  {-32767, 2, 32767}, {131070, 2, 1},
        {-65536, 2, 65535}, {131072, 2, 0},     {-7, 3, 0},         {INT64_MIN / 2, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGradientGeometry::foldIndex(c.raw, c.repeat), c.index) << c.raw << " mode " << c.repeat;
}

} // namespace
