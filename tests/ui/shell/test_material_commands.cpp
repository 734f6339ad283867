/*
 * Tests the layer commands that add, divide and edit panel frames, and the menu that enables them.
 * The helpers install a dialogRunner hook that fills in the dialog, then call the window's
 * command; the tests compare the resulting rectangles and the number of undo entries. The gaps
 * used for dividing live in the engine's single instance rather than in the window, so the fixture
 * saves them before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/material/manga_material.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/dialogs/dialog_material_divide.h"
#include "ui/dialogs/dialog_material_koma.h"
#include "ui/panels/dialog_material_prop.h"
#include "ui/shell/main_window_ui.h"

namespace {

using Rect = std::array<int, 4>; // x0, y0, x1, y1

// Frames on a 3000 x 4000 canvas at 600 dpi, with the divide tool's gaps set to 10 and 20 pixels.
class MaterialCommandsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        child = window->currentChild();
        ASSERT_NE(child, nullptr);
        // All expected coordinates below derive from this canvas size and resolution.
        ASSERT_TRUE(child->initDocument(3000, 4000, 600, 2));
        tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
        // Saved before being overwritten, in the order TearDown reads them back. The units are
        // unsigned, and a braced list refuses that narrowing without the casts.
        kept = {state.divideX, state.divideY, int32_t(state.divideUnitX), int32_t(state.divideUnitY)};
        state.divideX = 10;
        state.divideY = 20;
        state.divideUnitX = 0;
        state.divideUnitY = 0;
    }
    void TearDown() override
    {
        // Without this, the gaps of 10 and 20 would stay in the shared engine state for whatever
        // test runs next in the process.
        tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
        state.divideX = kept[0];
        state.divideY = kept[1];
        state.divideUnitX = uint32_t(kept[2]);
        state.divideUnitY = uint32_t(kept[3]);
        FreshMainWindowTest::TearDown();
    }

    // These helpers follow the pointers anew on each call, so they see the present document and
    // active layer. They need child to be set.
    tolv::CMangaDocument& document() { return *canvasEngine(*child).document; }
    tolv::CMangaLayer& layer() { return *document().getActiveLayer(); }
    tolv::CMangaUndo& history() { return *canvasEngine(*child).history; }

    // The frames of the active layer, sorted.
    std::vector<Rect> frames()
    {
        std::vector<Rect> result;
        // Nothing filters by type, so a picture material on the layer would be listed too.
        const tolv::CMangaMaterialList& list = layer().materials.list;
        for (int32_t i = 0; i < list.count(); ++i) {
            const tolv::TMaterialPlacement& p = list.at(i)->placement;
            result.push_back({int(p.x0), int(p.y0), int(p.x1), int(p.y1)});
        }
        // Arrays compare element by element, so the order is by left edge, then top: a two by two
        // grid comes out column by column, whatever order the list holds.
        std::sort(result.begin(), result.end());
        return result;
    }

    // Layer > Add Panel Material answered with the width, or cancelled; returns the width the dialog
    // started with.
    int addKoma(int width, bool accept = true)
    {
        // Stays -1 if no dialog opens.
        int shown = -1;
        window->hooks().dialogRunner = [&](QDialog& dialog) {
            // Casting to a reference throws when a different dialog appears, which fails the test
            // instead of passing silently. The offered width is read before it is replaced.
            auto& koma = dynamic_cast<DialogMaterialKoma&>(dialog);
            shown = koma.lineWidth();
            koma.setLineWidth(width);
            return accept;
        };
        // The hook remains installed after this returns, yet it refers to locals of this call, so
        // the next command that opens a dialog needs a hook of its own.
        window->onLayerMaterialAddKoma();
        return shown;
    }

    void divide(int rows, int columns)
    {
        // Captures by value, so rows and columns stay valid for as long as the hook is installed.
        window->hooks().dialogRunner = [=](QDialog& dialog) {
            auto& divide = dynamic_cast<DialogMaterialDivide&>(dialog);
            divide.rowsBox->setValue(rows);
            divide.columnsBox->setValue(columns);
            return true;
        };
        window->onLayerMaterialDivide();
    }

    WidgetChild* child = nullptr;
    std::array<int32_t, 4> kept{};
};

TEST_F(MaterialCommandsTest, APanelWithoutAGuideIsInsetByAThirtiethOfTheWidth)
{
    const int32_t before = history().getUndoCount();
    EXPECT_EQ(addKoma(12), 10);
    // 3000 / 30 = 100 on every side.
    EXPECT_EQ(frames(), (std::vector<Rect>{{100, 100, 2900, 3900}}));
    // The frame just added is the current one, which is what divide and the properties command act
    // on.
    const tolv::CMangaMaterial& frame = *layer().materials.list.at(layer().materials.list.currentIndex());
    EXPECT_EQ(frame.type, uint32_t(tolv::CMangaMaterial::typeRectFrame));
    EXPECT_EQ(frame.placement.width, 12);
    EXPECT_EQ(frame.placement.colour, 0xff000000u);
    EXPECT_EQ(history().getUndoCount(), before + 1);
    // The head index lies one past the newest entry, hence the minus one.
    EXPECT_EQ(history().entryAt(history().getHead() - 1).name, "Add Material (Koma)");
    // Adding a panel also leaves the divide tool selected.
    EXPECT_TRUE(tolv::CMangaEngine::instance().tool()->isDivTool());
    // The next opening starts with the last width; a cancelled one adds nothing.
    EXPECT_EQ(addKoma(30, false), 12);
    // Still the single frame from the first call, although 30 was typed before cancelling.
    EXPECT_EQ(frames().size(), 1u);
}

TEST_F(MaterialCommandsTest, AGuideCentresItsInnerFrameOnEachPage)
{
    // A reference into the document, so each change below takes effect for the next addKoma. Sizes
    // are in centimetres and are cut to whole pixels.
    tolv::TComicGuide& guide = document().comicGuide;
    guide.present = 1;
    guide.visible = 1;
    guide.innerWidth = 5.0;   // int(600 * 5 / 2.54) = 1181
    guide.innerHeight = 10.0; // 2362
    guide.outerWidth = 6.0;   // 1417
    guide.spineWidth = 1.0;   // 236
    // Halves are cut as well: 1181 / 2 is 590, so the left edge is 910 and the right one 910 +
    // 1181 = 2091.
    addKoma(10);
    // x = 1500 - 1181 / 2, y = 2000 - 2362 / 2.
    EXPECT_EQ(frames(), (std::vector<Rect>{{910, 819, 2091, 3181}}));

    // addKoma adds to what is already there, so the earlier frame has to go before the list is
    // compared.
    layer().materials.list.removeCurrent();
    guide.spread = 1;
    // With spread set, a single command adds two frames, one for each page, at the same height.
    addKoma(10);
    // x1 = 1500 - 236 / 2 - 1417 / 2 - 1181 / 2 = 84; x2 = 84 + 1417 + 236.
    EXPECT_EQ(frames(), (std::vector<Rect>{{84, 819, 1265, 3181}, {1737, 819, 2918, 3181}}));

    // A hidden guide, or one without an inner frame, gives the inset frame.
    layer().materials.list.removeCurrent();
    // Two removals for the two pages' frames; after the first, the remaining one must be current
    // for this to work.
    layer().materials.list.removeCurrent();
    // The guide stays present, visible and spread; the zero width alone brings back the inset
    // frame.
    guide.innerWidth = 0.0;
    addKoma(10);
    EXPECT_EQ(frames(), (std::vector<Rect>{{100, 100, 2900, 3900}}));
}

TEST_F(MaterialCommandsTest, DivideCutsTheCurrentFrameIntoAGrid)
{
    addKoma(10);
    const int32_t before = history().getUndoCount();
    // One row by one column changes nothing, so it must not leave an undo entry either.
    divide(1, 1);
    EXPECT_EQ(frames().size(), 1u);
    EXPECT_EQ(history().getUndoCount(), before);

    // (2800 - 2 * 10) / 3 = 926 wide, 10 apart.
    divide(1, 3);
    // Each cell starts 926 + 10 = 936 after the one before. The last ends at 2898 rather than
    // 2900, since the division drops the remainder of 2.
    EXPECT_EQ(frames(), (std::vector<Rect>{{100, 100, 1026, 3900}, {1036, 100, 1962, 3900}, {1972, 100, 2898, 3900}}));
    EXPECT_EQ(history().getUndoCount(), before + 1);
    // One undo restores the uncut frame, so removing it and adding three cells count as one step.
    canvasEngine(*child).undo(nullptr, 0);
    EXPECT_EQ(frames().size(), 1u);
}

TEST_F(MaterialCommandsTest, DivideTwoByTwoAndAFrameTooSmallForItsGaps)
{
    addKoma(10);
    // (2800 - 10) / 2 = 1395 by (3800 - 20) / 2 = 1890.
    divide(2, 2);
    EXPECT_EQ(frames(),
              (std::vector<Rect>{
                  {100, 100, 1495, 1990}, {100, 2010, 1495, 3900}, {1505, 100, 2900, 1990}, {1505, 2010, 2900, 3900}}));
    // This 15 pixel frame becomes the current one. Two gaps of 10 already exceed it (15 - 20 =
    // -5), so the division is refused: the four cells and this frame make 5. The undo count is
    // taken after adding it, so its own entry does not disturb the comparison.
    ASSERT_TRUE(canvasEngine(*child).event->addFrameMaterial(0, 0, 15, 15, 1, false).any());
    const int32_t before = history().getUndoCount();
    divide(1, 3);
    EXPECT_EQ(frames().size(), 5u);
    EXPECT_EQ(history().getUndoCount(), before);
}

TEST_F(MaterialCommandsTest, PropertiesChangeWidthAndColourAsOneEmptyNamedEntry)
{
    addKoma(10);
    tolv::CMangaMaterial& frame = *layer().materials.list.at(layer().materials.list.currentIndex());
    // Written straight into the placement, which adds no undo entry.
    frame.placement.colour = 0xff123456u;
    // Kept to show that editing a frame's properties leaves the layer's own colour alone.
    const uint32_t layerColour = layer().attributes.color;
    const int32_t before = history().getUndoCount();

    window->hooks().dialogRunner = [](QDialog& dialog) {
        auto& prop = dynamic_cast<DialogMaterialProp&>(dialog);
        EXPECT_EQ(prop.lineWidth(), 10);
        prop.widthBox->setValue(7);
        // Cancelled after the width box was changed to 7: the frame must keep 10 and the history
        // its length.
        return false;
    };
    window->onLayerMaterialProperty();
    EXPECT_EQ(frame.placement.width, 10);
    EXPECT_EQ(history().getUndoCount(), before);

    // Accepted with the colour untouched: the frame keeps its exact colour, not the picker's nearest.
    window->hooks().dialogRunner = [](QDialog& dialog) {
        dynamic_cast<DialogMaterialProp&>(dialog).widthBox->setValue(7);
        return true;
    };
    window->onLayerMaterialProperty();
    EXPECT_EQ(frame.placement.width, 7);
    EXPECT_EQ(frame.placement.colour, 0xff123456u);
    EXPECT_EQ(layer().attributes.color, layerColour);
    EXPECT_EQ(history().getUndoCount(), before + 1);
    EXPECT_TRUE(history().entryAt(history().getHead() - 1).name.empty());
    canvasEngine(*child).undo(nullptr, 0);
    // Fetched from the list again instead of through frame, because undo may have replaced the
    // object behind that reference.
    EXPECT_EQ(layer().materials.list.at(layer().materials.list.currentIndex())->placement.width, 10);
}

// The canvas's properties handle: the dialog, then the release the press never got, so that the
// next press starts a gesture of its own.
TEST_F(MaterialCommandsTest, TheCanvasHandleEditsTheFrameAndEndsItsPress)
{
    addKoma(10);
    window->hooks().dialogRunner = [](QDialog& dialog) {
        dynamic_cast<DialogMaterialProp&>(dialog).widthBox->setValue(3);
        return true;
    };
    // The mouse press that reached the handle (the canvas's mouse is pointer -1, primary kind 3).
    canvasEngine(*child).press(nullptr, 10.0, 10.0, 1.0, -1, 3);
    // Confirms the press is held; otherwise the count of 0 after the edit would prove nothing.
    ASSERT_EQ(canvasEngine(*child).pointerCount(), 1);
    window->editMaterialFromCanvas();
    EXPECT_EQ(canvasEngine(*child).pointerCount(), 0);
    EXPECT_EQ(layer().materials.list.at(layer().materials.list.currentIndex())->placement.width, 3);
    // A picture material has no such properties: nothing opens.
    bool asked = false;
    // The assignment both records that a dialog opened and accepts it.
    window->hooks().dialogRunner = [&](QDialog&) { return asked = true; };
    tolv::CImage32 picture;
    ASSERT_TRUE(picture.resize(4, 4));
    // The added picture becomes the current material, so the second call meets it instead of the
    // frame.
    ASSERT_TRUE(canvasEngine(*child).event->addMaterial(picture, 50, 50));
    window->editMaterialFromCanvas();
    EXPECT_FALSE(asked);
}

TEST_F(MaterialCommandsTest, TheLayerMenuEnablesWhatTheCurrentMaterialAllows)
{
    MainWindowUi& ui = *window->ui;
    const auto enabled = [&](const char* name) { return ui.action(QString::fromLatin1(name))->isEnabled(); };
    // The enabled states are refreshed by this handler, so it is run again after each change and
    // before the actions are read. With no material yet, only adding is possible.
    window->onLayerMenu();
    EXPECT_TRUE(enabled("action_LayerAddKoma"));
    EXPECT_FALSE(enabled("action_LayerMaterialProperty"));
    EXPECT_FALSE(enabled("action_LayerMaterialDivide"));
    addKoma(10);
    window->onLayerMenu();
    EXPECT_TRUE(enabled("action_LayerMaterialProperty"));
    EXPECT_TRUE(enabled("action_LayerMaterialDivide"));
    // These two stay disabled even though a material is current, because it is a frame.
    EXPECT_FALSE(enabled("action_LayerMaterial100"));
    EXPECT_FALSE(enabled("action_LayerMaterial0"));
    // Set directly on the attributes; the next menu refresh must then refuse new panels on the
    // locked layer.
    layer().attributes.locked = 1;
    window->onLayerMenu();
    EXPECT_FALSE(enabled("action_LayerAddKoma"));
}

} // namespace
