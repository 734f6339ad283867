/*
 * Checks what the document's rebuild and sizing calls replace and what they keep. reset() swaps
 * the layers and masks for one empty layer and one empty mask at a clamped size, while page data
 * such as the name, dpi and comic guide survives; clearToEmpty() leaves a mask but no layer. The
 * comic guide tests turn centimetres and dpi into a page size in pixels, which the canvas is then
 * compared with or resized to. The other tests cover passes over the layers: alignment, object
 * marks, pyramid levels and halftone screens.
 */
#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/engine/document/english_engine_texts.h"

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;

} // namespace

// English default names installed.
class DocumentReset : public ::testing::Test {
protected:
    // The table is shared by the whole process, so TearDown removes it again for the tests that
    // follow. The names "Layer1" and "Layer2" expected below depend on it.
    void SetUp() override { tolv::setEngineTextTable(englishEngineTexts()); }
    void TearDown() override { tolv::setEngineTextTable(nullptr); }

    // Built before SetUp() and destroyed after TearDown(), so its constructor and destructor both
    // run outside the span in which this fixture has the text table installed.
    CMangaDocument doc{nullptr, nullptr};
};

TEST_F(DocumentReset, ResetLeavesOneEmptyActiveLayerAndKeepsThePagePart)
{
    doc.name = u"Page";
    doc.setDpi(350);
    doc.comicGuide.visible = 1;
    doc.comicGuide.outerWidth = 18.2;
    doc.guides().push_back(tolv::TGuide{});
    // Pending repaint state counts as kept data too: reset() neither clears this rectangle nor
    // grows it to the new canvas.
    doc.addDirtyRect(3, 4, 5, 6);

    ASSERT_TRUE(doc.reset(1600, 1200, CMangaLayer::kind32));

    EXPECT_EQ(doc.width, 1600);
    EXPECT_EQ(doc.height, 1200);
    ASSERT_EQ(doc.layers.count(), 1);
    const CMangaLayer* layer = doc.getLayer(0);
    EXPECT_EQ(layer->kind, CMangaLayer::kind32);
    EXPECT_EQ(layer->image32.width(), 1600);
    EXPECT_EQ(layer->image32.height(), 1200);
    EXPECT_FALSE(layer->hasContent());
    EXPECT_EQ(layer->id, 0);
    // The number in the name is one more than the id: id 0 is "Layer1".
    EXPECT_EQ(layer->attributes.name, u"Layer1");
    EXPECT_EQ(layer->document, &doc);
    EXPECT_EQ(doc.getActiveIndex(), 0);
    EXPECT_TRUE(doc.layers.isSelected(0));
    ASSERT_EQ(doc.selections.count(), 1);
    EXPECT_EQ(doc.activeSelectionMask()->mask.width(), 1600);
    EXPECT_EQ(doc.activeSelectionMask()->mask.height(), 1200);
    EXPECT_FALSE(doc.activeSelectionMask()->mask.hasContent());
    EXPECT_EQ(doc.getUndoImage32().width(), 1600);

    EXPECT_EQ(doc.name, u"Page");
    EXPECT_EQ(doc.getDpi(), 350u);
    EXPECT_EQ(doc.comicGuide.visible, 1);
    EXPECT_EQ(doc.comicGuide.outerWidth, 18.2);
    EXPECT_EQ(doc.guides().size(), 1u);
    EXPECT_EQ(doc.getDirtyRect(), tolv::TRect(3, 4, 5, 6));
}

