#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaDocument;
using tolv::CMangaLayer;

// Every pixel of the two images equal, fills of unallocated slots included.
template <class TileImage>
bool fromImageSamePixels(const CImageTile<TileImage>& a, const CImageTile<TileImage>& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) {
            uint32_t pa = 0;
            uint32_t pb = 0;
            if constexpr (std::is_same_v<TileImage, CImage32>) {
                pa = a.getPixel32(x, y);
                pb = b.getPixel32(x, y);
            } else if constexpr (std::is_same_v<TileImage, CImage8>) {
                pa = a.getPixel8(x, y);
                pb = b.getPixel8(x, y);
            } else {
                pa = a.getPixel1(x, y);
                pb = b.getPixel1(x, y);
            }
            if (pa != pb)
                return false;
        }
    return true;
}

} // namespace

TEST(DocumentFromImage, PlainImage32BecomesOneLayerAndEmptyRowsAllocateNothing)
{
    // 300 x 200: content in rows 0..9 only, transparent pixels with colour bits among them.
    CImage32 image;
    ASSERT_TRUE(image.resize(300, 200));
    image.fill(0);
    for (int32_t x = 0; x < 300; ++x)
        image.setPixel(x, 5, x % 3 == 0 ? 0x00ff00ffu : 0xff000000u + uint32_t(x));
    image.setPixel(299, 9, 0x80123456u);

    CMangaDocument doc(nullptr, nullptr);
    ASSERT_TRUE(doc.initFromImage(image));
    EXPECT_EQ(doc.width, 300);
    EXPECT_EQ(doc.height, 200);
    ASSERT_EQ(doc.layers.count(), 1);
    CMangaLayer* layer = doc.getActiveLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->kind, CMangaLayer::kind32);
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x)
            ASSERT_EQ(layer->image32.getPixel32(x, y), image.getPixel(x, y)) << x << "," << y;
    // The second tile row (rows 128..199) is all zero.
    for (int32_t col = 0; col < layer->image32.tilesX(); ++col)
        EXPECT_FALSE(layer->image32.hasTileAt(col, 1)) << col;
    EXPECT_TRUE(fromImageSamePixels(doc.getUndoImage32(), layer->image32));
}

TEST(DocumentFromImage, TiledImage8KeepsItsFillsWithoutAllocatingTiles)
{
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(300, 140));
    image.setTileFill(0, 0, 200);
    image.setTileFill(2, 1, 17);

    CMangaDocument doc(nullptr, nullptr);
    ASSERT_TRUE(doc.initFromImage8(image));
    EXPECT_EQ(doc.width, 300);
    EXPECT_EQ(doc.height, 140);
    CMangaLayer* layer = doc.getActiveLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->kind, CMangaLayer::kind8);
    EXPECT_EQ(layer->image8.allocatedTileCount(), 0);
    uint8_t fill = 0;
    layer->image8.tileAndFill(0, 0, fill);
    EXPECT_EQ(fill, 200);
    layer->image8.tileAndFill(2, 1, fill);
    EXPECT_EQ(fill, 17);
    layer->image8.tileAndFill(1, 0, fill);
    EXPECT_EQ(fill, 0);
    EXPECT_TRUE(fromImageSamePixels(doc.getUndoImage8(), layer->image8));
}

TEST(DocumentFromImage, EveryDepthGivesALayerOfItsKindHoldingTheImage)
{
    CImageTile<CImage32> tiles32;
    ASSERT_TRUE(tiles32.resize(150, 60));
    tiles32.setPixel(140, 50, 0xff445566u);
    CImageTile<CImage1> tiles1;
    ASSERT_TRUE(tiles1.resize(70, 130));
    tiles1.setPixel(69, 129, 1);
    CImage8 plain8;
    ASSERT_TRUE(plain8.resize(40, 30));
    plain8.fill(0);
    plain8.setPixel(39, 29, 99);
    CImage1 plain1;
    ASSERT_TRUE(plain1.resize(33, 20));
    plain1.fill(0);
    plain1.setPixel(32, 19, 1);

    CMangaDocument doc(nullptr, nullptr);
    ASSERT_TRUE(doc.initFromImage32(tiles32));
    EXPECT_EQ(doc.getActiveLayer()->kind, CMangaLayer::kind32);
    EXPECT_EQ(doc.width, 150);
    EXPECT_EQ(doc.getActiveLayer()->image32.getPixel32(140, 50), 0xff445566u);
    EXPECT_TRUE(fromImageSamePixels(doc.getUndoImage32(), doc.getActiveLayer()->image32));

    ASSERT_TRUE(doc.initFromImage1(tiles1));
    ASSERT_EQ(doc.layers.count(), 1);
    EXPECT_EQ(doc.getActiveLayer()->kind, CMangaLayer::kind1);
    EXPECT_EQ(doc.height, 130);
    EXPECT_EQ(doc.getActiveLayer()->image1.getPixel1(69, 129), 1);
    EXPECT_TRUE(fromImageSamePixels(doc.getUndoImage1(), doc.getActiveLayer()->image1));

    ASSERT_TRUE(doc.initFromPlainImage8(plain8));
    EXPECT_EQ(doc.getActiveLayer()->kind, CMangaLayer::kind8);
    EXPECT_EQ(doc.width, 40);
    EXPECT_EQ(doc.getActiveLayer()->image8.getPixel8(39, 29), 99);
    EXPECT_EQ(doc.getActiveLayer()->image8.getPixel8(0, 0), 0);

    ASSERT_TRUE(doc.initFromPlainImage1(plain1));
    EXPECT_EQ(doc.getActiveLayer()->kind, CMangaLayer::kind1);
    EXPECT_EQ(doc.width, 33);
    EXPECT_EQ(doc.getActiveLayer()->image1.getPixel1(32, 19), 1);
    EXPECT_EQ(doc.getActiveLayer()->image1.getPixel1(31, 19), 0);
    EXPECT_TRUE(fromImageSamePixels(doc.getUndoImage1(), doc.getActiveLayer()->image1));
    ASSERT_EQ(doc.selections.count(), 1);
}
