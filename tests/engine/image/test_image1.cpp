/*
 * Exercises tolv::CImage1, which packs eight pixels into a byte, on images small enough to check
 * by hand. A typical test builds an image, fills it so that the start state is known, calls a few
 * writers and reads bytes or single pixels back. Byte reads show which bit a pixel landed in and
 * whether its neighbours were left alone. Widths such as 9 and 12 leave padding bits at the end of
 * a row, so the tests also show where padding counts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/image/image1.h"

namespace {

TEST(Image1, NineWideRowsTakeTwoBytesAndFillSetsThePadding)
{
    tolv::CImage1 image(9, 3);
    EXPECT_EQ(image.stride, 2);
    image.fill(1);
    for (int32_t i = 0; i < image.stride * image.height; ++i)
        EXPECT_EQ(image.pixels[i], 0xFF) << i;
    uint8_t bit = 0;
    EXPECT_TRUE(image.isUniform(bit));
    EXPECT_EQ(bit, 1);
    EXPECT_FALSE(image.isEmpty());
    image.fill(2); // bit 0 clear
    EXPECT_TRUE(image.isEmpty());
}

TEST(Image1, UniformTestSeesTheLastByte)
{
    for (int32_t w : {8, 9, 32}) { // byte counts 3 (bytewise), 6 (bytewise) and 12 (words)
        tolv::CImage1 image(w, 3);
        image.fill(0);
        // The one set pixel is in the last column of the last row, so a scan that stops a byte or
        // a word early would still call the image empty.
        image.setPixel(w - 1, 2, 1);
        EXPECT_FALSE(image.isEmpty()) << w;
        EXPECT_FALSE(image.isUniformValue(1)) << w;
    }
}

TEST(Image1, BitsAreLeastSignificantFirst)
{
    tolv::CImage1 image(16, 2);
    image.fill(0);
    image.setPixel(0, 0, 1);
    image.setPixel(9, 1, 3); // bit 0 of the value decides
    EXPECT_EQ(image.getByte(0, 0), 0x01);
    // getByte takes pixel coordinates: x = 15 and x = 9 share the second byte of row 1, where x =
    // 9 is bit 9 - 8 = 1, value 0x02.
    EXPECT_EQ(image.getByte(15, 1), 0x02);
    EXPECT_EQ(image.getPixel(9, 1), 1);
    image.setPixel(9, 1, 2);
    EXPECT_EQ(image.getPixel(9, 1), 0);
}

TEST(Image1, OutsideAccessReadsZeroAndWritesNothing)
{
    tolv::CImage1 image(9, 2);
    image.fill(0);
    // x = 9 would still fall on a padding bit of the second byte, so the limit has to be the width
    // and not the bytes of the row.
    const struct {
        int32_t x, y;
    } outside[] = {{-1, 0}, {0, -1}, {9, 0}, {0, 2}, {INT32_MIN, 0}, {0, INT32_MAX}};
    for (const auto& p : outside) {
        image.setPixel(p.x, p.y, 1);
        image.setByte(p.x, p.y, 0xFF);
        image.setBitIfSet(p.x, p.y, 1);
        EXPECT_EQ(image.setPixelReturningByte(p.x, p.y, 1), nullptr);
        EXPECT_EQ(image.bytePtr(p.x, p.y), nullptr);
        EXPECT_EQ(image.getPixel(p.x, p.y), 0);
        EXPECT_EQ(image.getByte(p.x, p.y), 0);
    }
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.rowPtr(-1), nullptr);
    EXPECT_EQ(image.rowPtr(2), nullptr);
    EXPECT_EQ(image.rowPtr(1), image.pixels + 2);
}

TEST(Image1, ConditionalWriters)
{
    tolv::CImage1 image(8, 1);
    image.fill(0);
    image.setBitIfSet(1, 0, 0); // never clears, never sets for 0
    image.setBitIfSet(2, 0, 1);
    image.plotIfCovered(3, 0, 1, 127);
    image.plotIfCovered(4, 0, 1, 128);
    // Bits 2 and 4 make 0x04 + 0x10. Coverage 127 leaves pixel 3 clear and 128 sets pixel 4, so
    // the threshold is 128.
    EXPECT_EQ(image.getByte(0, 0), 0x14);
    image.fill(1);
    image.clearBitIfClear(0, 0, 1);
    image.clearBitIfClear(5, 0, 0);
    int32_t bit = -1;
    uint8_t* p = image.bytePtrAndBit(6, 0, bit);
    EXPECT_EQ(bit, 6);
    EXPECT_EQ(image.setPixelReturningByte(6, 0, 0), p);
    // Bits 5 and 6 are cleared: 0xFF - 0x20 - 0x40 = 0x9F.
    EXPECT_EQ(image.getByte(0, 0), 0x9F);
}

TEST(Image1, TwoByTwoCoverage)
{
    struct {
        uint8_t top, bottom;
        uint8_t expected;
    } cases[] = {
        {0x00, 0x00, 0},   {0x04, 0x00, 64},  {0x0C, 0x00, 128},
        {0x0C, 0x04, 192}, {0x0C, 0x0C, 255}, {0xF3, 0xF3, 0}, // neighbours set, the pair clear
        {0xFF, 0xFF, 255},
    };
    for (const auto& c : cases) {
        tolv::CImage1 image(8, 2);
        image.setByte(0, 0, c.top);
        image.setByte(0, 1, c.bottom);
        // Pixels 2 and 3 of both rows are read, masks 0x04 and 0x08. A set pixel adds 64, but four
        // give 255, as 256 would not fit in a byte.
        EXPECT_EQ(image.average2x2(2, 0), c.expected) << int(c.top) << "/" << int(c.bottom);
        EXPECT_EQ(image.average2x2Unchecked(2, 0), c.expected);
    }
    tolv::CImage1 last(8, 2);
    last.fill(1);
    EXPECT_EQ(last.average2x2(0, 1), 128); // the row below is outside and reads as 0
}

TEST(Image1, FillRectClipsAndSetsOnlyForFlagOne)
{
    tolv::CImage1 image(10, 2);
    image.fill(0);
    EXPECT_TRUE(image.fillRect(-3, 0, 5, 1, 1));
    EXPECT_EQ(image.getByte(0, 0), 0x03);
    EXPECT_TRUE(image.fillRect(7, 1, 10, 5, 1)); // past the right and bottom edges
    // Columns 7, 8 and 9 survive the clipping: bit 7 of the first byte, bits 0 and 1 of the
    // second.
    EXPECT_EQ(image.getByte(0, 1), 0x80);
    EXPECT_EQ(image.getByte(8, 1), 0x03);
    EXPECT_FALSE(image.fillRect(10, 0, 2, 2, 1));
    EXPECT_FALSE(image.fillRect(0, -2, 2, 2, 1));
    image.fill(1);
    EXPECT_TRUE(image.fillRect(0, 0, 4, 1, 2)); // any flag but 1 clears
    EXPECT_EQ(image.getByte(0, 0), 0xF0);
}

TEST(Image1, BlitCopiesBitRunsAcrossBytesAndClips)
{
    tolv::CImage1 source(8, 2);
    source.setByte(0, 0, 0x05); // bits 0 and 2
    source.setByte(0, 1, 0x02); // bit 1
    tolv::CImage1 target(16, 3);
    target.fill(0);
    EXPECT_TRUE(target.copyRect(6, 1, source, 0, 0, 3, 2));
    // Source bits 0 and 2 land at x = 6 and 8, on both sides of a byte edge. In the next row
    // source bit 1 lands at x = 7, which gives 0x80.
    EXPECT_EQ(target.getByte(0, 1), 0x40);
    EXPECT_EQ(target.getByte(8, 1), 0x01);
    EXPECT_EQ(target.getByte(0, 2), 0x80);
    EXPECT_EQ(target.getByte(8, 2), 0x00);
    EXPECT_EQ(target.getByte(0, 0), 0x00);

    tolv::CImage1 clipped(8, 1);
    clipped.fill(0);
    EXPECT_TRUE(clipped.copy(-2, -1, source)); // source row 1 from bit 2 lands at (0, 0)
    EXPECT_EQ(clipped.getByte(0, 0), 0x00);
    EXPECT_TRUE(clipped.copy(-1, -1, source));
    EXPECT_EQ(clipped.getByte(0, 0), 0x01);
    EXPECT_FALSE(clipped.copy(-8, 0, source));
    EXPECT_FALSE(clipped.copy(0, 1, source));
}

TEST(Image1, CopiesAreIndependentAndEqual)
{
    tolv::CImage1 a(12, 3);
    a.fill(0);
    a.setPixel(11, 2, 1);
    tolv::CImage1 b(a);
    EXPECT_TRUE(b.equals(a));
    b.setPixel(0, 0, 1);
    EXPECT_FALSE(b.equals(a));
    EXPECT_EQ(a.getPixel(0, 0), 0);
    b = a;
    EXPECT_TRUE(b.equals(a));
    b.setByte(8, 0, uint8_t(b.getByte(8, 0) ^ 0xF0)); // padding bits 12..15 are not pixels
    EXPECT_TRUE(b.equals(a));
    // Same width but one row fewer: a different size alone makes images unequal.
    tolv::CImage1 other(12, 2);
    EXPECT_FALSE(other.equals(a));
}

TEST(Image1, WrappedReadsTilePattern)
{
    tolv::CImage1 image(4, 4);
    image.fill(0);
    image.setPixel(3, 3, 1);
    // Negative coordinates wrap too: -1 becomes 3, as do 7 and 11, while -4 becomes 0.
    EXPECT_EQ(image.getPixelWrapped(-1, -1), 1);
    EXPECT_EQ(image.getPixelWrapped(7, 11), 1);
    EXPECT_EQ(image.getPixelWrapped(-4, 3), 0);
}

} // namespace