TEST_F(DocumentReset, ResetReplacesEveryLayerAndMaskAndTheNextLayerIsNumberTwo)
{
    ASSERT_TRUE(doc.reset(300, 200, CMangaLayer::kind32));
    // Gives the document a second layer, a second mask and a painted pixel, so that the resets
    // below have something to discard.
    int32_t index = -1;
    doc.addLayer32(index, true, false);
    doc.addSelection();
    doc.getLayer(0)->image32.setPixel(5, 5, 0xff000000u);

    const struct {
        int32_t kind;
        int32_t width;
        int32_t height;
    } cases[] = {{CMangaLayer::kind1, 130, 20}, {CMangaLayer::kind8, 20, 130}, {CMangaLayer::kind32, 1, 1}};
    // The document is reused from case to case, so each reset also has to replace the kind and
    // size left by the one before. 130 is just over one 128-pixel tile, and the last case shrinks
    // to a single pixel.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(doc.reset(c.width, c.height, c.kind));
        ASSERT_EQ(doc.layers.count(), 1);
        ASSERT_EQ(doc.selections.count(), 1);
        CMangaLayer* layer = doc.getLayer(0);
        EXPECT_EQ(layer->kind, c.kind);
        EXPECT_EQ(layer->getWidth(), c.width);
        EXPECT_EQ(layer->getHeight(), c.height);
        EXPECT_FALSE(layer->hasContent());
    }

    // Numbering starts over with a reset: the layer added before the loop leaves no gap, and this
    // one is again the second, with id 1.
    CMangaLayer* added = doc.addLayer32(index, true, false);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->id, 1);
    EXPECT_EQ(added->attributes.name, u"Layer2");
}

TEST_F(DocumentReset, SizesOutsideTheCanvasLimitsAreClampedForCanvasLayerAndMask)
{
    // An oversized request is not a failure: reset() succeeds, and each axis is clamped on its
    // own, so 40000 becomes 32760 while 100 stays.
    ASSERT_TRUE(doc.reset(40000, 100, CMangaLayer::kind32));
    EXPECT_EQ(doc.width, 32760);
    EXPECT_EQ(doc.height, 100);
    EXPECT_EQ(doc.getLayer(0)->getWidth(), 32760);
    EXPECT_EQ(doc.activeSelectionMask()->mask.width(), 32760);

    // Zero and negative sizes both end at the lower limit of 1.
    ASSERT_TRUE(doc.reset(0, -5, CMangaLayer::kind1));
    EXPECT_EQ(doc.width, 1);
    EXPECT_EQ(doc.height, 1);
    EXPECT_EQ(doc.getLayer(0)->getWidth(), 1);
    EXPECT_EQ(doc.getLayer(0)->getHeight(), 1);
}

TEST_F(DocumentReset, SetCanvasSizeClampsAndMakesAnEmptyRowTable)
{
    ASSERT_TRUE(doc.setCanvasSize(0, 50000));
    EXPECT_EQ(doc.width, 1);
    EXPECT_EQ(doc.height, 32760);
    // The table has one entry per canvas row and follows the clamped height, 32760, not the 50000
    // asked for.
    ASSERT_EQ(doc.rowCacheCount, 32760);
    for (int32_t i = 0; i < doc.rowCacheCount; ++i)
        ASSERT_EQ(doc.rowCache[i], nullptr) << i;
}

TEST_F(DocumentReset, ClearToEmptyLeavesNoLayerAndOneEmptyMaskWithAFittedThumbnail)
{
    ASSERT_TRUE(doc.reset(100, 100, CMangaLayer::kind32));
    ASSERT_TRUE(doc.clearToEmpty(200, 100));
    EXPECT_EQ(doc.layers.count(), 0);
    EXPECT_EQ(doc.getActiveIndex(), -1);
    ASSERT_EQ(doc.selections.count(), 1);
    const tolv::CMangaSelection* mask = doc.activeSelectionMask();
    EXPECT_EQ(mask->mask.width(), 200);
    EXPECT_EQ(mask->mask.height(), 100);
    EXPECT_EQ(mask->document(), &doc);
    // The thumbnail keeps the proportions of the mask: 200 x 100 is reduced by 4 to 50 x 25.
    EXPECT_EQ(mask->thumbnail().width, 50);
    EXPECT_EQ(mask->thumbnail().height, 25);
    EXPECT_TRUE(mask->thumbnail().isEmpty());
}

