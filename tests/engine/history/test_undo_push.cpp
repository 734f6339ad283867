/*
 * Checks what the push methods write into a history entry, and that vector objects and materials
 * come back through undo and redo. Some tests read the newest entry through pushNewest straight
 * after the push; others make the edit by hand and step through the history. A push only records,
 * so each test has to perform the matching change itself. Most of the edge cases concern input
 * that names nothing: an empty rectangle, a missing layer, or a material without a picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/history/undo_exec_fixture.h"

namespace {

using tolv::CImage32;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::CMangaMaterial;
using tolv::CMangaVector;
using tolv::TMangaUndoEntry;
using tolv::TMaterialPlacement;
using tolv::TRect;

constexpr uint32_t execPictureColour = 0xFF336699u;

// The head is one past the newest applied entry, so at least one push must stand. After an undo
// this would give the entry below the undone one.
const TMangaUndoEntry& pushNewest(const tolv::CMangaUndo& undo)
{
    return undo.entryAt(undo.getHead() - 1);
}

// A new rectangle object at index, current and the only one selected.
CMangaVector* pushObject(CMangaLayer& layer, int32_t index, int32_t x, bool visible)
{
    CMangaVector* object = layer.vectors.insertNew(index);
    object->prop.kind = CMangaVector::kindRect;
    object->prop.visible = visible ? 1 : 0;
    object->rect = TRect(x, 0, 10, 10);
    return object;
}

} // namespace

// An empty rectangle must be turned away before the redo entries are dropped. The undone opacity
// step shows this: it survives the empty push and is lost to the one with a 1 x 1 region.
TEST_F(UndoExecTest, NullRegionRecordsNothingAndKeepsWhatCanBeRedone)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    undo.pushLayerAttributes(0, layer->attributes, "Opacity");
    undoStep();
    undo.pushRegion32(layer->image32, TRect(), 0, "Gradation");
    EXPECT_EQ(undo.getModificationLevel(), 0);
    EXPECT_TRUE(undo.canRedo());
    undo.pushRegion32(layer->image32, TRect(0, 0, 1, 1), 0, "Gradation");
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(pushNewest(undo).name, "Gradation");
}

// Unlike a region push, a selection push with an empty rectangle still makes an entry, which
// carries the selection state 3 and a tile block with no tiles.
TEST_F(UndoExecTest, NullSelectionRectangleRecordsAnEmptyBlock)
{
    undo.pushSelection(doc.activeSelectionMask()->mask, TRect(), 0, 3, "Select (All)");
    const TMangaUndoEntry& entry = pushNewest(undo);
    EXPECT_EQ(entry.kind, tolv::UndoKind::selection);
    EXPECT_EQ(entry.selectionState, 3);
    ASSERT_TRUE(entry.tiles8);
    // Only the tile count, 0.
    EXPECT_EQ(entry.tiles8->list.length, 4);
}

TEST_F(UndoExecTest, OrderPushesRecordEveryLayerAndHoldTheTarget)
{
    addLayer(CMangaLayer::kindFolder, 4);
    addLayer(CMangaLayer::kind32, 6, 4);
    CMangaLayer* clipped = addLayer(CMangaLayer::kind32, 8);
    clipped->attributes.clipping = 1;
    // The call passes 7 although the document has three layers, and both recorded parameters come
    // out as 2, the last index.
    undo.pushLayerOrderClip(doc, 7, 2, "Layer (Inserts and clipping change)");
    const TMangaUndoEntry& entry = pushNewest(undo);
    EXPECT_EQ(entry.kind, tolv::UndoKind::layerOrderClipped);
    EXPECT_EQ(entry.param1, 2);
    EXPECT_EQ(entry.param2, 2);
    // Clipping was set on the third layer alone, so the attributes kept are those of the layer at
    // index 2.
    EXPECT_EQ(entry.attributes.clipping, 1);
    // The two lists run in parallel, one element per layer from index 0: layer 6 has parent 4, the
    // others have -1.
    EXPECT_EQ(entry.ids, (std::vector<int32_t>{4, 6, 8}));
    EXPECT_EQ(entry.values, (std::vector<int32_t>{-1, 4, -1}));
}

TEST_F(UndoExecTest, SeveralAttributesKeepFlagsAndOpacity)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    layer->attributes.protectAlpha = 1;
    layer->attributes.alpha = 128;
    undo.pushLayersAttributes(doc, {0, 5}, "Opacity2");
    const TMangaUndoEntry& entry = pushNewest(undo);
    // Each requested index gets its own record, even where no layer exists, so record i belongs to
    // the i-th index passed in.
    ASSERT_EQ(entry.layerFlags.size(), 2u);
    EXPECT_EQ(entry.layerFlags[0].protectAlpha, 1);
    EXPECT_EQ(entry.layerFlags[0].alpha, 128);
    EXPECT_EQ(entry.layerFlags[0].reserved, 0);
    EXPECT_EQ(entry.layerFlags[1].alpha, 0); // no layer at 5
}

TEST_F(UndoExecTest, VectorMovesTakeTheShownSelectedObjectsOnly)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kindVector, 1);
    pushObject(*layer, 0, 0, true);
    pushObject(*layer, 1, 20, false);
    pushObject(*layer, 2, 40, true);
    pushObject(*layer, 3, 60, true);
    // Inserting an object selects it alone, so the wanted selection is set afterwards. Object 1 is
    // selected but hidden and object 2 is shown but not selected, which leaves 0 and 3.
    for (const int32_t k : {0, 1, 3})
        layer->vectors.setSelected(k, true);
    // The offsets are cut toward zero, 5.9 to 5 and -3.2 to -3. Rounding down to -4 would leave y
    // at 1 after the undo instead of 0.
    undo.pushVectorMove(*layer, 0, 5.9, -3.2, "Move Vector");
    EXPECT_EQ(pushNewest(undo).values, (std::vector<int32_t>{0, 3}));
    for (const int32_t k : {0, 3})
        layer->vectors.at(k)->moveBy(5, -3);
    EXPECT_EQ(undoStep(), 0x80A1);
    EXPECT_EQ(layer->vectors.at(0)->rect.x, 0);
    EXPECT_EQ(layer->vectors.at(3)->rect.x, 60);
    EXPECT_EQ(layer->vectors.at(3)->rect.y, 0);
    EXPECT_EQ(layer->vectors.at(2)->rect.x, 40);
    EXPECT_EQ(redoStep(), 0x80A1);
    EXPECT_EQ(layer->vectors.at(3)->rect.x, 65);
}

TEST_F(UndoExecTest, VectorObjectsAddedChangedAndDeletedComeBack)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kindVector, 1);
    pushObject(*layer, 0, 0, true);
    // This entry gets a layer and an index but no object, which does not exist yet. What redo puts
    // back must therefore be taken from the layer when the addition is undone.
    undo.pushVectorObjectAdded(0, 1, "Add (Rect)");
    pushObject(*layer, 1, 30, true);
    undo.pushVectorObject(*layer->vectors.at(1), 0, 1, "Anchor (Move)");
    layer->vectors.at(1)->rect.x = 33;
    // Recorded while the object is still in the list, since the entry needs its contents to insert
    // it again.
    undo.pushVectorObjectDeleted(*layer->vectors.at(0), 0, 0, "");
    layer->vectors.removeAt(0);

    EXPECT_EQ(undoStep(), 0x8081);
    ASSERT_EQ(layer->vectors.count(), 2);
    EXPECT_EQ(layer->vectors.at(0)->rect.x, 0);
    EXPECT_EQ(undoStep(), 0x80A1);
    EXPECT_EQ(layer->vectors.at(1)->rect.x, 30);
    EXPECT_EQ(undoStep(), 0x8081);
    EXPECT_EQ(layer->vectors.count(), 1);
    EXPECT_EQ(layer->vectors.currentIndex(), 0);
    EXPECT_EQ(redoStep(), 0x8081);
    EXPECT_EQ(redoStep(), 0x80A1);
    EXPECT_EQ(layer->vectors.at(1)->rect.x, 33);
    EXPECT_EQ(redoStep(), 0x8081);
    ASSERT_EQ(layer->vectors.count(), 1);
    // Deleting object 0 again moves the other one down, so the object with x = 33 is now at index
    // 0.
    EXPECT_EQ(layer->vectors.at(0)->rect.x, 33);
}

TEST_F(UndoExecTest, MaterialsAddedMovedReorderedAndRepaintedComeBack)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    TMaterialPlacement frame;
    frame.x0 = 10;
    frame.y0 = 20;
    frame.x1 = 110;
    frame.y1 = 120;
    frame.width = 3;
    frame.colour = 0xFF112233u;
    layer->materials.addMaterial(frame, true, true);
    CImage32 picture;
    ASSERT_TRUE(picture.resize(4, 4));
    picture.fill(execPictureColour);
    TMaterialPlacement placed;
    placed.x = 50;
    placed.y = 60;
    placed.angle = 0.5;
    layer->materials.addImageMaterial(picture, placed, true);
    // Here the push follows the addition, because it takes the picture from the new material at
    // index 1.
    undo.pushMaterialAdded(*layer, 0, layer->materials.list.at(1)->image, "Add Material");
    const TMangaUndoEntry& added = pushNewest(undo);
    EXPECT_EQ(added.param2, 1);
    EXPECT_EQ(added.param3, 0);
    EXPECT_EQ(added.real1, 50.0);
    EXPECT_EQ(added.real5, 0.5);

    // The change push below is given no material index, so the frame is made current first; it is
    // the material whose placement has to come back.
    layer->materials.list.setCurrentAndSelectOnly(0);
    undo.pushMaterialChange(*layer, 0, "Move Material");
    layer->materials.list.at(0)->setRect(0, 0, 5, 5, 1);
    undo.pushMaterialOrder(0, 0, 1, "Upper");
    // With two materials, moving 1 to 0 gives the same order as moving 0 to 1, so this matches the
    // recorded step.
    layer->materials.list.move(1, 0);

    EXPECT_EQ(undoStep(), 0x21);
    EXPECT_EQ(layer->materials.list.at(0)->type, CMangaMaterial::typeRectFrame);
    EXPECT_EQ(undoStep(), 0x20);
    EXPECT_EQ(layer->materials.list.at(0)->placement.x1, 110.0);
    EXPECT_EQ(layer->materials.list.at(0)->placement.width, 3);
    EXPECT_EQ(undoStep(), 0x21);
    EXPECT_EQ(layer->materials.list.count(), 1);
    EXPECT_EQ(redoStep(), 0x21);
    ASSERT_EQ(layer->materials.list.count(), 2);
    const CMangaMaterial* back = layer->materials.list.at(1);
    EXPECT_EQ(back->type, CMangaMaterial::typeImage);
    EXPECT_EQ(back->placement.x, 50.0);
    EXPECT_EQ(back->placement.angle, 0.5);
    EXPECT_EQ(back->image.getPixel32(3, 3), execPictureColour);
    // Three undos and one redo have run, and each material step must clear the view's cache at
    // least once.
    EXPECT_GE(view.cacheClears, 4);
}

TEST_F(UndoExecTest, MaterialImagePushNeedsAPictureMaterial)
{
    CMangaLayer* layer = addLayer(CMangaLayer::kind32, 1);
    undo.pushMaterialImage(*layer, 0, "");
    TMaterialPlacement frame;
    layer->materials.addMaterial(frame, true, true);
    undo.pushMaterialImage(*layer, 0, "");
    // Neither an empty material list nor a rectangle frame, which has no picture to keep, may
    // leave an entry.
    EXPECT_FALSE(undo.canUndo());

    CImage32 picture;
    ASSERT_TRUE(picture.resize(2, 2));
    picture.fill(execPictureColour);
    CMangaMaterial* material = layer->materials.addImageMaterial(picture, TMaterialPlacement(), true);
    undo.pushMaterialImage(*layer, 0, "");
    ASSERT_TRUE(undo.canUndo());
    EXPECT_EQ(pushNewest(undo).param2, 1);
    material->image.setPixel(0, 0, 0xFF000000u);
    EXPECT_EQ(undoStep(), 0x20);
    // The pointer taken before the undo is read again, so the undo has to restore the picture
    // inside the existing material.
    EXPECT_EQ(material->image.getPixel32(0, 0), execPictureColour);
}

TEST_F(UndoExecTest, CanvasRotationRecordsItsCode)
{
    // The canvas is not turned here; the test only reads the code back from the entry.
    undo.pushCanvasRotate(1, "Rotate (Left)");
    EXPECT_EQ(pushNewest(undo).kind, tolv::UndoKind::canvasRotation);
    EXPECT_EQ(pushNewest(undo).rotateOp, 1);
}
