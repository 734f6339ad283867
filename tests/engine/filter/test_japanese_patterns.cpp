/*
 * Paints small pattern tiles and compares chosen pixels with the exact ink or background colour. A
 * table pairs a painter call with the tile size it must leave and with pixels far enough from
 * edges to carry no blend, and one test runs that table over an opaque and an empty background.
 * Further tests cover what the table leaves out: partly covered edge pixels, a half-opaque shape,
 * the outline points behind one pattern, and sizes too small to hold a shape. The tests share
 * nothing but the two colours and build their own tiles, so they can run in any order.
 */
#include "engine/filter/japanese_patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/filter/sayagata.h"
#include "engine/image/image32.h"

namespace {

using tolv::CImage32;

// Red, green and blue differ within both colours and between them, so a swapped channel or a
// mixed-up ink and background fails an exact comparison. Both are opaque; the half-opacity test
// relies on that when it expects an alpha near 128.
constexpr uint32_t patternInk = 0xff204080u;
constexpr uint32_t patternPaper = 0xfff0e0d0u;

using Painter = std::function<void(CImage32&, uint32_t background)>;

// One painter call with its options fixed inside the lambda. The background stays a parameter so
// that the same pixel lists can be checked against more than one background.
struct PatternCase {
    const char* name;
    Painter paint;
    // The size the painter must give the tile, not an input to it. It often differs from the size
    // argument: Uroko at 20 is 20 wide and 20 x sqrt(3) = 34.6, cut to 34, high.
    int32_t width;
    int32_t height;
    // Pixels that lie wholly inside a shape (ink) or wholly clear of every shape (paper).
    std::vector<std::pair<int32_t, int32_t>> ink;
    // Either list may be empty, as for the polka dots at density 100 and 0; its loop then checks
    // nothing and the size checks still apply.
    std::vector<std::pair<int32_t, int32_t>> paper;
};

// Points are picked at telling places. In Checker Board with cells of 4, (3, 3) and (4, 4) are the
// touching corners of two ink cells, while (4, 0) and (7, 3) are opposite corners of the paper
// cell beside them, so a cell edge off by one pixel fails.
std::vector<PatternCase> patternCases()
{
    return {
        {"Seigaiha",
         [](CImage32& t, uint32_t b) { tolv::drawSeigaiha(t, 24, patternInk, b, 1); },
         48,
         24,
         // Rings about (24, 12): [4, 8] holds (24, 5); (24, 23) lies on the ring [12, 16] of the last
         // set about (24, 36), whose clear band (16, 20) covers the earlier ring at (24, 17).
         {{24, 5}, {24, 23}},
         {{24, 2}, {24, 17}}},
        {"Hishi Seigaiha",
         [](CImage32& t, uint32_t b) { tolv::drawHishiSeigaiha(t, 60, patternInk, b, 1); },
         120,
         60,
         {{30, 15}},
         {{60, 7}}},
        {"Sippou",
         [](CImage32& t, uint32_t b) { tolv::drawSippou(t, 40, patternInk, b, 1); },
         40,
         40,
         // The lens shared by the corner disc at (0, 0) and the middle disc.
         {{10, 10}},
         {{3, 3}, {20, 20}}},
        {"Sippou 2",
         [](CImage32& t, uint32_t b) { tolv::drawSippou2(t, 40, patternInk, b, 1); },
         40,
         40,
         // Rings [18.6, 21.4]; (20, 0) lies on the rings of (20, 20) and (0, 0) at once.
         {{34, 33}, {20, 0}},
         {{20, 20}, {10, 10}}},
        {"Sanki Kuzushi",
         [](CImage32& t, uint32_t b) { tolv::drawSankiKuzushi(t, 64, patternInk, b, 1); },
         128,
         128,
         // Bars of 8 rows from x 4 to 60 at y 4, 20, 36, 52; upright in the blocks at (64, 0), (0, 64).
         {{10, 4}, {10, 59}, {68, 10}, {74, 70}, {74, 84}},
         {{10, 3}, {10, 12}, {60, 4}, {76, 10}, {74, 80}}},
        {"Yagasuri",
         [](CImage32& t, uint32_t b) { tolv::drawYagasuri(t, 10, patternInk, b, false, 1); },
         44,
         60,
         // Feather (0, 0), (10, 0), (10, 10); shafts (10, 10, 2, 30), (32, 0, 2, 10), (32, 50, 2, 20).
         {{8, 2}, {10, 20}, {11, 39}, {33, 5}, {33, 55}},
         {{2, 8}}},
        {"Yagasuri 2",
         [](CImage32& t, uint32_t b) { tolv::drawYagasuri(t, 10, patternInk, b, true, 1); },
         44,
         80,
         {{11, 45}, {33, 75}},
         {{2, 8}}},
        {"Uroko",
         [](CImage32& t, uint32_t b) { tolv::drawUroko(t, 20, patternInk, b, 1); },
         20,
         34,
         {{10, 10}, {1, 32}, {18, 32}},
         {{1, 1}, {10, 25}}},
        {"Hound's Tooth",
         [](CImage32& t, uint32_t b) { tolv::drawHoundsTooth(t, 8, patternInk, b, 1); },
         16,
         16,
         {{1, 12}, {5, 1}, {7, 7}, {9, 9}},
         {{1, 1}, {14, 2}}},
        {"Polka Dot",
         [](CImage32& t, uint32_t b) { tolv::drawPolkaDots(t, 40, patternInk, b, 50, 1); },
         40,
         40,
         {{20, 20}, {0, 0}, {39, 39}, {39, 0}},
         {{20, 5}, {10, 10}}},
        {"Polka Dot, density 100",
         [](CImage32& t, uint32_t b) { tolv::drawPolkaDots(t, 40, patternInk, b, 100, 1); },
         40,
         40,
         {{10, 10}, {20, 5}},
         {}},
        {"Polka Dot, density 0",
         [](CImage32& t, uint32_t b) { tolv::drawPolkaDots(t, 40, patternInk, b, 0, 1); },
         40,
         40,
         {},
         {{22, 20}, {17, 20}, {2, 0}}},
        {"Kikkou",
         [](CImage32& t, uint32_t b) { tolv::drawKikkou(t, 10, patternInk, b, 1); },
         34,
         60,
         // Large hexagon edge x = 34 (band 31..37), small one x = 28 (27..29), corner one x = 11,
         // stalk x 14..20 above y = 10.
         {{32, 30}, {27, 30}, {17, 5}, {10, 3}},
         {{24, 30}, {17, 30}}},
        {"Checker Board",
         [](CImage32& t, uint32_t b) { tolv::drawCheckerBoard(t, 4, patternInk, b); },
         8,
         8,
         {{0, 0}, {3, 3}, {4, 4}, {7, 7}},
         {{4, 0}, {0, 4}, {7, 3}}},
        {"Asanoha",
         [](CImage32& t, uint32_t b) { tolv::drawAsanoha(t, 30, patternInk, b, 1); },
         103,
         60,
         {{51, 10}, {0, 10}, {51, 30}, {40, 30}},
         {{40, 27}}},
        {"Tatewaku",
         [](CImage32& t, uint32_t b) { tolv::drawTatewaku(t, 16, patternInk, b, 1); },
         16,
         40,
         // Row 0: spans [5.29, 7.29) and [8.71, 10.71); row 20: [0.71, 2.71) and [13.29, 15.29).
         {{6, 0}, {9, 0}, {1, 20}, {14, 20}},
         {{3, 0}, {12, 0}, {6, 20}}},
        {"Hundou Tsunagi",
         [](CImage32& t, uint32_t b) { tolv::drawHundouTsunagi(t, 40, patternInk, b, 1); },
         40,
         40,
         {{20, 20}, {30, 10}},
         {{5, 5}, {34, 34}, {38, 2}}},
        {"Sayagata",
         [](CImage32& t, uint32_t b) { tolv::drawSayagata(t, 40, patternInk, b, 1); },
         87,
         100,
         // Between the motif's first run along (0, 0)-(60.6, 35) and its zigzag at y 35..40.
         {{45, 30}},
         {}},
    };
}

// A failure names the case and the pixel, since all patterns go through the same few checks.
TEST(JapanesePatterns, TileSizeInkAndPaper)
{
    for (const PatternCase& c : patternCases()) {
        // With background 0 the ink must come out unchanged over fully transparent pixels, alpha
        // included, and the paper must stay exactly 0.
        for (const uint32_t background : {patternPaper, 0u}) {
            CImage32 tile(3, 3);
            // The tile starts with the wrong size and a colour that is neither ink nor background,
            // so a painter that fails to resize it or to clear it leaves pixels that match neither
            // list.
            tile.fill(0x12345678u);
            c.paint(tile, background);
            // Fatal checks, because the points below are valid only in a tile of the expected
            // size. A mismatch ends the whole test, later cases included, whereas a wrong pixel
            // lets it go on.
            ASSERT_EQ(tile.width, c.width) << c.name;
            ASSERT_EQ(tile.height, c.height) << c.name;
            for (const auto& [x, y] : c.ink)
                EXPECT_EQ(tile.getPixel(x, y), patternInk) << c.name << " ink at " << x << ", " << y;
            for (const auto& [x, y] : c.paper)
                EXPECT_EQ(tile.getPixel(x, y), background) << c.name << " paper at " << x << ", " << y;
        }
    }
}

// Bars are s / 8 thick: 8 whole rows at s = 64 in the table, but 1.5 rows at s = 12, where
// smoothing matters.
TEST(JapanesePatterns, SankiKuzushiBarsSmoothOnlyOffTheEighthGrid)
{
    // s = 12 with anti-aliasing: bars of 1.5 rows from y 0.75 + 3i, so row 3 is part covered;
    // without it the integer bars (0, 2i, 11, 1) leave row 3 clear and fill row 2.
    CImage32 tile;
    tolv::drawSankiKuzushi(tile, 12, patternInk, patternPaper, 1);
    // The bars cover 0.75 to 2.25 and 3.75 to 5.25, so rows 1 and 4 are fully covered and hold
    // pure ink.
    EXPECT_EQ(tile.getPixel(5, 1), patternInk);
    EXPECT_EQ(tile.getPixel(5, 4), patternInk);
    // Row 3 is covered from 3.75 to 4, a quarter. The two checks ask for some blend without fixing
    // its exact value.
    EXPECT_NE(tile.getPixel(5, 3), patternInk);
    EXPECT_NE(tile.getPixel(5, 3), patternPaper);
    // The same tile is painted again, so the smoothed picture must be fully replaced for the
    // checks below to hold.
    tolv::drawSankiKuzushi(tile, 12, patternInk, patternPaper, 0);
    EXPECT_EQ(tile.getPixel(5, 2), patternInk);
    EXPECT_EQ(tile.getPixel(5, 3), patternPaper);
    // A bar 11 wide from x 0 ends at x 10, which makes x 11 the first clear column.
    EXPECT_EQ(tile.getPixel(11, 2), patternPaper);
}

TEST(JapanesePatterns, TatewakuWholePixelsWithoutAntiAliasing)
{
    // Row 0 spans [5.29, 7.29) and [8.71, 10.71): as whole pixels 5..7 and 8..10.
    CImage32 tile;
    tolv::drawTatewaku(tile, 16, patternInk, patternPaper, 0);
    // Spans round outwards: 5.29 goes down to 5 and 7.29 up to 8, exclusive. Both spans grow from
    // 2 to 3 pixels and meet between 7 and 8, hence one unbroken run of six.
    for (int32_t x : {5, 6, 7, 8, 9, 10})
        EXPECT_EQ(tile.getPixel(x, 0), patternInk) << x;
    EXPECT_EQ(tile.getPixel(4, 0), patternPaper);
    EXPECT_EQ(tile.getPixel(11, 0), patternPaper);
    // With smoothing, pixel 5 is covered from 5.29 to 6, about 0.71, so it must be neither pure
    // ink nor pure paper.
    tolv::drawTatewaku(tile, 16, patternInk, patternPaper, 1);
    EXPECT_NE(tile.getPixel(5, 0), patternInk);
    EXPECT_NE(tile.getPixel(5, 0), patternPaper);
}

TEST(JapanesePatterns, SuriBittaSquareAtHalfOpacity)
{
    // Rounded square 34 wide about (20, 20), disc of radius 6 in the middle.
    CImage32 tile;
    // The square spans 3 to 37, so (1, 1) is outside it. (8, 20) is 12 from the centre: beyond the
    // disc, inside the square.
    tolv::drawSuriBitta(tile, 40, patternInk, 0, 1);
    EXPECT_EQ(tile.getPixel(20, 20), patternInk);
    EXPECT_EQ(tile.getPixel(1, 1), 0u);
    const uint32_t half = tile.getPixel(8, 20);
    // Over an empty background the opacity goes into alpha alone; the colour bits must stay the
    // ink's, not be scaled down with it. Half of 255 is 127.5, hence the tolerance of 1.
    EXPECT_EQ(half & 0xffffffu, patternInk & 0xffffffu);
    EXPECT_NEAR(int(half >> 24), 128, 1);
    // Over opaque white the same pixel mixes colour instead and keeps full alpha: red (32 + 255) /
    // 2 = 143, blue (128 + 255) / 2 = 191.
    tolv::drawSuriBitta(tile, 40, patternInk, 0xffffffffu, 1);
    const uint32_t over = tile.getPixel(8, 20);
    EXPECT_EQ(over >> 24, 0xffu);
    EXPECT_NEAR(int((over >> 16) & 0xff), (0x20 + 0xff) / 2, 1);
    EXPECT_NEAR(int(over & 0xff), (0x80 + 0xff) / 2, 1);
}

TEST(Sayagata, DirectionsAndMotifOutline)
{
    // Horizontal part of a step of length 10 at 30 degrees, 8.66; the vertical part is 5.
    // Directions 2 and 3 are the opposites of 0 and 1.
    const double across = 10 * std::sqrt(3.0) / 2;
    const auto d = tolv::sayagataDirections(10);
    const double expected[4][2] = {{across, -5}, {across, 5}, {-across, 5}, {-across, -5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(d[size_t(k)].x, expected[k][0], 1e-9) << k;
        EXPECT_NEAR(d[size_t(k)].y, expected[k][1], 1e-9) << k;
    }
    // 12 steps along D0 and 13 along each other direction: the walk ends one step short of
    // its start, back along D0, and the fill closes it.
    const tolv::TPointList motif = tolv::sayagataMotif(3, 4, 10);
    // Fatal, since the points are indexed below. From the start (3, 4), seven steps along D1 add
    // (60.6, 35), then one along D2 adds (-8.66, 5), which gives 6 x across and 40.
    ASSERT_EQ(motif.size(), 28u);
    EXPECT_NEAR(motif[1].x, 3 + 7 * across, 1e-9);
    EXPECT_NEAR(motif[1].y, 4 + 35, 1e-9);
    EXPECT_NEAR(motif[2].x, 3 + 6 * across, 1e-9);
    EXPECT_NEAR(motif[2].y, 4 + 40, 1e-9);
    EXPECT_NEAR(motif.back().x, 3 - across, 1e-9);
    EXPECT_NEAR(motif.back().y, 4 + 5, 1e-9);
}

TEST(JapanesePatterns, DegenerateSizesLeaveAtLeastOnePixel)
{
    using SizedPainter = std::function<void(CImage32&, int32_t)>;
    // Options are set to draw the most, such as density 100 and the longer Yagasuri, so that the
    // small sizes reach those branches too.
    const SizedPainter painters[] = {
        [](CImage32& t, int32_t s) { tolv::drawSeigaiha(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawHishiSeigaiha(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawSippou(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawSippou2(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawSankiKuzushi(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawYagasuri(t, s, patternInk, 0, true, 1); },
        [](CImage32& t, int32_t s) { tolv::drawUroko(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawHoundsTooth(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawPolkaDots(t, s, patternInk, 0, 100, 1); },
        [](CImage32& t, int32_t s) { tolv::drawSuriBitta(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawKikkou(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawCheckerBoard(t, s, patternInk, 0); },
        [](CImage32& t, int32_t s) { tolv::drawAsanoha(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawTatewaku(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawHundouTsunagi(t, s, patternInk, 0, 1); },
        [](CImage32& t, int32_t s) { tolv::drawSayagata(t, s, patternInk, 0, 1); },
    };
    // Zero, a negative size, and sizes so small that integer divisions such as 3 / 4 or 3 / 8 give
    // 0.
    for (const int32_t s : {0, 1, 3, -7}) {
        for (const SizedPainter& paint : painters) {
            // A new tile for each call, so the size left by the previous painter cannot satisfy
            // the checks. Pixels are not compared, as shapes this small may cover none of them
            // fully.
            CImage32 tile;
            paint(tile, s);
            EXPECT_GE(tile.width, 1) << s;
            EXPECT_GE(tile.height, 1) << s;
        }
    }
}

} // namespace
