/*
 * Exercises a document's layer list, selection slots, overlays, dirty rectangle, canvas-sized
 * images and row tables. The tests build documents from two null pointers, usually add layers
 * through docAddLayers, change the state and read it back through the accessors and public fields.
 * The two allocation tests let a growing number of pixel allocations succeed before one fails, so
 * the failure moves step by step through the operation, and TDocAllocGuard ends the injection
 * afterwards. The copy tests fill a source with values unlike the defaults, so that they show both
 * what arrives and what has to stay behind.
 */
#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <initializer_list>

#include "engine/base/alloc_pixels.h"

using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::TRect;

namespace {

// Appends layers with the given ids, bound to the document.
void docAddLayers(CMangaDocument& doc, std::initializer_list<int32_t> ids)
{
    for (int32_t id : ids) {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        // A fatal assertion returns from this helper only, so the calling test would go on with
        // fewer layers than it asked for.
        ASSERT_NE(layer, nullptr);
        layer->document = &doc;
        layer->id = id;
    }
}

// Resets the allocation failure injection whatever a test left behind.
struct TDocAllocGuard {
    // Runs on every way out of a test, also when a fatal assertion returns early, so a pending
    // failure count cannot reach the next test. The tests declare the guard before their
    // documents, which makes it the last local to be destroyed.
    ~TDocAllocGuard()
    {
        tolv::failPixelAllocationsAfter(-1);
        tolv::clearOutOfMemory();
    }
};

} // namespace

TEST(MangaDocument, NewDocumentIsValidEmptyAndUnsized)
{
    CMangaDocument doc(nullptr, nullptr);
    EXPECT_TRUE(doc.isValid());
    EXPECT_EQ(doc.layers.count(), 0);
    // -1 stands for no active layer, and getActiveLayer turns it into null.
    EXPECT_EQ(doc.getActiveIndex(), -1);
    EXPECT_EQ(doc.getActiveLayer(), nullptr);
    EXPECT_EQ(doc.selections.count(), 0);
    EXPECT_TRUE(doc.getDirtyRect().isNull());
    EXPECT_EQ(doc.busy, 0);
    EXPECT_EQ(doc.compositeCacheOn, 0);
    // The composite has no pixels yet although width and height already hold their defaults. The
    // images and the row tables come with the first successful setCanvasSize.
    EXPECT_EQ(doc.composite.width(), 0);
    EXPECT_EQ(doc.compositeValid.count(), 0);
    EXPECT_EQ(doc.rowCache, nullptr);
    EXPECT_EQ(doc.rowCacheCount, 0);
    EXPECT_EQ(doc.rowFallback, nullptr);
    // The reduced levels of the empty composite are its 1 x 1 halvings.
    for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k) {
        ASSERT_NE(doc.compositePyramid.levelAt(k), nullptr) << k;
        EXPECT_EQ(doc.compositePyramid.levelAt(k)->width(), 1) << k;
        EXPECT_EQ(doc.compositePyramid.levelAt(k)->height(), 1) << k;
    }
    EXPECT_EQ(&doc.getAnimation(), &doc.animation);
    EXPECT_EQ(doc.animation.document, &doc);
    EXPECT_EQ(doc.getRenderer().document, &doc);
    EXPECT_EQ(doc.getOverlays().document, &doc);
    EXPECT_EQ(doc.getOverlays().size(), 0);
    EXPECT_FALSE(doc.getColorManagement().isEnabled());
    EXPECT_FALSE(doc.getColorManagement().hasRgbProfile());
    EXPECT_TRUE(doc.snaps.empty());
    EXPECT_EQ(doc.getTimelapseFrameCount(), 0);
    EXPECT_FALSE(doc.isTimelapseRecording());
    EXPECT_EQ(doc.getActiveVectorList(), nullptr);
}

