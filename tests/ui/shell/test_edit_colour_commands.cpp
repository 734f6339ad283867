/*
 * Drives the main window's edit, layer and colour commands, through their actions or straight
 * through the command groups, and checks the menu state together with the document or paint state
 * behind it. The menu handlers refresh the actions, so a test runs the matching handler before it
 * reads whether an entry is enabled or checked. Canvas state is reached through canvasEngine,
 * while the paint colours belong to the engine singleton and have to be put back by the test that
 * changes them.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/colour_commands.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

class EditColourCommandsTest : public FreshMainWindowTest {
protected:
    // Looks the action up in whichever window is current, so it still works after a test has
    // replaced the window.
    QAction* action(const char* name) const { return window->ui->action(QLatin1String(name)); }
    WidgetChild* canvas()
    {
        window->show();
        return window->newDefaultCanvas();
    }
};

TEST_F(EditColourCommandsTest, CutAndTrimmingNeedASelectionCopyDoesNot)
{
    WidgetChild* child = canvas();
    window->onEditMenu();
    EXPECT_FALSE(action("action_EditCut")->isEnabled());
    EXPECT_FALSE(action("action_EditTrimming")->isEnabled());
    EXPECT_TRUE(action("action_EditCopy")->isEnabled());
    EXPECT_TRUE(action("action_EditMirror")->isEnabled());
    canvasEngine(*child).event->selectAll();
    // Runs the menu handler again so that the states read next reflect the selection just made.
    window->onEditMenu();
    EXPECT_TRUE(action("action_EditCut")->isEnabled());
    EXPECT_TRUE(action("action_EditTrimming")->isEnabled());

    // Without a canvas nothing of the menu is offered.
    window->onFileClose();
    // The disabled entries below only speak for the case without a canvas if the close really left
    // no current child.
    ASSERT_EQ(window->currentChild(), nullptr);
    window->onEditMenu();
    for (const char* name : {"action_EditUndo", "action_EditCopy", "action_EditResize", "action_EditMirror"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
}

TEST_F(EditColourCommandsTest, PasteIsOfferedOnlyForAnImageOnTheClipboard)
{
    canvas();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Text makes the clipboard non-empty, which shows that Paste depends on an image and not on
    // there being any content.
    clipboard->setText(QStringLiteral("words"));
    window->onEditMenu();
    EXPECT_FALSE(action("action_EditPaste")->isEnabled());
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    clipboard->setImage(image);
    window->onEditMenu();
    EXPECT_TRUE(action("action_EditPaste")->isEnabled());
    // The clipboard outlives the test, so the red picture is taken off it again.
    clipboard->clear();
}

TEST_F(EditColourCommandsTest, EditAndLayerCommandsChangeNothingWhileTheCanvasIsBusy)
{
    WidgetChild* child = canvas();
    tolv::CMangaDocument& document = *canvasEngine(*child).document;
    const int layers = document.layers.count();
    const int width = document.width;
    // Held until the end of the test, so every command below runs while editing is marked busy.
    tolv::CEditBusyScope busy;
    ASSERT_TRUE(busy.held());
    // trigger() does nothing on a disabled action, so these commands may be stopped either by
    // their action's state or by their own check.
    for (const char* name :
         {"action_LayerAdd32", "action_LayerAddFolder", "action_LayerDuplicate", "action_LayerCombineInFolder",
          "action_LayerAlign4", "action_LayerConvert8", "action_EditRotateLeft", "action_EditMirror"})
        action(name)->trigger();
    // Called on the group directly, past any disabled action, so here the command itself has to
    // refuse.
    window->groups().layer.onLayerAddMask();
    window->groups().layer.onLayerAdd3D();
    EXPECT_EQ(document.layers.count(), layers);
    EXPECT_EQ(document.width, width);
    // Mirroring changes neither the width nor the layer count; only the empty history shows that
    // it did not run.
    EXPECT_FALSE(canvasEngine(*child).canUndo());
}

TEST_F(EditColourCommandsTest, InitializeAndSwapFollowTheTransparentColour)
{
    canvas();
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // The colours belong to the engine singleton, not to this window, so they are kept here and
    // restored at the end.
    const uint32_t fore = state.getForeColor();
    const uint32_t back = state.getBackColor();
    // Both colours are moved off black and white first, so that Initialize has something to
    // change.
    state.setForeColor(0xff123456u);
    state.setBackColor(0xff654321u);
    action("action_ColorInitialize")->trigger();
    EXPECT_EQ(state.getForeColor(), 0xFF000000u);
    EXPECT_EQ(state.getBackColor(), 0xFFFFFFFFu);
    action("action_ColorSwap")->trigger();
    EXPECT_EQ(state.getForeColor(), 0xFFFFFFFFu);

    // With the transparent colour on, Swap is not offered and, called anyway, swaps nothing.
    action("action_ColorTrans")->trigger();
    window->groups().colour.onColorMenu();
    EXPECT_FALSE(action("action_ColorSwap")->isEnabled());
    // Triggering the disabled action would prove nothing, so the handler is called directly; a
    // swap would turn the white foreground back to black.
    window->onColorSwap();
    EXPECT_EQ(state.getForeColor(), 0xFFFFFFFFu);
    // A second trigger turns the transparent colour off again, and Swap comes back with the next
    // menu refresh.
    action("action_ColorTrans")->trigger();
    window->groups().colour.onColorMenu();
    EXPECT_TRUE(action("action_ColorSwap")->isEnabled());
    state.setForeColor(fore);
    state.setBackColor(back);
}

TEST_F(EditColourCommandsTest, MaskAndStencilToggleAnEightBitLayerWithAnEntryEach)
{
    WidgetChild* child = canvas();
    tolv::CMangaDocument& document = *canvasEngine(*child).document;
    window->groups().layer.onLayerAdd(8);
    tolv::CMangaLayer& layer = *document.getActiveLayer();
    ASSERT_EQ(layer.kind, tolv::CMangaLayer::kind8);
    // One command and the state expected after it. The steps share one layer, so each starts from
    // what the previous one left and their order matters.
    struct Step {
        const char* action;
        uint8_t masking;
        // Tells a mask (0) from a stencil (1) while masking is 1; the last step goes from 1, 1
        // straight to 1, 0.
        int32_t type;
        bool maskChecked;
        bool stencilChecked;
    };
    // Mask, mask again (plain), stencil, mask (turned without a plain step).
    const Step steps[] = {
        {"action_LayerConvertMask", 1, 0, true, false},
        {"action_LayerConvertMask", 0, 0, false, false},
        {"action_LayerConvertStencil", 1, 1, false, true},
        {"action_LayerConvertMask", 1, 0, true, false},
    };
    for (const Step& step : steps) {
        // Counted anew for each step, so that each toggle must add exactly one entry, including
        // the switch from stencil to mask.
        const int entries = canvasEngine(*child).history->getUndoCount();
        // The entry as the Layer menu shows it for the layer added from code.
        window->onLayerMenu();
        action(step.action)->trigger();
        EXPECT_EQ(layer.attributes.masking, step.masking) << step.action;
        EXPECT_EQ(layer.attributes.maskingType, step.type) << step.action;
        EXPECT_EQ(canvasEngine(*child).history->getUndoCount(), entries + 1) << step.action;
        window->onLayerMenu();
        EXPECT_EQ(action("action_LayerConvertMask")->isChecked(), step.maskChecked) << step.action;
        EXPECT_EQ(action("action_LayerConvertStencil")->isChecked(), step.stencilChecked) << step.action;
    }
    // A 32-bit layer is no mask: the commands are off and change nothing.
    window->groups().layer.onLayerAdd(32);
    window->onLayerMenu();
    EXPECT_FALSE(action("action_LayerConvertMask")->isEnabled());
    // Taken after the 32-bit layer was added, so an entry made by the add itself does not count.
    const int entries = canvasEngine(*child).history->getUndoCount();
    window->groups().layer.onLayerConvertStencil();
    EXPECT_EQ(document.getActiveLayer()->attributes.masking, 0);
    EXPECT_EQ(canvasEngine(*child).history->getUndoCount(), entries);
}

TEST_F(EditColourCommandsTest, Add3DNamesTheLayerAfterItsSnapMenuEntry)
{
    WidgetChild* child = canvas();
    tolv::CMangaDocument& document = *canvasEngine(*child).document;
    const int layers = document.layers.count();
    window->groups().layer.onLayerAdd3D();
    ASSERT_EQ(document.layers.count(), layers + 1);
    // The layer keeps its name as UTF-16, hence the conversion before comparing.
    EXPECT_EQ(QString::fromStdU16String(document.getActiveLayer()->attributes.name), QStringLiteral("3D Perspective"));
    // A kind the add table does not hold adds nothing.
    window->groups().layer.onLayerAdd(7);
    EXPECT_EQ(document.layers.count(), layers + 1);
    // The Snap menu's entry adds the same layer.
    emit window->ui->menu(QStringLiteral("menu_Snap"))->aboutToShow();
    action("action_SnapAdd3D")->trigger();
    // Both 3D layers carry the same name, so it is the count that proves a second one was added.
    ASSERT_EQ(document.layers.count(), layers + 2);
    EXPECT_EQ(QString::fromStdU16String(document.getActiveLayer()->attributes.name), QStringLiteral("3D Perspective"));
}

TEST_F(EditColourCommandsTest, LockPaletteTogglesTheLockItsMenuCheckAndItsOption)
{
    // The panel is looked up again at each use, because a pointer kept from here would dangle once
    // the window is replaced.
    ASSERT_NE(panelOf<WidgetPalette>(*window, "DockPalette"), nullptr);
    window->show();
    EXPECT_FALSE(panelOf<WidgetPalette>(*window, "DockPalette")->list->isLocked());
    window->groups().colour.onColorLockPalette();
    EXPECT_TRUE(panelOf<WidgetPalette>(*window, "DockPalette")->list->isLocked());
    window->groups().colour.onColorMenu();
    EXPECT_TRUE(action("action_ColorLockPalette")->isChecked());
    // Kept in the options file and read back by the next window.
    ASSERT_TRUE(window->close());
    // Destroys the old window before the new one is built; assigning alone would construct the
    // second while the first still existed.
    window.reset();
    window = std::make_unique<MainWindow>();
    EXPECT_TRUE(panelOf<WidgetPalette>(*window, "DockPalette")->list->isLocked());
    // The command is a toggle: called on the lock read back from the options, it releases it.
    window->groups().colour.onColorLockPalette();
    window->groups().colour.onColorMenu();
    EXPECT_FALSE(action("action_ColorLockPalette")->isChecked());
}

} // namespace
