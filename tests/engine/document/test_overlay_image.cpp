/*
 * Checks that an overlay made from a plain 32-bit image holds the same pixels in tiles together
 * with reduced levels, that its picture can be replaced, and that the list is limited to eight.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_overlay_list.h"

namespace {

TEST(OverlayImage, AddFromImageCopiesPixelsAndLevels)
{
    tolv::CMangaOverlayList overlays(nullptr);
    tolv::CImage32 source(300, 200);
    source.fillRect(0, 0, 300, 200, 0u);
    source.fillRect(130, 4, 2, 2, 0xff204080u);
    tolv::CMangaOverlayImage* overlay = overlays.addFromImage(source);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlays.size(), 1);
    EXPECT_EQ(overlay->image.width(), 300);
    EXPECT_EQ(overlay->image.height(), 200);
    EXPECT_EQ(overlay->image.getPixel32(131, 5), 0xff204080u);
    EXPECT_EQ(overlay->image.getPixel32(129, 5), 0u);
    // Rows of zeros allocate nothing: only the tile holding the square.
    EXPECT_EQ(overlay->image.allocatedTileCount(), 1);
    // Level 1 has half the size, so its pixel 65, 2 covers columns 130 to 131 and rows 4 to 5,
    // exactly the filled square, and keeps the pure colour.
    EXPECT_EQ(overlay->levels.levelAt(1)->getPixel32(65, 2), 0xff204080u);
    EXPECT_EQ(overlay->x, 0);

    // A second image replaces the first; the position stays.
    overlay->setPosition(7, 9);
    tolv::CImage32 small(4, 4);
    small.fillRect(0, 0, 4, 4, 0x80ffffffu);
    ASSERT_TRUE(overlay->setImage(small));
    EXPECT_EQ(overlay->image.width(), 4);
    EXPECT_EQ(overlay->image.getPixel32(3, 3), 0x80ffffffu);
    EXPECT_EQ(overlay->x, 7);

    // One overlay exists already, so seven more fill the list.
    for (int32_t i = 1; i < 8; ++i)
        ASSERT_NE(overlays.addFromImage(small), nullptr) << i;
    EXPECT_EQ(overlays.addFromImage(small), nullptr);
    EXPECT_EQ(overlays.size(), 8);
}

} // namespace
