/*
 * Exercises tolv::CImage8, an image of one byte per pixel, with values that can be worked out by
 * hand. Two helpers turn literal rows into an image and an image back into rows, so that a whole
 * result can be compared at once; they rely on setPixel and getPixel, which other tests check on
 * their own. The cases cover blending and its rounding, clipping at the edges, whole-image scans,
 * copies and row access. Calls on rectangles return false when clipping leaves nothing, and the
 * target must then be unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/image/image8.h"

namespace {

// Builds an image from rows of values, top row first.
tolv::CImage8 image8From(const std::vector<std::vector<uint8_t>>& rows)
{
    // The first row sets the width, so rows must not be empty. Values beyond that width are
    // dropped by setPixel, and a shorter row leaves its last pixels unwritten.
    tolv::CImage8 image(int32_t(rows[0].size()), int32_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            image.setPixel(int32_t(x), int32_t(y), rows[y][x]);
    return image;
}

std::vector<std::vector<uint8_t>> image8Rows(const tolv::CImage8& image)
{
    // Reading through getPixel leaves the memory layout out of the comparison; only width x height
    // values count.
    std::vector<std::vector<uint8_t>> rows(size_t(image.height), std::vector<uint8_t>(size_t(image.width)));
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            rows[size_t(y)][size_t(x)] = image.getPixel(x, y);
    return rows;
}

TEST(Image8, PixelBlendsDivideAsDocumented)
{
    struct {
        uint8_t d, v, o, blend, normal;
    } cases[] = {
        {100, 200, 128, 150, 150}, // (127 x 100 + 200 x 128) / 255 = 150
        {100, 200, 0, 100, 100},
        {100, 200, 255, 200, 200},
        {255, 0, 1, 254, 254}, // 65025 / 255 - 1 / 255, truncated
    };
    for (const auto& c : cases) {
        // One pixel for each method, so that both blends start from the same value d.
        tolv::CImage8 image(2, 1);
        image.fill(c.d);
        image.blendPixel(0, 0, c.v, c.o);
        image.blendPixelNormal(1, 0, c.v, c.o);
        EXPECT_EQ(image.getPixel(0, 0), c.blend) << int(c.o);
        EXPECT_EQ(image.getPixel(1, 0), c.normal) << int(c.o);
    }
}

TEST(Image8, BlendAllRoundsThroughTheFillRecord)
{
    tolv::CImage8 image(3, 2);
    image.fill(100);
    EXPECT_TRUE(image.blendAll(200, 128)); // t = 38301, (38301 + 149) >> 8 = 150
    EXPECT_TRUE(image.isUniformValue(150));
    // Opacity 255 must replace the old value exactly, with no rounding loss.
    EXPECT_TRUE(image.blendAll(7, 255));
    EXPECT_TRUE(image.isUniformValue(7));
}

TEST(Image8, MaxAndMinOnlyMoveOneWay)
{
    tolv::CImage8 image(1, 1);
    image.fill(100);
    image.maxPixel(0, 0, 90);
    EXPECT_EQ(image.getPixel(0, 0), 100);
    image.maxPixel(0, 0, 120);
    EXPECT_EQ(image.getPixel(0, 0), 120);
    image.minPixel(0, 0, 130);
    EXPECT_EQ(image.getPixel(0, 0), 120);
    image.minPixel(0, 0, 5);
    EXPECT_EQ(image.getPixel(0, 0), 5);
}

TEST(Image8, OutsideAccessReadsZeroAndWritesNothing)
{
    tolv::CImage8 image(4, 3);
    image.fill(0);
    const struct {
        int32_t x, y;
    } outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, INT32_MIN}};
    for (const auto& p : outside) {
        image.setPixel(p.x, p.y, 9);
        image.blendPixel(p.x, p.y, 9, 255);
        image.blendPixelNormal(p.x, p.y, 9, 255);
        image.maxPixel(p.x, p.y, 9);
        EXPECT_EQ(image.getPixel(p.x, p.y), 0);
        EXPECT_EQ(image.pixelPtr(p.x, p.y), nullptr);
        EXPECT_EQ(tolv::pixelPtr(image, p.x, p.y), nullptr);
    }
    EXPECT_TRUE(image.isEmpty());
    // The last pixel is at 2 x 4 + 3 = 11, so a row takes exactly its 4 bytes.
    EXPECT_EQ(image.pixelPtr(3, 2), image.pixels + 11);
}

TEST(Image8, WrappedReadsFromTheFarSide)
{
    tolv::CImage8 image = image8From({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    EXPECT_EQ(image.getPixelWrapped(-1, -1), 16);
    EXPECT_EQ(image.getPixelWrapped(4, 5), 5);
    // The remainder of -5 by 4 is -1 in C++, so it has to be brought up to 3 before indexing;
    // column 3 of row 0 holds 4.
    EXPECT_EQ(image.getPixelWrapped(-5, 0), 4);
}

TEST(Image8, ContentBoundsUnitesNonZeroPixels)
{
    tolv::CImage8 image(5, 4);
    image.fill(0);
    EXPECT_TRUE(image.contentBounds().isNull());
    image.setPixel(1, 2, 1);
    image.setPixel(3, 0, 200);
    // The pixels (1, 2) and (3, 0) span columns 1 to 3 and rows 0 to 2. Both ends count, so the
    // size is 3 - 1 + 1 = 3 each way.
    const tolv::TRect r = image.contentBounds();
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, 3);
    EXPECT_EQ(r.h, 3);
}

TEST(Image8, BitOpsByKind)
{
    // The start value is 0x3C: kind 0 is AND, 1 is OR, 2 is XOR and 3 inverts without using the
    // value. An unknown kind still returns true, since the result tells only whether the rectangle
    // met the image.
    struct {
        int32_t kind;
        uint32_t value;
        uint8_t expected;
    } cases[] = {
        {0, 0x10F, 0x0C},                                                 // only the low byte counts
        {1, 0x03, 0x3F},  {2, 0xFF, 0xC3}, {3, 0, 0xC3}, {7, 0xFF, 0x3C}, // unknown kinds change nothing
    };
    for (const auto& c : cases) {
        tolv::CImage8 image(2, 2);
        image.fill(0x3C);
        EXPECT_TRUE(image.bitOpRect(1, 1, 5, 5, c.kind, c.value)) << c.kind;
        EXPECT_EQ(image.getPixel(1, 1), c.expected) << c.kind;
        EXPECT_EQ(image.getPixel(0, 1), 0x3C) << c.kind;
    }
    tolv::CImage8 image(2, 2);
    EXPECT_FALSE(image.bitOpRect(2, 0, 1, 1, 3, 0));
    EXPECT_TRUE(image.bitOp(3, 0));
}

TEST(Image8, UniformTestSeesEveryByte)
{
    for (int32_t w : {4, 5}) { // 16 bytes compare as words, 15 byte by byte
        tolv::CImage8 image(w, 3);
        image.fill(7);
        uint8_t v = 0;
        EXPECT_TRUE(image.isUniform(v));
        EXPECT_EQ(v, 7);
        // Only the last pixel differs, so a comparison that stops early would still report a
        // uniform image.
        image.setPixel(w - 1, 2, 8);
        EXPECT_FALSE(image.isUniform(v)) << w;
        EXPECT_FALSE(image.isUniformValue(7));
        EXPECT_FALSE(image.isEmpty());
    }
}

TEST(Image8, FillRectClipsAtEveryEdge)
{
    tolv::CImage8 image(4, 4);
    image.fill(0);
    // Clipping cuts two columns and two rows, which leaves a 2 x 2 block. The refused call at x =
    // -4 is 4 wide and ends exactly at the left edge.
    EXPECT_TRUE(image.fillRect(-2, -2, 4, 4, 9));
    EXPECT_TRUE(image.fillRect(3, 3, 9, 9, 5));
    EXPECT_FALSE(image.fillRect(-4, 0, 4, 4, 1));
    EXPECT_FALSE(image.fillRect(0, 4, 1, 1, 1));
    EXPECT_EQ(image8Rows(image),
              (std::vector<std::vector<uint8_t>>{{9, 9, 0, 0}, {9, 9, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 5}}));
}

TEST(Image8, BlitCopiesClippedRectangles)
{
    const tolv::CImage8 source = image8From({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // A negative position skips source pixels: at (-1, -1) the copy starts at source (1, 1), value
    // 5. At (2, 1) the source's right column and bottom row are cut off.
    struct {
        int32_t x, y;
        bool ok;
        std::vector<std::vector<uint8_t>> expected;
    } cases[] = {
        {-1, -1, true, {{5, 6, 0, 0}, {8, 9, 0, 0}, {0, 0, 0, 0}}},
        {2, 1, true, {{0, 0, 0, 0}, {0, 0, 1, 2}, {0, 0, 4, 5}}},
        {-3, 0, false, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {0, 3, false, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        tolv::CImage8 target(4, 3);
        target.fill(0);
        EXPECT_EQ(target.copy(c.x, c.y, source), c.ok) << c.x << "," << c.y;
        EXPECT_EQ(image8Rows(target), c.expected) << c.x << "," << c.y;
    }
    tolv::CImage8 target(4, 3);
    target.fill(0);
    // The rectangle applies to source and target alike: target (1, 1) receives source (1, 1),
    // value 5. Its size of 5 x 5 is cut to the 2 x 2 pixels that the source has from there.
    EXPECT_TRUE(target.copyRect(tolv::TRect(1, 1, 5, 5), source));
    EXPECT_EQ(image8Rows(target), (std::vector<std::vector<uint8_t>>{{0, 0, 0, 0}, {0, 5, 6, 0}, {0, 8, 9, 0}}));
}

TEST(Image8, BlitUsesTheParameterOp)
{
    const tolv::CImage8 source = image8From({{200, 0}});
    tolv::CImage8 target(2, 1);
    target.fill(100);
    tolv::TBlendParam params;
    params.op = tolv::PASTE_NORMAL;
    params.opacity = 128;
    EXPECT_TRUE(target.blitAll(params, 0, 0, source));
    EXPECT_EQ(target.getPixel(0, 0), 150);
    EXPECT_EQ(target.getPixel(1, 0), 49); // (127 x 100) / 255: op 6 blends zero bytes too
}

TEST(Image8, TwoByTwoAverage)
{
    const tolv::CImage8 image = image8From({{1, 2, 9}, {3, 4, 9}});
    EXPECT_EQ(image.average2x2(0, 0), 2); // 10 >> 2
    EXPECT_EQ(image.average2x2(1, 0), 6); // 24 >> 2
    // A block that is partly outside gives 0 as a whole. If missing pixels merely read as 0, (0,
    // 1) would give (3 + 4) >> 2 = 1.
    EXPECT_EQ(image.average2x2(2, 0), 0); // reaches past the right edge
    EXPECT_EQ(image.average2x2(0, 1), 0);
    EXPECT_EQ(image.average2x2(-1, 0), 0);
    EXPECT_EQ(image.average2x2Unchecked(0, 0), 2);
}

TEST(Image8, CopyConstructionAndAssignment)
{
    const tolv::CImage8 a = image8From({{1, 2}, {3, 4}});
    tolv::CImage8 b(a);
    EXPECT_TRUE(b.equals(a));
    // A different size, so the assignment must replace the dimensions and not just the pixels.
    tolv::CImage8 c(7, 7);
    c = a;
    EXPECT_EQ(c.width, 2);
    EXPECT_TRUE(c.equals(a));
    // The write must not show in a, so the copies cannot share pixel memory.
    c.setPixel(0, 0, 0);
    EXPECT_EQ(a.getPixel(0, 0), 1);
}

TEST(Image8, RowAdaptersAnswerTrivially)
{
    tolv::CImage8 image(3, 2);
    EXPECT_TRUE(image.rowHasContent(0, 0, 3));
    // The second argument picks the row here and in beginRowWrite: row 1 of a 3-wide image starts
    // at byte 3, and the first argument does not move the pointer. Row 2 is past the end and gives
    // null.
    EXPECT_EQ(image.rowForPlane(5, 1), image.pixels + 3);
    EXPECT_EQ(image.beginRowWrite(2, 1, 1), image.pixels + 3);
    EXPECT_EQ(image.beginRowWrite(0, 2, 1), nullptr);
    EXPECT_TRUE(image.endRowWrite(image.pixels, 0, 0));
}

} // namespace
