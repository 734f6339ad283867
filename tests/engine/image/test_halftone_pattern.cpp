#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/image/dither.h"
#include "engine/image/halftone_pattern.h"

namespace {

using tolv::CHalftonePattern;

uint8_t halftoneBit(const CHalftonePattern& p, int32_t x, int32_t y, int32_t level)
{
    uint8_t out = 0;
    p.sample(out, x, y, level);
    return out;
}

int32_t halftoneCellCount(const tolv::CImage1& cell)
{
    int32_t n = 0;
    for (int32_t y = 0; y < cell.height; ++y)
        for (int32_t x = 0; x < cell.width; ++x)
            n += cell.getPixel(x, y);
    return n;
}

// 600 dpi at 60 lines on the 45-degree screen: 7 x 7 cells (600 / 60 / 1.41421 = 7.07), 49 pixels.
// Level i (< 128) holds the trunc(49 i / 128) pixels nearest the cell centre (3, 3), ties in
// row-major order: centre, (3,2), (2,3), (4,3), (3,4), then the diagonal four ...
class HalftoneCircle7 : public ::testing::Test {
protected:
    void SetUp() override { pattern.build(CHalftonePattern::modeCircle, 60, 600); }
    CHalftonePattern pattern;
};

TEST_F(HalftoneCircle7, CellsAndRunTables)
{
    EXPECT_EQ(pattern.getMode(), 1);
    EXPECT_EQ(pattern.getCellWidth(), 7);
    EXPECT_EQ(pattern.getCellHeight(), 7);
    // Counts: levels 0..2 none, 3..5 one, 6..7 two; 126..127 forty-eight; the upper half repeats the
    // runs from the corners, and 254..255 (48 each) run to the end.
    struct Row {
        int32_t level, count, lower, upper, fraction;
    };
    const std::vector<Row> rows = {
        {0, 0, 0, 3, 0},         {1, 0, 0, 3, 21},        {2, 0, 0, 3, 42},       {3, 1, 3, 6, 0},
        {4, 1, 3, 6, 21},        {5, 1, 3, 6, 42},        {6, 2, 6, 8, 0},        {7, 2, 6, 8, 32},
        {127, 48, 126, 128, 32}, {128, 0, 128, 131, 0},   {130, 0, 128, 131, 42}, {131, 1, 131, 134, 0},
        {254, 48, 254, 255, -1}, {255, 48, 254, 255, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(halftoneCellCount(*pattern.levelCell(r.level)), r.count) << r.level;
        EXPECT_EQ(pattern.lowerLevelAt(r.level), r.lower) << r.level;
        EXPECT_EQ(pattern.upperLevelAt(r.level), r.upper) << r.level;
        EXPECT_EQ(pattern.levelFractionAt(r.level), r.fraction) << r.level;
    }
    const tolv::CImage1& level6 = *pattern.levelCell(6);
    EXPECT_EQ(level6.getPixel(3, 3), 1);
    EXPECT_EQ(level6.getPixel(3, 2), 1);
    EXPECT_EQ(level6.getPixel(2, 3), 0);
    // Level 126 lacks only the last of the farthest pixels, corner (6, 6); level 129 (the
    // upper half grows from the corners) has nothing, level 131 the first corner (0, 0).
    EXPECT_EQ(pattern.levelCell(126)->getPixel(6, 6), 0);
    EXPECT_EQ(pattern.levelCell(126)->getPixel(0, 0), 1);
    EXPECT_EQ(pattern.levelCell(131)->getPixel(0, 0), 1);
    // 254 and 255 have all but the centre.
    EXPECT_EQ(pattern.levelCell(254)->getPixel(3, 3), 0);
}

TEST_F(HalftoneCircle7, EndLevelsTouchOnlyBitZero)
{
    for (int32_t y = -9; y < 20; y += 4)
        for (int32_t x = -9; x < 20; x += 3) {
            uint8_t out = 0x83;
            pattern.sample(out, x, y, 0);
            EXPECT_EQ(out, 0x82);
            out = 0x80;
            pattern.sample(out, x, y, 255);
            EXPECT_EQ(out, 0x81);
        }
    // Levels in between store the bit as the whole byte.
    uint8_t out = 0xF0;
    pattern.sample(out, 3, 3, 3);
    EXPECT_EQ(out, 1);
}

TEST_F(HalftoneCircle7, HalfwayLevelsMakeACheckerboardOfCells)
{
    for (int32_t y = 0; y < 28; ++y)
        for (int32_t x = 0; x < 28; ++x) {
            const bool even = ((x / 7 + y / 7) & 1) == 0;
            EXPECT_EQ(halftoneBit(pattern, x, y, 128), even ? 1 : 0) << x << "," << y;
            if (!even) {
                EXPECT_EQ(halftoneBit(pattern, x, y, 127), 0) << x << "," << y;
            }
        }
}

struct SampleCase {
    int32_t x, y, level, bit;
};

// Worked from the cells, the run tables and the Bayer value of each screen cell:
// m = cx + (cx + cy) / 2, t = bayer[((cy - m) & 7) * 8 + (m & 7)].
TEST_F(HalftoneCircle7, DitheredLevelsFollowTheBayerValueOfTheirScreenCell)
{
    const std::vector<SampleCase> cases = {
        // Level 3: the centre pixel of even cells only.
        {3, 3, 3, 1},
        {4, 3, 3, 0},
        {10, 3, 3, 0},
        {17, 3, 3, 1},
        {3, 10, 3, 0},
        {10, 10, 3, 1},
        // Level 4 (f 21 in the run 3..6): cell (0,0) has t 0 and shows level 6 ...
        {3, 2, 4, 1},
        // ... cell (1,1): m 2, t = bayer[58] = 55, keeps level 3.
        {10, 9, 4, 0},
        {10, 10, 4, 1},
        // ... cell (2,0): m 3, t = bayer[43] = 27, keeps level 3; cell (0,2): m 1, t = bayer[9] = 16.
        {17, 2, 4, 0},
        {3, 16, 4, 1},
        // Level 127 (f 32, run ends at 128): cell (0,0) t 0 is full, cell (1,1) t 55 is level 126.
        {6, 6, 127, 1},
        {7, 7, 127, 1},
        {13, 13, 127, 0},
    };
    for (const SampleCase& c : cases)
        EXPECT_EQ(halftoneBit(pattern, c.x, c.y, c.level), c.bit) << c.x << "," << c.y << " @" << c.level;
}

TEST_F(HalftoneCircle7, ScreenContinuesAcrossTheOrigin)
{
    // (-4, -4) lies in screen cell (-1, -1), an even one; (-4, 3) in (-1, 0), an odd one.
    EXPECT_EQ(halftoneBit(pattern, -4, -4, 128), 1);
    EXPECT_EQ(halftoneBit(pattern, -4, 3, 128), 0);
    // The centre of cell (-1, 0) is (-4, 3): odd cells get nothing below 128 ...
    EXPECT_EQ(halftoneBit(pattern, -4, 3, 3), 0);
    // ... and the centre of cell (-1, -1) is (-4, -4).
    EXPECT_EQ(halftoneBit(pattern, -4, -4, 3), 1);
    EXPECT_EQ(halftoneBit(pattern, -5, -4, 3), 0);
    // A row sampled from a negative start gives what single samples give.
    std::vector<uint8_t> levels(40), bits(40);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = uint8_t(i * 6 + 1);
    levels[5] = 0;
    levels[6] = 255;
    pattern.sampleRow(levels.data(), 40, -17, -3, bits.data());
    for (int32_t i = 0; i < 40; ++i)
        EXPECT_EQ(bits[size_t(i)], halftoneBit(pattern, i - 17, -3, levels[size_t(i)]) & 1) << i;
}

TEST_F(HalftoneCircle7, UnditheredSamplingAndCopies)
{
    uint8_t out = 7;
    pattern.sampleUndithered(out, 1, 1, 0);
    EXPECT_EQ(out, 0);
    pattern.sampleUndithered(out, 1, 1, 255);
    EXPECT_EQ(out, 255);
    pattern.sampleUndithered(out, 10, 9, 4); // level 4's own cell is level 3's: centre only
    EXPECT_EQ(out, 0);
    pattern.sampleUndithered(out, -4, -4, 4);
    EXPECT_EQ(out, 1);

    CHalftonePattern copy;
    copy.copy(pattern);
    CHalftonePattern constructed(pattern);
    for (int32_t level = 1; level < 255; level += 7)
        for (int32_t y = 0; y < 21; y += 2)
            for (int32_t x = 0; x < 21; ++x) {
                ASSERT_EQ(halftoneBit(copy, x, y, level), halftoneBit(pattern, x, y, level));
                ASSERT_EQ(halftoneBit(constructed, x, y, level), halftoneBit(pattern, x, y, level));
            }
    EXPECT_EQ(copy.lowerLevelAt(130), 128);
}

// The row sampler takes its shortcuts per screen cell; every pixel must still be what a single
// sample gives, on every screen, from any start.
TEST(HalftonePattern, RowSamplingMatchesSingleSamples)
{
    struct Screen {
        int32_t mode;
        double lines;
        int32_t dpi;
    };
    for (const Screen& screen : {Screen{1, 60, 600}, Screen{1, 30, 1200}, Screen{1, 60, 300}, Screen{2, 60, 600},
                                 Screen{3, 85, 600}, Screen{0, 60, 600}}) {
        CHalftonePattern p;
        p.build(screen.mode, screen.lines, screen.dpi);
        std::vector<uint8_t> levels(300);
        std::vector<uint8_t> bits(300);
        for (int32_t y = -70; y < 70; y += 3) {
            for (size_t i = 0; i < levels.size(); ++i)
                levels[i] = uint8_t((i * 37 + size_t(y + 70) * 11) % 256);
            const int32_t x0 = y * 5 - 13;
            p.sampleRow(levels.data(), 300, x0, y, bits.data());
            for (int32_t i = 0; i < 300; ++i) {
                uint8_t bit = 0;
                p.sample(bit, x0 + i, y, levels[size_t(i)]);
                ASSERT_EQ(bits[size_t(i)], bit & 1) << screen.mode << " " << screen.dpi << ": " << x0 + i << "," << y;
            }
        }
        // Every level at every pixel of one repeat (of every few rows on the large screens), which the
        // sampler may hold as thresholds.
        const int32_t width = p.repeatWidth();
        const int32_t step = std::max(1, p.repeatHeight() / 112);
        levels.resize(size_t(width));
        bits.resize(size_t(width));
        for (int32_t level = 0; level < 256; ++level)
            for (int32_t y = -p.repeatHeight(); y < 0; y += step) {
                std::fill(levels.begin(), levels.end(), uint8_t(level));
                p.sampleRow(levels.data(), width, 3 * width, y, bits.data());
                for (int32_t i = 0; i < width; ++i) {
                    uint8_t bit = 0;
                    p.sample(bit, i, y, level);
                    ASSERT_EQ(bits[size_t(i)], bit & 1)
                        << screen.mode << " " << screen.dpi << ": " << level << " at " << i << "," << y;
                }
            }
    }
}

// 600 dpi at 60 lines as lines: 10 x 10 cells; level i sets the first trunc(100 i / 256) + 1 pixels.
TEST(HalftoneLines, CellsFillRowsOrColumns)
{
    CHalftonePattern rows;
    rows.build(CHalftonePattern::modeXLine, 60, 600);
    CHalftonePattern cols;
    cols.build(CHalftonePattern::modeYLine, 60, 600);
    ASSERT_EQ(rows.getCellWidth(), 10);
    ASSERT_EQ(cols.getCellHeight(), 10);
    EXPECT_EQ(halftoneCellCount(*rows.levelCell(0)), 0);
    EXPECT_EQ(halftoneCellCount(*rows.levelCell(1)), 1);
    EXPECT_EQ(rows.levelCell(1)->getPixel(0, 0), 1);
    EXPECT_EQ(halftoneCellCount(*rows.levelCell(128)), 51);
    EXPECT_EQ(halftoneCellCount(*rows.levelCell(254)), 100);
    EXPECT_EQ(halftoneCellCount(*rows.levelCell(255)), 100);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const int32_t expected = y < 5 || (y == 5 && x == 0);
            EXPECT_EQ(rows.levelCell(128)->getPixel(x, y), expected) << x << "," << y;
            EXPECT_EQ(cols.levelCell(128)->getPixel(y, x), expected) << x << "," << y;
        }
    // Levels 1 and 2 both hold one pixel: run 1..3, level 2 at 32/64.
    EXPECT_EQ(rows.lowerLevelAt(2), 1);
    EXPECT_EQ(rows.upperLevelAt(2), 3);
    EXPECT_EQ(rows.levelFractionAt(2), 32);
    EXPECT_EQ(rows.levelFractionAt(1), 0);
    EXPECT_EQ(rows.levelFractionAt(0), -1);
    EXPECT_EQ(rows.upperLevelAt(254), 255);
    EXPECT_EQ(rows.levelFractionAt(254), -1);
    // Level 2 per screen cell: t = bayer[(cy & 7) * 8 + (cx & 7)]; f 32 >= t shows level 3 (two pixels).
    const std::vector<SampleCase> cases = {
        {1, 0, 2, 1},                  // cell (0,0), t 0
        {11, 0, 2, 1},                 // cell (1,0), t 32
        {21, 0, 2, 1},                 // cell (2,0), t 8
        {1, 10, 2, 0},                 // cell (0,1), t 48: level 1
        {0, 10, 2, 1}, {-10, 0, 2, 1}, // cell (-1,0): t = bayer[7] = 42 > 32, level 1: only its first pixel
        {-9, 0, 2, 0},
    };
    for (const SampleCase& c : cases)
        EXPECT_EQ(halftoneBit(rows, c.x, c.y, c.level), c.bit) << c.x << "," << c.y;
}

TEST(HalftonePattern, TinyAndHugeScreensStayWithinBounds)
{
    for (int32_t mode : {1, 2, 3}) {
        CHalftonePattern p;
        p.build(mode, 60, 10); // n rounds to 0: still 2 x 2
        EXPECT_EQ(p.getCellWidth(), 2) << mode;
        EXPECT_EQ(p.getCellHeight(), 2) << mode;
    }
    for (int32_t mode : {2, 3}) {
        CHalftonePattern p;
        p.build(mode, 0, 600); // no frequency: the coarsest cell, not an endless one
        EXPECT_EQ(p.getCellWidth(), CHalftonePattern::maxCellSide) << mode;
        EXPECT_EQ(halftoneBit(p, 0, 0, 1), 1);
    }
    CHalftonePattern none;
    none.build(0, 60, 600);
    EXPECT_EQ(none.getCellWidth(), 1);
    EXPECT_EQ(halftoneBit(none, 5, 5, 255), 1);
    CHalftonePattern unbuilt;
    EXPECT_EQ(unbuilt.levelCell(0), nullptr);
    EXPECT_EQ(halftoneBit(unbuilt, 5, 5, 100), 0);
}

// 1200 dpi at 30 lines: n = round(28.28) = 28, 784 pixels: drawn disks.
TEST(HalftonePattern, LargeCellsTakeDiskDotsAndMirrorTheUpperHalf)
{
    CHalftonePattern p;
    p.build(CHalftonePattern::modeCircle, 30, 1200);
    ASSERT_EQ(p.getCellWidth(), 28);
    EXPECT_EQ(halftoneCellCount(*p.levelCell(0)), 0);
    EXPECT_EQ(halftoneCellCount(*p.levelCell(127)), 28 * 28);
    int32_t previous = 0;
    for (int32_t i = 0; i < 128; ++i) {
        const tolv::CImage1& low = *p.levelCell(i);
        const tolv::CImage1& high = *p.levelCell(255 - i);
        for (int32_t y = 0; y < 28; ++y)
            for (int32_t x = 0; x < 28; ++x)
                ASSERT_EQ(high.getPixel(x, y), 1 - low.getPixel(x, y)) << i;
        const int32_t count = halftoneCellCount(low);
        EXPECT_GE(count, previous) << i; // dots only grow
        // Coverage tracks the level: never off by more than a ring of the disk.
        EXPECT_NEAR(count / 784.0, i / 127.0, 0.06) << i;
        previous = count;
    }
    // The dot is centred near (14.25, 14.17): a small one holds the pixel there.
    EXPECT_EQ(p.levelCell(10)->getPixel(14, 14), 1);
    EXPECT_EQ(p.levelCell(10)->getPixel(0, 0), 0);
}

TEST(Dither, ScreenOfTheEngineSettings)
{
    tolv::TDither dither;
    EXPECT_EQ(dither.method, 0);
    EXPECT_EQ(dither.frequency, 60);
    EXPECT_EQ(dither.resolution, 600);
    EXPECT_EQ(dither.pattern.getMode(), 1);
    EXPECT_EQ(dither.pattern.getCellWidth(), 7);
    EXPECT_FALSE(dither.isSet(3, 3, 0));
    EXPECT_TRUE(dither.isSet(3, 3, 255));
    EXPECT_TRUE(dither.isSet(3, 3, 3));
    EXPECT_FALSE(dither.isSet(4, 3, 3));
    EXPECT_FALSE(dither.isSet(10, 3, 127));
    EXPECT_FALSE(dither.isSet(3, 10, 128));
    EXPECT_TRUE(dither.isSet(3, 3, 128));
}

} // namespace
