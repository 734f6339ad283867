#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "tests/engine/document/flat_block_picture.h"
#include "tests/support/peak_resident.h"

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

// A picture read only to become the document goes into its layer a band of tile rows at a time, each
// band's rows handed back once it is in the tiles: the layer holds the same pixels as the copying
// form's, the picture is left 1 x 1, and the document (its layer, display levels and before-edit copy)
// is made with less than the picture's size on top of what the picture already took, where the copying
// form takes 1.7 times it: a 32760 x 32760 picture is not held twice while it is opened. Rows that end part way into a
// tile row, and pictures narrower than a page of memory, go in whole too.
TEST(DocumentFromImage, APictureTakenBandByBandNeverLiesInTheDocumentTwice)
{
    const struct {
        int32_t w, h;
    } sizes[] = {{4096, 4096}, {300, 200}, {1, 129}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        CImage32 image;
        ASSERT_TRUE(image.resize(size.w, size.h));
        for (int32_t y = 0; y < size.h; ++y)
            for (int32_t x = 0; x < size.w; ++x)
                image.setPixel(x, y, 0xff000000u | uint32_t(x * 7919 + y * 104729));
        CMangaDocument copied(nullptr, nullptr);
        if (size.w < 4096) {
            ASSERT_TRUE(copied.initFromImage(image));
        }
        const uint64_t imageBytes = uint64_t(size.w) * uint64_t(size.h) * 4u;
        CMangaDocument doc(nullptr, nullptr);
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        ASSERT_TRUE(doc.initFromImageReleasing(image));
        // The counts the system keeps for each thread reach the process's now and then: the peak may
        // read a little below where it started.
        const uint64_t after = peakResidentBytes();
        const uint64_t peak = after > before ? after - before : 0;
        EXPECT_EQ(image.width, 1);
        EXPECT_EQ(image.height, 1);
        ASSERT_EQ(doc.width, size.w);
        ASSERT_EQ(doc.height, size.h);
        const CImageTile<CImage32>& layer = doc.getActiveLayer()->image32;
        if (size.w < 4096) {
            EXPECT_TRUE(fromImageSamePixels(copied.getActiveLayer()->image32, layer));
        } else {
            EXPECT_LT(peak, imageBytes);
            EXPECT_EQ(layer.getPixel32(4095, 4095), 0xff000000u | uint32_t(4095 * 7919 + 4095 * 104729));
            EXPECT_EQ(layer.getPixel32(17, 2000), 0xff000000u | uint32_t(17 * 7919 + 2000 * 104729));
        }
    }
}

// A tiled picture read only to become the document gives its tiles to the layer instead of a copy: the
// layer reads as the picture did, the picture is left empty, and the document takes less than half the
// picture's size on top of it (its display levels), where a copy takes it all again.
TEST(DocumentFromImage, ATiledPictureTakenOverIsNotCopied)
{
    constexpr int32_t side = 4096;
    CImageTile<CImage32> picture;
    ASSERT_TRUE(picture.resize(side, side));
    CImage32 rows;
    ASSERT_TRUE(rows.resize(side, 1));
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x)
            rows.setPixel(x, 0, 0xff000000u | uint32_t(x * 7919 + y * 104729));
        ASSERT_TRUE(picture.pasteImage(CImageTile<CImage32>::Params(), 0, y, rows));
    }
    const uint64_t pictureBytes = uint64_t(side) * side * 4u;
    CMangaDocument doc(nullptr, nullptr);
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    ASSERT_TRUE(doc.initFromImage32Taking(picture));
    const uint64_t after = peakResidentBytes();
    EXPECT_LT(after > before ? after - before : 0, pictureBytes / 2);
    EXPECT_EQ(picture.width(), side);
    EXPECT_FALSE(picture.hasTileAt(0, 0));
    const CImageTile<CImage32>& layer = doc.getActiveLayer()->image32;
    EXPECT_EQ(layer.getPixel32(side - 1, side - 1), 0xff000000u | uint32_t((side - 1) * 7919 + (side - 1) * 104729));
    EXPECT_EQ(layer.getPixel32(17, 2000), 0xff000000u | uint32_t(17 * 7919 + 2000 * 104729));
}

