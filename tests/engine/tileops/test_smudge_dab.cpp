/*
 * Checks smudgeDab, which mixes a round patch of a snapshot image into a destination, on 16-bit
 * coverage and on 64-bit colour with alpha. The offset between the source centre and the dab
 * centre decides which snapshot pixel each destination pixel reads. The tests size their images,
 * run the dab and read pixels back through smudgeAt, which also works where no tile was allocated.
 * A true return does not mean that pixels changed, so several tests look at a pixel or at the tile
 * count as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/tileops/smudge_dab.h"

namespace {

using tolv::CImage16;
using tolv::CImage64;
using tolv::CImageTile;

template <class TileImage>
typename CImageTile<TileImage>::Pixel smudgeAt(const CImageTile<TileImage>& image, int32_t x, int32_t y)
{
    typename CImageTile<TileImage>::Pixel fill{};
    // A null p means the slot has no tile, and fill then holds the value to read there.
    const auto* p = image.pixelAndFill(x, y, fill);
    return p ? *p : fill;
}

// Strength 65535 is full weight. Falloff 0 keeps that weight unreduced at the dab centre, which
// the exact-value checks need; falloff 1 also brings in a minimum radius.
tolv::TDabParam16 smudgeRecord16(uint16_t strength, uint8_t falloff)
{
    tolv::TDabParam16 record;
    record.opacity = strength;
    record.antialias = 1;
    record.subSamples = 3;
    record.falloff = falloff;
    return record;
}

TEST(SmudgeDab, CoverageMixesTowardTheSnapshot)
{
    // Full strength inside the dab: (65535 x 65535 + 65534 + 1) >> 16 = 65535; strength
    // 64000 (250 x 256) gives (64000 x 65535 + 63999 + 1) >> 16 = 64000 exactly.
    for (const uint16_t strength : {uint16_t(65535), uint16_t(64000)}) {
        CImageTile<CImage16> dst;
        CImageTile<CImage16> snapshot;
        ASSERT_TRUE(dst.resize(64, 64));
        ASSERT_TRUE(snapshot.resize(64, 64));
        snapshot.fillAllTiles(0xffff);
        EXPECT_TRUE(
            tolv::smudgeDab(dst, nullptr, snapshot, 30, 30, 0, 0, 20.0, 20.0, 5.0, smudgeRecord16(strength, 0)));
        EXPECT_EQ(smudgeAt(dst, 20, 20), strength);
        // (40, 40) lies about 28 pixels from the dab centre, far beyond radius 5, so it keeps the
        // 0 it started with.
        EXPECT_EQ(smudgeAt(dst, 40, 40), 0);
    }

    // Source centre (0, 0): pixels up and left of the dab centre read the snapshot's corner,
    // clamped, rather than transparency.
    CImageTile<CImage16> dst;
    CImageTile<CImage16> snapshot;
    ASSERT_TRUE(dst.resize(64, 64));
    ASSERT_TRUE(snapshot.resize(64, 64));
    snapshot.setPixel(0, 0, 0x1234);
    EXPECT_TRUE(tolv::smudgeDab(dst, nullptr, snapshot, 0, 0, 0, 0, 20.0, 20.0, 5.0, smudgeRecord16(65535, 0)));
    // The offset is -20 on both axes, so (19, 19) asks for (-1, -1) and (18, 20) for (-2, 0); both
    // clamp to (0, 0). (21, 21) reads (1, 1), which was left at 0.
    EXPECT_EQ(smudgeAt(dst, 19, 19), 0x1234);
    EXPECT_EQ(smudgeAt(dst, 18, 20), 0x1234);
    EXPECT_EQ(smudgeAt(dst, 21, 21), 0);

    // A dab over itself changes nothing.
    CImageTile<CImage16> same;
    ASSERT_TRUE(same.resize(64, 64));
    for (int32_t i = 0; i < 64; ++i)
        same.setPixel(i, 20, uint16_t(i * 1000));
    CImageTile<CImage16> copy;
    ASSERT_TRUE(copy.copyFrom(same));
    // Source centre and dab centre are both (20, 20), so each pixel mixes with its own value and
    // the weight, here with falloff, cannot matter.
    EXPECT_TRUE(tolv::smudgeDab(same, nullptr, copy, 20, 20, 0, 0, 20.0, 20.0, 6.0, smudgeRecord16(65535, 1)));
    for (int32_t i = 0; i < 64; ++i)
        ASSERT_EQ(smudgeAt(same, i, 20), uint16_t(i * 1000)) << i;

    // With falloff, radii below 2 change nothing: (int)(8 r) < 16.
    CImageTile<CImage16> tiny;
    ASSERT_TRUE(tiny.resize(64, 64));
    // 8 x 1.9 = 15.2 is cut to 15, below 16. The call still answers true, and the snapshot's
    // 0x1234 corner lies under the dab, so the tile count proves that nothing was written.
    EXPECT_TRUE(tolv::smudgeDab(tiny, nullptr, snapshot, 0, 0, 0, 0, 20.0, 20.0, 1.9, smudgeRecord16(65535, 1)));
    EXPECT_EQ(tiny.allocatedTileCount(), 0);
}

TEST(SmudgeDab, RefusedDabsWriteNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CImageTile<CImage16> dst;
    CImageTile<CImage16> snapshot;
    CImageTile<CImage16> empty;
    ASSERT_TRUE(dst.resize(64, 64));
    ASSERT_TRUE(snapshot.resize(64, 64));
    snapshot.fillAllTiles(0xffff);
    const tolv::TDabParam16 record = smudgeRecord16(65535, 0);
    // Refused in order: a zero radius, a radius of 1000.5, a centre that is not a number, a dab
    // wholly right of the 64-pixel image, and a snapshot with no size.
    EXPECT_FALSE(tolv::smudgeDab(dst, nullptr, snapshot, 0, 0, 0, 0, 20.0, 20.0, 0.0, record));
    EXPECT_FALSE(tolv::smudgeDab(dst, nullptr, snapshot, 0, 0, 0, 0, 20.0, 20.0, 1000.5, record));
    EXPECT_FALSE(tolv::smudgeDab(dst, nullptr, snapshot, 0, 0, 0, 0, nan, 20.0, 5.0, record));
    EXPECT_FALSE(tolv::smudgeDab(dst, nullptr, snapshot, 0, 0, 0, 0, 200.0, 20.0, 5.0, record));
    EXPECT_FALSE(tolv::smudgeDab(dst, nullptr, empty, 0, 0, 0, 0, 20.0, 20.0, 5.0, record));
    // A mask of zeros, and mask rows outside the mask, leave every pixel.
    CImageTile<tolv::CImage8> mask;
    ASSERT_TRUE(mask.resize(64, 64));
    EXPECT_TRUE(tolv::smudgeDab(dst, &mask, snapshot, 0, 0, 0, 0, 20.0, 20.0, 5.0, record));
    EXPECT_TRUE(tolv::smudgeDab(dst, &mask, snapshot, 0, 0, 0, 100, 20.0, 20.0, 5.0, record));
    // One count covers all seven calls above, refused or masked: the snapshot is full everywhere,
    // so a pixel written by one of them would have needed a tile.
    EXPECT_EQ(dst.allocatedTileCount(), 0);
}

TEST(SmudgeDab, ColourMixesOverAndAlphaLinearly)
{
    const uint64_t red = 0x8000ffff00000000ull;  // alpha 0x8000
    const uint64_t blue = 0xffff00000000ffffull; // opaque
    struct Case {
        bool protectAlpha;
        uint64_t expected;
    };
    // Full weight: a_s = 65535, union alpha 65535, blue takes over; the alpha stays with
    // protection, else becomes the source's.
    const Case cases[] = {{true, 0x800000000000ffffull}, {false, 0xffff00000000ffffull}};
    for (const Case& c : cases) {
        CImageTile<CImage64> dst;
        CImageTile<CImage64> snapshot;
        ASSERT_TRUE(dst.resize(64, 64));
        ASSERT_TRUE(snapshot.resize(64, 64));
        dst.fillAllTiles(red);
        snapshot.fillAllTiles(blue);
        tolv::TDabParam64 record;
        record.opacity = 65535;
        record.subSamples = 3;
        record.inlineOver = 1;
        EXPECT_TRUE(tolv::smudgeDab(dst, nullptr, snapshot, 20, 20, 0, 0, 20.0, 20.0, 5.0, record, c.protectAlpha));
        EXPECT_EQ(smudgeAt(dst, 20, 20), c.expected) << c.protectAlpha;
        EXPECT_EQ(smudgeAt(dst, 40, 40), red) << c.protectAlpha;

        // Without the over flag nothing is written.
        CImageTile<CImage64> kept;
        ASSERT_TRUE(kept.resize(64, 64));
        // The rest of the record stays as it was, so the missing write comes from this flag; the
        // call still answers true.
        record.inlineOver = 0;
        EXPECT_TRUE(tolv::smudgeDab(kept, nullptr, snapshot, 20, 20, 0, 0, 20.0, 20.0, 5.0, record, false));
        EXPECT_EQ(smudgeAt(kept, 20, 20), 0u);
    }
    // Transparent over transparent stays transparent.
    CImageTile<CImage64> clear;
    CImageTile<CImage64> snapshot;
    ASSERT_TRUE(clear.resize(64, 64));
    ASSERT_TRUE(snapshot.resize(64, 64));
    // Alpha is 0 but the colour channels are not, so a result of 0 shows that colour under zero
    // alpha does not reach the destination.
    snapshot.fillAllTiles(0x0000123412341234ull);
    tolv::TDabParam64 record;
    record.opacity = 65535;
    record.inlineOver = 1;
    EXPECT_TRUE(tolv::smudgeDab(clear, nullptr, snapshot, 20, 20, 0, 0, 20.0, 20.0, 5.0, record, false));
    EXPECT_EQ(smudgeAt(clear, 20, 20), 0u);
}

} // namespace
