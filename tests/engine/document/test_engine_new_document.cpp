/*
 * Checks the three ways the engine singleton makes a document: blank from a size and layer kind,
 * from 32-, 8- and 1-bit images, and from a tiled 64-bit image. Each test asserts that the
 * returned pointer is not null before reading through it, then compares size, resolution and the
 * active layer's kind or pixels with the input.
 */
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/image/image64.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage64;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaDocument;
using tolv::CMangaEngine;
using tolv::CMangaLayer;

} // namespace

TEST(EngineNewDocument, NewDocumentHasOneLayerOfTheKindAndTheResolution)
{
    const CMangaEngine& engine = CMangaEngine::instance();
    for (const int32_t kind : {CMangaLayer::kind1, CMangaLayer::kind8, CMangaLayer::kind32}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CMangaDocument> doc = engine.newDocument(1600, 1200, kind, 350);
        // A fatal assertion leaves the whole test, so the remaining kinds are not tried after a
        // null document.
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->snapState, engine.snap());
        EXPECT_EQ(doc->settings, engine.settings());
        EXPECT_EQ(doc->width, 1600);
        EXPECT_EQ(doc->height, 1200);
        EXPECT_EQ(doc->getDpi(), 350u);
        ASSERT_EQ(doc->layers.count(), 1);
        EXPECT_EQ(doc->getActiveLayer()->kind, kind);
    }
    // A resolution of 0 is not stored as given: the document reports 600.
    EXPECT_EQ(engine.newDocument(10, 10, CMangaLayer::kind32, 0)->getDpi(), 600u);
}

TEST(EngineNewDocument, EachTiledImageReplacesTheOneBefore)
{
    CImageTile<CImage32> tiles32;
    ASSERT_TRUE(tiles32.resize(400, 300));
    tiles32.setPixel(1, 1, 0xff000000u);
    CImageTile<CImage1> tiles1;
    ASSERT_TRUE(tiles1.resize(90, 140));
    tiles1.setPixel(89, 139, 1);

    // The 8-bit slot is null and skipped. The 1-bit image comes last, so the 90 x 140 size and
    // kind1 win over the 400 x 300 32-bit image.
    std::unique_ptr<CMangaDocument> doc = CMangaEngine::instance().newDocumentFromTiles(&tiles32, nullptr, &tiles1, 72);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->width, 90);
    EXPECT_EQ(doc->height, 140);
    EXPECT_EQ(doc->getDpi(), 72u);
    ASSERT_EQ(doc->layers.count(), 1);
    EXPECT_EQ(doc->getActiveLayer()->kind, CMangaLayer::kind1);
    // (89, 139) is the last pixel of a 90 x 140 image, so a copy cut short at the right or bottom
    // edge would fail here.
    EXPECT_EQ(doc->getActiveLayer()->image1.getPixel1(89, 139), 1);
}

TEST(EngineNewDocument, PlainImagesAndSixtyFourBitImages)
{
    CImage8 plain8;
    ASSERT_TRUE(plain8.resize(50, 40));
    plain8.fill(0);
    plain8.setPixel(49, 39, 200);
    std::unique_ptr<CMangaDocument> doc = CMangaEngine::instance().newDocumentFromImage(nullptr, &plain8, nullptr, 144);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->width, 50);
    EXPECT_EQ(doc->getDpi(), 144u);
    EXPECT_EQ(doc->getActiveLayer()->kind, CMangaLayer::kind8);
    EXPECT_EQ(doc->getActiveLayer()->image8.getPixel8(49, 39), 200);

    // Every 16-bit channel narrows to its high byte.
    CImageTile<CImage64> tiles64;
    ASSERT_TRUE(tiles64.resize(200, 130));
    tiles64.setPixel(150, 129, 0x80001234ab0000ffull);
    doc = CMangaEngine::instance().newDocumentFromImage64(tiles64, 300);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->width, 200);
    EXPECT_EQ(doc->height, 130);
    EXPECT_EQ(doc->getDpi(), 300u);
    EXPECT_EQ(doc->getActiveLayer()->kind, CMangaLayer::kind32);
    // The channels 8000, 1234, ab00 and 00ff give 80, 12, ab and 00: the low byte is dropped, not
    // rounded, so 00ff becomes 00.
    EXPECT_EQ(doc->getActiveLayer()->image32.getPixel32(150, 129), 0x8012ab00u);
    // The left neighbour was never set and must stay 0, which catches a pixel landing one column
    // off.
    EXPECT_EQ(doc->getActiveLayer()->image32.getPixel32(149, 129), 0u);
}