TEST(MangaDocument, LayerLookupAndIds)
{
    CMangaDocument doc(nullptr, nullptr);
    // The next id is the highest id plus one, and an empty list counts as a highest id of 0.
    EXPECT_EQ(doc.nextLayerId(), 1);
    EXPECT_EQ(doc.getLayer(0), nullptr);
    EXPECT_EQ(doc.indexOfLayerId(0), -1);
    EXPECT_EQ(doc.findLayerById(-1), nullptr);

    // The ids sit at indexes 0 to 3, out of order, with a duplicate and a negative one. The
    // highest is 5, so the next is 6, whatever the position or the number of layers.
    docAddLayers(doc, {0, 5, -3, 5});
    EXPECT_EQ(doc.nextLayerId(), 6);
    EXPECT_EQ(doc.getMaxLayerId(), 5);
    // Valid indexes are 0 to 3 here. One step outside at either end gives null, so callers can
    // pass an unchecked index.
    EXPECT_EQ(doc.getLayer(-1), nullptr);
    EXPECT_EQ(doc.getLayer(4), nullptr);
    EXPECT_EQ(doc.getLayer(2)->id, -3);
    // The lowest of two layers with one id answers.
    EXPECT_EQ(doc.indexOfLayerId(5), 1);
    EXPECT_EQ(doc.findLayerById(5), doc.getLayer(1));
    EXPECT_EQ(doc.indexOfLayerId(7), -1);

    // -1 finds nothing through findLayerById but is an id like any other for indexOfLayerId.
    doc.getLayer(0)->id = -1;
    EXPECT_EQ(doc.findLayerById(-1), nullptr);
    EXPECT_EQ(doc.indexOfLayerId(-1), 0);

    CMangaDocument negative(nullptr, nullptr);
    // With negative ids only, the maximum stays at its floor of 0 instead of becoming -1, so new
    // ids start at 1 and never at 0.
    docAddLayers(negative, {-4, -1});
    EXPECT_EQ(negative.getMaxLayerId(), 0);
    EXPECT_EQ(negative.nextLayerId(), 1);
}

TEST(MangaDocument, ParentIndexFollowsTheParentId)
{
    CMangaDocument doc(nullptr, nullptr);
    docAddLayers(doc, {1, 2, 3});
    doc.getLayer(2)->kind = CMangaLayer::kindFolder;
    // parentId holds a layer id and not an index. Id 3 belongs to the layer at index 2, so that is
    // the answer for layer 0.
    doc.getLayer(0)->parentId = 3;
    doc.getLayer(1)->parentId = 9; // its folder was deleted
    EXPECT_EQ(doc.getParentIndex(0), 2);
    EXPECT_EQ(doc.getParentIndex(1), -1);
    // A layer whose parentId was never set has no parent, and an index outside the list gives the
    // same -1 as a parent that cannot be found.
    EXPECT_EQ(doc.getParentIndex(2), -1);
    EXPECT_EQ(doc.getParentIndex(3), -1);
    EXPECT_EQ(doc.getParentIndex(-1), -1);
}

TEST(MangaDocument, DirtyRectUnitesAndIgnoresTheNullRectangle)
{
    CMangaDocument doc(nullptr, nullptr);
    doc.addDirtyRect(0, 0, 0, 0);
    EXPECT_TRUE(doc.getDirtyRect().isNull());
    doc.addDirtyRect(5, 6, 3, 4);
    EXPECT_EQ(doc.getDirtyRect(), TRect(5, 6, 3, 4));
    // Were the null rectangle united like any other, its corner at 0, 0 would stretch the result
    // to (0, 0, 8, 10).
    doc.addDirtyRect(0, 0, 0, 0);
    EXPECT_EQ(doc.getDirtyRect(), TRect(5, 6, 3, 4));
    // The values are x, y, width and height. The old rectangle spans x 5 to 8 and y 6 to 10, the
    // new one x 1 to 3 and y 8 to 13. Together they span x 1 to 8 and y 6 to 13, which is 7 by 7
    // from (1, 6).
    doc.addDirtyRect(1, 8, 2, 5);
    EXPECT_EQ(doc.getDirtyRect(), TRect(1, 6, 7, 7));
    // getDirtyRect gives access to the document's own rectangle, so clearing the result clears the
    // document's dirty state.
    doc.getDirtyRect().clear();
    // No canvas size was set, so the whole page is the default 10 by 10.
    doc.addDirtyAll();
    EXPECT_EQ(doc.getDirtyRect(), TRect(0, 0, 10, 10));
}

