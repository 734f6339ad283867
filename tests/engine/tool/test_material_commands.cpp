/*
 * Tests the material list of a layer and the commands that change it through the event controller.
 * The list tests work on a bare layer and check order and current index, while the command tests
 * use an edit fixture and also check which history entries appear. Commands that change nothing or
 * are refused must leave the history as it was. Several tests undo their steps and compare the
 * list with its earlier state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/image/image32.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaMaterial;
using tolv::CMangaMaterialList;
using tolv::TMaterialPlacement;

// The x of every material's placement, bottom first: the tests name frames by it.
std::vector<double> materialNames(const CMangaMaterialList& list)
{
    std::vector<double> out;
    for (int32_t i = 0; i < list.count(); ++i)
        out.push_back(list.at(i)->placement.x0);
    return out;
}

// Adds frames straight to the layer, without a history entry, and the last one added becomes
// current. A failed assertion returns from this helper only, not from the calling test.
void addNamedFrames(CMangaLayer& layer, const std::vector<double>& names)
{
    for (const double name : names) {
        TMaterialPlacement placement;
        placement.x0 = name;
        ASSERT_NE(layer.materials.addMaterial(placement, true, false), nullptr);
    }
}

TEST(MaterialList, MoveCurrentKeepsTheOthersInOrder)
{
    CMangaLayer layer;
    addNamedFrames(layer, {1, 2, 3, 4});
    CMangaMaterialList& list = layer.materials.list;
    list.setCurrentAndSelectOnly(0);
    // The frame is taken out and put in at index 2, so 2 and 3 each move down one place. Swapping
    // the two places would give 3, 2, 1, 4 instead.
    EXPECT_TRUE(list.moveCurrentTo(2));
    EXPECT_EQ(materialNames(list), (std::vector<double>{2, 3, 1, 4}));
    EXPECT_EQ(list.currentIndex(), 2);
    // The current place, an index equal to the count and a negative index are all refused, and the
    // order stays the same.
    EXPECT_FALSE(list.moveCurrentTo(2));
    EXPECT_FALSE(list.moveCurrentTo(4));
    EXPECT_FALSE(list.moveCurrentTo(-1));
    EXPECT_EQ(materialNames(list), (std::vector<double>{2, 3, 1, 4}));
}

TEST(MaterialList, RemoveCurrentLeavesTheNeighbourCurrent)
{
    CMangaLayer layer;
    addNamedFrames(layer, {1, 2, 3});
    CMangaMaterialList& list = layer.materials.list;
    EXPECT_EQ(list.currentIndex(), 2);
    // Removing the last frame makes the new last one current. Removing the first keeps index 0,
    // which now holds the next frame, and that frame is selected too.
    EXPECT_TRUE(list.removeCurrent());
    EXPECT_EQ(list.currentIndex(), 1);
    list.setCurrentAndSelectOnly(0);
    EXPECT_TRUE(list.removeCurrent());
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(materialNames(list), (std::vector<double>{2}));
    EXPECT_TRUE(list.isSelected(0));
    // The only frame left can still be removed. On the empty list the call returns false.
    EXPECT_TRUE(list.removeCurrent());
    EXPECT_FALSE(list.removeCurrent());
}

TEST(MaterialCommands, PictureOnAnInkLayerIsGreyedInACopy)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    tolv::CImage32 picture;
    ASSERT_TRUE(picture.resize(2, 2));
    picture.fillRect(0, 0, 2, 2, 0xFF102030u);
    // (16 x 19595 + 32 x 38469 + 48 x 7471) / 65535 = 29.
    ASSERT_TRUE(f.events.addMaterial(picture, 50, 60));
    // The caller's picture keeps its colours, because the grey is written only into the material's
    // own copy, where 29 is 0x1D in all three channels.
    EXPECT_EQ(picture.getPixel(1, 1), 0xFF102030u);
    ASSERT_EQ(layer->materials.list.count(), 1);
    const CMangaMaterial* material = layer->materials.list.at(0);
    EXPECT_EQ(material->type, CMangaMaterial::typeImage);
    EXPECT_EQ(material->image.getPixel32(1, 1), 0xFF1D1D1Du);
    EXPECT_EQ(material->placement.x, 50.0);
    EXPECT_EQ(material->placement.y, 60.0);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Add Material");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::materialAdded);
    EXPECT_TRUE(f.doc.isModified());
    // Redo must restore the grey pixels and not just a list entry. The material is fetched from
    // the list again, since undo took out the one seen before.
    f.undo();
    EXPECT_EQ(layer->materials.list.count(), 0);
    f.redo();
    ASSERT_EQ(layer->materials.list.count(), 1);
    EXPECT_EQ(layer->materials.list.at(0)->image.getPixel32(0, 0), 0xFF1D1D1Du);
}

TEST(MaterialCommands, OnlyPixelLayersTakeMaterials)
{
    // Both ways of adding a material must be refused for these kinds, without leaving an entry
    // behind.
    for (const int32_t kind : {CMangaLayer::kindVector, CMangaLayer::kindFolder}) {
        EditCommandFixture f;
        ASSERT_NE(f.add(kind), nullptr);
        tolv::CImage32 picture;
        ASSERT_TRUE(picture.resize(1, 1));
        EXPECT_FALSE(f.events.addMaterial(picture, 0, 0));
        EXPECT_FALSE(f.events.addFrameMaterial(0, 0, 10, 10, 1, true).any());
        EXPECT_EQ(f.entries(), 0);
    }
}

TEST(MaterialCommands, FrameColourFollowsTheLayerDepth)
{
    struct Case {
        const char* name;
        int32_t kind;
        uint32_t fore;
        bool useForeColor;
        uint32_t colour;
    };
    // The foreground of the 32-bit cases has alpha 0, but the expected colours have 0xFF, so a
    // frame is opaque whatever alpha the foreground carries.
    const Case cases[] = {
        {"32 bits, own colour", CMangaLayer::kind32, 0x00123456u, true, 0xFF123456u},
        {"32 bits, black", CMangaLayer::kind32, 0x00123456u, false, 0xFF000000u},
        // Grey 29 of the foreground whatever the switch says.
        {"8 bits", CMangaLayer::kind8, 0xFF102030u, false, 0xFF1D1D1Du},
        // Mean 127 gives ink 128: black; mean 128 gives ink 127: white.
        {"1 bit, ink", CMangaLayer::kind1, 0xFF7F7F7Fu, false, 0xFF000000u},
        {"1 bit, no ink", CMangaLayer::kind1, 0xFF808080u, true, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommandFixture f;
        tolv::CMangaRedudState state;
        state.setForeColor(c.fore);
        tolv::TEventTestProbe::setRedudState(f.events, &state);
        CMangaLayer* layer = f.add(c.kind);
        ASSERT_NE(layer, nullptr);
        // The first four arguments are a corner and a size, while the placement stores two
        // corners: 10 + 30 = 40 and 20 + 40 = 60.
        ASSERT_EQ(f.events.addFrameMaterial(10, 20, 30, 40, 3, c.useForeColor).bits(), 0x920u);
        const CMangaMaterial* frame = layer->materials.list.at(0);
        EXPECT_EQ(frame->type, CMangaMaterial::typeRectFrame);
        EXPECT_EQ(frame->placement.colour, c.colour);
        EXPECT_EQ(frame->placement.x1, 40.0);
        EXPECT_EQ(frame->placement.y1, 60.0);
        EXPECT_EQ(frame->placement.width, 3);
        EXPECT_EQ(f.lastEntry().name, "Add Material (Koma)");
        // The state is declared after the fixture and so destroyed before it. Detaching it here
        // keeps the controller from holding a pointer to a dead object.
        tolv::TEventTestProbe::setRedudState(f.events, nullptr);
    }
}

TEST(MaterialCommands, EdgeMovesAndEmptyDeletesRecordNothing)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    // On an empty list there is no current material, so deleting, raising and lowering leave both
    // the history and the modified flag alone.
    f.events.deleteMaterial();
    f.events.raiseMaterial("Upper");
    f.events.lowerMaterial("Lower");
    EXPECT_EQ(f.entries(), 0);
    EXPECT_FALSE(f.doc.isModified());
    addNamedFrames(*layer, {1, 2, 3});
    // The last frame added is current and already on top, so it cannot rise. Index 0 is the
    // bottom, so it cannot sink.
    f.events.raiseMaterial("Upper");
    layer->materials.list.setCurrentAndSelectOnly(0);
    f.events.lowerMaterial("Lower");
    EXPECT_EQ(f.entries(), 0);
    EXPECT_FALSE(f.doc.isModified());

    // Frame 1 goes from index 0 to 1 and stays current, so the delete below removes it and leaves
    // 2 and 3.
    f.events.raiseMaterial("Upper");
    EXPECT_EQ(materialNames(layer->materials.list), (std::vector<double>{2, 1, 3}));
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Upper");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::materialOrder);
    f.events.deleteMaterial();
    EXPECT_EQ(materialNames(layer->materials.list), (std::vector<double>{2, 3}));
    EXPECT_EQ(f.lastEntry().name, "Delete Material");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::materialDeleted);
    // The first undo puts frame 1 back at index 1, and the second restores the order before the
    // raise.
    f.undo();
    f.undo();
    EXPECT_EQ(materialNames(layer->materials.list), (std::vector<double>{1, 2, 3}));
}

TEST(MaterialCommands, FullListRecordsNothing)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    TMaterialPlacement placement;
    // Fills the list to its limit of 1024 directly on the layer, so the history is still empty
    // when the two commands are refused.
    for (int32_t i = 0; i < 1024; ++i)
        ASSERT_NE(layer->materials.addMaterial(placement, true, false), nullptr);
    EXPECT_FALSE(f.events.addFrameMaterial(0, 0, 10, 10, 1, false).any());
    tolv::CImage32 picture;
    ASSERT_TRUE(picture.resize(1, 1));
    EXPECT_FALSE(f.events.addMaterial(picture, 0, 0));
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(layer->materials.list.count(), 1024);
}

TEST(MaterialCommands, ResetTransformPutsScaleOrTurnBack)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    tolv::CImage32 picture;
    ASSERT_TRUE(picture.resize(4, 4));
    ASSERT_TRUE(f.events.addMaterial(picture, 8, 8));
    CMangaMaterial* material = layer->materials.list.at(0);
    // These values are written without a history entry, so they are the state that the two undos
    // must reach again.
    material->placement.scaleX = 2.0;
    material->placement.scaleY = 3.0;
    material->placement.angle = 0.5;
    // The two switches work separately: the first resets both scales to 1 and leaves the angle at
    // 0.5, the second turns only the angle back to 0.
    f.events.resetMaterialTransform(true, false, "");
    EXPECT_EQ(material->placement.scaleX, 1.0);
    EXPECT_EQ(material->placement.scaleY, 1.0);
    EXPECT_EQ(material->placement.angle, 0.5);
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::materialChange);
    f.events.resetMaterialTransform(false, true, "");
    EXPECT_EQ(material->placement.angle, 0.0);
    // Each reset made its own entry, so two undos are needed, the angle first and then the scales.
    f.undo();
    f.undo();
    EXPECT_EQ(layer->materials.list.at(0)->placement.scaleX, 2.0);
    EXPECT_EQ(layer->materials.list.at(0)->placement.angle, 0.5);
}

} // namespace
