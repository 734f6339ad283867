/*
 * Runs undo and redo steps on a document and checks pixels, layer order, attributes, selection and
 * view calls after them. On the usual path a push call records the state before an edit, the test
 * makes the edit by hand, and undoStep and redoStep then run the history and return the flag bits
 * of the step. Pushing first matters, because the record is taken from what the document or the
 * passed image holds at that moment. The fixture supplies the document, the history and a view
 * that logs its calls. The last two tests set a memory budget and check that steps still give the
 * right pixels under it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo_tiles.h"
#include "tests/engine/history/undo_exec_fixture.h"

namespace {

using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::CMangaSelection;
using tolv::TRect;

constexpr uint32_t execRed = 0xFFFF0000u;
constexpr uint32_t execGreen = 0xFF00FF00u;
constexpr uint32_t execBlue = 0xFF0000FFu;

// Writing all 16384 pixels one at a time leaves an allocated tile that happens to hold one colour,
// the form the stroke test needs; setTileFill would leave just the value.
void execPaintTile(CImageTile<CImage32>& image, int32_t col, int32_t row, uint32_t value)
{
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x)
            image.setPixel(col * 128 + x, row * 128 + y, value);
}

} // namespace

TEST_F(UndoExecTest, StrokeRegionComesBackByteForByteAndGoesForwardAgain)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    // Tile (0, 0) allocated but all one colour, tile (1, 0) with a short line.
    execPaintTile(layer->image32, 0, 0, execRed);
    for (int32_t x = 130; x < 140; ++x)
        layer->image32.setPixel(x, 5, execGreen);
    // Keeps the before-edit copy that getUndoImage32 hands to the push, so it has to run after the
    // setup painting and before the edit.
    ASSERT_TRUE(doc.snapshotActiveLayer());
    CImageTile<CImage32> expectedBefore;
    ASSERT_TRUE(expectedBefore.copyFrom(layer->image32));
    // Undo leaves a uniform tile as its fill, not as an allocated tile.
    expectedBefore.setTileFill(0, 0, execRed);

    // The rectangle spans x 5 to 144 and y 5 to 24, which touches tiles (0, 0) and (1, 0). The
    // record works in whole tiles, hence the 256 x 128 area the view is told about after the undo.
    undo.pushRegion32(doc.getUndoImage32(), TRect(5, 5, 140, 20), 0, "");
    layer->image32.setPixel(10, 10, execBlue);
    layer->image32.setPixel(135, 20, execBlue);
    layer->image32.setPixel(300, 20, execBlue); // outside the recorded rectangle's tiles
    CImageTile<CImage32> after;
    ASSERT_TRUE(after.copyFrom(layer->image32));
    // Set after the push and used at the undo: the view is notified in layer coordinates, at x 0,
    // but redrawn in canvas coordinates, at 0 - 128 = -128.
    layer->attributes.ofsx = -128;

    int32_t kind = 0;
    EXPECT_EQ(undoStep(&kind), 0x11);
    EXPECT_EQ(kind, 4);
    // Pixel (300, 20) is in tile (2, 0), which the record does not hold, so the undo leaves it
    // blue and the expected image has to gain it.
    expectedBefore.setPixel(300, 20, execBlue);
    EXPECT_TRUE(undoSameTiles(layer->image32, expectedBefore));
    EXPECT_EQ(layer->image32.tileAt(0, 0), nullptr);
    ASSERT_EQ(view.notified.size(), 1u);
    EXPECT_EQ(view.notified[0], TRect(0, 0, 256, 128));
    ASSERT_EQ(view.redraws.size(), 1u);
    EXPECT_EQ(view.redraws[0], TRect(-128, 0, 256, 128));

    EXPECT_EQ(redoStep(&kind), 0x11);
    EXPECT_EQ(kind, 4);
    EXPECT_TRUE(undoSameTiles(layer->image32, after));
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(UndoExecTest, OneBitAndEightBitRegionsComeBack)
{
    CMangaLayer* mono = addLayer(CMangaLayer::kind1, 1);
    CMangaLayer* grey = addLayer(CMangaLayer::kind8, 2);
    mono->image1.setPixel(3, 3, 1);
    grey->image8.setPixel(200, 100, 77);
    CImageTile<tolv::CImage1> monoBefore;
    CImageTile<CImage8> greyBefore;
    ASSERT_TRUE(monoBefore.copyFrom(mono->image1));
    ASSERT_TRUE(greyBefore.copyFrom(grey->image8));
    undo.pushRegion1(monoBefore, TRect(0, 0, 10, 10), 0, "");
    undo.pushRegion8(greyBefore, TRect(190, 90, 20, 20), 1, "");
    mono->image1.setPixel(4, 4, 1);
    grey->image8.setPixel(201, 100, 9);
    EXPECT_EQ(undoStep(), 0x11);
    EXPECT_EQ(undoStep(), 0x11);
    EXPECT_TRUE(undoSameTiles(mono->image1, monoBefore));
    EXPECT_TRUE(undoSameTiles(grey->image8, greyBefore));
}

TEST_F(UndoExecTest, UndoOfAnAddedLayerLeavesTheLayerBelowActiveAndRedoBringsItBack)
{
    addLayer(CMangaLayer::kind32, 1);
    addLayer(CMangaLayer::kind32, 2);
    addLayer(CMangaLayer::kind32, 3);
    // The push gets only a position, since the layer does not exist yet. The undo step therefore
    // has to save the layer before removing it, or the redo could not bring back id 9 and its
    // green pixel.
    undo.pushLayerAdded(1, "Layer Add (32bpp)");
    CMangaLayer* added = doc.layers.insertNew(1);
    added->document = &doc;
    added->id = 9;
    added->setSize(512, 256);
    added->image32.setPixel(7, 7, execGreen);
    doc.setActiveLayer(1);

    EXPECT_EQ(undoStep(), 0x8A0);
    EXPECT_EQ(layerIds(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(doc.getActiveIndex(), 0);

    EXPECT_EQ(redoStep(), 0x8A0);
    EXPECT_EQ(layerIds(), (std::vector<int32_t>{1, 9, 2, 3}));
    EXPECT_EQ(doc.getActiveIndex(), 1);
    EXPECT_EQ(doc.layers.at(1)->image32.getPixel32(7, 7), execGreen);
}

TEST_F(UndoExecTest, DeletedOnlyLayerComesBackActive)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 7);
    layer->image32.setPixel(300, 200, execBlue);
    // The record has to be made while the layer still exists. Its one pixel is in tile (2, 1), so
    // the check after the undo covers more than the first tile.
    undo.pushLayerDeleted(*layer, 0, "Layer (Delete)");
    doc.deleteLayer(0);
    ASSERT_EQ(doc.layers.count(), 0);

    EXPECT_EQ(undoStep(), 0x8A0);
    ASSERT_EQ(doc.layers.count(), 1);
    EXPECT_EQ(doc.layers.at(0)->id, 7);
    EXPECT_EQ(doc.layers.at(0)->image32.getPixel32(300, 200), execBlue);
    EXPECT_EQ(doc.getActiveIndex(), 0);

    EXPECT_EQ(redoStep(), 0x8A0);
    EXPECT_EQ(doc.layers.count(), 0);
    EXPECT_EQ(doc.getActiveIndex(), -1);
}

TEST_F(UndoExecTest, MergeDownUndoPutsBothLayersBack)
{
    CMangaLayer* lower = addLayer(CMangaLayer::kind32, 1);
    CMangaLayer* upper = addLayer(CMangaLayer::kind32, 2);
    lower->image32.setPixel(1, 1, execRed);
    upper->image32.setPixel(2, 2, execGreen);
    // One record keeps both layers, because a merge changes the lower one and removes the upper
    // one. The lines after it do the merge by hand; the 0 expected at (2, 2) after the undo shows
    // that the merged pixel has left the lower layer.
    undo.pushMergeDown(*upper, 1, *lower, 0, 1, "Merge Down");
    lower->image32.setPixel(2, 2, execGreen);
    doc.layers.removeAt(1);
    doc.setActiveLayer(0);

    EXPECT_EQ(undoStep(), 0x820);
    EXPECT_EQ(layerIds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(doc.layers.at(0)->image32.getPixel32(2, 2), 0u);
    EXPECT_EQ(doc.layers.at(0)->image32.getPixel32(1, 1), execRed);
    EXPECT_EQ(doc.layers.at(1)->image32.getPixel32(2, 2), execGreen);
    EXPECT_EQ(doc.getActiveIndex(), 1);
}

TEST_F(UndoExecTest, LayerMoveRestoresOrderAndEveryParent)
{
    addLayer(CMangaLayer::kindFolder, 1);
    addLayer(CMangaLayer::kind32, 2, 1);
    addLayer(CMangaLayer::kind32, 3);
    // Ids go from 1, 2, 3 to 1, 3, 2, and the layer then at index 2 is id 2, which loses its
    // folder. The moved layer is id 3, so recording its parent alone would not do: the undo has to
    // bring back parent 1 on a layer that was not moved.
    undo.pushLayerMove(doc, 2, 1, "Layer (Insert)");
    doc.layers.move(2, 1);
    doc.layers.at(2)->parentId = -1;

    EXPECT_EQ(undoStep(), 0x820);
    EXPECT_EQ(layerIds(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(parentIds(), (std::vector<int32_t>{-1, 1, -1}));
    EXPECT_EQ(redoStep(), 0x820);
    EXPECT_EQ(layerIds(), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(parentIds(), (std::vector<int32_t>{-1, -1, -1}));
}

// A layer count changed without a record (a failed push, a reader) must not make the move
// read parent ids past the record: they are written only when there is one per layer.
TEST_F(UndoExecTest, LayerMoveWithAParentListOfAnotherLengthKeepsTheParents)
{
    for (const int32_t kind : {15, 17}) {
        SCOPED_TRACE(kind);
        doc.layers.clear();
        addLayer(CMangaLayer::kind32, 1);
        addLayer(CMangaLayer::kind32, 2);
        addLayer(CMangaLayer::kind32, 3);
        if (kind == 15)
            undo.pushLayerMove(doc, 2, 1, "");
        else
            undo.pushLayerMoveClip(doc, 2, 1, "");
        doc.layers.move(2, 1);
        // Added without a push, so the document has four layers against three recorded parents.
        // The undo still puts the moved layer back in third place, and layer 4 keeps parent 3.
        addLayer(CMangaLayer::kind32, 4, 3);
        EXPECT_EQ(undoStep(), 0x820);
        EXPECT_EQ(layerIds(), (std::vector<int32_t>{1, 2, 3, 4}));
        EXPECT_EQ(parentIds(), (std::vector<int32_t>{-1, -1, -1, 3}));
    }
}

TEST_F(UndoExecTest, ReorderByIdsComesBackAndSkipsARecordOfAnotherCount)
{
    CMangaLayer* a = addLayer(CMangaLayer::kind32, 5);
    CMangaLayer* b = addLayer(CMangaLayer::kind32, 5); // duplicate ids still keep each layer once
    CMangaLayer* c = addLayer(CMangaLayer::kind32, 6);
    doc.setActiveLayer(1);
    undo.pushLayerOrder(doc, "Layer (Inserts)");
    doc.layers.move(0, 2);
    doc.setActiveLayer(0);
    EXPECT_EQ(undoStep(), 0x820);
    // Pointers are compared because a and b share id 5; comparing ids would not notice the two
    // changing places.
    EXPECT_EQ(doc.layers.at(0), a);
    EXPECT_EQ(doc.layers.at(1), b);
    EXPECT_EQ(doc.layers.at(2), c);
    EXPECT_EQ(doc.getActiveIndex(), 1);

    undo.pushLayerOrder(doc, "Layer (Inserts)");
    doc.layers.move(0, 2);
    addLayer(CMangaLayer::kind32, 8);
    EXPECT_EQ(undoStep(), 0x820);
    EXPECT_EQ(layerIds(), (std::vector<int32_t>{6, 5, 5, 8}));
}

TEST_F(UndoExecTest, GroupIsUndoneAndRedoneAsOneStep)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    CImageTile<CImage32> before;
    ASSERT_TRUE(before.copyFrom(layer->image32));
    undo.pushGroupBegin("LassoEraser All Layers (Polygon) start");
    undo.pushRegion32(layer->image32, TRect(0, 0, 10, 10), 0, "");
    layer->image32.setPixel(1, 1, execRed);
    undo.pushLayerAttributes(0, layer->attributes, "Opacity");
    layer->attributes.alpha = 100;
    undo.pushGroupEnd("LassoEraser All Layers (Polygon) end");

    int32_t kind = 0;
    // One call runs the records from the end marker back to the begin marker and joins their
    // flags: 0x11 from the region and 0x8A0 from the attributes make 0x8B1. The reported kind is
    // that of the marker reached last, 40 here and 41 on the redo.
    EXPECT_EQ(undoStep(&kind), 0x11 | 0x8A0);
    EXPECT_EQ(kind, 40);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_TRUE(undoSameTiles(layer->image32, before));
    EXPECT_EQ(layer->attributes.alpha, 255);

    EXPECT_EQ(redoStep(&kind), 0x11 | 0x8A0);
    EXPECT_EQ(kind, 41);
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(layer->image32.getPixel32(1, 1), execRed);
    EXPECT_EQ(layer->attributes.alpha, 100);
}

TEST_F(UndoExecTest, LoneMarkersOnlyMoveTheHistory)
{
    addLayer(CMangaLayer::kind32, 1);
    undo.pushGroupBegin("start");
    undo.pushLayerAttributes(0, doc.layers.at(0)->attributes, "Opacity");
    int32_t kind = 0;
    EXPECT_EQ(undoStep(&kind), 0x8A0);
    // A begin marker changes nothing in the document, so its step returns 0 although it was
    // executed. The kind tells the two cases apart: 40 here, but -1 when there was nothing to
    // undo.
    EXPECT_EQ(undoStep(&kind), 0);
    EXPECT_EQ(kind, 40);
    EXPECT_FALSE(undo.canUndo());
    // Redoing the begin marker redoes to the end of the history when no end marker follows.
    EXPECT_EQ(redoStep(&kind), 0x8A0);
    EXPECT_EQ(kind, 21);
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(UndoExecTest, NothingToDoOrAnUnknownDirectionChangesNothing)
{
    int32_t kind = 0;
    EXPECT_EQ(undoStep(&kind), 0);
    EXPECT_EQ(kind, -1);
    addLayer(CMangaLayer::kind32, 1);
    undo.pushLayerAdded(0, "");
    // The first argument is the direction, and 2 is neither undo nor redo. The record pushed above
    // has to stay undoable and the layer in place.
    EXPECT_EQ(undo.execute(2, nullptr, doc, view, &kind).bits(), 0);
    EXPECT_EQ(kind, -1);
    EXPECT_TRUE(undo.canUndo());
    EXPECT_EQ(doc.layers.count(), 1);
}

TEST_F(UndoExecTest, SelectionComesBackInEachState)
{
    CMangaSelection* selection = doc.activeSelectionMask();
    struct TCase {
        int32_t state;
        uint8_t fill;
        bool pixel;
    };
    // The edit in the loop clears the whole mask, while the recorded rectangle lies in tile (1, 0)
    // alone. For state 3 the mask was 255 everywhere, so the undo has to refill tiles outside the
    // rectangle too. State 2 has a single pixel at (140, 10), inside the recorded tile.
    for (const TCase& c : {TCase{0, 0, false}, TCase{3, 255, false}, TCase{2, 0, true}}) {
        SCOPED_TRACE(c.state);
        selection->mask.fillAllTiles(c.fill);
        if (c.pixel)
            selection->mask.setPixel(140, 10, 200);
        CImageTile<CImage8> before;
        ASSERT_TRUE(before.copyFrom(selection->mask));
        undo.pushSelection(selection->mask, TRect(128, 0, 64, 64), 0, c.state, "Select (Rect)");
        selection->mask.fillAllTiles(0);
        selection->mask.setPixel(150, 20, 255);
        selection->selectState = CMangaSelection::stateRect;
        EXPECT_EQ(undoStep(), 0x100);
        EXPECT_EQ(selection->selectState, c.state);
        EXPECT_TRUE(undoSameTiles(selection->mask, before));
    }
}

TEST_F(UndoExecTest, OffsetsMoveContentBackAndForth)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    layer->image32.setPixel(10, 10, execRed);
    // Reads by canvas position, taking off the layer's offset first. A move may then be split
    // between offset and pixels in any way without changing what the test sees.
    auto canvasPixel = [&](int32_t x, int32_t y) {
        return layer->image32.getPixel32(x - layer->attributes.ofsx, y - layer->attributes.ofsy);
    };
    // Both pushes get layer indices and a distance but no pixels. Red goes from x 10 to 140 and
    // then to 142, and from y 10 to 15; the undo steps take off 2 first, then 130 and 5.
    undo.pushLayerOffset(0, 130, 5, "Move Layer");
    layer->moveContent(130, 5);
    undo.pushLayersOffset({0}, 2, 0, "Move Layers");
    layer->moveContent(2, 0);
    ASSERT_EQ(canvasPixel(142, 15), execRed);

    EXPECT_EQ(undoStep(), 0x91);
    EXPECT_EQ(canvasPixel(140, 15), execRed);
    ASSERT_EQ(view.fullRefreshes.size(), 1u);
    EXPECT_TRUE(view.fullRefreshes[0]); // the active layer takes a new before-edit copy
    EXPECT_EQ(undoStep(), 0x11);
    EXPECT_EQ(canvasPixel(10, 10), execRed);
    EXPECT_EQ(redoStep(), 0x11);
    EXPECT_EQ(redoStep(), 0x91);
    EXPECT_EQ(canvasPixel(142, 15), execRed);
}

TEST_F(UndoExecTest, AttributesComeBackForOneAndForSeveralLayers)
{
    CMangaLayer* a = addLayer(CMangaLayer::kind32, 1);
    CMangaLayer* b = addLayer(CMangaLayer::kind32, 2);
    undo.pushLayerAttributes(0, a->attributes, "Opacity");
    a->attributes.alpha = 10;
    // Takes the attributes of both layers as they are now: alpha 10 for a, 255 for b, locked 0 for
    // both. The undo returns to these values, so b's alpha comes back although the label speaks
    // only of the lock, and a's alpha stays 10 until the older record is undone.
    undo.pushLayersAttributes(doc, {0, 1}, "Locked2");
    a->attributes.locked = 1;
    b->attributes.locked = 1;
    b->attributes.alpha = 20;
    EXPECT_EQ(undoStep(), 0xA20);
    EXPECT_EQ(a->attributes.locked, 0);
    EXPECT_EQ(b->attributes.locked, 0);
    EXPECT_EQ(a->attributes.alpha, 10);
    EXPECT_EQ(b->attributes.alpha, 255);
    EXPECT_EQ(undoStep(), 0x8A0);
    EXPECT_EQ(a->attributes.alpha, 255);
    EXPECT_EQ(redoStep(), 0x8A0);
    EXPECT_EQ(a->attributes.alpha, 10);
}

TEST_F(UndoExecTest, MovedPixelsAndTheSelectionComeBack)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    CMangaSelection* selection = doc.activeSelectionMask();
    layer->image32.setPixel(20, 20, execRed);
    selection->mask.setPixel(20, 20, 255);
    selection->selectState = CMangaSelection::stateOther;
    CImageTile<CImage32> before;
    CImageTile<CImage8> maskBefore;
    ASSERT_TRUE(before.copyFrom(layer->image32));
    ASSERT_TRUE(maskBefore.copyFrom(selection->mask));
    // The rectangle has to cover both the old place (20, 20) and the new place (220, 20), or one
    // of them would stay wrong. Its last column, x 299, is in the third tile, so the view is
    // notified of 3 x 128 = 384 columns.
    undo.pushMoveSelected(*layer, 0, *selection, TRect(0, 0, 300, 40), "Move Selected");
    layer->image32.setPixel(20, 20, 0);
    layer->image32.setPixel(220, 20, execRed);
    selection->mask.fillAllTiles(0);
    selection->mask.setPixel(220, 20, 255);
    selection->selectState = CMangaSelection::stateRect;

    EXPECT_EQ(undoStep(), 0x11);
    EXPECT_EQ(layer->image32.getPixel32(20, 20), execRed);
    EXPECT_EQ(layer->image32.getPixel32(220, 20), 0u);
    EXPECT_TRUE(undoSameTiles(selection->mask, maskBefore));
    EXPECT_EQ(selection->selectState, CMangaSelection::stateOther);
    ASSERT_EQ(view.notified.size(), 1u);
    EXPECT_EQ(view.notified[0], TRect(0, 0, 384, 128));
}

TEST_F(UndoExecTest, WholeListComesBackAndRecentresAfterACanvasChange)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    layer->image32.setPixel(5, 5, execRed);
    undo.pushLayerList(doc, "");
    ASSERT_TRUE(doc.setCanvasSize(256, 256));
    doc.layers.at(0)->setSize(256, 256);
    EXPECT_EQ(undoStep(), 0xAA0);
    EXPECT_EQ(doc.width, 512);
    EXPECT_EQ(view.centers, 1);
    // The layer is fetched through the list, so the check holds even if restoring the whole list
    // replaces the layer objects.
    EXPECT_EQ(doc.layers.at(0)->image32.getPixel32(5, 5), execRed);
    EXPECT_EQ(redoStep(), 0xAA0);
    EXPECT_EQ(doc.width, 256);
    EXPECT_EQ(view.centers, 2);
}

TEST_F(UndoExecTest, BackgroundAndResolutionComeBack)
{
    doc.checkerBG = 0;
    doc.background.r = 10;
    undo.pushBackground(doc, "Change Background Color");
    doc.checkerBG = 1;
    doc.background.r = 99;
    // The record takes both values, 600 to go back to and 350 to go forward to. It is the newer
    // one, so undo reaches the resolution first and redo reaches it last.
    undo.pushResolution(600, 350, "");
    doc.setDpi(350);
    EXPECT_EQ(undoStep(), 0x200);
    EXPECT_EQ(doc.getDpi(), 600u);
    EXPECT_EQ(undoStep(), 0x220);
    EXPECT_EQ(doc.checkerBG, 0);
    EXPECT_EQ(doc.background.r, 10);
    EXPECT_EQ(redoStep(), 0x220);
    EXPECT_EQ(doc.background.r, 99);
    EXPECT_EQ(redoStep(), 0x200);
    EXPECT_EQ(doc.getDpi(), 350u);
}

namespace {

uint64_t execHistoryBytes(const tolv::CMangaUndo& undo)
{
    uint64_t total = 0;
    for (int32_t slot = 0; slot < tolv::CMangaUndo::slotCount; ++slot)
        total += tolv::CMangaUndo::entrySize(undo.entryAt(slot)) + tolv::CMangaUndo::entrySize(undo.redoImageAt(slot));
    return total;
}

} // namespace

// A layer list record holds its 8 tiles of 64 KiB raw, more than the budget once the page dropped
// them; the next push packs it (every row alike packs to little) rather than drop anything, the
// older step included, and all three steps still undo to the exact pixels.
TEST_F(UndoExecTest, AnOverBudgetSharedRecordIsPackedBeforeAnyStepIsDropped)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 512; ++x)
            layer->image32.setPixel(x, y, 0xFF000000u | uint32_t(x * 3));
    CImageTile<CImage32> original;
    ASSERT_TRUE(original.copyFrom(layer->image32));
    // 300 KiB is 307200 bytes, while the list record's 8 tiles come to 524288. As long as the page
    // shares them the record is charged only a part; the full charge falls on it when resizeImage
    // makes the page let go.
    undo.memoryBudget = 300u << 10;
    undo.pushRegion32(layer->image32, TRect(0, 0, 10, 10), 0, "");
    layer->image32.setPixel(2, 2, execRed);
    CImageTile<CImage32> before;
    ASSERT_TRUE(before.copyFrom(layer->image32));
    undo.pushLayerList(doc, "Image Size");
    ASSERT_TRUE(doc.resizeImage(256, 128, nullptr));
    // Points into a history entry, so it is valid only while that step is kept. The assertion that
    // three steps remain has to come before the pointer is used again.
    const tolv::CMangaUndoLayerList* record = undo.entryAt(1).layerList.get();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->layers[0]->pixelStore, tolv::UndoPixelStore::shared);
    EXPECT_GE(tolv::CMangaUndo::entrySize(undo.entryAt(1)), 8u * 65536u);

    CMangaLayer* halved = doc.layers.at(0);
    CImageTile<CImage32> after;
    ASSERT_TRUE(after.copyFrom(halved->image32));
    undo.pushRegion32(halved->image32, TRect(0, 0, 10, 10), 0, "");
    halved->image32.setPixel(3, 3, execRed);
    ASSERT_EQ(undo.getUndoCount(), 3);
    EXPECT_EQ(record->layers[0]->pixelStore, tolv::UndoPixelStore::packed);
    EXPECT_LT(tolv::CMangaUndo::entrySize(undo.entryAt(1)), undo.memoryBudget);

    EXPECT_NE(undoStep(), 0);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, after));
    EXPECT_EQ(undoStep(), 0xAA0);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, before));
    EXPECT_NE(undoStep(), 0);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, original));
}

// Every undo makes a redo image; the history, both banks together, keeps to its budget all the
// same, and what it keeps still undoes and redoes to the right pixels.
TEST_F(UndoExecTest, UndoingKeepsBothBanksWithinTheBudget)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    // Raw storage makes the sizes predictable: a step over painted tiles records 8 x 65536 =
    // 524288 bytes of pixels, and six of those make 3 MiB.
    undo.tileStoreMethod = tolv::tileRecordRaw;
    undo.memoryBudget = 3u << 20; // six whole-layer steps of 8 raw 64 KiB tiles
    CImageTile<CImage32> states[9];
    ASSERT_TRUE(states[0].copyFrom(layer->image32));
    for (uint32_t step = 1; step <= 8; ++step) {
        undo.pushRegion32(layer->image32, TRect(0, 0, 512, 256), 0, "");
        // The step number in the colour makes the states differ, so restoring the wrong one is
        // noticed. The largest sum, 63352 + 15841 + 4335 = 83528, stays below the top byte and
        // leaves it at 0xFF.
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 512; ++x)
                layer->image32.setPixel(x, y, 0xFF000000u | (step * 7919u + uint32_t(x) * 31u + uint32_t(y) * 17u));
        ASSERT_TRUE(states[step].copyFrom(layer->image32));
        ASSERT_LE(execHistoryBytes(undo), undo.memoryBudget);
    }
    size_t current = 8;
    int32_t undone = 0;
    // A return of 0 can end the loop because this history has no group markers, whose lone step
    // would also return 0. The number of steps is not fixed, as it depends on what the budget lets
    // the history keep.
    while (undoStep() != 0) {
        --current;
        ++undone;
        EXPECT_LE(execHistoryBytes(undo), undo.memoryBudget) << "after undo " << undone;
        EXPECT_TRUE(undoSameTiles(layer->image32, states[current])) << "after undo " << undone;
    }
    // Each undo's redo image costs the oldest undoable step.
    EXPECT_GE(undone, 3);
    int32_t redone = 0;
    while (redoStep() != 0) {
        ++current;
        ++redone;
        EXPECT_LE(execHistoryBytes(undo), undo.memoryBudget) << "after redo " << redone;
        EXPECT_TRUE(undoSameTiles(layer->image32, states[current])) << "after redo " << redone;
    }
    EXPECT_GE(redone, 1);
    EXPECT_LE(redone, undone);
}