TEST(MangaDocument, ModifiedMarksTheActiveLayerAndSavesClearLayers)
{
    CMangaDocument doc(nullptr, nullptr);
    // Without an active layer only the document's own flag can be set, and the call has to cope
    // with that.
    doc.setModified();
    EXPECT_EQ(doc.isModified(), 1);

    docAddLayers(doc, {1, 2, 3});
    doc.layers.setCurrentAndSelectOnly(1);
    doc.setModified();
    EXPECT_FALSE(doc.getLayer(0)->isModified());
    EXPECT_TRUE(doc.getLayer(1)->isModified());
    EXPECT_FALSE(doc.getLayer(2)->isModified());

    // The flag is reset by hand so that the next check shows setModifiedFlag raising it again.
    doc.modified = 0;
    doc.setModifiedFlag();
    EXPECT_EQ(doc.isModified(), 1);
    // Layer 1 still carries its mark from setModified and layer 2 now has one as well, so clearing
    // has to reach past the active layer.
    doc.getLayer(2)->setModified();
    doc.clearLayersModified();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(doc.getLayer(i)->isModified()) << i;
    // Clearing the layers leaves the document's own flag raised. The two levels are reset
    // separately.
    EXPECT_EQ(doc.isModified(), 1);
}

TEST(MangaDocument, ActiveVectorListOnlyForVectorLayers)
{
    CMangaDocument doc(nullptr, nullptr);
    docAddLayers(doc, {1});
    // No call makes the layer current: appending already did, which the vector case below depends
    // on. For a folder the list is withheld even though the layer has a vectors member.
    doc.getLayer(0)->kind = CMangaLayer::kindFolder;
    EXPECT_EQ(doc.getActiveVectorList(), nullptr);
    doc.getLayer(0)->kind = CMangaLayer::kindVector;
    // The address is compared, so the caller gets the layer's own list to edit and not a copy.
    EXPECT_EQ(doc.getActiveVectorList(), &doc.getLayer(0)->vectors);
}

TEST(MangaDocument, SelectionSlotsStopAtSixteen)
{
    CMangaDocument doc(nullptr, nullptr);
    for (int32_t i = 0; i < CMangaDocument::maxSelections; ++i) {
        int32_t index = -1;
        tolv::CMangaSelection* selection = doc.addSelection(index);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(index, i);
        EXPECT_EQ(selection->document(), &doc);
        // A newly added selection becomes the current one.
        EXPECT_EQ(doc.selections.currentIndex(), i);
    }
    // 99 is a marker no slot can have. A refused add must leave the output argument as it was, so
    // the null result is the only sign of failure.
    int32_t index = 99;
    EXPECT_EQ(doc.addSelection(index), nullptr);
    EXPECT_EQ(index, 99);
    EXPECT_EQ(doc.selections.count(), 16);
}

