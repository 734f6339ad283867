#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/image/image1.h"

namespace {

std::vector<std::string> diskRows(const tolv::CImage1& image)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < image.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < image.width; ++x)
            row += image.getPixel(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

struct DiskCase {
    int32_t side;
    double cx, cy, r;
    int32_t stepX, stepY;
    std::vector<std::string> expected;
};

// Expected pixels worked out from the corner tests in eighths of a pixel and the 20 x 20
// sub-sample counts (set when inside x 255 / samples >= 128).
TEST(Image1Disk, SmallAndRimSampledDisks)
{
    const std::vector<DiskCase> cases = {
        // r <= 3: every pixel of the box is sampled.
        {8,
         4,
         4,
         2,
         1,
         1,
         {"........", "........", "...##...", "..####..", "..####..", "...##...", "........", "........"}},
        {8,
         3.3,
         4.1,
         1.3,
         1,
         1,
         {"........", "........", "........", "..##....", "..###...", "........", "........", "........"}},
        // Sparser sub-samples (every second column, every third row) decide the same here.
        {8,
         4,
         4,
         2,
         2,
         3,
         {"........", "........", "...##...", "..####..", "..####..", "...##...", "........", "........"}},
        // r > 3: inner pixels are set outright, pixels with no corner inside are skipped (row 1
        // of the second disk keeps only the pixel one of whose corners reaches in).
        {12,
         5.5,
         5.25,
         3.6,
         1,
         1,
         {"............", "............", "...#####....", "..#######...", "..#######...", "..#######...",
          "..#######...", "...#####....", "....###.....", "............", "............", "............"}},
        {10,
         4.6,
         4.6,
         3.2,
         1,
         1,
         {"..........", "....#.....", "..#####...", "..######..", ".#######..", "..######..", "..#####...",
          "...###....", "..........", ".........."}},
    };
    for (const DiskCase& c : cases) {
        tolv::CImage1 image(c.side, c.side);
        image.fill(0);
        tolv::TDiskParam param;
        param.stepX = c.stepX;
        param.stepY = c.stepY;
        EXPECT_TRUE(image.drawDisk(c.cx, c.cy, c.r, param)) << c.r;
        EXPECT_EQ(diskRows(image), c.expected) << c.cx << "," << c.cy << " r " << c.r;
    }
}

TEST(Image1Disk, RefusedDisksDrawNothing)
{
    tolv::CImage1 image(16, 16);
    image.fill(0);
    tolv::TDiskParam param;
    EXPECT_FALSE(image.drawDisk(8, 8, 0, param));
    EXPECT_FALSE(image.drawDisk(8, 8, -1, param));
    EXPECT_FALSE(image.drawDisk(8, 8, 1000.5, param));
    EXPECT_FALSE(image.drawDisk(-50, 8, 3, param));     // misses the image
    EXPECT_FALSE(image.drawDisk(1.0e300, 8, 3, param)); // far off, no overflow
    EXPECT_FALSE(image.drawDisk(8, 8, std::nan(""), param));
    param.samples = 0; // bad counts fall back to one sample
    param.stepX = 0;
    EXPECT_TRUE(image.drawDisk(8, 8, 2, param));
    image.fill(0);
    EXPECT_TRUE(image.drawDisk(8, 8, 1000, param)); // the largest radius covers all
    EXPECT_TRUE(image.isUniformValue(1));
}

} // namespace
