#include <gtest/gtest.h>

#include "engine/tileops/tiled_pixel_blend.h"

namespace {

using tolv::CImage32;
using tolv::CImageTile;

TEST(TiledPixelBlend, AllocatesOnlyWhenTheFillChanges)
{
    CImageTile<CImage32> image;
    image.resize(300, 200);
    image.setTileFill(0, 0, 0xff808080u);
    // Grey over the same grey changes nothing: the slot stays without a tile.
    tolv::blendPixelNormalAt32(image, 5, 5, 0xff808080u, 128);
    EXPECT_FALSE(image.hasTileAt(0, 0));
    EXPECT_EQ(image.getPixel32(5, 5), 0xff808080u);
    // Black at full opacity: a tile, one pixel changed.
    tolv::blendPixelNormalAt32(image, 5, 5, 0xff000000u, 255);
    EXPECT_TRUE(image.hasTileAt(0, 0));
    EXPECT_EQ(image.getPixel32(5, 5), 0xff000000u);
    EXPECT_EQ(image.getPixel32(6, 5), 0xff808080u);
    // The pixel's alpha stays: half-transparent red keeps alpha 0x40.
    image.setPixel(7, 7, 0x40ffffffu);
    tolv::blendPixelNormalAt32(image, 7, 7, 0xffff0000u, 255);
    EXPECT_EQ(image.getPixel32(7, 7), 0x40ff0000u);
    // Outside: nothing.
    for (const auto& [x, y] : {std::pair{-1, 0}, {300, 0}, {0, 200}, {0, -5}})
        tolv::blendPixelNormalAt32(image, x, y, 0xff000000u, 255);
    EXPECT_FALSE(image.hasTileAt(2, 1));
}

} // namespace