TEST(MangaDocument, TheLayerListRefusesA1025thLayerWithoutHarm)
{
    CMangaDocument doc(nullptr, nullptr);
    for (int32_t i = 0; i < CMangaDocument::maxLayers; ++i) {
        int32_t index = -1;
        ASSERT_NE(doc.layers.appendNew(index), nullptr) << i;
        doc.getLayer(i)->id = i + 1;
    }
    // The pointer is kept to show that a refused insertion neither moves nor replaces the layers
    // already there.
    CMangaLayer* top = doc.getLayer(1023);
    int32_t index = -7;
    EXPECT_EQ(doc.layers.appendNew(index), nullptr);
    EXPECT_EQ(index, -7);
    // Inserting in the middle is the risky case: if the layers above were shifted before the limit
    // is checked, index 3 would no longer hold id 4.
    EXPECT_EQ(doc.layers.insertNew(3), nullptr);
    EXPECT_EQ(doc.layers.count(), 1024);
    // The flags run parallel to the layers, so both counts must stay equal after a refusal.
    EXPECT_EQ(doc.layers.flags.count(), 1024);
    EXPECT_EQ(doc.getLayer(1023), top);
    EXPECT_EQ(doc.getLayer(3)->id, 4);
    // The ids are 1 to 1024. The next id still counts on, because the limit applies to the list
    // and not to the ids.
    EXPECT_EQ(doc.nextLayerId(), 1025);
}

// Canvas sizing: every canvas-sized image and the row tables follow, each side within 1..32760.
TEST(MangaDocument, CanvasSizeSizesEveryCanvasImage)
{
    struct TCanvasCase {
        int32_t w, h;
        int32_t expectW, expectH;
    };
    // Out-of-range sides are clamped and the call still succeeds: 0 and -5 become 1, and 50000
    // becomes 32760.
    const TCanvasCase cases[] = {
        {300, 200, 300, 200},
        {0, 50000, 1, 32760},
        {-5, 3, 1, 3},
    };
    for (const TCanvasCase& c : cases) {
        CMangaDocument doc(nullptr, nullptr);
        ASSERT_TRUE(doc.setCanvasSize(c.w, c.h)) << c.w << " x " << c.h;
        EXPECT_EQ(doc.width, c.expectW);
        EXPECT_EQ(doc.height, c.expectH);
        EXPECT_EQ(doc.composite.width(), c.expectW);
        EXPECT_EQ(doc.composite.height(), c.expectH);
        EXPECT_EQ(doc.sampleComposite.height(), c.expectH);
        // Tiles are 128 pixels wide and partial ones count, hence the rounding up. 300 gives 427 /
        // 128 = 3 and 200 gives 327 / 128 = 2, so six validity bits. A side of 32760 gives 256
        // tiles.
        const int32_t tilesX = (c.expectW + 127) / 128;
        const int32_t tilesY = (c.expectH + 127) / 128;
        EXPECT_EQ(doc.getCompositeTilesX(), tilesX);
        EXPECT_EQ(doc.getCompositeTilesY(), tilesY);
        EXPECT_EQ(doc.compositeValid.count(), tilesX * tilesY);
        // After sizing no tile counts as composed, so the bits must start cleared.
        EXPECT_FALSE(doc.compositeValid.test(0));
        EXPECT_EQ(doc.compositePyramid.levelAt(1)->width(), tolv::CMipmapTile::levelSide(c.expectW, 1));
        EXPECT_EQ(doc.rowCacheCount, c.expectH);
        ASSERT_NE(doc.rowCache, nullptr);
        // The table has one entry for each canvas row, and the entries start out null. The first
        // and the last are checked to cover both ends of the table.
        EXPECT_EQ(doc.rowCache[0], nullptr);
        EXPECT_EQ(doc.rowCache[c.expectH - 1], nullptr);
        ASSERT_NE(doc.rowFallback, nullptr);
        // Writes the last pixel of the fallback row, so a row shorter than the canvas width would
        // show up as an overrun under a memory checker.
        doc.rowFallback[c.expectW - 1] = 0xff00ff00u;
        EXPECT_EQ(doc.strokeBuffers.coverage8().width(), c.expectW);
        EXPECT_EQ(doc.getUndoImage32().width(), c.expectW);
        EXPECT_EQ(doc.getUndoImage8().height(), c.expectH);
        EXPECT_EQ(doc.getUndoImage1().width(), c.expectW);
        EXPECT_EQ(doc.getUndoSelection().height(), c.expectH);
        // A quarter of each side, at least one pixel.
        EXPECT_EQ(doc.previewImage.width, std::max(c.expectW / 4, 1));
        EXPECT_EQ(doc.previewImage.height, std::max(c.expectH / 4, 1));
    }
}