// A picture read to become the document keeps no tile for a block of one value: such a slot holds that
// value as its fill (white paper, transparent pixels with colour bits, a half-transparent tone), while
// a block cut by the picture's edge keeps its tile unless it is all 0 (the slot's part outside the
// picture is 0), and a block with one pixel apart stays a tile. Every pixel, every display level, the
// thumbnail and the before-edit copy read as the copying form's, which keeps a tile for each of the
// nine blocks that are not all 0.
TEST(DocumentFromImage, AFlatBlockOfAPictureTakenBecomesAFillAndReadsAsTheCopiedTile)
{
    CMangaDocument copied(nullptr, nullptr);
    ASSERT_TRUE(flatBlockCopied(copied));
    CMangaDocument taken(nullptr, nullptr);
    ASSERT_TRUE(flatBlockTaken(taken));
    CMangaLayer& copiedLayer = *copied.getActiveLayer();
    CMangaLayer& takenLayer = *taken.getActiveLayer();
    const CImageTile<CImage32>& layer = takenLayer.image32;

    EXPECT_EQ(copiedLayer.image32.allocatedTileCount(), 9);
    EXPECT_EQ(layer.allocatedTileCount(), 5);
    const struct {
        int32_t col, row;
        bool tile;
        uint32_t fill;
    } expectedSlots[] = {
        {0, 0, false, 0xffffffffu},
        {1, 0, false, 0x00ff00ffu},
        {2, 0, true, 0},
        {0, 1, true, 0},
        {1, 1, true, 0},
        {2, 1, false, 0},
        {0, 2, false, 0x80402010u},
        {1, 2, false, 0xffffffffu},
        {2, 2, false, 0},
        {0, 3, true, 0},
        {1, 3, false, 0},
        {2, 3, true, 0},
    };
    for (const auto& s : expectedSlots) {
        uint32_t fill = 1;
        const bool tile = layer.tileAndFill(s.col, s.row, fill) != nullptr;
        EXPECT_EQ(tile, s.tile) << s.col << "," << s.row;
        if (!s.tile)
            EXPECT_EQ(fill, s.fill) << s.col << "," << s.row;
    }
    for (int32_t y = 0; y < flatBlockHeight; ++y)
        for (int32_t x = 0; x < flatBlockWidth; ++x)
            ASSERT_EQ(layer.getPixel32(x, y), flatBlockPixel(x, y)) << x << "," << y;
    EXPECT_TRUE(fromImageSamePixels(taken.getUndoImage32(), layer));
    for (int32_t level = 1; level <= 7; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const CImageTile<CImage32>* a = copiedLayer.getLevel32(level);
        const CImageTile<CImage32>* b = takenLayer.getLevel32(level);
        ASSERT_TRUE(a && b);
        EXPECT_GT(b->width(), 0);
        EXPECT_TRUE(fromImageSamePixels(*a, *b));
    }
    EXPECT_GT(takenLayer.thumbnail.width, 0);
    EXPECT_TRUE(takenLayer.thumbnail.equals(copiedLayer.thumbnail));
    EXPECT_TRUE(takenLayer.thumbnailMask.equals(copiedLayer.thumbnailMask));
}

// A flat picture read to become the document costs the document next to nothing on top of the picture
// (a tile row's slot table and the levels' fills), where a tile for every block takes as much again as
// the picture, handed back band by band, and then a third more for the display levels. Under the
// sanitizers as well: no tile is ever made and freed.
TEST(DocumentFromImage, AFlatPictureTakenCostsTheDocumentNextToNothing)
{
    constexpr int32_t side = 4096;
    CImage32 image;
    ASSERT_TRUE(image.resize(side, side));
    image.fill(0xffffffffu);
    const uint64_t imageBytes = uint64_t(side) * side * 4u;
    CMangaDocument doc(nullptr, nullptr);
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    ASSERT_TRUE(doc.initFromImageReleasing(image));
    EXPECT_LT(peakResidentRiseSince(before), imageBytes / 16);
    const CImageTile<CImage32>& layer = doc.getActiveLayer()->image32;
    EXPECT_EQ(layer.allocatedTileCount(), 0);
    EXPECT_EQ(layer.getPixel32(side - 1, side - 1), 0xffffffffu);
    EXPECT_EQ(doc.getActiveLayer()->getLevel32(3)->getPixel32(17, 300), 0xffffffffu);
}
