/*
 * Checks the counting of histograms from tiled and plain images, and the drawing of histograms
 * into a 32-bit image. The counting functions add into arrays of 256 bins owned by the caller, so
 * a test clears its bins when it wants a fresh count and keeps them to show that counts
 * accumulate. The drawing tests fill chosen bins and compare single pixels of the bars, the
 * background and the greyed part outside a selected range.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/histogram.h"

namespace {

using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using THistogramBins = std::array<int32_t, 256>;

// The empty braces set the 256 bins to zero; without them the array would hold indeterminate
// values.
THistogramBins histogramZero()
{
    THistogramBins b{};
    return b;
}

// The sum shows that no count landed in a bin the test doesn't check by name.
int64_t histogramTotal(const THistogramBins& b)
{
    int64_t t = 0;
    for (int32_t v : b)
        t += v;
    return t;
}

TEST(Histogram, TiledImagesCountTilesAndFillsInsideTheImage)
{
    CImageTile<CImage32> img;
    ASSERT_TRUE(img.resize(200, 150)); // edge slots cover 72 x 128, 128 x 22 and 72 x 22 pixels
    img.setTileFill(1, 1, 0xff102030u);
    img.setTileFill(0, 1, 0x00ffffffu); // transparent: not counted
    img.setPixel(5, 5, 0x80ff0000u);    // one counted pixel in an otherwise empty tile
    // The pixel at (5, 5) has red 255, green 0 and blue 0. It therefore puts one count in
    // red[0xff] and two in all[0], and the combined total is three counts per visible pixel: 3 x
    // 1585 = 4755.
    auto red = histogramZero(), green = histogramZero(), blue = histogramZero(), all = histogramZero();
    tolv::countRgbHistogramsTiled(red.data(), green.data(), blue.data(), img);
    tolv::countCombinedHistogramTiled(all.data(), img);
    EXPECT_EQ(red[0x10], 72 * 22);
    EXPECT_EQ(red[0xff], 1);
    EXPECT_EQ(green[0x20], 72 * 22);
    EXPECT_EQ(green[0], 1);
    EXPECT_EQ(blue[0x30], 72 * 22);
    EXPECT_EQ(histogramTotal(red), 72 * 22 + 1);
    EXPECT_EQ(all[0x10], 72 * 22);
    EXPECT_EQ(all[0], 2);
    EXPECT_EQ(histogramTotal(all), 3 * (72 * 22 + 1));

    // An allocated edge tile counts only its part inside the image.
    img.setPixel(199, 149, 0xff000000u);
    // Only red is cleared again. Green keeps its first 1584 counts and gains 1583, as one pixel of
    // the slot is now black, which gives the 3167 expected below.
    red = histogramZero();
    tolv::countRgbHistogramsTiled(red.data(), green.data(), blue.data(), img);
    EXPECT_EQ(red[0x10], 72 * 22 - 1);
    EXPECT_EQ(red[0], 1);
    // Counting adds to what the bins held.
    EXPECT_EQ(green[0x20], 2 * 72 * 22 - 1);
}

TEST(Histogram, EightBitImagesCountEveryPixel)
{
    CImageTile<CImage8> tiled;
    // The image is 130 wide, so columns 128 and 129 fall into a second tile. The first one stays
    // unallocated and its pixels still count as value 0.
    ASSERT_TRUE(tiled.resize(130, 3));
    tiled.setPixel(129, 2, 9);
    auto bins = histogramZero();
    tolv::countHistogram8Tiled(bins.data(), tiled);
    EXPECT_EQ(bins[0], 130 * 3 - 1);
    EXPECT_EQ(bins[9], 1);

    CImage8 plain(7, 5);
    plain.fill(0);
    plain.setPixel(6, 4, 200);
    bins = histogramZero();
    tolv::countHistogram8(bins.data(), plain);
    // 7 x 5 = 35 pixels, less the one set to 200.
    EXPECT_EQ(bins[0], 34);
    EXPECT_EQ(bins[200], 1);
}

TEST(Histogram, PlainImagesSkipTransparentPixels)
{
    CImage32 img(3, 2);
    // The colour is white but alpha is 0, so the colour must not reach bin 255.
    img.fill(0x00ffffffu);
    auto red = histogramZero(), green = histogramZero(), blue = histogramZero(), all = histogramZero();
    tolv::countRgbHistograms(red.data(), green.data(), blue.data(), img);
    tolv::countCombinedHistogram(all.data(), img);
    EXPECT_EQ(histogramTotal(red) + histogramTotal(green) + histogramTotal(blue) + histogramTotal(all), 0);
    // Alpha 1 is already enough for a pixel to be counted.
    img.setPixel(1, 1, 0x01102030u);
    tolv::countCombinedHistogram(all.data(), img);
    tolv::countRgbHistograms(red.data(), green.data(), blue.data(), img);
    EXPECT_EQ(all[16], 1);
    EXPECT_EQ(all[32], 1);
    EXPECT_EQ(all[48], 1);
    EXPECT_EQ(histogramTotal(all), 3);
    EXPECT_EQ(red[16], 1);
    EXPECT_EQ(green[32], 1);
    EXPECT_EQ(blue[48], 1);
}

// Unlike the counting above, this one includes pixels of alpha 0: the first pixel's 3, 6 and 9 are
// expected in the bins and in the mean.
TEST(Histogram, StatisticsCountEveryPixelAndClearOnlyTheCombinedBins)
{
    CImage32 img(2, 1);
    img.setPixel(0, 0, 0x00030609u);
    img.setPixel(1, 0, 0xff0a0b0cu);
    THistogramBins all;
    // The 7s must be gone afterwards, as the total of 6 shows, while red[3] goes from 5 to 6
    // because the channel bins are added to.
    all.fill(7);
    auto red = histogramZero(), green = histogramZero(), blue = histogramZero();
    red[3] = 5;
    double mean = -1;
    tolv::countImageStatistics(img, all.data(), red.data(), green.data(), blue.data(), mean);
    EXPECT_EQ(mean, 51.0 / 6.0); // (3 + 6 + 9 + 10 + 11 + 12) / 3 over 2 pixels
    EXPECT_EQ(histogramTotal(all), 6);
    EXPECT_EQ(all[3], 1);
    EXPECT_EQ(all[12], 1);
    EXPECT_EQ(red[3], 6);
    EXPECT_EQ(red[10], 1);
    EXPECT_EQ(green[6], 1);
    EXPECT_EQ(blue[12], 1);
}

TEST(HistogramDrawing, RgbBarsAddUpAndTheRangeIsGreyed)
{
    auto red = histogramZero(), green = histogramZero(), blue = histogramZero();
    CImage32 empty(256, 10);
    // The largest count is 0 here, and the background and the grey are still drawn. The range 10
    // to 200 includes both ends, so column 200 is plain and 201 is grey.
    tolv::drawRgbHistogram(red.data(), green.data(), blue.data(), empty, 1.0, 10, 200);
    EXPECT_EQ(empty.getPixel(5, 0), 0xff585858u); // 0x40 with 0xa0 blended at 64
    EXPECT_EQ(empty.getPixel(100, 9), 0xff404040u);
    EXPECT_EQ(empty.getPixel(200, 9), 0xff404040u);
    EXPECT_EQ(empty.getPixel(201, 9), 0xff585858u);

    red[2] = 10;
    green[2] = 5;
    // Bin 3 has no column of its own but sets the scale. If the largest were bin 4's 20, green's 5
    // would fill the column and row 4 below would not be red alone.
    red[3] = 1000; // every second bin is shown on a 128-pixel target; the largest still scales
    blue[4] = 20;
    CImage32 img(128, 10);
    tolv::drawRgbHistogram(red.data(), green.data(), blue.data(), img, 100.0, 0, 255);
    // Column 1 shows bin 2 at scale 100 of the largest, 1000: red 10 pixels, green 5.
    EXPECT_EQ(img.getPixel(1, 9), 0xffe2e240u); // 0x40 + 162 for red and green
    EXPECT_EQ(img.getPixel(1, 4), 0xffe24040u);
    EXPECT_EQ(img.getPixel(1, 0), 0xffe24040u);
    // 20 x 100 x 10 / 1000 gives 20 pixels, twice the image height, so the bar is cut at the top
    // row.
    EXPECT_EQ(img.getPixel(2, 0), 0xff4040e2u); // bin 4: blue, held to the height
    EXPECT_EQ(img.getPixel(0, 9), 0xff404040u);
}

TEST(HistogramDrawing, LinesAndBars)
{
    auto bins = histogramZero();
    bins[0] = 4;
    bins[128] = 2;
    CImage32 lines(256, 8);
    // At scale 0.5 the largest count, 4, takes half of the 8 rows, so its line covers rows 4 to 7.
    tolv::drawHistogramLines(bins.data(), lines, 0.5, 0xff0000ffu, 0, 127);
    EXPECT_EQ(lines.getPixel(0, 7), 0xff0000ffu);
    EXPECT_EQ(lines.getPixel(0, 4), 0xff0000ffu);
    EXPECT_EQ(lines.getPixel(0, 3), 0xffffffffu);
    EXPECT_EQ(lines.getPixel(1, 7), 0xffffffffu);
    // Bin 128 is above the range: a two-pixel line, then the whole column greyed.
    EXPECT_EQ(lines.getPixel(128, 0), 0xffe7e7e7u);
    // Grey 0xa0 is blended at 64 over the line as well: blue 0xff drops to 0xe7, red and green
    // rise from 0 to 0x28.
    EXPECT_EQ(lines.getPixel(128, 7), 0xff2828e7u);

    const int32_t bars[4] = {2, 6, 0, 0};
    const struct {
        int32_t mode;
        int32_t first; // bar heights of the first two bins
        int32_t second;
    } cases[] = {{1, 2, 8}, {0, 5, 10}, {2, 0, 0}};
    // Four bins on 8 columns give each bin two: column 1 belongs to bin 0, column 2 to bin 1,
    // column 4 to the empty bin 2. A height of 2 colours rows 8 and 9, and a height of 0 none.
    for (const auto& c : cases) {
        CImage32 img(8, 10);
        img.fill(0xffffffffu);
        tolv::drawHistogramBars(bars, 4, img, 0xff000000u, 255, c.mode);
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(img.getPixel(1, y), y >= 10 - c.first ? 0xff000000u : 0xffffffffu) << c.mode << " " << y;
            EXPECT_EQ(img.getPixel(2, y), y >= 10 - c.second ? 0xff000000u : 0xffffffffu) << c.mode << " " << y;
            EXPECT_EQ(img.getPixel(4, y), 0xffffffffu);
        }
    }
    // With no counts the largest value and the sum are both 0, and modes 1 and 0 must leave the
    // image as it was.
    const int32_t zero[2] = {0, 0};
    CImage32 img(8, 10);
    img.fill(0xffffffffu);
    tolv::drawHistogramBars(zero, 2, img, 0xff000000u, 255, 1);
    tolv::drawHistogramBars(zero, 2, img, 0xff000000u, 255, 0);
    EXPECT_TRUE(img.isUniformValue(0xffffffffu));
}

} // namespace