// Rows made by the row cache are freed with the table when the canvas changes size again and when
// the document goes (the leak checker would report them otherwise).
TEST(MangaDocument, CachedRowsAreFreedWithTheirTable)
{
    CMangaDocument doc(nullptr, nullptr);
    ASSERT_TRUE(doc.setCanvasSize(20, 4));
    // Plants a row by hand, 20 pixels of 4 bytes. It comes from allocPixels because the document
    // takes ownership and frees it together with the table.
    doc.rowCache[1] = static_cast<uint32_t*>(tolv::allocPixels(20 * 4));
    ASSERT_TRUE(doc.setCanvasSize(30, 2));
    // Index 1 is the last entry of the new two-row table. It must be null, since the old row holds
    // 20 pixels and would be too short for a width of 30.
    EXPECT_EQ(doc.rowCache[1], nullptr);
    // This row is left in place on purpose, for the destructor to free.
    doc.rowCache[0] = static_cast<uint32_t*>(tolv::allocPixels(30 * 4));
}

// A canvas that cannot be allocated leaves the document at its old size with its old row tables.
// Every allocation of the resize fails in turn until it has them all. While the heap stays exhausted
// the images cannot go back to the old size either, once one of them has been resized: the document
// then says it is not usable, and the next successful sizing makes it usable again.
TEST(MangaDocument, FailedCanvasSizeKeepsTheOldSize)
{
    TDocAllocGuard guard;
    CMangaDocument doc(nullptr, nullptr);
    ASSERT_TRUE(doc.setCanvasSize(300, 200));
    uint32_t** oldTable = doc.rowCache;
    uint32_t* oldFallback = doc.rowFallback;

    // The number of allocations that succeed before one fails. 0 makes the very first one fail,
    // and each round moves the failure one step further.
    int64_t succeeding = 0;
    for (;; ++succeeding) {
        // Bounds the loop, which would otherwise run forever if the resize never succeeded.
        ASSERT_LT(succeeding, 400);
        tolv::failPixelAllocationsAfter(succeeding);
        const bool sized = doc.setCanvasSize(1000, 900);
        // Turned off only after setCanvasSize has returned, so its attempt to go back to the old
        // size also runs without memory.
        tolv::failPixelAllocationsAfter(-1);
        if (sized)
            break;
        EXPECT_EQ(doc.width, 300);
        EXPECT_EQ(doc.height, 200);
        EXPECT_EQ(doc.rowCacheCount, 200);
        // The pointers are compared, not the contents: the old tables must have stayed in place
        // rather than been rebuilt.
        EXPECT_EQ(doc.rowCache, oldTable);
        EXPECT_EQ(doc.rowFallback, oldFallback);
        // Before any image was resized nothing needs memory to go back.
        if (succeeding < 2) {
            EXPECT_TRUE(doc.isValid()) << succeeding;
        }
        // The images are checked only while the document calls itself valid, since otherwise some
        // may be left at another size. Valid means all are back at 300 by 200: 3 by 2 tiles and a
        // preview of 300 / 4 = 75.
        if (doc.isValid()) {
            EXPECT_EQ(doc.compositeValid.count(), 3 * 2);
            EXPECT_EQ(doc.composite.width(), 300);
            EXPECT_EQ(doc.strokeBuffers.colour32().height(), 200);
            EXPECT_EQ(doc.getUndoImage8().width(), 300);
            EXPECT_EQ(doc.previewImage.width, 75);
        }
        // With memory again the document recovers at its old size.
        ASSERT_TRUE(doc.setCanvasSize(300, 200));
        EXPECT_TRUE(doc.isValid());
        // The successful resize may have made new tables, so the pointers for the next round are
        // read again.
        oldTable = doc.rowCache;
        oldFallback = doc.rowFallback;
    }
    // Shows that the loop got past the failures before the first image and also met some in the
    // middle of the images.
    EXPECT_GT(succeeding, 2);
    EXPECT_TRUE(doc.isValid());
    EXPECT_EQ(doc.width, 1000);
    EXPECT_EQ(doc.rowCacheCount, 900);
    // 1127 / 128 and 1027 / 128 both give 8 tiles.
    EXPECT_EQ(doc.compositeValid.count(), 8 * 8);
    EXPECT_EQ(doc.previewImage.width, 250);
}

