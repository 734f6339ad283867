/*
 * Widens single grey pixels by a square and by a disc and counts the pixels of that grey level row
 * by row, to show that the shape is right and the level unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/mask/widen_coverage.h"

using tolv::CImage8;

namespace {

int32_t widenRowCount(const CImage8& image, int32_t y, uint8_t value)
{
    int32_t n = 0;
    for (int32_t x = 0; x < image.width; ++x)
        n += image.getPixel(x, y) == value;
    return n;
}

} // namespace

TEST(WidenCoverage, SquareAndDiscKeepTheGreyLevel)
{
    CImage8 square(300, 140);
    square.fillRect(0, 0, 300, 140, 0);
    square.setPixel(130, 70, 200);
    square.setPixel(10, 10, 90);
    // Copied before the first call, because widening changes its image in place.
    CImage8 disc(square);
    tolv::widenCoverageSquare(square, 2);
    for (int32_t y = 60; y < 80; ++y)
        EXPECT_EQ(widenRowCount(square, y, 200), y >= 68 && y <= 72 ? 5 : 0) << y;
    EXPECT_EQ(square.getPixel(128, 68), 200);
    EXPECT_EQ(square.getPixel(12, 12), 90);
    EXPECT_EQ(square.getPixel(13, 12), 0);

    tolv::widenCoverageRound(disc, 3);
    // Row widths of the offsets with dx * dx + dy * dy <= 9: at dy = 2, dx reaches 2, which gives
    // 5 pixels.
    const int32_t widths[] = {1, 5, 5, 7, 5, 5, 1};
    for (int32_t dy = -3; dy <= 3; ++dy)
        EXPECT_EQ(widenRowCount(disc, 70 + dy, 200), widths[dy + 3]) << dy;
    EXPECT_EQ(disc.getPixel(7, 10), 90);
    EXPECT_EQ(disc.getPixel(8, 8), 90);
    EXPECT_EQ(disc.getPixel(7, 7), 0);

    CImage8 empty(50, 50);
    empty.fillRect(0, 0, 50, 50, 0);
    tolv::widenCoverageSquare(empty, 4);
    EXPECT_EQ(widenRowCount(empty, 25, 0), 50);
}
