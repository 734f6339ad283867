#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/image/image32.h"

namespace {

constexpr uint32_t draw32Black = 0xff000000;
constexpr uint32_t draw32Ink = 0xff336699;
constexpr uint32_t draw32White = 0xffffffff;

// One text row per image row: '#' where the pixel is the ink, '.' where it is still the
// background, '?' for anything else.
std::vector<std::string> draw32Mask(const tolv::CImage32& image, uint32_t background)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < image.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.getPixel(x, y);
            row += p == draw32Ink ? '#' : p == background ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The blue channel of every pixel, for grey results of white drawn over black.
std::vector<std::vector<int>> draw32Grey(const tolv::CImage32& image)
{
    std::vector<std::vector<int>> rows;
    for (int32_t y = 0; y < image.height; ++y) {
        std::vector<int> row;
        for (int32_t x = 0; x < image.width; ++x)
            row.push_back(int(image.getPixel(x, y) & 0xff));
        rows.push_back(row);
    }
    return rows;
}

const std::vector<std::string> draw32Blank(8, "........");

std::vector<std::string> draw32With(std::vector<std::pair<int, std::string>> rows)
{
    std::vector<std::string> mask = draw32Blank;
    for (auto& [y, text] : rows)
        mask[size_t(y)] = text;
    return mask;
}

struct TDraw32Case {
    const char* name;
    std::function<bool(tolv::CImage32&)> draw;
    bool result;
    std::vector<std::string> mask;
};

void runDraw32Cases(const std::vector<TDraw32Case>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage32 image(8, 8);
        image.fill(draw32Black);
        EXPECT_EQ(c.draw(image), c.result);
        EXPECT_EQ(draw32Mask(image, draw32Black), c.mask);
    }
}

} // namespace

TEST(Draw32, RunsClipToEveryEdge)
{
    const std::string column0 = "#.......";
    const std::string column7 = ".......#";
    runDraw32Cases({
        {"h ends reversed, left clipped", [](auto& im) { return im.drawHLine(5, -3, 0, draw32Ink, 255); }, true,
         draw32With({{0, "######.."}})},
        {"h right clipped", [](auto& im) { return im.drawHLine(2, 20, 7, draw32Ink, 255); }, true,
         draw32With({{7, "..######"}})},
        {"h whole int range", [](auto& im) { return im.drawHLine(INT_MIN, INT_MAX, 3, draw32Ink, 255); }, true,
         draw32With({{3, "########"}})},
        {"h one pixel", [](auto& im) { return im.drawHLine(4, 4, 2, draw32Ink, 255); }, true,
         draw32With({{2, "....#..."}})},
        {"h wholly left", [](auto& im) { return im.drawHLine(-5, -1, 3, draw32Ink, 255); }, false, draw32Blank},
        {"h wholly right", [](auto& im) { return im.drawHLine(8, 12, 3, draw32Ink, 255); }, false, draw32Blank},
        {"h row = height", [](auto& im) { return im.drawHLine(0, 3, 8, draw32Ink, 255); }, false, draw32Blank},
        {"h row -1", [](auto& im) { return im.drawHLine(0, 3, -1, draw32Ink, 255); }, false, draw32Blank},
        {"v ends reversed, top clipped", [](auto& im) { return im.drawVLine(0, 5, -3, draw32Ink, 255); }, true,
         draw32With({{0, column0}, {1, column0}, {2, column0}, {3, column0}, {4, column0}, {5, column0}})},
        {"v bottom clipped", [](auto& im) { return im.drawVLine(7, 5, 20, draw32Ink, 255); }, true,
         draw32With({{5, column7}, {6, column7}, {7, column7}})},
        {"v column = width", [](auto& im) { return im.drawVLine(8, 0, 7, draw32Ink, 255); }, false, draw32Blank},
        {"v column -1", [](auto& im) { return im.drawVLine(-1, 0, 7, draw32Ink, 255); }, false, draw32Blank},
        {"v wholly above", [](auto& im) { return im.drawVLine(3, -5, -1, draw32Ink, 255); }, false, draw32Blank},
        {"v wholly below", [](auto& im) { return im.drawVLine(3, 8, 12, draw32Ink, 255); }, false, draw32Blank},
    });
}

