#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/document/manga_layer.h"
#include "tests/engine/history/undo_exec_fixture.h"

using tolv::CImage32;
using tolv::CImageTile;
using tolv::CMangaLayer;

TEST_F(UndoExecTest, RotationRightIsUndoneByALeftTurnAndRedoneByARightTurn)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    layer->image32.setPixel(10, 0, 0xFF123456u);
    layer->image32.setPixel(500, 200, 0xFF654321u);
    CImageTile<CImage32> before;
    ASSERT_TRUE(before.copyFrom(layer->image32));
    undo.pushCanvasRotate(0, "Rotate (Right)");
    ASSERT_TRUE(doc.rotateCanvas(0, nullptr));
    CImageTile<CImage32> turned;
    ASSERT_TRUE(turned.copyFrom(doc.layers.at(0)->image32));
    ASSERT_EQ(doc.width, 256);

    EXPECT_EQ(undoStep(), 0xA1);
    EXPECT_EQ(doc.width, 512);
    EXPECT_EQ(doc.height, 256);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, before));
    EXPECT_EQ(redoStep(), 0xA1);
    EXPECT_EQ(doc.width, 256);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, turned));
}

TEST_F(UndoExecTest, SelfInverseRotationsApplyTheSameTurnBothWays)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    layer->image32.setPixel(3, 4, 0xFF00FF00u);
    CImageTile<CImage32> before;
    ASSERT_TRUE(before.copyFrom(layer->image32));
    // Recorded codes 2 half turn, 3 mirror, 4 upside down; the canvas numbers them 4, 2, 3.
    for (const auto& [recorded, canvas] : {std::pair{2, 4}, std::pair{3, 2}, std::pair{4, 3}}) {
        SCOPED_TRACE(recorded);
        undo.pushCanvasRotate(recorded, "");
        ASSERT_TRUE(doc.rotateCanvas(canvas, nullptr));
        EXPECT_EQ(undoStep(), 0xA1);
        EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, before));
    }
}

TEST_F(UndoExecTest, MergeDownRedoMergesAgain)
{
    CMangaLayer* lower = addLayer(CMangaLayer::kind32, 1);
    CMangaLayer* upper = addLayer(CMangaLayer::kind32, 2);
    lower->image32.setPixel(1, 1, 0xFFFF0000u);
    upper->image32.setPixel(2, 2, 0xFF00FF00u);
    undo.pushMergeDown(*upper, 1, *lower, 0, 1, "Merge Down");
    doc.mergeDown(1);
    ASSERT_EQ(doc.layers.count(), 1);
    CImageTile<CImage32> merged;
    ASSERT_TRUE(merged.copyFrom(doc.layers.at(0)->image32));
    EXPECT_EQ(undoStep(), 0x820);
    EXPECT_EQ(doc.layers.count(), 2);
    EXPECT_EQ(redoStep(), 0x820);
    ASSERT_EQ(doc.layers.count(), 1);
    EXPECT_TRUE(undoSameTiles(doc.layers.at(0)->image32, merged));
}

TEST_F(UndoExecTest, EveryPushUndoAndRedoTakesATimelapseFrameWhileRecording)
{
    addLayer(CMangaLayer::kind32, 1);
    undo.timelapseDocument = &doc;
    undo.pushLayerAdded(0, "");
    EXPECT_EQ(doc.getTimelapseFrameCount(), 0);
    doc.setTimelapseRecording(true);
    undo.pushLayerAttributes(0, doc.layers.at(0)->attributes, "Opacity");
    EXPECT_EQ(doc.getTimelapseFrameCount(), 1);
    undoStep();
    EXPECT_EQ(doc.getTimelapseFrameCount(), 2);
    redoStep();
    EXPECT_EQ(doc.getTimelapseFrameCount(), 3);
}
