/*
 * Checks the layer commands of the edit controller: adding, duplicating, deleting and changing
 * attributes. Each case builds a small layer stack, runs a command and compares the stack with the
 * name and kind of the newest history entry. Index 0 is the bottom of the stack, a folder sits
 * above its children, and children point to it through parentId. Commands on several layers record
 * one entry of a list kind, and a refused command records none.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/vector/manga_scene3d.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/tool/edit_command_fixture.h"

using tolv::CMangaLayer;

// The code passed to addLayer is not the layer kind: -1 and -3 both make a vector layer, and -4
// and -5 both make an 8-bit layer with masking on, told apart by maskingType. The entry name keeps
// them distinct.
TEST(LayerAdd, EachKindItsLayerAndEntryOthersNothing)
{
    const struct {
        int32_t kind;
        int32_t layerKind;
        uint8_t masking;
        int32_t maskingType;
        const char* name;
    } cases[] = {
        {0, CMangaLayer::kindFolder, 0, 0, "Layer Add (Folder)"},
        {1, CMangaLayer::kind1, 0, 0, "Layer Add (1bpp)"},
        {8, CMangaLayer::kind8, 0, 0, "Layer Add (8bpp)"},
        {32, CMangaLayer::kind32, 0, 0, "Layer Add (32bpp)"},
        {-1, CMangaLayer::kindVector, 0, 0, "Layer Add (Vector)"},
        {-3, CMangaLayer::kindVector, 0, 0, "Layer Add (3D)"},
        {-4, CMangaLayer::kind8, 1, 0, "Layer Add (Mask)"},
        {-5, CMangaLayer::kind8, 1, 1, "Layer Add (Stencil)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.events.addLayer(c.kind);
        ASSERT_EQ(f.doc.layers.count(), 2);
        // A new layer goes directly above the active one and becomes active; the index is also
        // what the entry holds in param1.
        EXPECT_EQ(f.doc.getActiveIndex(), 1);
        const CMangaLayer* layer = f.doc.getActiveLayer();
        EXPECT_EQ(layer->kind, c.layerKind);
        EXPECT_EQ(layer->attributes.masking, c.masking);
        EXPECT_EQ(layer->attributes.maskingType, c.maskingType);
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, c.name);
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerAdded);
        EXPECT_EQ(f.lastEntry().param1, 1);
        EXPECT_TRUE(f.doc.isModified());
    }
    // Unknown codes are ignored altogether, including those lying between valid ones, such as 2
    // and -2.
    for (const int32_t kind : {2, 4, -2, 64}) {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.events.addLayer(kind);
        EXPECT_EQ(f.doc.layers.count(), 1) << kind;
        EXPECT_EQ(f.entries(), 0) << kind;
    }
}

// The new layer's clipping comes from its neighbours. An upper neighbour in the same folder
// decides; if there is none, the lower one does. Without this, a layer put into a clipped run
// would break the run apart.
TEST(LayerAdd, ClippingFollowsTheNeighboursOfItsFolder)
{
    {
        // Topmost of its folder, directly above a clipped active layer of that folder: clipped.
        EditCommandFixture f;
        CMangaLayer* folder = nullptr;
        CMangaLayer* base = f.add(CMangaLayer::kind32);
        CMangaLayer* clipped = f.add(CMangaLayer::kind32);
        clipped->attributes.clipping = 1;
        folder = f.add(CMangaLayer::kindFolder);
        base->parentId = clipped->parentId = folder->id;
        f.doc.setActiveLayer(1);
        f.events.addLayer(32);
        // The stack is now base, clipped, new layer, folder: the new layer went in below its
        // folder, so it is the topmost child.
        ASSERT_EQ(f.doc.getActiveIndex(), 2);
        EXPECT_EQ(f.doc.getActiveLayer()->parentId, folder->id);
        EXPECT_EQ(f.doc.getActiveLayer()->attributes.clipping, 1);
    }
    {
        // Between an unclipped upper and a clipped lower neighbour: the upper one decides.
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind32)->attributes.clipping = 1;
        f.add(CMangaLayer::kind32);
        f.doc.setActiveLayer(1);
        // Goes in at index 2, between the clipped layer 1 and the unclipped layer that was at 2.
        f.events.addLayer(32);
        EXPECT_EQ(f.doc.getActiveLayer()->attributes.clipping, 0);
        // A pass-through folder above a clipped layer never clips.
        f.doc.setActiveLayer(1);
        f.events.addLayer(0);
        EXPECT_TRUE(f.doc.getActiveLayer()->isPassThroughFolder());
        EXPECT_EQ(f.doc.getActiveLayer()->attributes.clipping, 0);
    }
    for (const bool halftone : {true, false}) {
        // The halftone layer takes the upper neighbour's clipping from another folder too;
        // addLayer asks only its own folder and so takes the lower neighbour's.
        SCOPED_TRACE(halftone);
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        CMangaLayer* inside = f.add(CMangaLayer::kind32);
        inside->attributes.clipping = 1;
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        inside->parentId = folder->id;
        // The active layer is at the bottom, outside the folder, and the layer above it is the
        // clipped child of the folder. The two commands differ in whether that child counts as a
        // neighbour.
        f.doc.setActiveLayer(0);
        if (halftone)
            f.events.addHalftoneLayer(1, 3, 1, 250);
        else
            f.events.addLayer(8);
        const CMangaLayer* added = f.doc.getActiveLayer();
        ASSERT_EQ(f.doc.getActiveIndex(), 1);
        EXPECT_EQ(added->kind, CMangaLayer::kind8);
        EXPECT_EQ(added->attributes.clipping, halftone ? 1 : 0);
        EXPECT_EQ(f.lastEntry().name, "Layer Add (8bpp)");
        if (halftone) {
            EXPECT_EQ(added->attributes.halftoneType, 1);
            // Values out of range are limited, not refused: the 3 passed in becomes 5, and the 250
            // becomes 100.
            EXPECT_EQ(added->attributes.halftoneLine, 5);
            EXPECT_EQ(added->attributes.halftoneDensityValue, 100);
        }
    }
}

// At maxLayers every valid code, the halftone layer and the duplicate are refused, with no entry
// in the history. The small canvas and 1-bit layers keep filling the document cheap.
TEST(LayerAdd, FullDocumentAddsAndDuplicatesNothing)
{
    EditCommandFixture f(128);
    for (int32_t i = 0; i < tolv::CMangaDocument::maxLayers; ++i)
        ASSERT_NE(f.add(CMangaLayer::kind1), nullptr);
    for (const int32_t kind : {0, 1, 8, 32, -1, -3, -4, -5})
        f.events.addLayer(kind);
    f.events.addHalftoneLayer(1, 60, 0, 10);
    f.events.duplicateLayers();
    EXPECT_EQ(f.doc.layers.count(), tolv::CMangaDocument::maxLayers);
    EXPECT_EQ(f.entries(), 0);
}

// The entry kind follows the number of layers copied, not the command: a single new layer is
// recorded as layerAdded, several as a layerList.
TEST(LayerDuplicate, NamesByWhatIsCopied)
{
    {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.events.duplicateLayers();
        EXPECT_EQ(f.doc.layers.count(), 2);
        EXPECT_EQ(f.doc.getActiveIndex(), 1);
        EXPECT_EQ(f.lastEntry().name, "Layer (Duplicate)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerAdded);
    }
    {
        // An empty folder is copied as one layer.
        EditCommandFixture f;
        f.add(CMangaLayer::kindFolder);
        f.events.duplicateLayers();
        EXPECT_EQ(f.doc.layers.count(), 2);
        EXPECT_EQ(f.lastEntry().name, "Layer (Duplicate)");
    }
    {
        EditCommandFixture f;
        CMangaLayer* inside = f.add(CMangaLayer::kind32);
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        inside->parentId = folder->id;
        // The folder is active, and its child is copied along although it is not selected: two
        // layers become four.
        f.events.duplicateLayers();
        EXPECT_EQ(f.doc.layers.count(), 4);
        EXPECT_EQ(f.lastEntry().name, "Folder (Duplicate)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerList);
    }
    {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind8);
        f.add(CMangaLayer::kind1);
        // Layer 1 is not selected and is not copied, so three layers become five.
        f.select({0, 2});
        f.events.duplicateLayers();
        EXPECT_EQ(f.doc.layers.count(), 5);
        EXPECT_EQ(f.lastEntry().name, "Layers (Duplicate)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerList);
    }
}

// Deleting one layer is recorded as layerDeleted, deleting several as a layerList. The command
// never empties the document: if nothing would remain, it does nothing at all rather than sparing
// one layer.
TEST(LayerDelete, NamesAndRefusals)
{
    {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind8);
        f.events.deleteLayers();
        EXPECT_EQ(f.doc.layers.count(), 1);
        EXPECT_EQ(f.lastEntry().name, "Layer (Delete)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerDeleted);
        // The last layer stays.
        f.events.deleteLayers();
        EXPECT_EQ(f.doc.layers.count(), 1);
        EXPECT_EQ(f.entries(), 1);
    }
    {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        CMangaLayer* inside = f.add(CMangaLayer::kind32);
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        inside->parentId = folder->id;
        // The active folder takes its child with it, which makes this a deletion of several layers
        // although only one was chosen.
        f.events.deleteLayers();
        EXPECT_EQ(f.doc.layers.count(), 1);
        EXPECT_EQ(f.lastEntry().name, "Layer (Deletes)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerList);
    }
    {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind32);
        f.select({0, 2});
        f.events.deleteLayers();
        EXPECT_EQ(f.doc.layers.count(), 1);
        EXPECT_EQ(f.lastEntry().name, "Layer (Deletes)");
        // Every layer selected, or a locked active layer: nothing.
        f.add(CMangaLayer::kind32);
        f.select({0, 1});
        f.events.deleteLayers();
        f.select({1});
        f.doc.getActiveLayer()->attributes.locked = 1;
        f.events.deleteLayers();
        EXPECT_EQ(f.doc.layers.count(), 2);
        // Still the single entry of the first deletion; neither refusal added one.
        EXPECT_EQ(f.entries(), 1);
    }
}

// The toggles take the inverse of the active layer's value and give it to all selected layers, so
// a mixed selection ends up uniform instead of each layer flipping. A name ending in 2 marks the
// command on several layers. Opacity and clipping mark the document as modified; lock and alpha
// protection do not.
TEST(LayerAttributes, OneLayerOrTheListTakesTheActiveLayersInverse)
{
    {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        // Cleared by hand, so that the check further down sees only what the command itself sets.
        f.doc.modified = 0;
        // 0x180 & 0xff is 0x80, so a value above 255 wraps and is not limited to 255.
        f.events.setLayerOpacity(0x180); // the low 8 bits are stored
        EXPECT_EQ(f.doc.getActiveLayer()->attributes.alpha, 0x80);
        EXPECT_EQ(f.lastEntry().name, "Opacity");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::attributes);
        // Opacity changes the picture, as the blend mode does.
        EXPECT_NE(f.doc.isModified(), 0);
        f.doc.modified = 0;
        f.events.toggleLocked();
        EXPECT_EQ(f.lastEntry().name, "Locked");
        f.events.toggleProtectAlpha();
        EXPECT_EQ(f.lastEntry().name, "ProtectAlpha");
        EXPECT_EQ(f.doc.getActiveLayer()->attributes.locked, 1);
        EXPECT_EQ(f.doc.getActiveLayer()->attributes.protectAlpha, 1);
        EXPECT_EQ(f.doc.isModified(), 0); // lock and alpha protect leave it alone
        f.events.toggleClipping();
        EXPECT_EQ(f.lastEntry().name, "Clipping");
        EXPECT_EQ(f.doc.getActiveLayer()->attributes.clipping, 1);
        EXPECT_NE(f.doc.isModified(), 0);
    }
    {
        // Three selected, the active one locked: all three are unlocked.
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind32)->attributes.locked = 1;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind32);
        // Layer 1 is listed first and is the active one. It is locked, so its inverse, unlocked,
        // goes to all three; layers 0 and 2 were unlocked already and must not flip.
        f.select({1, 0, 2});
        f.doc.modified = 0;
        f.events.toggleLocked();
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(f.doc.getLayer(i)->attributes.locked, 0) << i;
        EXPECT_EQ(f.lastEntry().name, "Locked2");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::severalAttributes);
        f.events.toggleProtectAlpha();
        EXPECT_EQ(f.lastEntry().name, "ProtectAlpha2");
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(f.doc.getLayer(i)->attributes.protectAlpha, 1) << i;
        // Layer 3 is not selected and keeps its value.
        EXPECT_EQ(f.doc.getLayer(3)->attributes.protectAlpha, 0);
        EXPECT_EQ(f.doc.isModified(), 0);
        f.events.setLayerOpacity(255);
        EXPECT_EQ(f.lastEntry().name, "Opacity2");
        EXPECT_NE(f.doc.isModified(), 0);
    }
    {
        // Two selected, one inside a closed folder: only the shown row changes clipping.
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        CMangaLayer* hidden = f.add(CMangaLayer::kind32);
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        hidden->parentId = folder->id;
        // Closing the folder hides the row of layer 1, which stays in the selection all the same.
        folder->setFolderOpen(false);
        f.select({0, 1});
        f.events.toggleClipping();
        // The name follows the two selected layers, although only one of them changed.
        EXPECT_EQ(f.lastEntry().name, "Clipping2");
        EXPECT_EQ(f.doc.getLayer(0)->attributes.clipping, 1);
        EXPECT_EQ(f.doc.getLayer(1)->attributes.clipping, 0);
    }
}

// The 3D layer holds the stage and a box, its 640 x 480 viewport around the canvas point under
// the view centre kept on the canvas: a view centre at canvas (-500, 60) gives (-320, -180).
TEST(LayerAdd, ThreeDLayerSetUp)
{
    // The view is 400 by 300 at zoom 1 over a 256-pixel canvas, so panning moves the canvas point
    // under the view centre the opposite way: a pan of 628 gives 128 - 628 = -500. That point is
    // held to 0 to 256 on each axis separately, then half the viewport, 320 and 240, is
    // subtracted. The last case reaches 1128 and is held at 256.
    const struct {
        double panX, panY;
        tolv::TRect viewport;
    } cases[] = {
        {0, 0, tolv::TRect(128 - 320, 128 - 240, 640, 480)},
        {628, 68, tolv::TRect(-320, -180, 640, 480)},
        {-1000, -1000, tolv::TRect(256 - 320, 256 - 240, 640, 480)},
    };
    for (const auto& c : cases) {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.view.resize(400, 300, 1.0);
        f.view.transform.zoom = 1.0;
        f.view.transform.setPan(c.panX, c.panY);
        f.events.addLayer(-3);
        const CMangaLayer* layer = f.doc.getActiveLayer();
        ASSERT_EQ(layer->vectors.count(), 1);
        const tolv::CMangaVector* content = layer->vectors.at(0);
        // The new content is both current and selected, so it can be edited at once without being
        // picked first.
        EXPECT_EQ(layer->vectors.currentIndex(), 0);
        EXPECT_TRUE(layer->vectors.isSelected(0));
        EXPECT_EQ(content->prop.kind, tolv::CMangaVector::kindScene3D);
        EXPECT_EQ(content->prop.name, u"3D");
        // The content refers back to the document that holds its layer.
        EXPECT_EQ(content->document, &f.doc);
        EXPECT_EQ(content->rect, c.viewport) << c.panX;
        ASSERT_NE(content->scene, nullptr);
        const tolv::CMangaScene3D& scene = *content->scene;
        ASSERT_EQ(scene.objectCount(), 2);
        const tolv::CMangaObject3D& stage = *scene.objectAt(0);
        EXPECT_TRUE(stage.isStage());
        // 364 by 273 has the 4 to 3 ratio of the viewport. Divided by divLong 4 and divShort 3 it
        // gives square cells of 91.
        EXPECT_EQ(stage.planeWidth, 364);
        EXPECT_EQ(stage.planeDepth, 273);
        // Four corners only: the divisions do not add vertices to the plane.
        EXPECT_EQ(stage.vertices.size(), 4u);
        EXPECT_EQ(stage.color, 0xffd0d0d0u);
        EXPECT_EQ(stage.name, u"Stage");
        EXPECT_EQ(stage.divLong, 4);
        EXPECT_EQ(stage.divShort, 3);
        EXPECT_EQ(stage.position.y, 0);
        const tolv::CMangaObject3D& box = *scene.objectAt(1);
        EXPECT_EQ(box.kind, tolv::CMangaObject3D::kindBox);
        EXPECT_EQ(box.boxSize.y, 100);
        EXPECT_EQ(box.faces.size(), 6u);
        EXPECT_EQ(box.color, 0xff40ff40u);
        EXPECT_EQ(box.name, u"Box1");
        // The same height as the stage, so the two objects start out on one level.
        EXPECT_EQ(box.position.y, 0);
        EXPECT_FALSE(box.isStage());
    }
}