TEST_F(DocumentReset, ComicPageSizeInPixels)
{
    doc.setDpi(600);
    // The bleed is added on both sides of the page: 18.2 + 2 x 0.3 = 18.8 and 25.7 + 2 x 0.3 =
    // 26.3.
    doc.comicGuide.bleed = 0.3;
    doc.comicGuide.outerWidth = 18.2;
    doc.comicGuide.outerHeight = 25.7;
    // 18.8 cm and 26.3 cm at 600 dpi: 4440.94... and 6212.59...
    EXPECT_NEAR(doc.comicPageWidthPx(), 18.8 * 600 / 2.54, 1e-9);
    EXPECT_NEAR(doc.comicPageHeightPx(), 26.3 * 600 / 2.54, 1e-9);
    EXPECT_EQ(std::ceil(doc.comicPageWidthPx()), 4441.0);
    EXPECT_EQ(std::ceil(doc.comicPageHeightPx()), 6213.0);

    // A spread: both pages and the spine between them, the bleed once on each side.
    doc.comicGuide.spread = 1;
    // Only the width changes for a spread: 2 x 18.2 + 1.0 + 2 x 0.3 = 38.0 cm.
    doc.comicGuide.spineWidth = 1.0;
    EXPECT_NEAR(doc.comicPageWidthPx(), 38.0 * 600 / 2.54, 1e-9);
    EXPECT_NEAR(doc.comicPageHeightPx(), 26.3 * 600 / 2.54, 1e-9);
}

TEST_F(DocumentReset, CanvasFitsTheComicGuideWithinOnePixel)
{
    doc.setDpi(600);
    doc.comicGuide.bleed = 0.3;
    doc.comicGuide.outerWidth = 18.2;
    doc.comicGuide.outerHeight = 25.7;
    // The canvas is compared with the unrounded page size, 4440.94 x 6212.59, and both axes must
    // be less than or about one pixel off. A hidden guide never fits, even at the exact size.
    const struct {
        uint8_t visible;
        int32_t width;
        int32_t height;
        bool fit;
    } cases[] = {
        {1, 4441, 6213, true},  // the fitted size
        {1, 4440, 6212, true},  // one pixel smaller: 0.94 and 0.59 off
        {1, 4439, 6213, false}, // two pixels smaller: 1.94 off
        {1, 4441, 6214, false}, // 1.41 off
        {0, 4441, 6213, false}, // hidden guide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        doc.comicGuide.visible = c.visible;
        ASSERT_TRUE(doc.setCanvasSize(c.width, c.height));
        EXPECT_EQ(doc.isCanvasFitToComicGuide(), c.fit);
    }
}

TEST_F(DocumentReset, LayersOffTheCanvasAreFoundForPixelKindsOnly)
{
    ASSERT_TRUE(doc.reset(256, 256, CMangaLayer::kind32));
    EXPECT_FALSE(doc.anyLayerNotCanvasAligned());
    CMangaLayer* layer = doc.getLayer(0);

    // A wrong offset or a wrong size is enough on its own. The first case spans -128 to 256 and so
    // covers the whole canvas, yet still counts as off.
    const struct {
        int32_t kind;
        int32_t ofsx;
        int32_t ofsy;
        int32_t width;
        bool off;
    } cases[] = {
        {CMangaLayer::kind32, -128, 0, 384, true},      {CMangaLayer::kind8, 0, -128, 256, true},
        {CMangaLayer::kind1, 0, 0, 300, true},          {CMangaLayer::kind1, 0, 0, 256, false},
        {CMangaLayer::kindVector, -128, 0, 300, false}, {CMangaLayer::kindFolder, 0, 0, 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        layer->kind = c.kind;
        layer->setSize(c.width, 256);
        layer->attributes.ofsx = c.ofsx;
        layer->attributes.ofsy = c.ofsy;
        EXPECT_EQ(doc.anyLayerNotCanvasAligned(), c.off);
    }
}

TEST_F(DocumentReset, VectorObjectMarksAreCleared)
{
    ASSERT_TRUE(doc.reset(64, 64, CMangaLayer::kind32));
    int32_t index = -1;
    CMangaLayer* vector = doc.addVectorLayer(index, true);
    ASSERT_NE(vector, nullptr);
    for (int32_t i = 0; i < 3; ++i)
        doc.addVectorObject(vector, i)->prop.flag = 1;

    doc.clearVectorObjectFlags();
    for (int32_t i = 0; i < vector->vectors.count(); ++i)
        EXPECT_EQ(vector->vectors.at(i)->prop.flag, 0) << i;
}

TEST_F(DocumentReset, FreeingPyramidLevelsKeepsTheLayerImages)
{
    ASSERT_TRUE(doc.reset(512, 512, CMangaLayer::kind32));
    CMangaLayer* layer = doc.getLayer(0);
    layer->image32.setPixel(300, 300, 0xff102030u);
    layer->rebuildPyramid();
    // Makes sure the reduced level was filled, otherwise finding it empty after the call would
    // prove nothing.
    ASSERT_TRUE(layer->pyramid32.levelAt(1)->hasContent());

    doc.freeAllPyramidLevels();
    // Starts at 1 because only the reduced levels are dropped; the full-size pixels are read back
    // below.
    for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k)
        EXPECT_FALSE(layer->pyramid32.levelAt(k)->hasContent()) << k;
    EXPECT_EQ(layer->image32.getPixel32(300, 300), 0xff102030u);
}

