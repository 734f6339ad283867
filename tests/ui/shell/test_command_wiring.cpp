/*
 * Checks that the main window's menu entries and option-bar snap actions reach the engine. A case
 * changes the document or engine from code, fires an entry by name, then reads the result back
 * from the current child's document, from the engine instance or from the entry's own checked and
 * enabled state. Dialogs, the file picker and document opening are replaced by callbacks, so the
 * cases run without a user. Many cases are tables whose rows run in order and build on the state
 * the previous row left, so inserting or moving a row changes what later rows must expect.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QSpinBox>
#include <QStandardPaths>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/page/ruler_guide.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_transform.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commandgroups/select_commands.h"
#include "ui/commandgroups/snap_commands.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/common/file_dialogs.h"
#include "ui/dialogs/dialog_border.h"
#include "ui/dialogs/dialog_expand.h"
#include "ui/dialogs/dialog_layer_merge.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

// The test bodies rely on a current child with a document. The assertion in SetUp guards this:
// Google Test skips the body after a fatal failure there.
class CommandWiringTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below already use the window.
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        ASSERT_NE(window->currentChild(), nullptr);
    }
    // The entry as the user reaches it: its menu, as it opens, brings the entries in step with the
    // document that the case has just changed from code.
    void trigger(const char* name)
    {
        // QAction::trigger does nothing on a disabled action, so this refresh decides whether the
        // command runs at all. Cases that set an enabled state by hand must therefore fire the
        // action directly.
        window->refreshActionStates();
        window->ui->action(QString::fromLatin1(name))->trigger();
    }
    // Looks the document up through the current child on each call. It needs an open child, so it
    // must not be called once a case has closed the file.
    tolv::CMangaDocument& document() { return *canvasEngine(*window->currentChild()).document; }
};

// The table follows both the layer count and the kind of the active layer, starting from a
// document with one layer. Conversions keep the count: after Add1 gives 3 layers,
// LayerConvertColor still leaves 3, but the active one is now kind32.
TEST_F(CommandWiringTest, LayerActionsReachTheirCommands)
{
    struct Case {
        const char* action;
        int32_t layers;
        // Expected kind of the active layer after the action; a negative value skips that check,
        // as for Remove and Merge, where just the count matters.
        int32_t activeKind;
    };
    // Each row starts from the state the one before left.
    const Case cases[] = {
        {"action_LayerAdd8", 2, tolv::CMangaLayer::kind8},
        {"action_LayerAdd1", 3, tolv::CMangaLayer::kind1},
        {"action_LayerConvertColor", 3, tolv::CMangaLayer::kind32},
        {"action_LayerAdd32", 4, tolv::CMangaLayer::kind32},
        {"action_LayerDuplicate", 5, tolv::CMangaLayer::kind32},
        {"action_LayerRemove", 4, -1},
        {"action_LayerMerge", 3, -1},
        {"action_LayerConvert8", 3, tolv::CMangaLayer::kind8},
    };
    for (const Case& c : cases) {
        trigger(c.action);
        EXPECT_EQ(document().layers.count(), c.layers) << c.action;
        if (c.activeKind >= 0) {
            EXPECT_EQ(document().getActiveLayer()->kind, c.activeKind) << c.action;
        }
    }
    // One entry both locks and unlocks, so two triggers give 1 and then 0. The undo below takes
    // back just the unlocking, which is why the layer ends up locked again.
    trigger("action_LayerLock");
    EXPECT_EQ(document().getActiveLayer()->attributes.locked, 1);
    trigger("action_LayerLock");
    EXPECT_EQ(document().getActiveLayer()->attributes.locked, 0);
    // Each command is one step back.
    window->ui->action(QStringLiteral("action_EditUndo"))->trigger();
    EXPECT_EQ(document().getActiveLayer()->attributes.locked, 1);
}

TEST_F(CommandWiringTest, ADisabledEntryRefusesItsAction)
{
    ASSERT_EQ(document().layers.count(), 1);
    // The last layer cannot go: the Layer menu's handler disables Delete, and the action is refused.
    trigger("action_LayerRemove");
    // The refusal shows up twice: the count stays at 1, and the entry still reads as disabled
    // after the attempt.
    EXPECT_EQ(document().layers.count(), 1);
    EXPECT_FALSE(window->ui->action(QStringLiteral("action_LayerRemove"))->isEnabled());
    // Called directly, without an action as sender, the guard lets it through to the engine's own rule.
    window->groups().layer.onLayerRemove();
    EXPECT_EQ(document().layers.count(), 1);
}

TEST_F(CommandWiringTest, ViewActionsTurnAndFlipTheView)
{
    tolv::CMangaView& view = *canvasEngine(*window->currentChild()).view;
    // The starting angle is kept because the turn is checked as a change from it, not as a
    // particular step.
    const double angle = view.transform.angle;
    trigger("action_ViewRight");
    EXPECT_NE(view.transform.angle, angle);
    trigger("action_ViewFlip");
    EXPECT_TRUE(view.transform.isMirrored());
    // One command resets both changes made above: the mirroring goes, and the angle returns to
    // exactly 0 instead of to the value before the turn.
    trigger("action_ViewFlipInit");
    EXPECT_FALSE(view.transform.isMirrored());
    EXPECT_DOUBLE_EQ(view.transform.angle, 0.0);
    trigger("action_ViewZoom200");
    // The zoom is a factor and not a percentage, so the 200 entry gives 2.0 and the 100 entry
    // gives 1.0.
    EXPECT_DOUBLE_EQ(view.transform.zoom, 2.0);
    trigger("action_ViewZoom100");
    EXPECT_DOUBLE_EQ(view.transform.zoom, 1.0);
    // Grid visibility belongs to the engine's settings, not to the view. The value is copied first
    // so that the toggle can be compared with it, and the last trigger switches it back.
    const uint8_t grid = tolv::CMangaEngine::instance().settings()->grid.enabled;
    trigger("action_ViewGrid");
    EXPECT_NE(tolv::CMangaEngine::instance().settings()->grid.enabled, grid);
    trigger("action_ViewGrid");
}

TEST_F(CommandWiringTest, MenusReleaseAltAsTheyCloseExceptTimelapse)
{
    // Marks the key as held, as if Alt had been used to reach the menu. The Timelapse menu has to
    // come first: once Help's closing has released the key, nothing would show that Timelapse
    // leaves it alone.
    tolv::setPhysicalKeyHeld(18, true);
    // The closing signal is emitted by hand, so the handlers run without a menu being opened on
    // screen.
    emit window->ui->menu(QStringLiteral("menu_Timelapse"))->aboutToHide();
    EXPECT_TRUE(tolv::isKeyPressed(18));
    emit window->ui->menu(QStringLiteral("menu_Help"))->aboutToHide();
    EXPECT_FALSE(tolv::isKeyPressed(18));
    EXPECT_EQ(window->ui->action(QStringLiteral("action_HelpQt"))->statusTip(),
              QStringLiteral("Show the Qt library's About box"));
}

TEST_F(CommandWiringTest, RecentFileEntriesShowAndOpenTheList)
{
    QStringList opened;
    // Takes the place of the real opener: it records the path and reports success, so the made-up
    // paths need not exist on disk.
    window->hooks().documentOpener = [&](const QString& path, bool, bool) {
        opened << path;
        return true;
    };
    window->recentFiles = QStringList{QStringLiteral("/r/new.png"), QStringLiteral("/r/old.kzp")};
    // Called directly because the entries take their text and visibility from the list set just
    // above.
    window->onFileMenu();
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_File0"))->isVisible());
    // Action names count from 0 but labels count from 1, so the second file sits on action_File1
    // with the label "&2". With two files in the list, action_File2 stays hidden.
    EXPECT_EQ(window->ui->action(QStringLiteral("action_File1"))->text(), QStringLiteral("&2 /r/old.kzp"));
    EXPECT_FALSE(window->ui->action(QStringLiteral("action_File2"))->isVisible());
    trigger("action_File1");
    EXPECT_EQ(opened, QStringList{QStringLiteral("/r/old.kzp")});

    // Stands in for the file picker. It checks that the offered filter includes the *.kzp pattern
    // and returns a path as if the user had chosen it.
    setOpenFileDialog([](QWidget*, const QString&, const QString&, const QString& filter) {
        EXPECT_TRUE(filter.contains(QStringLiteral("*.kzp")));
        return QStringLiteral("/picked/a.png");
    });
    trigger("action_FileOpen");
    // The picker replacement is set through a free function and does not belong to the window, so
    // it is removed here to keep it from answering in later tests.
    setOpenFileDialog({});
    EXPECT_EQ(opened.last(), QStringLiteral("/picked/a.png"));
}

TEST_F(CommandWiringTest, ToolActionsSwitchTheEngineToolAndCheckTheirEntry)
{
    struct Case {
        const char* action;
        // Pointer to the tool query that must become true after the action, which lets one loop
        // check all the tools.
        bool (tolv::CMangaTool::*isCurrent)() const;
    };
    const Case cases[] = {
        {"action_ToolDotBrush", &tolv::CMangaTool::isDotTool},
        {"action_ToolEraser", &tolv::CMangaTool::isEraserTool},
        {"action_ToolMove", &tolv::CMangaTool::isMoveTool},
        {"action_ToolBucket", &tolv::CMangaTool::isBucketTool},
        {"action_ToolGradient", &tolv::CMangaTool::isGradationTool},
        {"action_ToolFill", &tolv::CMangaTool::isFillRectTool},
        {"action_ToolSelect", &tolv::CMangaTool::isSelectRectTool},
        {"action_ToolLasso", &tolv::CMangaTool::isLassoTool},
        {"action_ToolWand", &tolv::CMangaTool::isWandTool},
        {"action_ToolSelectPen", &tolv::CMangaTool::isSelectPenTool},
        {"action_ToolText", &tolv::CMangaTool::isTextTool},
        {"action_ToolObject", &tolv::CMangaTool::isPathTool},
        {"action_toolDivide", &tolv::CMangaTool::isDivTool},
        {"action_ToolSpoit", &tolv::CMangaTool::isSpoitTool},
        {"action_ToolHand", &tolv::CMangaTool::isHandTool},
        {"action_ToolLassoEraser", &tolv::CMangaTool::isLassoEraserTool},
        {"action_ToolBrush", &tolv::CMangaTool::isBrushTool},
    };
    // One reference serves the whole loop: switching tools changes what this object answers, not
    // which object is asked.
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    for (const Case& c : cases) {
        trigger(c.action);
        EXPECT_TRUE((tool.*c.isCurrent)()) << c.action;
        // The switching flag must be down by the time the trigger returns, whichever tool was
        // chosen.
        EXPECT_FALSE(window->groups().tools.isSwitching()) << c.action;
        // Exactly one entry of the table may be checked after each switch, so each of the 17 rows
        // looks at all 17 entries. The comparison is between string pointers, which match just for
        // the row itself.
        for (const Case& other : cases)
            EXPECT_EQ(window->ui->action(QString::fromLatin1(other.action))->isChecked(), other.action == c.action)
                << c.action << " checks " << other.action;
    }
    // The hand's cursor reached the canvas.
    trigger("action_ToolHand");
    // The cursor is read from the child widget, so this covers the path from the action to the
    // canvas and not just the engine's tool.
    EXPECT_EQ(window->currentChild()->cursor().shape(), Qt::OpenHandCursor);
    trigger("action_ToolBrush");
}

TEST_F(CommandWiringTest, SelectLayerAndColourActionsReachTheirCommands)
{
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // Bounds of the current selection. No mask gives a default rectangle, so a width of 0 stands
    // for "nothing selected" whether the mask is missing or empty.
    const auto selected = [this] {
        const tolv::CMangaSelection* selection = document().activeSelectionMask();
        return selection ? selection->mask.getContentBounds() : tolv::TRect();
    };
    const auto pixel = [this](int32_t x, int32_t y) { return document().getActiveLayer()->image32.getPixel32(x, y); };
    const int32_t w = document().width;
    const int32_t h = document().height;
    struct Case {
        const char* action;
        // Runs before the menu handler, so that the handler sees the prepared document. An empty
        // function is skipped, and the same goes for the check.
        std::function<void()> before;
        std::function<void()> check;
    };
    // Order matters in this table. The second Deselect drops the 30 by 40 selection before the
    // fill and the flips, whose checks read corner pixels outside it. The fill in turn gives the
    // flips a plain black layer on which one white pixel can be followed.
    const Case cases[] = {
        {"action_SelectAll", nullptr, [&] { EXPECT_EQ(selected(), tolv::TRect(0, 0, w, h)); }},
        {"action_SelectDeselect", nullptr, [&] { EXPECT_EQ(selected().w, 0); }},
        // Without a selection there is nothing to invert: the entry is disabled.
        {"action_SelectInverse", nullptr, [&] { EXPECT_EQ(selected().w, 0); }},
        {"action_SelectFromOpacity",
         [&] {
             tolv::CMangaLayer& layer = *document().getActiveLayer();
             // The whole layer is made transparent first, so that the rectangle drawn next is the
             // sole opaque area and the selection's bounds must equal it exactly.
             layer.image32.fillRect(0, 0, layer.getWidth(), layer.getHeight(), 0u);
             layer.image32.fillRect(10, 20, 30, 40, 0xff000000u);
         },
         [&] { EXPECT_EQ(selected(), tolv::TRect(10, 20, 30, 40)); }},
        {"action_SelectDeselect", nullptr, nullptr},
        {"action_ColorSwap", nullptr, [&] { EXPECT_EQ(state.getForeColor(), 0xffffffffu); }},
        {"action_ColorInitialize", nullptr, [&] { EXPECT_EQ(state.getForeColor(), 0xff000000u); }},
        {"action_LayerFill", nullptr, [&] { EXPECT_EQ(pixel(w / 2, h / 2), 0xff000000u); }},
        {"action_LayerHorizontally", [&] { document().getActiveLayer()->image32.fillRect(0, 0, 1, 1, 0xffffffffu); },
         [&] {
             // The white pixel set at (0, 0) must move to the right end of the top row, while
             // black from the other side takes its place. The vertical flip in the next row then
             // carries it on to (w - 1, h - 1).
             EXPECT_EQ(pixel(w - 1, 0), 0xffffffffu);
             EXPECT_EQ(pixel(0, 0), 0xff000000u);
         }},
        {"action_LayerVertically", nullptr, [&] { EXPECT_EQ(pixel(w - 1, h - 1), 0xffffffffu); }},
    };
    for (const Case& c : cases) {
        // The checks inside the lambdas do not name their row; this adds the action's name to any
        // failure they report.
        SCOPED_TRACE(c.action);
        if (c.before)
            c.before();
        // The menu opens before an entry is chosen: its entries follow the selection.
        window->groups().select.onSelectMenu();
        trigger(c.action);
        if (c.check)
            c.check();
    }
}

TEST_F(CommandWiringTest, SelectDialogsGrowTheSelectionAndDrawItsBorder)
{
    // Both dialogs remember accepted values from one opening to the next, so values left by
    // another test would upset the widths checked below.
    DialogExpand::resetMemory();
    DialogBorder::resetMemory();
    tolv::CMangaEvent& events = *canvasEngine(*window->currentChild()).event;
    events.selectRect(100, 100, 50, 50, 50, 50, 0);
    // Reads one mask value, 255 inside and 0 outside. It follows the mask pointer without a test,
    // so it needs an existing selection.
    auto selected = [this](int32_t x, int32_t y) { return document().activeSelectionMask()->mask.getPixel8(x, y); };
    ASSERT_EQ(selected(100, 120), 255);
    // The left edge lies between x = 99 and x = 100. The checks below follow this edge along the
    // row y = 120.
    ASSERT_EQ(selected(99, 120), 0);

    // A cancelled dialog changes nothing.
    window->hooks().dialogRunner = [](QDialog& dialog) {
        dialog.show();
        dialog.reject();
        return false;
    };
    trigger("action_SelectExpand");
    EXPECT_EQ(selected(99, 120), 0);

    window->hooks().dialogRunner = [](QDialog& dialog) {
        // A cast to a reference throws if another dialog was opened, so a wrongly wired action
        // cannot pass unnoticed.
        auto& expand = dynamic_cast<DialogExpand&>(dialog);
        EXPECT_EQ(expand.windowTitle(), QStringLiteral("Expand"));
        expand.show();
        expand.widthBox->setValue(3);
        expand.accept();
        return true;
    };
    trigger("action_SelectExpand");
    // Growing by 3 moves the left edge from 100 to 97: 97 is now selected and 96 is not.
    EXPECT_EQ(selected(97, 120), 255);
    EXPECT_EQ(selected(96, 120), 0);

    window->hooks().dialogRunner = [](QDialog& dialog) {
        // Contract uses the same dialog class as Expand and differs here by its title. It also
        // opens with the 3 accepted for Expand, so the runner accepts without setting a width.
        auto& contract = dynamic_cast<DialogExpand&>(dialog);
        EXPECT_EQ(contract.windowTitle(), QStringLiteral("Contract"));
        EXPECT_EQ(contract.width(), 3);
        contract.show();
        contract.accept();
        return true;
    };
    trigger("action_SelectContract");
    // Shrinking by the same 3 brings the edge back to 100, so 97 is deselected and 100 stays
    // selected.
    EXPECT_EQ(selected(97, 120), 0);
    EXPECT_EQ(selected(100, 120), 255);

    // Set before the action because the border is drawn in the foreground colour; blue is easy to
    // tell from an untouched transparent pixel.
    tolv::CMangaEngine::instance().redudState()->setForeColor(0xff0000ff);
    window->hooks().dialogRunner = [](QDialog& dialog) {
        auto& border = dynamic_cast<DialogBorder&>(dialog);
        border.positionBox->setCurrentIndex(0);
        border.widthBox->setValue(4);
        border.roundBox->setChecked(false);
        border.accept();
        return true;
    };
    trigger("action_SelectBorder");
    const tolv::CMangaLayer& layer = *document().getActiveLayer();
    // Inside, 4 wide: the selection's own pixels within 4 of its edge, opaque in the foreground colour.
    EXPECT_EQ(layer.image32.getPixel32(100, 120), 0xff0000ffu);
    // With the edge at 100 and a width of 4, columns 100 to 103 are painted. Columns 99 and 104
    // must stay transparent; the shift by 24 reads just their alpha.
    EXPECT_EQ(layer.image32.getPixel32(103, 120), 0xff0000ffu);
    EXPECT_EQ(layer.image32.getPixel32(104, 120) >> 24, 0u);
    EXPECT_EQ(layer.image32.getPixel32(99, 120) >> 24, 0u);
    // The accepted values open the next border dialog.
    DialogBorder next;
    EXPECT_EQ(next.position(), 0);
    EXPECT_EQ(next.width(), 4);
    EXPECT_FALSE(next.roundCorners());

    // One undo must remove the drawn border, leaving the pixel transparent again.
    window->ui->action(QStringLiteral("action_EditUndo"))->trigger();
    EXPECT_EQ(layer.image32.getPixel32(100, 120) >> 24, 0u);
}

// Merge All with the background colour: offered only for an opaque background, baked into the
// composite, the background left transparent white, and one Undo brings both back.
TEST_F(CommandWiringTest, MergeAllFlattensTheBackgroundOnlyWhenItIsOpaque)
{
    DialogLayerMerge::resetMemory();
    tolv::CMangaDocument& doc = document();
    tolv::CMangaEvent& events = *canvasEngine(*window->currentChild()).event;
    events.addLayer(tolv::CMangaLayer::kind32);
    // One opaque pixel on an otherwise untouched layer: after the merge it tells layer content
    // apart from background showing through.
    doc.getActiveLayer()->image32.setPixel(10, 10, 0xff00ff00u);
    const int32_t layersBefore = doc.layers.count();

    // Starts as the opposite of what the first run must report, so the check also fails if the
    // dialog never opened. The second run starts from false and expects true for the same reason.
    bool offered = true;
    window->hooks().dialogRunner = [&offered](QDialog& dialog) {
        auto& merge = dynamic_cast<DialogLayerMerge&>(dialog);
        // Ticked before the dialog is shown on purpose: showing it must clear the tick again when
        // the background is not opaque.
        merge.backgroundBox->setChecked(true);
        merge.show();
        offered = merge.backgroundBox->isEnabled();
        EXPECT_FALSE(merge.backgroundBox->isChecked());
        EXPECT_TRUE(merge.preserveBox->isChecked());
        EXPECT_FALSE(merge.excludeTextBox->isChecked());
        merge.reject();
        return false;
    };
    // A value of 1 means a transparent, checkered background, so the option must be disabled; 0
    // further down makes the background colour count.
    doc.checkerBG = 1;
    trigger("action_LayerMergeAll");
    EXPECT_FALSE(offered);
    EXPECT_EQ(doc.layers.count(), layersBefore);

    doc.checkerBG = 0;
    doc.background.r = 255;
    doc.background.g = 0;
    doc.background.b = 0;
    window->hooks().dialogRunner = [&offered](QDialog& dialog) {
        auto& merge = dynamic_cast<DialogLayerMerge&>(dialog);
        merge.show();
        offered = merge.backgroundBox->isEnabled();
        // Here the tick comes after show(), so the clearing that the first runner checks for
        // cannot undo it.
        merge.backgroundBox->setChecked(true);
        merge.accept();
        return true;
    };
    trigger("action_LayerMergeAll");
    EXPECT_TRUE(offered);
    ASSERT_EQ(doc.layers.count(), 1);
    EXPECT_EQ(doc.getLayer(0)->image32.getPixel32(10, 10), 0xff00ff00u);
    // Pixel (50, 50) had no layer content, so it takes the red background, while the green pixel
    // at (10, 10) covers it.
    EXPECT_EQ(doc.getLayer(0)->image32.getPixel32(50, 50), 0xffff0000u);
    // The colour now lives in the merged layer, so the document goes back to a checkered
    // background with white as its stored colour.
    EXPECT_EQ(doc.checkerBG, 1);
    EXPECT_EQ(doc.background.value(), 0xffffffffu);

    window->ui->action(QStringLiteral("action_EditUndo"))->trigger();
    EXPECT_EQ(doc.layers.count(), layersBefore);
    EXPECT_EQ(doc.checkerBG, 0);
    EXPECT_EQ(doc.background.value(), 0xffff0000u);
}

// A floating transform bar still showing keeps the selection and merge dialogs closed.
TEST_F(CommandWiringTest, SelectionAndMergeDialogsWaitForAFloatingBar)
{
    int opened = 0;
    window->hooks().dialogRunner = [&opened](QDialog&) {
        ++opened;
        return false;
    };
    // The bar is shown directly, without starting a transform; the assertion confirms that this is
    // enough to count as a floating bar.
    window->canvasArea()->transformBar->show();
    ASSERT_TRUE(window->canvasArea()->hasFloatingBar());
    for (const char* action : {"action_SelectExpand", "action_SelectContract", "action_LayerMergeAll"})
        trigger(action);
    EXPECT_EQ(opened, 0);
    window->canvasArea()->transformBar->hide();
    // The same entry opens its dialog once the bar is hidden, which shows that the bar was what
    // held Merge All back.
    trigger("action_LayerMergeAll");
    EXPECT_EQ(opened, 1);
}

TEST_F(CommandWiringTest, SnapGuideAndHighlightActionsSetTheEngine)
{
    struct Case {
        const char* action;
        int32_t mode;
        // Curve and ellipse share mode 6 and differ just in this form, 0 or 1, so it is compared
        // for that mode alone.
        uint8_t form;
    };
    const Case cases[] = {
        {"action_SnapParallel", 1, 0}, {"action_SnapCrisscross", 2, 0}, {"action_SnapFour", 3, 0},
        {"action_SnapRadial", 4, 0},   {"action_SnapCircle", 5, 0},     {"action_SnapCurve", 6, 0},
        {"action_SnapEllipse", 6, 1},  {"action_Snap3D", 7, 0},         {"action_SnapOff", 0, 0},
    };
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    for (const Case& c : cases) {
        trigger(c.action);
        EXPECT_EQ(snap.getMode(), c.mode) << c.action;
        if (c.mode == 6) {
            EXPECT_EQ(snap.curveForm, c.form) << c.action;
        }
        // Rows are compared by address and not by mode; otherwise curve and ellipse, both mode 6,
        // would each expect the other's entry to be checked.
        for (const Case& other : cases)
            EXPECT_EQ(window->ui->action(QString::fromLatin1(other.action))->isChecked(), &other == &c)
                << c.action << " checks " << other.action;
    }

    // The guides' entry is offered for a document that has a guide.
    document().guides().push_back(tolv::TGuide{0, 40.0});
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    const uint8_t guides = settings.guidesVisible;
    trigger("action_ViewGuides");
    EXPECT_EQ(settings.guidesVisible, guides ? 0 : 1);
    trigger("action_ViewGuides");
    EXPECT_EQ(settings.guidesVisible, guides);

    const uint32_t display = settings.selectionDisplay;
    trigger("action_SelectHighlight");
    // Bit 2 of the display value must agree with the entry's check mark. The second trigger then
    // has to restore the whole value, including the other bits.
    EXPECT_EQ(settings.selectionDisplay & 2u,
              window->ui->action(QStringLiteral("action_SelectHighlight"))->isChecked() ? 2u : 0u);
    trigger("action_SelectHighlight");
    EXPECT_EQ(settings.selectionDisplay, display);
}

TEST_F(CommandWiringTest, BarSnapActionsSetTheModeAndFollowIt)
{
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // Forgets the rulers stored per mode, because a remembered one would be brought back instead
    // of starting placement, and the placing values in the table would no longer hold.
    snap.hasParallelMemory = snap.hasFourPointMemory = snap.hasRadialMemory = snap.hasCircleMemory = 0;
    snap.hasCurveMemory = snap.hasEllipseMemory = 0;
    const std::array<QAction*, OptionBars::snapActionCount>& bar = window->groups().optionBars.snapActions;
    QAction* settings = bar[OptionBars::snapSettingsAction];
    // Collects each announcement of the settings button's state. It is not cleared between rows,
    // so a row compares just the latest entry.
    std::vector<bool> told;
    QObject::connect(window.get(), &MainWindow::snapButtonUpdated, [&](bool enabled) { told.push_back(enabled); });
    struct Case {
        int button;
        int32_t mode;
        uint8_t form;
        const char* menuEntry;
        // A guide never placed in the mode is placed now, and the settings wait meanwhile.
        uint8_t placing;
        bool settings;
    };
    // Bar order: off, parallel, grid, vanishing point, radial, circle, curve, ellipse, 3D.
    const Case cases[] = {
        {7, 6, 1, "action_SnapEllipse", 1, false},  {6, 6, 0, "action_SnapCurve", 1, false},
        {1, 1, 0, "action_SnapParallel", 1, false}, {2, 2, 0, "action_SnapCrisscross", 0, false},
        {8, 7, 0, "action_Snap3D", 0, true},        {0, 0, 0, "action_SnapOff", 0, false},
    };
    for (const Case& c : cases) {
        bar[size_t(c.button)]->trigger();
        EXPECT_EQ(snap.getMode(), c.mode) << c.button;
        if (c.mode == 6) {
            EXPECT_EQ(snap.curveForm, c.form) << c.button;
        }
        EXPECT_EQ(snap.editing, c.placing) << c.button;
        // The mode buttons come before the settings action in the array, so this loop covers the
        // modes and leaves the settings action out.
        for (int i = 0; i < OptionBars::snapSettingsAction; ++i)
            EXPECT_EQ(bar[size_t(i)]->isChecked(), i == c.button) << c.button << " checks " << i;
        EXPECT_TRUE(window->ui->action(QString::fromLatin1(c.menuEntry))->isChecked()) << c.button;
        EXPECT_EQ(settings->isEnabled(), c.settings) << c.button;
        // Guards the next line, since back() on an empty vector is undefined.
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), c.settings) << c.button;
    }

    // Vanishing points: placed afresh the first time, brought back once four were placed.
    bar[3]->trigger();
    EXPECT_EQ(snap.editing, 1);
    EXPECT_EQ(snap.pointCount, 0);
    // Places four points by hand: (0, 0), (100, 50), (200, 0) and (300, 50).
    for (int i = 0; i < 4; ++i)
        snap.points[i] = {100.0 * i, 50.0 * (i % 2)};
    snap.pointCount = 4;
    snap.editing = 0;
    // Stores the finished ruler while its mode is still current. The count and the editing flag
    // must be set before this, as they are what coming back from Off is expected to show.
    snap.storeRuler();
    bar[0]->trigger();
    bar[3]->trigger();
    EXPECT_EQ(snap.editing, 0);
    EXPECT_EQ(snap.pointCount, 4);
    EXPECT_TRUE(settings->isEnabled());
    // The settings action starts placing them again.
    settings->trigger();
    // Placement starts over from no points although a stored ruler exists, and the settings action
    // is disabled until placing ends.
    EXPECT_EQ(snap.editing, 1);
    EXPECT_EQ(snap.pointCount, 0);
    EXPECT_FALSE(settings->isEnabled());
    // Without a canvas only Off changes the mode.
    window->groups().snap.onSnapOff();
    window->ui->action(QStringLiteral("action_FileClose"))->trigger();
    ASSERT_EQ(window->currentChild(), nullptr);
    // Snapping was turned off before the file was closed, so the mode is 0 here, and the radial
    // button must leave it there.
    bar[4]->trigger();
    EXPECT_EQ(snap.getMode(), 0);
}

TEST_F(CommandWiringTest, SnapModesChangeOnlyThroughAnEnabledEntryWhileADrawingBarShows)
{
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    const std::array<QAction*, OptionBars::snapActionCount>& bar = window->groups().optionBars.snapActions;
    // A tool whose bar carries snapping is chosen first; with another tool the Off entry below
    // would be refused and the starting mode would be unknown.
    window->setTool(0);
    trigger("action_SnapOff");
    ASSERT_EQ(snap.getMode(), 0);
    // A disabled menu entry refuses its mode from the menu and from the bar's action alike.
    QAction* crisscross = window->ui->action(QStringLiteral("action_SnapCrisscross"));
    crisscross->setEnabled(false);
    // The bar's action is fired directly, since refreshing the entries first could overwrite the
    // state set by hand above.
    bar[2]->trigger();
    EXPECT_EQ(snap.getMode(), 0);
    crisscross->setEnabled(true);
    bar[2]->trigger();
    EXPECT_EQ(snap.getMode(), 2);

    struct Case {
        int tool;
        const char* entry;
        // Mode expected after the action; a refused entry leaves the mode of the row before.
        int32_t mode;
    };
    // The brush, dot and selection-pen bars carry snapping; the move, fill and hand tools' bars do not.
    const Case cases[] = {
        {3, "action_SnapOff", 2},  {6, "action_Snap3D", 2},  {16, "action_SnapCrisscross", 2},
        {1, "action_SnapOff", 0},  {10, "action_Snap3D", 7}, {0, "action_SnapCrisscross", 2},
        {16, "action_SnapOff", 2},
    };
    // The mode starts at 2. Tools 3 and 6 refuse Off and 3D, so it stays 2; tool 1 accepts Off and
    // gives 0, tool 10 accepts 3D and gives 7, tool 0 brings back 2, and tool 16 refuses the last
    // Off.
    for (const Case& c : cases) {
        window->setTool(c.tool);
        trigger(c.entry);
        EXPECT_EQ(snap.getMode(), c.mode) << c.tool << " " << c.entry;
    }
    // The last row leaves tool 16, which refuses Off, so the tool has to change before snapping
    // can be turned off.
    window->setTool(0);
    trigger("action_SnapOff");
}
