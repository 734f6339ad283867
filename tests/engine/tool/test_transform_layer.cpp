/*
 * Commits a floating transform into layer pixels and checks what lands where, what is left behind
 * and what goes on the undo list. A test paints known ink, lifts it with beginTransform on the
 * view's floatingTransform, writes the move or scale straight into that object's fields, then
 * calls events.transformLayer. The order matters: the lift works from the ink, mask and active
 * layer as they stand when it starts. Afterwards pixels are read at document position minus the
 * layer's offset, and the returned bits tell a real commit (0x123) from one that changed nothing
 * (0).
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "edit_command_fixture.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_transform.h"

namespace {

using tolv::CMangaLayer;

// A 4 x 3 block of distinct ink values at (20, 30) on an 8-bit layer.
void paintBlock(CMangaLayer& layer)
{
    // Values run from 10 to 45 (10 + 16 * 2 + 3), with no repeats and no 0, so a swapped, shifted
    // or missing pixel shows up in the comparison. Positions go in without subtracting the layer
    // offset, so they are document positions only while that offset is still 0.
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
            layer.image8.setPixel(20 + x, 30 + y, uint8_t(10 + 16 * y + x));
}

TEST(TransformLayer, WholePixelMoveKeepsThePixelsWithEveryInterpolation)
{
    // A fresh fixture for each mode keeps the pixels and the undo count of one pass out of the
    // next.
    for (const int32_t interpolation : {0, 1, 2}) {
        SCOPED_TRACE(interpolation);
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind8);
        ASSERT_NE(layer, nullptr);
        paintBlock(*layer);
        // Taken before the lift, so the undo at the end has to bring back the layer as it was
        // before beginTransform, not merely before the commit.
        const uint64_t before = editPixelDigest(*layer);
        tolv::CMangaTransform& transform = f.view.floatingTransform;
        transform.beginTransform();
        ASSERT_TRUE(transform.isActive());
        transform.translateX = 50;
        transform.translateY = 7;
        EXPECT_EQ(f.events.transformLayer(interpolation).bits(), 0x123u);
        EXPECT_FALSE(transform.isActive());
        // Read after the commit, since the layer's offset may differ by then. Document (70, 37) is
        // image pixel (70 - ox, 37 - oy).
        const int32_t ox = layer->attributes.ofsx;
        const int32_t oy = layer->attributes.ofsy;
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                EXPECT_EQ(layer->image8.getPixel8(70 + x - ox, 37 + y - oy), 10 + 16 * y + x) << x << "," << y;
                // The target, x 70..73 and y 37..39, does not overlap the source, x 20..23 and y
                // 30..32, so all twelve source pixels must be empty.
                EXPECT_EQ(layer->image8.getPixel8(20 + x - ox, 30 + y - oy), 0);
            }
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, "Layer Transform");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerImage);
        f.undo();
        EXPECT_EQ(editPixelDigest(*layer), before);
    }
}

TEST(TransformLayer, UnchangedTransformRecordsNothingAndHiddenLayerKeepsIt)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    paintBlock(*layer);
    const uint64_t before = editPixelDigest(*layer);
    tolv::CMangaTransform& transform = f.view.floatingTransform;
    transform.beginTransform();
    EXPECT_EQ(f.events.transformLayer(1).bits(), 0u);
    EXPECT_FALSE(transform.isActive());
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(editPixelDigest(*layer), before);

    // On a hidden layer the commit also returns 0 and records nothing, so those two checks cannot
    // tell it from the unchanged case. The difference is that the transform stays active.
    transform.beginTransform();
    transform.translateX = 5;
    layer->attributes.visible = 0;
    EXPECT_EQ(f.events.transformLayer(1).bits(), 0u);
    EXPECT_TRUE(transform.isActive());
    EXPECT_EQ(f.entries(), 0);
}

TEST(TransformLayer, SelectionSoftEdgeLeavesWhatItDidNotLift)
{
    // Under a selection byte of 100 an ink of 180 keeps 80 in place; the copy that moves carries
    // the lifted 180 - (255 - 100) = 25.
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    layer->image8.setPixel(40, 40, 180);
    layer->image8.setPixel(41, 40, 200);
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    selection->mask.setPixel(40, 40, 100);
    selection->mask.setPixel(41, 40, 255);
    // The bytes above went straight into the mask image, so the selection's state is set by hand,
    // before the lift reads it.
    selection->selectState = tolv::CMangaSelection::stateOther;
    tolv::CMangaTransform& transform = f.view.floatingTransform;
    transform.beginTransform();
    transform.translateY = 10;
    EXPECT_EQ(f.events.transformLayer(0).bits(), 0x123u);
    const int32_t ox = layer->attributes.ofsx;
    const int32_t oy = layer->attributes.ofsy;
    EXPECT_EQ(layer->image8.getPixel8(40 - ox, 40 - oy), 80);
    // Under a full byte of 255 nothing stays: 200 - 255 clamps to 0, and the lifted part is 200 -
    // (255 - 255) = 200.
    EXPECT_EQ(layer->image8.getPixel8(41 - ox, 40 - oy), 0);
    EXPECT_EQ(layer->image8.getPixel8(41 - ox, 50 - oy), 200);
    EXPECT_EQ(layer->image8.getPixel8(40 - ox, 50 - oy), 25);
}

TEST(TransformLayer, FolderMovesItsShownMembersOnly)
{
    EditCommandFixture f;
    // A folder lies above its members.
    CMangaLayer* shown = f.add(CMangaLayer::kind8);
    CMangaLayer* hidden = f.add(CMangaLayer::kind8);
    CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
    ASSERT_TRUE(shown && hidden && folder);
    shown->parentId = folder->id;
    hidden->parentId = folder->id;
    shown->image8.setPixel(20, 20, 200);
    hidden->image8.setPixel(22, 22, 150);
    hidden->attributes.visible = 0;
    // Layers were added in the order shown 0, hidden 1, folder 2. The assertion below guards that
    // index.
    f.doc.setActiveLayer(2);
    ASSERT_TRUE(f.doc.getActiveLayer()->isFolder());
    const TEditDocumentState before = f.state();
    tolv::CMangaTransform& transform = f.view.floatingTransform;
    transform.beginTransform();
    ASSERT_TRUE(transform.isActive());
    transform.translateX = 30;
    EXPECT_EQ(f.events.transformLayer(0).bits(), 0x123u);
    EXPECT_EQ(shown->image8.getPixel8(50 - shown->attributes.ofsx, 20 - shown->attributes.ofsy), 200);
    EXPECT_EQ(shown->image8.getPixel8(20 - shown->attributes.ofsx, 20 - shown->attributes.ofsy), 0);
    EXPECT_EQ(hidden->image8.getPixel8(22 - hidden->attributes.ofsx, 22 - hidden->attributes.ofsy), 150);
    ASSERT_EQ(f.entries(), 1);
    // A folder commit gives one entry of its own kind, where a single layer gives layerImage, and
    // one undo restores the whole document state.
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::folderContent);
    f.undo();
    EXPECT_EQ(f.state(), before);
}

// A shrinking commit draws from the floating pixels' reduced levels, which a lift leaves to be
// built on first need: the commit builds them, so a quarter-size draw of an opaque block is the
// block's colour in the middle and the same bytes as with levels built before the commit. The
// first lift and render leave sized, emptied levels behind, which an unbuilt commit would read.
TEST(TransformLayer, ShrinkBuildsTheFloatingLevelsItDrawsFrom)
{
    uint64_t digests[2] = {};
    for (int32_t early = 0; early < 2; ++early) {
        SCOPED_TRACE(early);
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind32);
        ASSERT_NE(layer, nullptr);
        layer->image32.fillRect(64 - layer->attributes.ofsx, 64 - layer->attributes.ofsy, 64, 64, 0xffff0000u);
        layer->rebuildPyramid();
        tolv::CMangaTransform& transform = f.view.floatingTransform;
        transform.beginTransform();
        transform.prepareLevels();
        transform.cancel();
        transform.beginTransform();
        // If the second lift had its levels ready already, both passes would run the same path and
        // the digest comparison would prove nothing.
        ASSERT_NE(transform.levelsPending, 0);
        if (early)
            transform.prepareLevels();
        transform.scaleX = 0.25;
        transform.scaleY = 0.25;
        EXPECT_EQ(f.events.transformLayer(1).bits(), 0x123u);
        EXPECT_EQ(layer->image32.getPixel32(96 - layer->attributes.ofsx, 96 - layer->attributes.ofsy), 0xffff0000u);
        // The block covers 64..127 and shrinks about its centre, 96, to 16 pixels, about 88..103.
        // Pixel 80 was inside the old block and is outside the new one, so it must have been
        // cleared.
        EXPECT_EQ(layer->image32.getPixel32(80 - layer->attributes.ofsx, 80 - layer->attributes.ofsy), 0u);
        digests[early] = editPixelDigest(*layer);
    }
    EXPECT_EQ(digests[0], digests[1]);
}

} // namespace