// A document whose tables could not be allocated says so and refuses the operations that need
// them, instead of failing on a null table later.
TEST(MangaDocument, DocumentWithoutItsTablesIsInvalidAndRefusesWork)
{
    TDocAllocGuard guard;
    // Built before any injection, so the source is valid and a refused copy can only be due to the
    // target.
    CMangaDocument source(nullptr, nullptr);
    docAddLayers(source, {1, 2});
    source.addSelection();

    int64_t succeeding = 0;
    for (;; ++succeeding) {
        ASSERT_LT(succeeding, 100);
        tolv::failPixelAllocationsAfter(succeeding);
        CMangaDocument doc(nullptr, nullptr);
        // The injection covers the constructor alone. With memory available again, the refusals
        // below come from the document's own state and not from another failed allocation.
        tolv::failPixelAllocationsAfter(-1);
        if (doc.isValid())
            break;
        EXPECT_EQ(doc.addSelection(), nullptr);
        EXPECT_FALSE(doc.setCanvasSize(100, 100));
        // The refused resize must not store the new size either, so the default of 10 stays.
        EXPECT_EQ(doc.width, 10);
        EXPECT_EQ(doc.rowCache, nullptr);
        EXPECT_FALSE(doc.copyStructureFrom(source));
        EXPECT_EQ(doc.layers.count(), 0);
        EXPECT_EQ(doc.getActiveLayer(), nullptr);
        EXPECT_EQ(doc.getActiveVectorList(), nullptr);
        // Nothing is expected of these two calls except that they return without using a missing
        // table.
        doc.setModified();
        doc.clearLayersModified();
    }
    // The layer, flag and selection tables and the reduced levels each failed once.
    EXPECT_GE(succeeding, 4);
}

TEST(MangaDocument, CopyStructureMakesEmptyLayersAndMasks)
{
    CMangaDocument source(nullptr, nullptr);
    ASSERT_TRUE(source.setCanvasSize(300, 140));
    docAddLayers(source, {4, 7, 9});
    // One layer gets another kind and the mask at index 0 becomes current, so the checks below can
    // tell fresh layers and masks from copied ones.
    source.getLayer(1)->kind = CMangaLayer::kind8;
    source.addSelection();
    source.addSelection();
    source.selections.setCurrent(0);
    source.name = u"Source";
    source.dpi = 350;
    source.checkerBG = 0;
    source.background.r = 12;
    source.artworkId = 77;
    source.comicGuide.visible = 1;
    source.guides().push_back(tolv::TGuide{});

    CMangaDocument copy(nullptr, nullptr);
    // The target already has a layer. It must be replaced, or the count would end at 4.
    docAddLayers(copy, {1});
    ASSERT_TRUE(copy.copyStructureFrom(source));
    EXPECT_EQ(copy.width, 300);
    EXPECT_EQ(copy.height, 140);
    EXPECT_EQ(copy.composite.width(), 300);
    EXPECT_EQ(copy.rowCacheCount, 140);
    EXPECT_EQ(copy.dpi, 350u);
    EXPECT_EQ(copy.checkerBG, 0);
    EXPECT_EQ(copy.background.r, 12);
    EXPECT_EQ(copy.comicGuide.visible, 1);
    EXPECT_EQ(copy.guides().size(), 1u);
    // Not the name or the cloud link.
    EXPECT_EQ(copy.name, u"Untitled");
    EXPECT_EQ(copy.artworkId, -1);

    ASSERT_EQ(copy.layers.count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const CMangaLayer* layer = copy.getLayer(i);
        EXPECT_EQ(layer->document, &copy) << i;
        EXPECT_EQ(layer->kind, CMangaLayer::kind32) << i;
        // Only the number of layers is taken over. The ids 4, 7 and 9 and the kind of the middle
        // layer are not.
        EXPECT_EQ(layer->id, 0) << i;
    }
    EXPECT_EQ(copy.getActiveIndex(), 2);
    EXPECT_EQ(copy.layers.countSelected(), 1);
    EXPECT_TRUE(copy.layers.isSelected(2));
    ASSERT_EQ(copy.selections.count(), 2);
    // The source had mask 0 current, but in the copy the last one made is current.
    EXPECT_EQ(copy.selections.currentIndex(), 1);
    EXPECT_EQ(copy.selections.at(0)->document(), &copy);
    EXPECT_EQ(copy.selections.at(1)->document(), &copy);
}

