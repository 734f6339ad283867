/*
 * Checks the mosaic filter, which replaces the pixels of a cell with their average, on 32-bit and
 * 8-bit tiles. The tests fill a small source, run the filter through an applier holding a rect and
 * an optional selection, and read the target back. Source and target are separate images, so no
 * cell averages pixels that the same run has written. Expected values are exact and so pin down
 * the truncating division too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/filter/filter_applier.h"

namespace {

tolv::CFilterApplier mosaicApplier(int32_t w, int32_t h, tolv::CImageTile<tolv::CImage8>* selection)
{
    tolv::CFilterApplier applier;
    applier.rect = tolv::TRect(0, 0, w, h);
    // Only the pointer is stored: the selection must outlive the applier, and pixels set in it
    // later count in the next run.
    applier.selection = selection;
    return applier;
}

void mosaicRow32(tolv::CImageTile<tolv::CImage32>& image, const std::vector<uint32_t>& row)
{
    // ASSERT_TRUE needs a function returning void; on failure it leaves this helper, not the
    // calling test.
    ASSERT_TRUE(image.resize(int32_t(row.size()), 1));
    for (size_t x = 0; x < row.size(); ++x)
        image.setPixel(int32_t(x), 0, row[x]);
}

} // namespace

// Cells average their pixels inside the layer: alpha over all, colour over the visible ones.
TEST(Mosaic, CellValues32)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> row;
        int32_t w;
        // Must be as long as row, whose size bounds the comparing loop.
        std::vector<uint32_t> expected;
    };
    // In the third case alpha is (255 + 85) / 2 = 170 = 0xAA, red 255 x 85 / 340 = 63 = 0x3F and
    // blue 255 x 255 / 340 = 191 = 0xBF. Even a one-pixel cell clears the colour of a transparent
    // pixel. The last cell of the last case holds one pixel and divides by 1, so its alpha stays
    // 255.
    const Case cases[] = {
        {"red and transparent", {0xFFFF0000u, 0x00000000u}, 2, {0x7FFF0000u, 0x7FFF0000u}},
        {"transparent colour ignored", {0x0012FF34u, 0x00000000u}, 2, {0u, 0u}},
        {"alpha-weighted colour", {0xFF0000FFu, 0x55FF0000u}, 2, {0xAA3F00BFu, 0xAA3F00BFu}},
        {"one by one", {0x10203040u, 0x00FFFFFFu, 0xFF000001u}, 1, {0x10203040u, 0u, 0xFF000001u}},
        {"cell past the edge", {0xFF000010u, 0xFF000020u, 0xFF000031u}, 2, {0xFF000018u, 0xFF000018u, 0xFF000031u}},
    };
    for (const Case& c : cases) {
        tolv::CImageTile<tolv::CImage32> source;
        tolv::CImageTile<tolv::CImage32> target;
        mosaicRow32(source, c.row);
        mosaicRow32(target, c.row);
        const tolv::CFilterApplier applier = mosaicApplier(int32_t(c.row.size()), 1, nullptr);
        EXPECT_TRUE(applier.mosaic32(source, target, c.w, 1, false));
        for (size_t x = 0; x < c.row.size(); ++x)
            EXPECT_EQ(target.getPixel32(int32_t(x), 0), c.expected[x]) << c.what << " " << x;
    }
}

// 43 / 4 truncates to 10; a 256 x 256 cell of opaque white stays white; sizes below 1 do nothing.
TEST(Mosaic, CellValues8AndLargeCells)
{
    tolv::CImageTile<tolv::CImage8> source;
    tolv::CImageTile<tolv::CImage8> target;
    ASSERT_TRUE(source.resize(2, 2));
    ASSERT_TRUE(target.resize(2, 2));
    const uint8_t values[4] = {10, 11, 11, 11};
    for (int32_t i = 0; i < 4; ++i) {
        source.setPixel(i % 2, i / 2, values[i]);
        target.setPixel(i % 2, i / 2, values[i]);
    }
    tolv::CFilterApplier applier = mosaicApplier(2, 2, nullptr);
    EXPECT_TRUE(applier.mosaic8(source, target, 0, 2, false));
    EXPECT_TRUE(applier.mosaic8(source, target, 2, -1, false));
    // Read before the valid run below, which would turn this 11 into 10.
    EXPECT_EQ(target.getPixel8(1, 1), 11);
    EXPECT_TRUE(applier.mosaic8(source, target, 2, 2, false));
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(target.getPixel8(i % 2, i / 2), 10);

    tolv::CImageTile<tolv::CImage32> white;
    tolv::CImageTile<tolv::CImage32> out;
    ASSERT_TRUE(white.resize(256, 256));
    ASSERT_TRUE(out.resize(256, 256));
    // An alpha-weighted channel sum over this cell is 65536 x 255 x 255 = 4261478400, past the
    // signed 32-bit range but still below 2^32.
    white.fillRect(0, 0, 256, 256, 0xFFFFFFFFu);
    applier = mosaicApplier(256, 256, nullptr);
    EXPECT_TRUE(applier.mosaic32(white, out, 256, 256, false));
    EXPECT_EQ(out.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(out.getPixel32(255, 255), 0xFFFFFFFFu);
}

// Per pixel the selection blends each pixel; per cell a mean selection of at least 1 takes the
// whole cell, less leaves it. Cells stay anchored at the layer origin.
TEST(Mosaic, Selections)
{
    tolv::CImageTile<tolv::CImage8> source;
    ASSERT_TRUE(source.resize(12, 2));
    for (int32_t x = 5; x < 10; ++x)
        source.setPixel(x, 0, 100);
    tolv::CImageTile<tolv::CImage8> selection;
    ASSERT_TRUE(selection.resize(12, 2));
    for (int32_t x = 5; x < 12; ++x)
        selection.setPixel(x, 0, 255);
    selection.setPixel(10, 1, 1);
    tolv::CFilterApplier applier = mosaicApplier(12, 2, &selection);
    // The rect starts at x 5 but the cell still covers 0 to 9, mean 500 / 10 = 50; a grid starting
    // at 5 would give 500 / 7 = 71.
    applier.rect = tolv::TRect(5, 0, 7, 1);

    struct Case {
        bool perCell;
        uint8_t expected[12];
    };
    // Per cell, the selection sums to 5 x 255 = 1275 over 10 pixels, so the unselected pixels 0 to
    // 4 change as well.
    const Case cases[] = {
        {false, {0, 0, 0, 0, 0, 50, 50, 50, 50, 50, 0, 0}},
        {true, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        tolv::CImageTile<tolv::CImage8> target;
        // A fresh copy for each case, because unselected pixels keep what the target already
        // holds.
        ASSERT_TRUE(target.copyFrom(source));
        EXPECT_TRUE(applier.mosaic8(source, target, 10, 1, c.perCell));
        for (int32_t x = 0; x < 12; ++x)
            EXPECT_EQ(target.getPixel8(x, 0), c.expected[x]) << c.perCell << " " << x;
    }
    // Per cell, 2 x 2: the cell at (0, 0) has selection 3 in all, below 4, and keeps its pixels;
    // the one at (10, 0) has 1 + 255 + 255 and takes its mean (0 + 0 + 0 + 40) / 4 = 10 wholly.
    source.setPixel(1, 1, 40);
    source.setPixel(11, 1, 40);
    selection.setPixel(0, 1, 3);
    tolv::CImageTile<tolv::CImage8> target;
    ASSERT_TRUE(target.copyFrom(source));
    applier.rect = tolv::TRect(0, 0, 12, 2);
    EXPECT_TRUE(applier.mosaic8(source, target, 2, 2, true));
    EXPECT_EQ(target.getPixel8(1, 1), 40);
    EXPECT_EQ(target.getPixel8(0, 0), 0);
    EXPECT_EQ(target.getPixel8(10, 0), 10);
    // This pixel has selection 0 itself and changes only because its cell is taken.
    EXPECT_EQ(target.getPixel8(11, 1), 10);

    // Selection 128 over a source 255 and a cell value 0: (255 x 127 + 0 x 128) / 255 = 127.
    tolv::CImageTile<tolv::CImage32> src32;
    tolv::CImageTile<tolv::CImage32> dst32;
    // Both pixels are transparent, so the cell value is 0, yet the blend works on the stored
    // colour: alpha stays 0 while each channel goes from 255 to 127.
    mosaicRow32(src32, {0x00FFFFFFu, 0x00000000u});
    mosaicRow32(dst32, {0x00FFFFFFu, 0x00000000u});
    tolv::CImageTile<tolv::CImage8> half;
    ASSERT_TRUE(half.resize(2, 1));
    half.setPixel(0, 0, 128);
    tolv::CFilterApplier halfApplier = mosaicApplier(2, 1, &half);
    EXPECT_TRUE(halfApplier.mosaic32(src32, dst32, 2, 1, false));
    EXPECT_EQ(dst32.getPixel32(0, 0), 0x007F7F7Fu);
}
