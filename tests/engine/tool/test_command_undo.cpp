/*
 * Runs a table of layer commands against the same small layer stack and checks that each can be
 * undone and redone. Every row gets a new fixture, prepares its starting point, takes a snapshot
 * of the document, runs its command and takes a second snapshot. The undo and redo results are
 * then compared with those two snapshots. The preparation must write to the document directly and
 * not through the history, since exactly one entry is expected after the command.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/material/material_placement.h"
#include "tests/engine/tool/edit_command_fixture.h"

using tolv::CMangaLayer;

namespace {

using tolv::UndoKind;

// Four layers, each with pixels of its own: 32-bit, 8-bit clipped, 1-bit, and a folder holding
// a 32-bit layer at the top. The 8-bit layer is active.
void commandUndoStack(EditCommandFixture& f)
{
    // Layers are addressed by index in the table: 0 is this one, 1 the grey, 2 the 1-bit, 3 the
    // layer inside the folder and 4 the folder itself.
    f.add(CMangaLayer::kind32)->image32.fillRect(0, 0, 40, 40, 0xff204060u);
    CMangaLayer* grey = f.add(CMangaLayer::kind8);
    grey->image8.setPixel(130, 5, 200);
    // The clipping flag matters to two rows: moving this layer to the bottom also changes its
    // clipping, which gives that entry its own name and kind, and the merge down row clears the
    // flag first.
    grey->attributes.clipping = 1;
    f.add(CMangaLayer::kind1)->image1.setPixel(3, 140, 1);
    CMangaLayer* inside = f.add(CMangaLayer::kind32);
    inside->image32.fillRect(100, 100, 60, 20, 0x80ff0000u);
    CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
    // Membership is held by id in the child, so the folder has to exist before the link can be
    // set.
    inside->parentId = folder->id;
    f.doc.setActiveLayer(1);
}

} // namespace

// Every command leaves one entry of its name and kind; undo brings back the list, the
// attributes and every pixel as they were before it, redo the state it left.
TEST(CommandUndo, EachCommandUndoesAndRedoesWhatItChanged)
{
    using Step = std::function<void(EditCommandFixture&)>;
    // Leaves the grey layer at index 1 active, so rows with this step act on that layer.
    const Step none = [](EditCommandFixture&) {};
    const auto activate = [](int32_t index) {
        return Step([index](EditCommandFixture& f) { f.doc.setActiveLayer(index); });
    };
    // The list is captured by value because the returned step runs long after this call has ended.
    const auto selectAll = [](std::vector<int32_t> indices) {
        return Step([indices](EditCommandFixture& f) { f.select(indices); });
    };
    // In the rows that drop layers, the first number is the slot to insert at, 0 for the bottom
    // and 5 for above all five layers, and the second is the index of the dragged layer. Opacity
    // and lock entries get a 2 at the end of their name when several layers are selected.
    const struct {
        const char* name;
        UndoKind kind;
        Step prepare;
        Step command;
    } cases[] = {
        {"Layer Add (32bpp)", UndoKind::layerAdded, none, [](EditCommandFixture& f) { f.events.addLayer(32); }},
        {"Layer Add (Folder)", UndoKind::layerAdded, none, [](EditCommandFixture& f) { f.events.addLayer(0); }},
        {"Layer Add (3D)", UndoKind::layerAdded, none, [](EditCommandFixture& f) { f.events.addLayer(-3); }},
        {"Layer (Duplicate)", UndoKind::layerAdded, none, [](EditCommandFixture& f) { f.events.duplicateLayers(); }},
        {"Folder (Duplicate)", UndoKind::layerList, activate(4),
         [](EditCommandFixture& f) { f.events.duplicateLayers(); }},
        {"Layers (Duplicate)", UndoKind::layerList, selectAll({0, 2}),
         [](EditCommandFixture& f) { f.events.duplicateLayers(); }},
        {"Layer (Delete)", UndoKind::layerDeleted, none, [](EditCommandFixture& f) { f.events.deleteLayers(); }},
        {"Layer (Deletes)", UndoKind::layerList, activate(4), [](EditCommandFixture& f) { f.events.deleteLayers(); }},
        {"Layer (Deletes)", UndoKind::layerList, selectAll({0, 2}),
         [](EditCommandFixture& f) { f.events.deleteLayers(); }},
        {"Layer (Insert and clipping change)", UndoKind::layerMoveClipped, none,
         [](EditCommandFixture& f) { f.view.dropLayers(f.history, 0, 1, -1); }},
        {"Layer (Insert)", UndoKind::layerMove, activate(2),
         [](EditCommandFixture& f) { f.view.dropLayers(f.history, 5, 2, -1); }},
        {"Layer (Inserts)", UndoKind::layerOrder, activate(4),
         [](EditCommandFixture& f) { f.view.dropLayers(f.history, 0, 4, -1); }},
        {"Layer (Inserts)", UndoKind::layerOrder, selectAll({0, 2}),
         [](EditCommandFixture& f) { f.view.dropLayers(f.history, 5, 0, -1); }},
        {"Opacity", UndoKind::attributes, none, [](EditCommandFixture& f) { f.events.setLayerOpacity(77); }},
        {"Opacity2", UndoKind::severalAttributes, selectAll({1, 2}),
         [](EditCommandFixture& f) { f.events.setLayerOpacity(10); }},
        {"Clipping", UndoKind::attributes, none, [](EditCommandFixture& f) { f.events.toggleClipping(); }},
        {"Locked2", UndoKind::severalAttributes, selectAll({0, 1}),
         [](EditCommandFixture& f) { f.events.toggleLocked(); }},
        {"ProtectAlpha", UndoKind::attributes, none, [](EditCommandFixture& f) { f.events.toggleProtectAlpha(); }},
        {"Combine In Folder", UndoKind::layerList, selectAll({0, 2}),
         [](EditCommandFixture& f) { f.events.combineInFolder(); }},
        {"Layer (to 32bpp)", UndoKind::layerImage, none, [](EditCommandFixture& f) { f.events.convertTo32bpp(); }},
        {"Layer (to 1bpp)", UndoKind::layerImage, activate(0), [](EditCommandFixture& f) { f.events.convertTo1bpp(); }},
        {"Layer (to 8bpp)", UndoKind::layerImage, activate(2),
         [](EditCommandFixture& f) { f.events.convertTo8bpp(false); }},
        {"Merge Down", UndoKind::mergeDown, [](EditCommandFixture& f) { f.doc.getLayer(1)->attributes.clipping = 0; },
         [](EditCommandFixture& f) { f.events.mergeDown(); }},
        {"Merge Folder", UndoKind::layerList, activate(4), [](EditCommandFixture& f) { f.events.mergeFolder(); }},
        {"Merge Material", UndoKind::layerImage,
         [](EditCommandFixture& f) {
             // The merge works on the active layer, so the one that receives the material is
             // activated first.
             f.doc.setActiveLayer(0);
             CMangaLayer* layer = f.doc.getLayer(0);
             layer->materials.addMaterial(tolv::TMaterialPlacement(), true, false);
             // The pixel lies outside the layer's filled 40 x 40 square, so merging the material
             // visibly changes the layer.
             layer->materials.image.setPixel(70, 60, 0xff0000ffu);
         },
         [](EditCommandFixture& f) { f.events.mergeMaterials("Merge Material"); }},
        {"Filter", UndoKind::region8, none,
         [](EditCommandFixture& f) {
             // The pixels are written straight into the image between begin and finish; this pair
             // is what makes the change known to the history.
             f.events.beginLayerFilter("Filter");
             // The fill also overwrites the 200 at (130, 5), so undo has to bring back an old
             // value as well as empty pixels.
             f.doc.getLayer(1)->image8.fillRect(0, 0, 256, 256, 9);
             f.events.finishLayerFilter();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommandFixture f;
        commandUndoStack(f);
        c.prepare(f);
        // Taken after the preparation, so that undo is measured against the state the command met.
        const TEditDocumentState before = f.state();
        c.command(f);
        // Also shows that the preparation recorded nothing. It is an assertion because the next
        // lines read the last entry.
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, c.name);
        EXPECT_EQ(f.lastEntry().kind, c.kind);
        const TEditDocumentState after = f.state();
        // A command that changed nothing would pass all the undo comparisons below, so a
        // difference is required first.
        EXPECT_NE(after.layers, before.layers);
        EXPECT_NE(f.undo(), 0);
        EXPECT_EQ(f.state().layers, before.layers);
        EXPECT_NE(f.redo(), 0);
        EXPECT_EQ(f.state().layers, after.layers);
        // The second undo checks that redo left the entry fit to be undone again.
        f.undo();
        EXPECT_EQ(f.state().layers, before.layers);
    }
}