TEST(MangaDocument, OverlayListHoldsAtMostEight)
{
    CMangaDocument doc(nullptr, nullptr);
    tolv::CMangaOverlayList& overlays = doc.getOverlays();
    for (int32_t i = 0; i < tolv::CMangaOverlayList::maxOverlays; ++i)
        ASSERT_NE(overlays.addEmpty(), nullptr) << i;
    EXPECT_EQ(overlays.addEmpty(), nullptr);
    EXPECT_EQ(overlays.size(), 8);
    EXPECT_EQ(overlays.at(-1), nullptr);
    EXPECT_EQ(overlays.at(8), nullptr);
    EXPECT_EQ(overlays.at(0)->x, 0);
    EXPECT_EQ(overlays.at(0)->image.width(), 0);
    overlays.clear();
    EXPECT_EQ(overlays.size(), 0);
    // The bounds follow the present size and not the capacity, so index 0 is out of range again
    // after clear.
    EXPECT_EQ(overlays.at(0), nullptr);
}

TEST(MangaDocument, OverlayCopiesTakePixelsFillsAndPosition)
{
    tolv::CMangaOverlayList source(nullptr);
    tolv::CMangaOverlayImage* a = source.addEmpty();
    tolv::CMangaOverlayImage* b = source.addEmpty();
    ASSERT_TRUE(a->image.resize(300, 200));
    // With 128-pixel tiles this pixel lies in tile (1, 0), while the fill below covers tile (2,
    // 1), from x 256 and y 128 on. The copy therefore has to carry both stored pixels and uniform
    // fills. (299, 199) reads the fill, and (0, 199) lies in tile (0, 1), which was never written.
    a->image.setPixel(130, 5, 0xff112233u);
    a->image.setTileFill(2, 1, 0x80402010u);
    a->setPosition(-40, 17);
    ASSERT_TRUE(b->image.resize(10, 10));
    b->setPosition(3, 4);

    tolv::CMangaOverlayList copy(nullptr);
    // Three overlays stand in the target beforehand, so the copy must also drop the surplus one.
    copy.addEmpty();
    copy.addEmpty();
    copy.addEmpty();
    ASSERT_TRUE(copy.copyFrom(source));
    ASSERT_EQ(copy.size(), 2);
    const tolv::CMangaOverlayImage* c = copy.at(0);
    EXPECT_EQ(c->image.width(), 300);
    EXPECT_EQ(c->image.getPixel32(130, 5), 0xff112233u);
    EXPECT_EQ(c->image.getPixel32(299, 199), 0x80402010u);
    EXPECT_EQ(c->image.getPixel32(0, 199), 0u);
    EXPECT_EQ(c->x, -40);
    EXPECT_EQ(c->y, 17);
    // Level 1 is the 2 x 2 average of the copy: the uniform tile halves to the same value.
    EXPECT_EQ(c->levels.levelAt(1)->width(), 150);
    // Pixel (149, 99) of level 1 averages x 298 to 299 and y 198 to 199, all inside the filled
    // tile. The test never asks for the levels to be built, so copyFrom has to see to it.
    EXPECT_EQ(c->levels.levelAt(1)->getPixel32(149, 99), 0x80402010u);
    EXPECT_EQ(copy.at(1)->x, 3);
    EXPECT_EQ(copy.at(1)->y, 4);
}

