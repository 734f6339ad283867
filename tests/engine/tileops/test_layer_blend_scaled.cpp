#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"

namespace {

// Source pixel (x, y) of the 32-bit fixture: opaque, blue = x, green = y, so that every sample
// names where it came from.
uint32_t scaledSourcePixel(int32_t x, int32_t y)
{
    return 0xFF000000u | (uint32_t(y) << 8) | uint32_t(x);
}

void fillScaledSource(tolv::CImageTile<tolv::CImage32>& image, int32_t w, int32_t h)
{
    ASSERT_TRUE(image.resize(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.setPixel(x, y, scaledSourcePixel(x, y));
}

tolv::TLayerBlend scaledCopy(int32_t slot = -1)
{
    tolv::TLayerBlend blend(slot);
    blend.op = tolv::PASTE_COPY;
    return blend;
}

// Each destination pixel takes the source pixel at the integer part of the 16.16 position that
// starts at the clipped source origin and grows by source size / destination size per pixel.
TEST(LayerBlendScaled, NearestSamplesOf32BitSources)
{
    struct TCase {
        const char* name;
        int32_t dx, dy, dw, dh;
        int32_t sx, sy, sw, sh;
        // Destination pixel -> source pixel, or -1 for an untouched pixel.
        std::vector<std::vector<int32_t>> samples; // {x, y, source x, source y}
    };
    const std::vector<TCase> cases = {
        // Step 2 across, 1 down: columns 1 and 2 take source columns 0 and 2.
        {"halved across",
         1,
         0,
         2,
         4,
         0,
         0,
         4,
         4,
         {{1, 0, 0, 0}, {2, 0, 2, 0}, {2, 3, 2, 3}, {0, 0, -1, -1}, {3, 0, -1, -1}}},
        // Step 0.5: every source pixel twice in each direction.
        {"doubled", 0, 0, 4, 4, 0, 0, 2, 2, {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, 0}, {3, 3, 1, 1}, {1, 2, 0, 1}}},
        // A sub-rectangle of the source: (1, 1, 2, 2) doubled at (0, 0).
        {"source rectangle", 0, 0, 4, 4, 1, 1, 2, 2, {{0, 0, 1, 1}, {3, 0, 2, 1}, {3, 3, 2, 2}}},
        // Starting one pixel left of the target at step 0.5: the clipped start is source x 0.5,
        // so target columns 0, 1, 2 sample 0.5, 1.0, 1.5: source 0, 1, 1.
        {"clipped on the left", -1, 0, 4, 2, 0, 0, 2, 1, {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 1, 0}, {0, 1, 0, 0}}},
        // Reaching past the right and bottom edges of the 5 x 5 target: cut there.
        {"clipped on the right", 3, 3, 4, 4, 0, 0, 4, 4, {{3, 3, 0, 0}, {4, 4, 1, 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImageTile<tolv::CImage32> source;
        fillScaledSource(source, 4, 4);
        tolv::CImage32 target(5, 5);
        target.fill(0);
        tolv::TLayerBlend blend = scaledCopy();
        EXPECT_TRUE(blend.blendScaled32(target, c.dx, c.dy, c.dw, c.dh, source, c.sx, c.sy, c.sw, c.sh));
        for (const std::vector<int32_t>& s : c.samples) {
            const uint32_t expected = s[2] < 0 ? 0u : scaledSourcePixel(s[2], s[3]);
            EXPECT_EQ(target.getPixel(s[0], s[1]), expected) << s[0] << "," << s[1];
        }
    }
}

TEST(LayerBlendScaled, NothingOverlapsOrNothingToDraw)
{
    tolv::CImageTile<tolv::CImage32> source;
    fillScaledSource(source, 4, 4);
    tolv::CImage32 target(5, 5);
    target.fill(0);
    tolv::TLayerBlend blend = scaledCopy();
    EXPECT_FALSE(blend.blendScaled32(target, 5, 0, 2, 2, source, 0, 0, 4, 4));
    EXPECT_FALSE(blend.blendScaled32(target, -2, 0, 2, 2, source, 0, 0, 4, 4));
    EXPECT_FALSE(blend.blendScaled32(target, 0, 0, 0, 2, source, 0, 0, 4, 4));
    EXPECT_FALSE(blend.blendScaled32(target, 0, 0, 2, 2, source, 0, 0, 4, -1));
    // A job slot without a scratch row of the source draws nothing yet overlaps.
    tolv::TLayerBlend stray = scaledCopy(40);
    EXPECT_TRUE(stray.blendScaled32(target, 0, 0, 2, 2, source, 0, 0, 4, 4));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(target.getPixel(x, y), 0u) << x << "," << y;
}

// Rows read through a job's scratch row give the same pixels as the calling thread's buffer.
TEST(LayerBlendScaled, JobSlotsDrawTheSamePixels)
{
    tolv::CImageTile<tolv::CImage32> source;
    fillScaledSource(source, 300, 3);
    tolv::CImage32 own(100, 3);
    own.fill(0);
    tolv::TLayerBlend ownBlend = scaledCopy(-1);
    ASSERT_TRUE(ownBlend.blendScaled32(own, 0, 0, 100, 3, source, 0, 0, 300, 3));
    for (int32_t slot : {0, 11}) {
        tolv::CImage32 job(100, 3);
        job.fill(0);
        tolv::TLayerBlend jobBlend = scaledCopy(slot);
        ASSERT_TRUE(jobBlend.blendScaled32(job, 0, 0, 100, 3, source, 0, 0, 300, 3));
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 100; ++x)
                ASSERT_EQ(job.getPixel(x, y), own.getPixel(x, y)) << slot << ": " << x << "," << y;
    }
    // Column 99 at step 3 samples source column 297, across the third tile.
    EXPECT_EQ(own.getPixel(99, 2), scaledSourcePixel(297, 2));
}

// The sub-pixel flag starts the rows 512/65536 further in. 255 source rows over 256 target rows
// step 255/256 = 65280/65536: target row 1 lies at 65280 (source row 0), or at 65792 (source
// row 1) with the flag.
TEST(LayerBlendScaled, SubPixelFlagShiftsTheRowSamples)
{
    tolv::CImageTile<tolv::CImage32> source;
    fillScaledSource(source, 1, 255);
    for (uint8_t flag : {0, 1}) {
        tolv::CImage32 target(1, 256);
        target.fill(0);
        tolv::TLayerBlend blend = scaledCopy();
        blend.samplingOffset = flag;
        ASSERT_TRUE(blend.blendScaled32(target, 0, 0, 1, 256, source, 0, 0, 1, 255));
        EXPECT_EQ(target.getPixel(0, 1), scaledSourcePixel(0, flag)) << int(flag);
        EXPECT_EQ(target.getPixel(0, 0), scaledSourcePixel(0, 0)) << int(flag);
    }
}

// 8-bit and 1-bit sources are coverage of the record's colour. With op 40 onto a transparent
// target the pixel is the colour with alpha = coverage x opacity / 255 rounded.
TEST(LayerBlendScaled, CoverageSourcesPaintTheColour)
{
    constexpr uint32_t colour = 0xFF336699u;
    tolv::CImageTile<tolv::CImage8> values;
    ASSERT_TRUE(values.resize(4, 1));
    const uint8_t row[4] = {255, 10, 128, 0};
    for (int32_t x = 0; x < 4; ++x)
        values.setPixel(x, 0, row[x]);
    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(4, 1));
    bits.setPixel(0, 0, 1);
    bits.setPixel(1, 0, 1);
    bits.setPixel(3, 0, 1);

    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    blend.color = colour;
    // Halved: target columns 0 and 1 take source columns 0 and 2, each two rows high.
    tolv::CImage32 target8(3, 2);
    target8.fill(0);
    ASSERT_TRUE(blend.blendScaled8(target8, 0, 0, 2, 2, values, 0, 0, 4, 1));
    tolv::CImage32 target1(3, 2);
    target1.fill(0);
    ASSERT_TRUE(blend.blendScaled1(target1, 0, 0, 2, 2, bits, 0, 0, 4, 1));
    for (int32_t y = 0; y < 2; ++y) {
        EXPECT_EQ(target8.getPixel(0, y), colour);
        EXPECT_EQ(target8.getPixel(1, y), 0x80336699u);
        EXPECT_EQ(target8.getPixel(2, y), 0u);
        EXPECT_EQ(target1.getPixel(0, y), colour);
        EXPECT_EQ(target1.getPixel(1, y), 0u);
        EXPECT_EQ(target1.getPixel(2, y), 0u);
    }
    // At opacity 128 the full coverage gives alpha 128.
    blend.opacity = 128;
    tolv::CImage32 half(1, 1);
    half.fill(0);
    ASSERT_TRUE(blend.blendScaled1(half, 0, 0, 1, 1, bits, 0, 0, 2, 1));
    EXPECT_EQ(half.getPixel(0, 0), 0x80336699u);
}

} // namespace
