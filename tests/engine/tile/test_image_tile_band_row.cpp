#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/image/image32.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/tile/tile_slots_expect.h"

using tolv::CImage32;
using tolv::CImageTile;

namespace {

// A 300 x 300 image has three tile columns, the last 44 pixels wide, and three tile rows, the
// last 44 rows high.
constexpr int32_t bandRowSide = 300;

// The band's blocks: column 0 one colour, column 1 a pattern, column 2 (cut by the image's right
// edge) one colour or 0 everywhere.
CImage32 bandRowBand(uint32_t third)
{
    CImage32 band(bandRowSide + 20, 128);
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < band.width; ++x) {
            uint32_t v = 0xff112233u;
            if (x >= 128 && x < 256)
                v = 0x80000000u | uint32_t(x * 977 + y * 131);
            else if (x >= 256)
                v = third;
            band.setPixel(x, y, v);
        }
    return band;
}

// What the slots held before: nothing, a fill in column 0, a tile with a pattern in column 1.
enum class EBandRowBefore { empty, filled, tiled };

void bandRowPrepare(CImageTile<CImage32>& image, int32_t row, EBandRowBefore before)
{
    ASSERT_TRUE(image.resize(bandRowSide, bandRowSide));
    if (before == EBandRowBefore::filled)
        image.setTileFill(0, row, 0x01000000u);
    if (before == EBandRowBefore::tiled) {
        CImage32* tile = image.tileForWrite(1, row);
        ASSERT_NE(tile, nullptr);
        for (int32_t y = 0; y < 128; ++y)
            for (int32_t x = 0; x < 128; ++x)
                tile->setPixel(x, y, uint32_t(x ^ (y << 8)));
    }
}

} // namespace

// Against the paste it replaces (OR the band in, then fold uniform tiles into fills), for a whole
// and a cut tile row, a fresh image and slots that hold a fill or a tile already.
TEST(ImageTileBandRow, StoresWhatThePasteAndCollapseLeave)
{
    for (int32_t row : {1, 2}) {
        for (uint32_t third : {0u, 0xff445566u}) {
            for (EBandRowBefore before : {EBandRowBefore::empty, EBandRowBefore::filled, EBandRowBefore::tiled}) {
                SCOPED_TRACE(testing::Message() << "row " << row << " third " << std::hex << third << std::dec
                                                << " before " << static_cast<int>(before));
                const CImage32 band = bandRowBand(third);
                CImageTile<CImage32> expected;
                bandRowPrepare(expected, row, before);
                tolv::TLayerBlend paste;
                paste.op = tolv::PASTE_OR;
                expected.pasteImage(paste, 0, row * 128, band);
                for (int32_t col = 0; col < expected.tilesX(); ++col)
                    expected.collapseTile(col, row);

                CImageTile<CImage32> got;
                bandRowPrepare(got, row, before);
                EXPECT_TRUE(got.storeBandRow(row, band));
                expectSameTileSlots(got, expected);
            }
        }
    }
}

// Worked by hand: on a fresh image the uniform whole block becomes a fill and allocates nothing,
// the pattern a tile, and the cut block a tile unless it is all 0 (then it stays the 0 fill).
TEST(ImageTileBandRow, UniformWholeBlocksBecomeFills)
{
    struct TCase {
        int32_t row;
        uint32_t third;
        int32_t tiles;
        bool firstIsFill;
    };
    const TCase cases[] = {
        {1, 0u, 1, true},
        {1, 0xff445566u, 2, true},
        {2, 0u, 2, false}, // row 2 is cut at the bottom, so column 0 needs a tile too
        {2, 0xff445566u, 3, false},
    };
    for (const TCase& k : cases) {
        CImageTile<CImage32> image;
        ASSERT_TRUE(image.resize(bandRowSide, bandRowSide));
        EXPECT_TRUE(image.storeBandRow(k.row, bandRowBand(k.third)));
        EXPECT_EQ(image.allocatedTileCount(), k.tiles) << k.row << " " << k.third;
        uint32_t fill = 0;
        EXPECT_EQ(image.tileAndFill(0, k.row, fill) == nullptr, k.firstIsFill) << k.row;
        EXPECT_EQ(image.getPixel32(5, k.row * 128 + 3), 0xff112233u);
        EXPECT_EQ(image.getPixel32(290, k.row * 128 + 3), k.third);
    }
}

TEST(ImageTileBandRow, RefusesRowsOutsideAndNarrowOrShortBands)
{
    CImageTile<CImage32> image;
    ASSERT_TRUE(image.resize(bandRowSide, bandRowSide));
    const CImage32 band = bandRowBand(0);
    EXPECT_FALSE(image.storeBandRow(-1, band));
    EXPECT_FALSE(image.storeBandRow(3, band));
    EXPECT_FALSE(image.storeBandRow(0, CImage32(bandRowSide - 1, 128)));
    EXPECT_FALSE(image.storeBandRow(0, CImage32(bandRowSide, 127)));
    EXPECT_FALSE(image.hasTiles());
}