TEST(MangaDocument, CopyTakesLayersMasksOverlaysAndTheActiveLayer)
{
    CMangaDocument source(nullptr, nullptr);
    ASSERT_TRUE(source.setCanvasSize(200, 150));
    docAddLayers(source, {3, 8, 12});
    CMangaLayer& middle = *source.getLayer(1);
    middle.kind = CMangaLayer::kind8;
    middle.attributes.name = u"Ink";
    ASSERT_TRUE(middle.image8.resize(200, 150));
    middle.image8.setPixel(140, 20, 99);
    source.getLayer(2)->kind = CMangaLayer::kindFolder;
    // Layer 0 refers to the folder by id 12. Unlike copyStructureFrom, this copy keeps the ids,
    // which is why getParentIndex still finds the folder at index 2.
    source.getLayer(0)->parentId = 12;
    // Makes the middle layer active, because the last one would be active after appending anyway
    // and prove nothing.
    source.layers.setCurrentAndSelectOnly(1);
    tolv::CMangaSelection* mask = source.addSelection();
    ASSERT_TRUE(mask->mask.resize(200, 150));
    mask->mask.setPixel(7, 8, 255);
    tolv::CMangaOverlayImage* overlay = source.getOverlays().addEmpty();
    ASSERT_TRUE(overlay->image.resize(20, 20));
    overlay->image.setPixel(1, 2, 0xff00ff00u);
    overlay->setPosition(5, 6);

    CMangaDocument copy(nullptr, nullptr);
    ASSERT_TRUE(copy.copyFrom(source));
    ASSERT_EQ(copy.layers.count(), 3);
    // The back pointers must name the copy. One still naming the source would dangle once the
    // source is gone.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(copy.getLayer(i)->document, &copy) << i;
    EXPECT_EQ(copy.getLayer(0)->id, 3);
    EXPECT_EQ(copy.getLayer(0)->parentId, 12);
    EXPECT_EQ(copy.getLayer(2)->kind, CMangaLayer::kindFolder);
    EXPECT_EQ(copy.getLayer(1)->attributes.name, u"Ink");
    EXPECT_EQ(copy.getLayer(1)->image8.getPixel8(140, 20), 99);
    EXPECT_EQ(copy.getActiveIndex(), 1);
    EXPECT_EQ(copy.getParentIndex(0), 2);
    ASSERT_EQ(copy.selections.count(), 1);
    EXPECT_EQ(copy.selections.at(0)->document(), &copy);
    EXPECT_EQ(copy.selections.at(0)->mask.getPixel8(7, 8), 255);
    ASSERT_EQ(copy.getOverlays().size(), 1);
    EXPECT_EQ(copy.getOverlays().at(0)->image.getPixel32(1, 2), 0xff00ff00u);
    EXPECT_EQ(copy.getOverlays().at(0)->x, 5);
    // The copy is its own: changing it leaves the source alone.
    copy.getLayer(1)->image8.setPixel(140, 20, 1);
    EXPECT_EQ(source.getLayer(1)->image8.getPixel8(140, 20), 99);

    // A source without layers leaves none active.
    CMangaDocument empty(nullptr, nullptr);
    // The target is full at this point, so this also shows that the old layers and overlays are
    // removed and not merged.
    ASSERT_TRUE(copy.copyFrom(empty));
    EXPECT_EQ(copy.layers.count(), 0);
    EXPECT_EQ(copy.getActiveIndex(), -1);
    EXPECT_EQ(copy.getOverlays().size(), 0);
}
