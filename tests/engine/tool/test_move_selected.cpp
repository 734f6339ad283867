/*
 * Checks moving and copying selected pixels, recording turns of vector objects, and moving the
 * objects of a vector layer. For pixels, a floating move is begun and shifted first, and
 * moveSelected() then rounds the shift, writes the pixels and ends the move. For vectors, a
 * pending turn or offset is set first and then settled by rotateLayer() or commitMove(). The flag
 * bits alone do not tell whether anything was recorded, so the tests count the undo entries too.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "edit_command_fixture.h"
#include "engine/selection/manga_selection.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_transform.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaVector;

// An 8-bit layer with two neighbouring pixels, of which only (20, 20) is selected. The other one,
// at (21, 20), shows whether a command keeps to the selection.
struct MoveSelectedFixture : EditCommandFixture {
    CMangaLayer* layer = nullptr;
    tolv::CMangaSelection* selection = nullptr;

    MoveSelectedFixture()
    {
        layer = add(CMangaLayer::kind8);
        layer->image8.setPixel(20, 20, 200);
        layer->image8.setPixel(21, 20, 100);
        selection = doc.activeSelectionMask();
        selection->mask.setPixel(20, 20, 255);
        // The mask was written directly, so the selection's state is set by hand to go with it.
        selection->selectState = tolv::CMangaSelection::stateOther;
    }
};

TEST(MoveSelected, MoveTakesPixelsAndSelectionAlong)
{
    MoveSelectedFixture f;
    // True takes the pixels away from their old place; false, as in the copy test, leaves them
    // there.
    f.view.floatingTransform.beginMove(true);
    f.view.floatingTransform.moveBy(10.4, 4.6);
    EXPECT_EQ(f.events.moveSelected().bits(), 0x123u);
    EXPECT_FALSE(f.view.floatingTransform.isMoving());
    EXPECT_EQ(f.layer->image8.getPixel8(20, 20), 0);
    // 10.4 rounds to 10 and 4.6 to 5, so (20, 20) arrives at (30, 25).
    EXPECT_EQ(f.layer->image8.getPixel8(30, 25), 200);
    EXPECT_EQ(f.layer->image8.getPixel8(21, 20), 100);
    EXPECT_EQ(f.selection->mask.getPixel8(30, 25), 255);
    EXPECT_EQ(f.selection->mask.getPixel8(20, 20), 0);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Move Selected");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::moveSelected);
    // The one entry holds both the pixels and the mask, and a single undo returns both.
    f.undo();
    EXPECT_EQ(f.layer->image8.getPixel8(20, 20), 200);
    EXPECT_EQ(f.layer->image8.getPixel8(30, 25), 0);
    EXPECT_EQ(f.selection->mask.getPixel8(20, 20), 255);
    EXPECT_EQ(f.selection->mask.getPixel8(30, 25), 0);
}

TEST(MoveSelected, CopyLeavesTheOriginalAndTheSelection)
{
    MoveSelectedFixture f;
    f.view.floatingTransform.beginMove(false);
    f.view.floatingTransform.moveBy(-10.0, 2.5);
    EXPECT_EQ(f.events.moveSelected().bits(), 0x123u);
    EXPECT_EQ(f.layer->image8.getPixel8(20, 20), 200);
    // 2.5 rounds up to 3, so the copy lands at (10, 23). Unlike a move, the selection stays with
    // the original.
    EXPECT_EQ(f.layer->image8.getPixel8(10, 23), 200);
    EXPECT_EQ(f.selection->mask.getPixel8(20, 20), 255);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Copy Selected");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::copySelected);
    f.undo();
    EXPECT_EQ(f.layer->image8.getPixel8(10, 23), 0);
}

TEST(MoveSelected, NoOffsetOrHiddenLayerRecordsNothing)
{
    MoveSelectedFixture f;
    f.view.floatingTransform.beginMove(true);
    f.view.floatingTransform.moveBy(0.3, -0.4);
    // The shift rounds to (0, 0). The flags are the same as for a real move and the floating move
    // still ends, but no entry is made.
    EXPECT_EQ(f.events.moveSelected().bits(), 0x123u);
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(f.layer->image8.getPixel8(20, 20), 200);
    EXPECT_FALSE(f.view.floatingTransform.isMoving());
    f.layer->attributes.visible = 0;
    EXPECT_EQ(f.events.moveSelected().bits(), 0u);
    EXPECT_EQ(f.entries(), 0);
}

TEST(RotateLayer, RecordsTheTurnOnceAndClearsWhatItRecorded)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kindVector);
    ASSERT_NE(layer, nullptr);
    for (int32_t k = 0; k < 2; ++k) {
        CMangaVector* polygon = layer->vectors.insertNewSelected(-1);
        polygon->setDocument(&f.doc);
        polygon->setPolygon({{10.4, 10.6}, {30.2, 10}, {30, 29.5}}, false, 1.0);
        // The two objects wait with different turns, 0.25 and 0.5, and one entry has to take both.
        polygon->pendingRotation = 0.25 * (k + 1);
    }
    layer->vectors.setSelected(0, true);
    layer->vectors.setSelected(1, true);
    EXPECT_EQ(f.events.rotateLayer(20, 20).bits(), 0x123u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Rotate Layer");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::vectorRotate);
    EXPECT_EQ(layer->vectors.at(0)->pendingRotation, 0.0);
    EXPECT_EQ(layer->vectors.at(1)->pendingRotation, 0.0);
    // Without a snap mode the points rest on whole pixels.
    EXPECT_EQ(layer->vectors.at(1)->points[0].x, 10.0);
    EXPECT_EQ(layer->vectors.at(1)->points[0].y, 11.0);
    // No turn left: nothing more.
    EXPECT_EQ(f.events.rotateLayer(20, 20).bits(), 0u);
    // The first call set the pending turns back to 0, so a repeated call has nothing to record.
    EXPECT_EQ(f.entries(), 1);
}

TEST(RotateLayer, WithoutPathObjectsOrOnOtherLayers)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kindVector);
    ASSERT_NE(layer, nullptr);
    CMangaVector* box = layer->vectors.insertNewSelected(-1);
    box->setDocument(&f.doc);
    box->setFrameRect(0, 0, 10, 10, 1);
    box->pendingRotation = 0.5;
    EXPECT_EQ(f.events.rotateLayer(5, 5).bits(), 0u);
    // A frame box is not a path object: its turn is dropped without an entry.
    EXPECT_EQ(box->pendingRotation, 0.0);
    EXPECT_EQ(f.entries(), 0);
    layer->attributes.locked = 1;
    box->pendingRotation = 0.5;
    EXPECT_EQ(f.events.rotateLayer(5, 5).bits(), 0u);
    // On a locked layer the call gives up before it touches the objects, so here the pending turn
    // is kept.
    EXPECT_EQ(box->pendingRotation, 0.5);
    ASSERT_NE(f.add(CMangaLayer::kind8), nullptr);
    // The added 8-bit layer is now the one worked on. The call returns the flags of a real turn,
    // yet there is still no entry.
    EXPECT_EQ(f.events.rotateLayer(5, 5).bits(), 0x123u);
    EXPECT_EQ(f.entries(), 0);
}

} // namespace

namespace {

TEST(MoveLayers, VectorLayerMovesItsSelectedVisibleObjects)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kindVector);
    ASSERT_NE(layer, nullptr);
    // Two boxes of 20 x 20, one at (10, 10) and one at (50, 50).
    for (const int32_t at : {10, 50}) {
        CMangaVector* box = layer->vectors.insertNewSelected(-1);
        box->setDocument(&f.doc);
        box->setFrameRect(at, at, 20, 20, 1);
    }
    // Both selected, the second hidden: only the first moves.
    layer->vectors.setSelected(0, true);
    layer->vectors.setSelected(1, true);
    layer->vectors.at(1)->prop.visible = 0;
    f.events.setMoveOffsets(5.0, 6.0);
    EXPECT_EQ(f.events.commitMove(true).bits(), 0x123u);
    // The offset (5, 6) takes (10, 10) to (15, 16), and the size stays the same.
    EXPECT_EQ(layer->vectors.at(0)->rect, tolv::TRect(15, 16, 20, 20));
    EXPECT_EQ(layer->vectors.at(1)->rect, tolv::TRect(50, 50, 20, 20));
    ASSERT_EQ(f.entries(), 1);
    // On a vector layer the move changes the objects themselves, so its entry differs from the
    // "Move Layer" offset entry of a pixel layer.
    EXPECT_EQ(f.lastEntry().name, "Move Vector");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::vectorMove);
    f.undo();
    EXPECT_EQ(layer->vectors.at(0)->rect, tolv::TRect(10, 10, 20, 20));
}

} // namespace

namespace {

TEST(MoveLayers, SnapFlagSettlesMovedVectorPointsOnWholePixels)
{
    for (const bool snap : {true, false}) {
        SCOPED_TRACE(snap);
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kindVector);
        ASSERT_NE(layer, nullptr);
        CMangaVector* path = layer->vectors.insertNewSelected(-1);
        path->setDocument(&f.doc);
        path->setPolygon({{10.25, 10.75}, {30.5, 12.0}, {20.0, 30.4}}, false, 0.0);
        layer->vectors.setSelected(0, true);
        f.events.setMoveOffsets(5.0, 6.0);
        // The argument decides whether the moved points are rounded; the offset is applied either
        // way.
        EXPECT_EQ(f.events.commitMove(snap).bits(), 0x123u);
        ASSERT_EQ(path->points.size(), 3u);
        // 15.25 → 15, 16.75 → 17, 35.5 → 36, 25.0, 36.4 → 36 when snapped.
        const double expected[3][2] = {
            {snap ? 15.0 : 15.25, snap ? 17.0 : 16.75}, {snap ? 36.0 : 35.5, 18.0}, {25.0, snap ? 36.0 : 36.4}};
        for (size_t i = 0; i < 3; ++i) {
            // Sums such as 30.4 + 6 need not equal the literal 36.4 to the last bit, so the
            // comparison allows a few units in the last place.
            EXPECT_DOUBLE_EQ(path->points[i].x, expected[i][0]) << i;
            EXPECT_DOUBLE_EQ(path->points[i].y, expected[i][1]) << i;
        }
    }
}

} // namespace