TEST(Draw32, RunsBlendAtTheOpacity)
{
    // White at opacity 128: over opaque black each channel is R(255 × 128) = 128; a transparent
    // pixel takes the colour with alpha 128.
    tolv::CImage32 image(2, 2);
    image.setPixel(0, 0, draw32Black);
    image.setPixel(1, 0, 0);
    image.setPixel(0, 1, draw32Black);
    image.setPixel(1, 1, 0);
    EXPECT_TRUE(image.drawHLine(0, 1, 0, draw32White, 128));
    EXPECT_EQ(image.getPixel(0, 0), 0xff808080u);
    EXPECT_EQ(image.getPixel(1, 0), 0x80ffffffu);
    EXPECT_TRUE(image.drawVLine(0, 1, 1, draw32White, 128));
    EXPECT_TRUE(image.drawVLine(1, 1, 1, draw32Ink, 128));
    EXPECT_EQ(image.getPixel(0, 1), 0xff808080u);
    EXPECT_EQ(image.getPixel(1, 1), 0x80336699u);
}

TEST(Draw32, LinesStepAlongTheMajorAxis)
{
    runDraw32Cases({
        {"nearest start, truncated count", [](auto& im) { return im.drawLine(0.6, 0, 3.4, 0, draw32Ink, 255); }, true,
         draw32With({{0, ".####..."}})},
        {"diagonal",
         [](auto& im) { return im.drawLine(0, 0, 7, 7, draw32Ink, 255); },
         true,
         {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"}},
        {"ends reversed", [](auto& im) { return im.drawLine(7, 1, 0, 1, draw32Ink, 255); }, true,
         draw32With({{1, "########"}})},
        {"zero length", [](auto& im) { return im.drawLine(2, 5, 2, 5, draw32Ink, 255); }, true,
         draw32With({{5, "..#....."}})},
        {"zero length rounds to nearest", [](auto& im) { return im.drawLine(3.6, 3.6, 3.6, 3.6, draw32Ink, 255); },
         true, draw32With({{4, "....#..."}})},
        {"clipped left and right", [](auto& im) { return im.drawLine(-3, 2, 10, 2, draw32Ink, 255); }, true,
         draw32With({{2, "########"}})},
        {"clipped top and bottom", [](auto& im) { return im.drawLine(3, -5, 3, 20, draw32Ink, 255); }, true,
         std::vector<std::string>(8, "...#....")},
        // Left clip: x1 = 0, y1 = 7 + 4 × (-0.5) = 5; y = 5, 4.5, 4, 3.5, 3.
        {"clipped left, falling", [](auto& im) { return im.drawLine(-4, 7, 4, 3, draw32Ink, 255); }, true,
         draw32With({{3, "....#..."}, {4, "..##...."}, {5, "##......"}})},
        // Right clip: x2 = 8, y2 = 4.5 - 4 × 0.5 = 2.5; columns 5..8 at y = 1, 1.5, 2, 2.5.
        {"clipped right", [](auto& im) { return im.drawLine(5, 1, 12, 4.5, draw32Ink, 255); }, true,
         draw32With({{1, ".....#.."}, {2, "......##"}})},
        // Top clip: y1 = 0, x1 = 0 + 2 × 0.5 = 1; x = 1, 1.5, 2, ..., 4 on rows 0..6.
        {"steep, clipped top",
         [](auto& im) { return im.drawLine(0, -2, 4, 6, draw32Ink, 255); },
         true,
         {".#......", "..#.....", "..#.....", "...#....", "...#....", "....#...", "....#...", "........"}},
        // Bottom clip: y2 = 8, x2 = 3 - 5 × 0.25 = 1.75; rows 5..8 at x = 1, 1.25, 1.5, 1.75.
        {"steep, clipped bottom", [](auto& im) { return im.drawLine(1, 5, 3, 13, draw32Ink, 255); }, true,
         draw32With({{5, ".#......"}, {6, ".#......"}, {7, "..#....."}})},
        // The minor coordinate starts above the image (y = -1 at column 0): that pixel lies
        // outside, and y = -0.5 at column 1 rounds to row 0.
        {"minor axis starts above", [](auto& im) { return im.drawLine(0, -1, 7, 2.5, draw32Ink, 255); }, true,
         draw32With({{0, ".##....."}, {1, "...##..."}, {2, ".....##."}, {3, ".......#"}})},
        {"minor axis starts left",
         [](auto& im) { return im.drawLine(-1, 0, 2.5, 7, draw32Ink, 255); },
         true,
         {"........", "#.......", "#.......", ".#......", ".#......", "..#.....", "..#.....", "...#...."}},
        {"wholly left", [](auto& im) { return im.drawLine(-5, -5, -1, 3, draw32Ink, 255); }, false, draw32Blank},
        {"wholly right", [](auto& im) { return im.drawLine(10, 0, 12, 5, draw32Ink, 255); }, false, draw32Blank},
        {"wholly above", [](auto& im) { return im.drawLine(0, -3, 7, -1, draw32Ink, 255); }, false, draw32Blank},
        {"wholly below", [](auto& im) { return im.drawLine(0, 9, 7, 12, draw32Ink, 255); }, false, draw32Blank},
        {"not a number", [](auto& im) { return im.drawLine(std::nan(""), 0, 7, 7, draw32Ink, 255); }, false,
         draw32Blank},
        {"infinite",
         [](auto& im) { return im.drawLine(0, 0, std::numeric_limits<double>::infinity(), 7, draw32Ink, 255); }, false,
         draw32Blank},
        {"far minor coordinate", [](auto& im) { return im.drawLine(0, 1e12, 2e12, 0, draw32Ink, 255); }, true,
         draw32Blank},
    });
}

TEST(Draw32, LinePixelsBlendThroughBlendPixel)
{
    // Opacity 128 onto a transparent pixel: the colour with alpha (129 × 255) >> 8 = 128.
    tolv::CImage32 image(4, 1);
    image.fill(0);
    EXPECT_TRUE(image.drawLine(0, 0, 1, 0, draw32Ink, 128));
    EXPECT_EQ(image.getPixel(0, 0), 0x80336699u);
    EXPECT_EQ(image.getPixel(1, 0), 0x80336699u);
    EXPECT_EQ(image.getPixel(2, 0), 0u);
}

TEST(Draw32, RectOutlines)
{
    runDraw32Cases({
        {"inside", [](auto& im) { return im.drawRectOutline(1, 1, 4, 3, draw32Ink, 255); }, true,
         draw32With({{1, ".####..."}, {2, ".#..#..."}, {3, ".####..."}})},
        {"one by one is two by two", [](auto& im) { return im.drawRectOutline(6, 6, 1, 1, draw32Ink, 255); }, true,
         draw32With({{6, "......##"}, {7, "......##"}})},
        {"empty is two by two", [](auto& im) { return im.drawRectOutline(0, 0, 0, 0, draw32Ink, 255); }, true,
         draw32With({{0, "##......"}, {1, "##......"}})},
        {"negative size is two by two", [](auto& im) { return im.drawRectOutline(3, 3, -4, -2, draw32Ink, 255); }, true,
         draw32With({{3, "...##..."}, {4, "...##..."}})},
        // Right edge at x = 2 and bottom at y = 2; the top and left edges lie outside.
        {"top left outside", [](auto& im) { return im.drawRectOutline(-2, -2, 5, 5, draw32Ink, 255); }, true,
         draw32With({{0, "..#....."}, {1, "..#....."}, {2, "###....."}})},
        // Only the left edge (x = 5, rows 0..7) touches; the right edge at x = 14 misses.
        {"right and bottom outside", [](auto& im) { return im.drawRectOutline(5, -1, 10, 10, draw32Ink, 255); }, true,
         std::vector<std::string>(8, ".....#..")},
        {"whole border",
         [](auto& im) { return im.drawRectOutline(0, 0, 8, 8, draw32Ink, 255); },
         true,
         {"########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "########"}},
        {"wholly outside", [](auto& im) { return im.drawRectOutline(10, 10, 1, 1, draw32Ink, 255); }, false,
         draw32Blank},
        {"int limits", [](auto& im) { return im.drawRectOutline(INT_MAX, INT_MAX, INT_MAX, INT_MAX, draw32Ink, 255); },
         false, draw32Blank},
    });
}

TEST(Draw32, AntiAliasedLinesOnWholePixels)
{
    // On whole minor positions the pair is the pixel itself at full opacity and the next one at
    // none; the second pass repeats it one pixel down (mostly horizontal) or right.
    runDraw32Cases({
        {"level", [](auto& im) { return im.drawLineAA(1, 2, 6, 2, draw32Ink, 255); }, true,
         draw32With({{2, ".######."}, {3, ".######."}})},
        {"upright", [](auto& im) { return im.drawLineAA(3, 1, 3, 4, draw32Ink, 255); }, true,
         draw32With({{1, "...##..."}, {2, "...##..."}, {3, "...##..."}, {4, "...##..."}})},
        {"clipped at the ends", [](auto& im) { return im.drawLineAA(-5, 7, 20, 7, draw32Ink, 255); }, true,
         draw32With({{7, "########"}})},
        {"wholly outside", [](auto& im) { return im.drawLineAA(0, 20, 7, 20, draw32Ink, 255); }, false, draw32Blank},
        {"not finite", [](auto& im) { return im.drawLineAA(0, NAN, 7, 1, draw32Ink, 255); }, false, draw32Blank},
    });
}

// Between pixels the two get opacity x (255 - f) / 255 and opacity x f / 255, f in 1/256: half way
// f = 128, 127 and 128. On transparency a single blend sets the alpha to (opacity + 1) x 255 >> 8,
// which keeps 127 and 128; pixels only one pass reaches show them.
TEST(Draw32, AntiAliasedLinesBetweenPixels)
{
    tolv::CImage32 level(8, 8);
    level.fill(0);
    ASSERT_TRUE(level.drawLineAA(0, 1.5, 7, 1.5, draw32Ink, 255));
    for (int32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(level.getPixel(x, 1), 0x7f336699u) << x;
        EXPECT_EQ(level.getPixel(x, 3), 0x80336699u) << x;
        EXPECT_GT(level.getPixel(x, 2) >> 24, 0x80u) << x; // both passes
        EXPECT_EQ(level.getPixel(x, 0) | level.getPixel(x, 4), 0u) << x;
    }
    // Slope 1/2 from the corner: at x = 1 the first pass straddles rows 0 and 1, the second rows 1 and 2.
    tolv::CImage32 slope(8, 8);
    slope.fill(0);
    ASSERT_TRUE(slope.drawLineAA(0, 0, 4, 2, draw32Ink, 255));
    EXPECT_EQ(slope.getPixel(0, 0), draw32Ink);
    EXPECT_EQ(slope.getPixel(1, 0), 0x7f336699u);
    EXPECT_EQ(slope.getPixel(1, 2), 0x80336699u);
    EXPECT_EQ(slope.getPixel(2, 0), 0u);
    EXPECT_EQ(slope.getPixel(5, 2), 0u);
}

TEST(Draw32, DiscsWithoutAntiAliasing)
{
    runDraw32Cases({
        // Rows 3 and 7 have g = 0 and stay empty.
        {"radius 2", [](auto& im) { return im.fillCircle(5, 5, 2, draw32Ink, 255, false); }, true,
         draw32With({{4, "...####."}, {5, "...#####"}, {6, "...####."}})},
        // Rows 0 and 1: half = √8 and √5, the right ends 1.83 and 1.24.
        {"centre outside top left", [](auto& im) { return im.fillCircle(-1, -1, 3, draw32Ink, 255, false); }, true,
         draw32With({{0, "##......"}, {1, "##......"}})},
        // Rows 3 and 4 reach only x = -0.17: nothing lies inside the image.
        {"rows wholly left", [](auto& im) { return im.fillCircle(-0.5, 3.5, 0.6, draw32Ink, 255, false); }, true,
         draw32Blank},
        {"huge radius", [](auto& im) { return im.fillCircle(4, 4, 1e9, draw32Ink, 255, false); }, true,
         std::vector<std::string>(8, "########")},
        {"zero radius", [](auto& im) { return im.fillCircle(4, 4, 0, draw32Ink, 255, false); }, false, draw32Blank},
        {"negative radius", [](auto& im) { return im.fillCircle(4, 4, -2, draw32Ink, 255, false); }, false,
         draw32Blank},
        {"left of image", [](auto& im) { return im.fillCircle(-3, 4, 2, draw32Ink, 255, false); }, false, draw32Blank},
        {"above image", [](auto& im) { return im.fillCircle(4, -3, 2, draw32Ink, 255, false); }, false, draw32Blank},
        {"right of image", [](auto& im) { return im.fillCircle(10.5, 4, 2, draw32Ink, 255, false); }, false,
         draw32Blank},
        {"below image", [](auto& im) { return im.fillCircle(4, 10.5, 2, draw32Ink, 255, false); }, false, draw32Blank},
        {"not a number", [](auto& im) { return im.fillCircle(4, 4, std::nan(""), draw32Ink, 255, false); }, false,
         draw32Blank},
    });
}

TEST(Draw32, AntiAliasedDisc)
{
    // Radius 1.5 at (4, 4), white over black. Rows 3 and 5: half = √1.25, span 2.882 .. 5.118:
    // first pixel 255 − int(0.882 × 255) = 31, last int(0.118 × 255) = 30. Row 4: span 2.5 .. 5.5:
    // 255 − 127 = 128 and 127.
    tolv::CImage32 image(8, 8);
    image.fill(draw32Black);
    EXPECT_TRUE(image.fillCircle(4, 4, 1.5, draw32White, 255, true));
    std::vector<std::vector<int>> expected(8, std::vector<int>(8, 0));
    expected[3] = {0, 0, 31, 255, 255, 30, 0, 0};
    expected[4] = {0, 0, 128, 255, 255, 127, 0, 0};
    expected[5] = {0, 0, 31, 255, 255, 30, 0, 0};
    EXPECT_EQ(draw32Grey(image), expected);
    EXPECT_FALSE(image.fillCircle(4, 4, 0, draw32White, 255, true));
}

TEST(Draw32, AntiAliasedSpansWeighTheirEnds)
{
    // White over black, so each pixel's channel equals the opacity it was blended at.
    const struct {
        const char* name;
        double x1, x2;
        int32_t y;
        uint8_t opacity;
        bool result;
        std::vector<int> row;
    } cases[] = {
        {"two fractional ends", 1.25, 3.5, 0, 255, true, {0, 192, 255, 127, 0, 0, 0, 0}},
        {"ends reversed", 3.5, 1.25, 0, 255, true, {0, 192, 255, 127, 0, 0, 0, 0}},
        {"at half opacity", 1.25, 3.5, 0, 128, true, {0, 96, 128, 63, 0, 0, 0, 0}},
        {"within one pixel", 2.25, 2.75, 0, 255, true, {0, 0, 127, 0, 0, 0, 0, 0}},
        // Starting left of the row, pixel 0 is covered from its left edge.
        {"starts left of 0", -0.75, 1.5, 0, 255, true, {255, 127, 0, 0, 0, 0, 0, 0}},
        {"clipped to one pixel", -2.5, 0.5, 0, 255, true, {127, 0, 0, 0, 0, 0, 0, 0}},
        {"past the right end", 6.5, 12, 0, 255, true, {0, 0, 0, 0, 0, 0, 128, 255}},
        {"right end clipped to one pixel", 7.5, 12, 0, 255, true, {0, 0, 0, 0, 0, 0, 0, 128}},
        {"wholly left", -3, -1, 0, 255, true, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"row = height", 1, 3, 1, 255, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"row -1", 1, 3, -1, 255, false, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage32 image(8, 1);
        image.fill(draw32Black);
        EXPECT_EQ(image.drawHSpanAA(c.x1, c.x2, c.y, draw32White, c.opacity), c.result);
        EXPECT_EQ(draw32Grey(image)[0], c.row);
    }
}

TEST(Draw32, VerticalAntiAliasedSpans)
{
    const struct {
        const char* name;
        int32_t x;
        double y1, y2;
        uint8_t opacity;
        bool result;
        std::vector<int> column;
    } cases[] = {
        // (0.75 − 0.25) × 255 = 127.5 → 127.
        {"within one pixel", 0, 2.25, 2.75, 255, true, {0, 0, 127, 0, 0, 0, 0, 0}},
        {"within one pixel at half opacity", 0, 2.25, 2.75, 128, true, {0, 0, 63, 0, 0, 0, 0, 0}},
        {"two fractional ends", 0, 1.25, 3.5, 255, true, {0, 192, 255, 127, 0, 0, 0, 0}},
        {"ends reversed", 0, 3.5, 1.25, 255, true, {0, 192, 255, 127, 0, 0, 0, 0}},
        {"starts above 0", 0, -0.75, 1.5, 255, true, {255, 127, 0, 0, 0, 0, 0, 0}},
        {"clipped to one pixel", 0, -2.5, 0.5, 255, true, {127, 0, 0, 0, 0, 0, 0, 0}},
        {"past the bottom", 0, 6.5, 20, 255, true, {0, 0, 0, 0, 0, 0, 128, 255}},
        {"wholly above", 0, -3, -1, 255, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"at the height", 0, 8, 9, 255, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"column = width", 1, 1, 3, 255, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"column -1", -1, 1, 3, 255, false, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage32 image(1, 8);
        image.fill(draw32Black);
        EXPECT_EQ(image.drawVSpanAA(c.x, c.y1, c.y2, draw32White, c.opacity), c.result);
        std::vector<int> column;
        for (const auto& row : draw32Grey(image))
            column.push_back(row[0]);
        EXPECT_EQ(column, c.column);
    }
}

TEST(Draw32, VerticalSpanLeavesUncoveredPixelsAlone)
{
    // The span [1, 3) covers rows 1 and 2 whole and row 3 not at all: the transparent pixel of
    // row 3 keeps its bytes. A half-covered row then shows blendPixel's transparent-pixel rule.
    tolv::CImage32 image(1, 5);
    image.fill(0);
    EXPECT_TRUE(image.drawVSpanAA(0, 1.0, 3.0, draw32Ink, 255));
    EXPECT_EQ(image.getPixel(0, 0), 0u);
    EXPECT_EQ(image.getPixel(0, 1), draw32Ink);
    EXPECT_EQ(image.getPixel(0, 2), draw32Ink);
    EXPECT_EQ(image.getPixel(0, 3), 0u);
    EXPECT_TRUE(image.drawVSpanAA(0, 3.0, 3.5, draw32Ink, 255));
    EXPECT_EQ(image.getPixel(0, 3), 0x7f336699u); // opacity 127: alpha (128 × 255) >> 8 = 127
    EXPECT_EQ(image.getPixel(0, 4), 0u);
}

// Radius 2 around (5.5, 5.5): int(6 pi) = 18 steps of 20 degrees, each point truncated to its
// pixel. At 0 degrees (7.5, 5.5), at 20 (7.38, 6.18), at 60 (6.5, 7.23), at 100 (5.15, 7.47), at
// 140 (3.97, 6.79), ... so the four diagonal corners stay free.
TEST(Draw32, CircleOutlinePlotsAboutThreePiRPoints)
{
    tolv::CImage32 image(11, 11);
    image.fill(draw32White);
    EXPECT_TRUE(image.drawCircleOutline(5, 5, 2.0, draw32Ink, 255));
    const std::vector<std::string> expected = {
        "...........", "...........", "...........", "....###....", "...#...#...", "...#...#...",
        "...#...#...", "....###....", "...........", "...........", "...........",
    };
    EXPECT_EQ(draw32Mask(image, draw32White), expected);

    // No radius, no outline; a circle mostly off the image keeps to it; a huge one stays bounded.
    tolv::CImage32 other(11, 11);
    other.fill(draw32White);
    EXPECT_TRUE(other.drawCircleOutline(5, 5, 0.0, draw32Ink, 255));
    EXPECT_TRUE(other.drawCircleOutline(5, 5, -3.0, draw32Ink, 255));
    EXPECT_TRUE(other.drawCircleOutline(5, 5, std::numeric_limits<double>::quiet_NaN(), draw32Ink, 255));
    EXPECT_TRUE(other.isUniformValue(draw32White));
    EXPECT_TRUE(other.drawCircleOutline(-1, -1, 2.0, draw32Ink, 255));
    EXPECT_EQ(other.getPixel(0, 0), draw32White);
    // Around (-0.5, -0.5): 20 degrees lands on (1.38, 0.18), 60 on (0.5, 1.23).
    EXPECT_EQ(other.getPixel(1, 0), draw32Ink);
    EXPECT_EQ(other.getPixel(0, 1), draw32Ink);
    EXPECT_TRUE(other.drawCircleOutline(5, 5, 1.0e12, draw32Ink, 255));
}

// The same circle at half opacity shows how often each pixel is blended. Walking the 19 points
// (the last back at 0 degrees): the axis of each step and whether the point is plotted:
//   0 (7,5) first | 20 (7,6) y new axis | 40 (7,6) y same row: no | 60 (6,7) x new axis
//   80 (5,7) x moved | 100 (5,7) x: no | 120 (4,7) x moved | 140 (3,6) x moved
//   160 (3,6) y new axis: again | 180 (3,5) y moved | 200 (3,4) y moved | 220 (3,4) y: no
//   240 (4,3) x new axis | 260 (5,3) x moved | 280 (5,3) x: no | 300 (6,3) x moved
//   320 (7,4) x moved | 340 (7,4) y new axis: again | 360 (7,5) the first pixel: no
TEST(Draw32, CircleOutlineBlendsEachPixelOncePerStepAlongItsAxis)
{
    tolv::CImage32 image(11, 11);
    image.fill(draw32White);
    EXPECT_TRUE(image.drawCircleOutline(5, 5, 2.0, draw32Ink, 128));
    tolv::CImage32 reference(1, 2);
    reference.fill(draw32White);
    reference.blendPixel(0, 0, draw32Ink, 128);
    reference.blendPixel(0, 1, draw32Ink, 128);
    reference.blendPixel(0, 1, draw32Ink, 128);
    const uint32_t once = reference.getPixel(0, 0);
    const uint32_t twice = reference.getPixel(0, 1);
    ASSERT_NE(once, twice);
    for (int32_t y = 0; y < 11; ++y)
        for (int32_t x = 0; x < 11; ++x) {
            const bool doubled = (x == 3 && y == 6) || (x == 7 && y == 4);
            const bool ring = (x == 3 || x == 7) ? (y >= 4 && y <= 6) : (y == 3 || y == 7) && x >= 4 && x <= 6;
            const uint32_t expected = doubled ? twice : ring ? once : draw32White;
            EXPECT_EQ(image.getPixel(x, y), expected) << x << " " << y;
        }
}
