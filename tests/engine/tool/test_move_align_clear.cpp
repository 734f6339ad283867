/*
 * Checks moving, aligning and clearing whole layers through the event object. Each document test
 * builds a small document with the fixture, runs one command and compares the canvas position or
 * pixels, the flag bits and the undo entry; many then undo and compare with the state before.
 * Moves can be stored in a layer's offset instead of its pixels, so positions are read as content
 * bounds plus offset. Single layers, multiple selections and folders record different entries and
 * treat locked layers differently.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "edit_command_fixture.h"
#include "engine/gesture/align_offset.h"
#include "engine/selection/manga_selection.h"

namespace {

using tolv::CMangaLayer;
using tolv::TRect;

// Where the layer's content starts on the canvas.
void contentOrigin(const CMangaLayer& layer, int32_t& x, int32_t& y)
{
    // The bounds are in the layer's own coordinates; adding the offset gives canvas coordinates,
    // whichever of the two a move has changed.
    const TRect b = layer.getContentBounds();
    x = b.x + layer.attributes.ofsx;
    y = b.y + layer.attributes.ofsy;
}

TEST(MoveLayers, PendingOffsetRoundsHalfUpAndIsAlwaysCleared)
{
    struct Case {
        double dx, dy;
        uint32_t flags;
        // The whole-pixel move expected after rounding, and how many undo entries it leaves.
        int32_t movedX, movedY;
        int32_t entries;
    };
    // Halves go towards plus infinity: 2.5 gives 3 but -2.5 gives -2. Both 0.4 and -0.4 give 0,
    // which returns fewer flag bits and records nothing.
    const Case cases[] = {
        {0.4, -0.4, 0x100, 0, 0, 0},
        {2.5, -2.5, 0x123, 3, -2, 1},
        {-130.0, 7.49, 0x123, -130, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind8);
        ASSERT_NE(layer, nullptr);
        layer->image8.setPixel(140, 150, 77);
        const uint64_t before = editPixelDigest(*layer);
        // This only sets the pending offset; commitMove() rounds it and applies it to the layer.
        f.events.setMoveOffsets(c.dx, c.dy);
        EXPECT_EQ(f.events.commitMove(true).bits(), c.flags);
        // The pending offset must be gone even when it rounded to nothing, or it would still be
        // there for the next commit.
        EXPECT_EQ(layer->getMoveOffsetX(), 0.0);
        EXPECT_EQ(layer->getMoveOffsetY(), 0.0);
        int32_t x = 0;
        int32_t y = 0;
        contentOrigin(*layer, x, y);
        EXPECT_EQ(x, 140 + c.movedX);
        EXPECT_EQ(y, 150 + c.movedY);
        ASSERT_EQ(f.entries(), c.entries);
        // Without an entry there is nothing of this move to undo.
        if (c.entries == 0)
            continue;
        EXPECT_EQ(f.lastEntry().name, "Move Layer");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerOffset);
        f.undo();
        contentOrigin(*layer, x, y);
        EXPECT_EQ(x, 140);
        EXPECT_EQ(y, 150);
        EXPECT_EQ(editPixelDigest(*layer), before);
    }
}

TEST(MoveLayers, HiddenOrLockedSingleLayerDropsTheMove)
{
    // The first pass hides the layer and the second locks it; either one alone must stop the move.
    for (const bool hide : {true, false}) {
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind32);
        ASSERT_NE(layer, nullptr);
        layer->image32.setPixel(5, 5, 0xFF010203u);
        if (hide)
            layer->attributes.visible = 0;
        else
            layer->attributes.locked = 1;
        f.events.setMoveOffsets(10.0, 0.0);
        EXPECT_EQ(f.events.commitMove(false).bits(), 0u);
        EXPECT_EQ(f.entries(), 0);
        // The refused offset is dropped, not kept until the layer is shown or unlocked.
        EXPECT_EQ(layer->getMoveOffsetX(), 0.0);
        // Reads canvas point (5, 5) through the layer's offset, so a move by offset would show up
        // here as well as a move of the pixels.
        EXPECT_EQ(layer->image32.getPixel32(5 - layer->attributes.ofsx, 5 - layer->attributes.ofsy), 0xFF010203u);
    }
}

TEST(MoveLayers, MultiSelectionMovesLockedLayersTooAsOneEntry)
{
    EditCommandFixture f;
    CMangaLayer* a = f.add(CMangaLayer::kind8);
    CMangaLayer* b = f.add(CMangaLayer::kind32);
    ASSERT_TRUE(a && b);
    a->image8.setPixel(10, 10, 200);
    b->image32.setPixel(20, 20, 0xFF00FF00u);
    // Locking stops the move of a single layer, but in a multiple selection the locked layer goes
    // along with the rest.
    b->attributes.locked = 1;
    f.select({0, 1});
    const TEditDocumentState before = f.state();
    EXPECT_EQ(f.events.moveLayersBy(30, 40).bits(), 0x123u);
    int32_t x = 0;
    int32_t y = 0;
    // Both layers move by the same (30, 40): (10, 10) goes to (40, 50) and (20, 20) to (50, 60).
    contentOrigin(*f.doc.getLayer(0), x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    contentOrigin(*f.doc.getLayer(1), x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Move Layers");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::severalOffsets);
    f.undo();
    // Compares the whole document state, so one undo has to bring back both layers.
    EXPECT_EQ(f.state(), before);
}

TEST(AlignLayer, AlignOffsetHalvesTruncateSeparately)
{
    // (W/2 - w/2, H/2 - h/2) with each half truncated: 1001/2 - 100/2 = 450, 800/2 - 51/2 = 375.
    struct Case {
        int32_t position;
        int32_t x, y;
    };
    // Positions 0 to 8 run row by row: the column is position % 3 and the row is position / 3. The
    // far edges use the full difference, 1001 - 100 = 901 and 800 - 51 = 749. Values outside 0 to
    // 8 add nothing.
    const Case cases[] = {{0, 0, 0},   {1, 450, 0},   {2, 901, 0},   {3, 0, 375}, {4, 450, 375}, {5, 901, 375},
                          {6, 0, 749}, {7, 450, 749}, {8, 901, 749}, {9, 0, 0},   {-1, 0, 0}};
    for (const Case& c : cases) {
        int32_t x = 0;
        int32_t y = 0;
        // The separate halves matter for y: 400 - 25 = 375, while half of the difference, 749 / 2,
        // would truncate to 374.
        tolv::addAlignOffset(TRect(0, 0, 100, 51), 1001, 800, x, y, c.position);
        EXPECT_EQ(x, c.x) << c.position;
        EXPECT_EQ(y, c.y) << c.position;
    }
}

TEST(AlignLayer, CentresPixelContentWithOneEntry)
{
    EditCommandFixture f;
    ASSERT_TRUE(f.doc.setCanvasSize(1001, 800));
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->setSize(1001, 800));
    // Content 100 x 51 at layer position (10, 20): the offset to add is (440, 355).
    for (int32_t y = 20; y < 71; ++y) {
        // Two columns are enough to set the bounds: x from 10 to 109 is 100 wide and y from 20 to
        // 70 is 51 high.
        layer->image8.setPixel(10, y, 255);
        layer->image8.setPixel(109, y, 255);
    }
    f.events.alignLayer(4);
    int32_t x = 0;
    int32_t y = 0;
    contentOrigin(*layer, x, y);
    EXPECT_EQ(x, 450);
    EXPECT_EQ(y, 375);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Align Layer");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerOffset);
    // Aligned already: nothing more is recorded.
    f.events.alignLayer(4);
    // The second call finds an offset of (0, 0) to add, so the count stays at 1 and a single undo
    // returns to (10, 20).
    EXPECT_EQ(f.entries(), 1);
    f.undo();
    contentOrigin(*layer, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST(AlignLayer, FolderWithOnlyHiddenOrLockedLayersDoesNothing)
{
    EditCommandFixture f;
    CMangaLayer* hidden = f.add(CMangaLayer::kind8);
    CMangaLayer* locked = f.add(CMangaLayer::kind8);
    CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
    ASSERT_TRUE(hidden && locked && folder);
    hidden->parentId = folder->id;
    locked->parentId = folder->id;
    hidden->image8.setPixel(3, 3, 9);
    hidden->attributes.visible = 0;
    locked->image8.setPixel(4, 4, 9);
    locked->attributes.locked = 1;
    // The folder was added third, so it has index 2. Aligning it works on the layers whose
    // parentId is the folder's id.
    f.doc.setActiveLayer(2);
    ASSERT_TRUE(f.doc.getActiveLayer()->isFolder());
    f.events.alignLayer(8);
    EXPECT_EQ(f.entries(), 0);
    // With one shown, unlocked layer the folder's content goes to the bottom-right corner.
    locked->attributes.locked = 0;
    f.events.alignLayer(8);
    ASSERT_EQ(f.entries(), 1);
    // A folder records its alignment under the name of a move of several layers, not as "Align
    // Layer", even when one layer alone can move.
    EXPECT_EQ(f.lastEntry().name, "Move Layers");
    int32_t x = 0;
    int32_t y = 0;
    contentOrigin(*locked, x, y);
    // The content is a single pixel, so in the bottom-right corner it sits on the last column and
    // row, the canvas size minus 1.
    EXPECT_EQ(x, 255);
    EXPECT_EQ(y, 255);
}

TEST(ClearSelected, SelectionValueComesOffAlphaAndInk)
{
    // Selection 100 takes 100 off: alpha 180 -> 80 (colour kept), alpha 60 -> 0 (all bytes);
    // 8-bit 180 -> 80 and 60 -> 0; a 1-bit pixel stays under 100 and goes under 128.
    EditCommandFixture f;
    CMangaLayer* l32 = f.add(CMangaLayer::kind32);
    ASSERT_NE(l32, nullptr);
    // The alphas in hex are B4 = 180 and 3C = 60, and 180 - 100 = 80 is 50. The pixel at (12, 10)
    // is not selected and has to stay as it is.
    l32->image32.setPixel(10, 10, 0xB4102030u);
    l32->image32.setPixel(11, 10, 0x3C405060u);
    l32->image32.setPixel(12, 10, 0xB4102030u);
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    selection->mask.setPixel(10, 10, 100);
    selection->mask.setPixel(11, 10, 100);
    EXPECT_EQ(f.events.clearSelected().bits(), 0x221u);
    EXPECT_EQ(l32->image32.getPixel32(10, 10), 0x50102030u);
    // When the alpha reaches 0 the colour bytes are emptied as well, so the undo has to bring back
    // all four bytes.
    EXPECT_EQ(l32->image32.getPixel32(11, 10), 0u);
    EXPECT_EQ(l32->image32.getPixel32(12, 10), 0xB4102030u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Clear (Selected)");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region32);
    f.undo();
    EXPECT_EQ(l32->image32.getPixel32(11, 10), 0x3C405060u);

    // The selection is kept for the 8-bit and 1-bit layers that follow, and the kind of entry
    // changes with the layer's depth.
    CMangaLayer* l8 = f.add(CMangaLayer::kind8);
    ASSERT_NE(l8, nullptr);
    l8->image8.setPixel(10, 10, 180);
    l8->image8.setPixel(11, 10, 60);
    f.events.clearSelected();
    EXPECT_EQ(l8->image8.getPixel8(10, 10), 80);
    EXPECT_EQ(l8->image8.getPixel8(11, 10), 0);
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region8);

    CMangaLayer* l1 = f.add(CMangaLayer::kind1);
    ASSERT_NE(l1, nullptr);
    l1->image1.setPixel(10, 10, 1);
    l1->image1.setPixel(13, 10, 1);
    // Pixel (10, 10) still has selection 100 and this one gets 128. A 1-bit pixel cannot be
    // lowered in part, so it is either kept or removed.
    selection->mask.setPixel(13, 10, 128);
    f.events.clearSelected();
    EXPECT_EQ(l1->image1.getPixel1(10, 10), 1);
    EXPECT_EQ(l1->image1.getPixel1(13, 10), 0);
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region1);
}

TEST(ClearSelected, SelectionHeldInFillsStillLimitsTheClear)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    layer->image8.setPixel(5, 5, 200);
    // Tiles are 128 pixels wide, so x = 130 lies in the next tile, which is not selected.
    layer->image8.setPixel(130, 5, 200);
    // Tile (0, 0) selected by its fill value alone.
    f.doc.activeSelectionMask()->mask.setTileFill(0, 0, 255);
    // The mask holds no separately set pixels here. The clear has to read the tile's fill value,
    // or it would miss the selection.
    f.events.clearSelected();
    EXPECT_EQ(layer->image8.getPixel8(5, 5), 0);
    EXPECT_EQ(layer->image8.getPixel8(130, 5), 200);
}

TEST(ClearSelected, WithoutSelectionEmptiesTheLayerOverItsContentTiles)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    layer->image32.setPixel(130, 200, 0xFFFFFFFFu);
    const uint64_t before = editPixelDigest(*layer);
    EXPECT_EQ(f.events.clearSelected().bits(), 0x221u);
    EXPECT_FALSE(layer->image32.hasContent());
    ASSERT_EQ(f.entries(), 1);
    // Pixel (130, 200) lies in tile (1, 1), since 130 / 128 and 200 / 128 are both 1. The entry
    // covers that whole tile, not just the pixel.
    EXPECT_EQ(f.lastEntry().rect, TRect(128, 128, 128, 128));
    f.undo();
    EXPECT_EQ(editPixelDigest(*layer), before);
}

TEST(ClearSelected, HiddenLayerRecordsNothingAndSeveralLayersGiveOneEntry)
{
    {
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind8);
        ASSERT_NE(layer, nullptr);
        layer->image8.setPixel(1, 1, 9);
        layer->attributes.visible = 0;
        EXPECT_EQ(f.events.clearSelected().bits(), 0u);
        EXPECT_EQ(f.entries(), 0);
        EXPECT_EQ(layer->image8.getPixel8(1, 1), 9);
    }
    EditCommandFixture f;
    CMangaLayer* a = f.add(CMangaLayer::kind8);
    CMangaLayer* b = f.add(CMangaLayer::kind32);
    CMangaLayer* locked = f.add(CMangaLayer::kind8);
    ASSERT_TRUE(a && b && locked);
    a->image8.setPixel(1, 1, 90);
    b->image32.setPixel(1, 1, 0xFF000000u);
    locked->image8.setPixel(1, 1, 90);
    locked->attributes.locked = 1;
    f.doc.activeSelectionMask()->mask.setPixel(1, 1, 255);
    f.select({0, 1, 2});
    const TEditDocumentState before = f.state();
    // With several layers selected the flags are 0 although pixels change, so the entry and the
    // pixels show the result here, not the return value.
    EXPECT_EQ(f.events.clearSelected().bits(), 0u);
    EXPECT_EQ(a->image8.getPixel8(1, 1), 0);
    EXPECT_EQ(b->image32.getPixel32(1, 1), 0u);
    // Unlike a move of several layers, a clear leaves the locked layer alone.
    EXPECT_EQ(locked->image8.getPixel8(1, 1), 90);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::severalLayers);
    f.undo();
    EXPECT_EQ(f.state(), before);
}

} // namespace