TEST_F(DocumentReset, ResolutionChangeRendersTheHalftoneScreenAgain)
{
    ASSERT_TRUE(doc.reset(256, 256, CMangaLayer::kind8));
    int32_t index = -1;
    doc.addLayer32(index, true, false);
    CMangaLayer* tones = doc.getLayer(0);
    tones->image8.fillRect(0, 0, 256, 256, uint8_t(255));
    tones->setHalftone(1, 60, 0, 10, true);
    // Setting the halftone alone leaves image1 empty; the screen appears there only after the
    // rebuild below.
    ASSERT_FALSE(tones->image1.hasContent());

    doc.setDpi(300);
    EXPECT_EQ(doc.rebuildResolutionDependent(), 2);
    EXPECT_TRUE(tones->image1.hasContent());
}

TEST_F(DocumentReset, FittingToTheComicGuideResizesAroundTheAnchor)
{
    ASSERT_TRUE(doc.reset(1000, 1000, CMangaLayer::kind32));
    doc.setDpi(600);
    doc.comicGuide.bleed = 0.3;
    doc.comicGuide.outerWidth = 18.2;
    doc.comicGuide.outerHeight = 25.7;
    // Without a visible guide the call refuses and leaves the canvas as it was.
    EXPECT_FALSE(doc.fitCanvasToComicGuide(4, nullptr));
    EXPECT_EQ(doc.width, 1000);

    doc.comicGuide.visible = 1;
    // 4441 x 6213; the centre anchor puts the old origin at (2220 - 500, 3106 - 500).
    doc.getLayer(0)->image32.setPixel(0, 0, 0xff0000ffu);
    ASSERT_TRUE(doc.fitCanvasToComicGuide(4, nullptr));
    EXPECT_EQ(doc.width, 4441);
    EXPECT_EQ(doc.height, 6213);
    EXPECT_TRUE(doc.isCanvasFitToComicGuide());
    CMangaLayer* layer = doc.getLayer(0);
    EXPECT_EQ(layer->getWidth(), 4441);
    EXPECT_EQ(layer->getHeight(), 6213);
    // Half sizes are rounded down, 4441 / 2 = 2220 and 6213 / 2 = 3106, which moves the old origin
    // to (1720, 2606).
    EXPECT_EQ(layer->image32.getPixel32(1720, 2606), 0xff0000ffu);

    // From 1000 x 1000 at the bottom-right anchor the old corner pixel lands in the new corner.
    ASSERT_TRUE(doc.reset(1000, 1000, CMangaLayer::kind32));
    // The dpi and guide set above survive the reset, so the target is again 4441 x 6213. The shift
    // is now the full difference: 999 + 3441 = 4440 and 999 + 5213 = 6212.
    doc.getLayer(0)->image32.setPixel(999, 999, 0xff00ff00u);
    ASSERT_TRUE(doc.fitCanvasToComicGuide(8, nullptr));
    EXPECT_EQ(doc.getLayer(0)->image32.getPixel32(4440, 6212), 0xff00ff00u);
    EXPECT_EQ(doc.getLayer(0)->image32.getContentBounds(), tolv::TRect(4440, 6212, 1, 1));
}
