/*
 * Checks that steps which change the whole canvas or the layer stack can be undone and redone with
 * exact pixels: rotations, merge down, image resize, and the timelapse frames taken along the way.
 * Each history test draws on layers, copies the tiles into separate images, pushes the entry, and
 * only then changes the document. That order matters because the entry has to record the state
 * before the edit. Afterwards undoStep and redoStep run the history, and undoSameTiles compares
 * the layers with the copies. The hex numbers are the bits that execute returned, and undo and
 * redo of one entry return the same ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/document/manga_layer.h"
#include "tests/engine/history/undo_exec_fixture.h"

using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;

TEST_F(UndoExecTest, RotationRightIsUndoneByALeftTurnAndRedoneByARightTurn)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    // The two marks sit off centre, so a turn the wrong way shows up. If undo turned right a
    // second time, the page would be half turned and this pixel would end at (501, 255) instead of
    // (10, 0).
    layer->image32.setPixel(10, 0, 0xFF123456u);
    layer->image32.setPixel(500, 200, 0xFF654321u);
    CImageTile<CImage32> before;
    ASSERT_TRUE(before.copyFrom(layer->image32));
    undo.pushCanvasRotate(0, "Rotate (Right)");
    ASSERT_TRUE(doc.rotateCanvas(0, nullptr));
    CImageTile<CImage32> turned;
    ASSERT_TRUE(turned.copyFrom(doc.layers.at(0)->image32));
    // The right turn swaps the sides, 512 x 256 becoming 256 x 512, so the width alone tells which
    // state the page is in.
    ASSERT_EQ(doc.width, 256);

    EXPECT_EQ(undoStep(), 0xA1);
    EXPECT_EQ(doc.width, 512);
    EXPECT_EQ(doc.height, 256);
    // The comparison also covers which tiles are allocated, so turning back must not leave a tile
    // where the layer held only a fill.
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, before));
    EXPECT_EQ(redoStep(), 0xA1);
    EXPECT_EQ(doc.width, 256);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, turned));
}

TEST_F(UndoExecTest, SelfInverseRotationsApplyTheSameTurnBothWays)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    // One pixel is enough to tell the three turns apart: on 512 x 256, (3, 4) goes to (508, 251)
    // by the half turn, (508, 4) by the mirror and (3, 251) upside down.
    layer->image32.setPixel(3, 4, 0xFF00FF00u);
    CImageTile<CImage32> before;
    ASSERT_TRUE(before.copyFrom(layer->image32));
    // Recorded codes 2 half turn, 3 mirror, 4 upside down; the canvas numbers them 4, 2, 3.
    for (const auto& [recorded, canvas] : {std::pair{2, 4}, std::pair{3, 2}, std::pair{4, 3}}) {
        SCOPED_TRACE(recorded);
        undo.pushCanvasRotate(recorded, "");
        ASSERT_TRUE(doc.rotateCanvas(canvas, nullptr));
        EXPECT_EQ(undoStep(), 0xA1);
        // The undo has to restore the layer fully, since the next round starts from this picture
        // and is compared with the same copy.
        EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, before));
    }
}

TEST_F(UndoExecTest, MergeDownRedoMergesAgain)
{
    CMangaLayer* lower = addLayer(CMangaLayer::kind32, 1);
    CMangaLayer* upper = addLayer(CMangaLayer::kind32, 2);
    lower->image32.setPixel(1, 1, 0xFFFF0000u);
    upper->image32.setPixel(2, 2, 0xFF00FF00u);
    // Both layers are recorded before the merge, while the upper one is still in the list and the
    // lower one is unpainted.
    undo.pushMergeDown(*upper, 1, *lower, 0, 1, "Merge Down");
    doc.mergeDown(1);
    ASSERT_EQ(doc.layers.count(), 1);
    CImageTile<CImage32> merged;
    ASSERT_TRUE(merged.copyFrom(doc.layers.at(0)->image32));
    EXPECT_EQ(undoStep(), 0x820);
    EXPECT_EQ(doc.layers.count(), 2);
    EXPECT_EQ(redoStep(), 0x820);
    ASSERT_EQ(doc.layers.count(), 1);
    // The redo has to arrive at the pixels of the first merge, so the two layers brought back by
    // the undo must match the originals as merge input.
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, merged));
}

// The layer list record holds the layers' tiles: the halved page's undo gives every pixel back,
// and so does the undo after a redo, though the restored layers were painted in between and a copy
// of the document (as the autosave takes one) held the same tiles all along.
TEST_F(UndoExecTest, ImageSizeUndoneAfterARedoGivesThePixelsBackThroughLaterPaint)
{
    CMangaLayer* colour = addLayer(CMangaLayer::kind32, 1);
    CMangaLayer* grey = addLayer(CMangaLayer::kind8, 2);
    for (int32_t y = 0; y < 256; y += 3)
        for (int32_t x = 0; x < 300; x += 5) {
            // The largest value is 295 * 977 + 255 * 31 = 296120, which fits in the lower 24 bits,
            // so the alpha byte stays 0xFF.
            colour->image32.setPixel(x, y, 0xFF000000u | uint32_t(x * 977 + y * 31));
            // The sum wraps at 256: x = 295, y = 255 gives 550, stored as 38. At x = y = 0 the
            // pixel (100, 0) gets 0, which the later write of 7 changes.
            grey->image8.setPixel(x + 100, y, uint8_t(x + y));
        }
    CImageTile<CImage32> colourBefore;
    CImageTile<CImage8> greyBefore;
    ASSERT_TRUE(colourBefore.copyFrom(colour->image32));
    ASSERT_TRUE(greyBefore.copyFrom(grey->image8));
    undo.pushLayerList(doc, "Image Size");
    ASSERT_TRUE(doc.resizeImage(256, 128, nullptr));
    CImageTile<CImage32> colourAfter;
    ASSERT_TRUE(colourAfter.copyFrom(doc.layers.at(0)->image32));
    tolv::CMangaDocument autosave(doc.snapState, doc.settings);
    // Shared after the resize, so this copy holds the halved page and must keep it through every
    // undo, redo and paint below.
    ASSERT_TRUE(autosave.shareFrom(doc));

    EXPECT_EQ(undoStep(), 0xAA0);
    ASSERT_EQ(doc.width, 512);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, colourBefore));
    EXPECT_TRUE(undoSameTiles(doc.layers.at(1)->image8, greyBefore));
    // Painted without a push, so the history knows nothing of it. If the restored layers wrote
    // into the record's own tiles, the second undo would bring back green.
    doc.layers.at(0)->image32.fillRect(0, 0, 512, 256, 0xFF00FF00u);
    doc.layers.at(1)->image8.setPixel(100, 0, 7);

    EXPECT_EQ(redoStep(), 0xAA0);
    ASSERT_EQ(doc.width, 256);
    // The expected picture was copied before the green paint, so a redo that resized the painted
    // layer again would fail here.
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, colourAfter));
    EXPECT_EQ(undoStep(), 0xAA0);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, colourBefore));
    EXPECT_TRUE(undoSameTiles(doc.layers.at(1)->image8, greyBefore));
    EXPECT_TRUE(undoSameTiles(autosave.layers.at(0)->image32, colourAfter));
}

// The merge writes the lower layer in place while the record holds its tiles: undo gives both
// layers back as they were, also after a redo and a paint on the restored layers.
TEST_F(UndoExecTest, MergeDownUndoneAfterARedoGivesBothLayersBack)
{
    CMangaLayer* lower = addLayer(CMangaLayer::kind32, 1);
    CMangaLayer* upper = addLayer(CMangaLayer::kind32, 2);
    lower->image32.fillRect(0, 0, 300, 200, 0xFFFF0000u);
    upper->image32.fillRect(100, 50, 300, 200, 0x80000080u);
    CImageTile<CImage32> lowerBefore;
    CImageTile<CImage32> upperBefore;
    ASSERT_TRUE(lowerBefore.copyFrom(lower->image32));
    ASSERT_TRUE(upperBefore.copyFrom(upper->image32));
    undo.pushMergeDown(*upper, 1, *lower, 0, 0, "Merge Down");
    doc.mergeDown(1);
    ASSERT_EQ(doc.layers.count(), 1);
    // The point (150, 100) lies in both filled areas. Were it still plain red, the merge would
    // have changed nothing there and the undo checks would prove little.
    ASSERT_NE(doc.layers.at(0)->image32.getPixel32(150, 100), 0xFFFF0000u) << "the merge wrote the lower layer";

    // Round 0 undoes the merge made by the test, round 1 the one made by redo, after both layers
    // were painted over.
    for (int32_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(undoStep(), 0x820);
        ASSERT_EQ(doc.layers.count(), 2);
        // Layers are looked up by index from here on, because the merge took the upper one out of
        // the list.
        EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, lowerBefore));
        EXPECT_TRUE(undoSameTiles(doc.layers.at(1)->image32, upperBefore));
        doc.layers.at(0)->image32.fillRect(0, 0, 512, 256, 0xFF0000FFu);
        doc.layers.at(1)->image32.setPixel(150, 100, 0xFF00FF00u);
        EXPECT_EQ(redoStep(), 0x820);
        ASSERT_EQ(doc.layers.count(), 1);
    }
}

TEST_F(UndoExecTest, EveryPushUndoAndRedoTakesATimelapseFrameWhileRecording)
{
    addLayer(CMangaLayer::kind32, 1);
    undo.timelapseDocument = &doc;
    undo.pushLayerAdded(0, "");
    // A push made while recording is off takes no frame, even with the document attached. From
    // here the count rises by one for the push, the undo and the redo.
    EXPECT_EQ(doc.getTimelapseFrameCount(), 0);
    doc.setTimelapseRecording(true);
    undo.pushLayerAttributes(0, doc.layers.at(0)->attributes, "Opacity");
    EXPECT_EQ(doc.getTimelapseFrameCount(), 1);
    undoStep();
    EXPECT_EQ(doc.getTimelapseFrameCount(), 2);
    redoStep();
    EXPECT_EQ(doc.getTimelapseFrameCount(), 3);
}
