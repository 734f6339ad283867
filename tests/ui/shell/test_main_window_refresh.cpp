/*
 * Checks how a change in a canvas or a brush reaches the main window's views: which refresh steps
 * run and in what order, which panels a flag updates, and when keys and commands are held back.
 * The fixture shows and activates a window, runs startupTick to have a current canvas and records
 * the names of the command slots that run. Tests mostly change the document, the event state or a
 * brush directly, then call refreshViews and read widgets, steps or log lines. The last test
 * leaves that call to the signals of the canvas and the brush list.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commands/refresh_dispatcher.h"
#include "ui/common/debug_log.h"
#include "ui/common/dialog_debug.h"
#include "ui/common/widget_combo_slider.h"
#include "ui/common/widget_trackbar_simple2.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

// The entries are std::string, so the slot name is compared by its characters and not by address.
bool refreshLogged(const std::vector<std::string>& log, const char* slot)
{
    return std::find(log.begin(), log.end(), slot) != log.end();
}

} // namespace

class MainWindowRefreshTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->activateWindow();
        // Window shortcuts fire only in the active window, and activation comes from the window
        // system some time after it is asked for. Without the wait the key clicks could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->startupTick();
        // The tests dereference the current canvas unchecked; a fatal failure in SetUp keeps their
        // bodies from running.
        ASSERT_NE(window->currentChild(), nullptr);
        // Set last, so that slots run during the start do not enter the log.
        window->hooks().commandLog = [this](const char* slot) { log.emplace_back(slot); };
    }
    void TearDown() override
    {
        // The hook writes into this fixture's log, so it goes before the window is taken down.
        window->hooks().commandLog = {};
        FreshMainWindowTest::TearDown();
    }
    QAction* action(const char* name) { return window->ui->action(QString::fromLatin1(name)); }

    std::vector<std::string> log;
};

TEST_F(MainWindowRefreshTest, PolygonBeingClickedInSilencesUndoRedoAndDeleteKeys)
{
    WidgetChild* child = window->currentChild();
    tolv::CMangaDocument& doc = *canvasEngine(*child).document;
    // Something to undo.
    action("action_LayerAdd32")->trigger();
    ASSERT_EQ(doc.layers.count(), 2);

    // A single entered point already counts as a polygon being clicked in.
    canvasEngine(*child).event->enteredShape().points.push_back(tolv::TPoint2{10.0, 10.0});
    // Even a refresh without flags takes over the canvas's input state for the shortcuts; the keys
    // are sent only after it.
    window->groups().refreshDispatcher.refreshViews(tolv::RefreshFlag::NONE);
    log.clear();
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Delete);
    EXPECT_FALSE(refreshLogged(log, "onEditUndo"));
    EXPECT_FALSE(refreshLogged(log, "onEditRedo"));
    EXPECT_FALSE(refreshLogged(log, "onLayerClear"));
    // The unchanged count shows that no undo took place by another way than the logged slot.
    EXPECT_EQ(doc.layers.count(), 2);

    // The input ends; the next refresh releases the keys.
    canvasEngine(*child).event->enteredShape().points.clear();
    window->groups().refreshDispatcher.refreshViews(tolv::RefreshFlag::NONE);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(refreshLogged(log, "onEditUndo"));
    EXPECT_EQ(doc.layers.count(), 1);
    QTest::keyClick(window.get(), Qt::Key_Delete);
    EXPECT_TRUE(refreshLogged(log, "onLayerClear"));
}

TEST_F(MainWindowRefreshTest, DispatcherRebuildsTheLayerListAndLogsItsTimings)
{
    WidgetChild* child = window->currentChild();
    std::vector<RefreshStep> steps;
    window->groups().refreshDispatcher.stepLog = [&steps](RefreshStep step) { steps.push_back(step); };
    // A stretch timed by one reading at each end, such as 1002 to 1004, comes out as 2 ms. That
    // makes the times in the log lines below exact.
    int64_t clock = 1000;
    // Every reading of the clock advances it by 2 ms.
    window->groups().refreshDispatcher.clock = [&clock] { return clock += 2; };
    DialogDebug* debug = showDebugLog();
    debug->addLog->setChecked(true);
    // Emptied just before the refresh, since the number of lines is checked and earlier output
    // would spoil it.
    debug->log->clear();

    // A layer added behind the panels' back shows once the structure flags are refreshed.
    canvasEngine(*child).event->addLayer(32);
    ASSERT_EQ(canvasEngine(*child).document->layers.count(), 2);
    // The value sets three bits, 0x800, 0x200 and 0x20, and the last log line accordingly names
    // three flags.
    window->groups().refreshDispatcher.refreshViews(tolv::RefreshFlags(0xA20));
    // Comparing the whole list fixes the order as well: an extra, missing or swapped step fails.
    EXPECT_EQ(
        steps,
        (std::vector<RefreshStep>{RefreshStep::RepaintDirty, RefreshStep::RebuildView, RefreshStep::RelayoutLayerList,
                                  RefreshStep::RebuildNavigator, RefreshStep::BlockShortcuts,
                                  RefreshStep::UpdateLayerPanel, RefreshStep::UpdateLayerButtons,
                                  RefreshStep::UpdateUndoButtons, RefreshStep::UpdateSelectionActions}));
    EXPECT_TRUE(action("action_EditUndo")->isEnabled());
    const QStringList lines = debug->log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Each log line starts with a number in brackets that depends on what was logged before, so it
    // is cut off. The cut works in place, hence the copies of the const lines.
    static const QRegularExpression numbered(QStringLiteral("^\\[\\d+\\] "));
    EXPECT_EQ(QString(lines[0]).remove(numbered), QStringLiteral("updateChild: 2 [ms]"));
    EXPECT_EQ(QString(lines[1]).remove(numbered), QStringLiteral("updateOthers: 2 [ms]"));
    EXPECT_EQ(QString(lines[2]).remove(numbered), QStringLiteral("CHILD_R, LAYER_R, NAVI_R, "));

    // The canvas's repaint of what its view owes shows on the second status line.
    canvasEngine(*child).view->presentList.push_back({nullptr, 8, 9, 10, 11});
    // No flag is needed for this: a pending rectangle in the view's present list is repainted by
    // any refresh, and its four numbers are shown as they were pushed.
    window->groups().refreshDispatcher.refreshViews(tolv::RefreshFlag::NONE);
    EXPECT_EQ(debug->statusLines[1]->text(), QStringLiteral("repaint ( 8, 9, 10, 11 )"));
    delete debug;
}

TEST_F(MainWindowRefreshTest, FilterCommandsOpenOnlyOnAQuietCanvas)
{
    WidgetChild* target = nullptr;
    EXPECT_TRUE(window->filterTargetCanvas(target));
    EXPECT_EQ(target, window->currentChild());
    // Fakes a stroke in progress without sending mouse events. It is cleared at the end so that
    // the teardown does not meet a canvas in mid-stroke.
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 1;
    EXPECT_TRUE(window->isMenuForbidden());
    EXPECT_FALSE(window->filterTargetCanvas(target));
    // The call has to reset the target, which still held the canvas of the first call, and not
    // just return false.
    EXPECT_EQ(target, nullptr);
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 0;
}

TEST_F(MainWindowRefreshTest, WindowInitializePutsBackThisRunsStartLayout)
{
    dockOf(*window, "DockLayer")->hide();
    dockOf(*window, "DockPalette")->show();
    window->ui->statusBar->hide();
    window->setTool(3);
    // The final check expects tool 0, which would prove nothing if the tool had never moved away
    // from it.
    ASSERT_NE(window->currentToolIndex(), 0);

    // Cancel leaves everything as it is.
    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Cancel; });
    action("action_WindowInitialize")->trigger();
    EXPECT_TRUE(dockOf(*window, "DockLayer")->isHidden());

    // Annotation mode is left before the layout is put back.
    CommandBars& bars = window->groups().commandBars;
    bars.annotations->setChecked(true);
    bars.annotationAdd->setChecked(true);
    std::vector<QString> asked;
    setCanvasBox([&asked](const TCanvasBoxRequest& box) {
        asked.push_back(box.text);
        return QMessageBox::Ok;
    });
    action("action_WindowInitialize")->trigger();
    EXPECT_FALSE(bars.annotations->isChecked());
    EXPECT_FALSE(bars.annotationAdd->isChecked());
    // Both annotation buttons were on, yet the user is asked only the one question.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("Initialize a window position?"));
    // The layout as the constructor built it: every dock shown.
    EXPECT_FALSE(dockOf(*window, "DockLayer")->isHidden());
    EXPECT_FALSE(dockOf(*window, "DockPalette")->isHidden());
    EXPECT_FALSE(window->ui->statusBar->isHidden());
    EXPECT_EQ(window->currentToolIndex(), 0);
}

TEST_F(MainWindowRefreshTest, BrushFlagsReachTheBrushPanels)
{
    WidgetBrushList& list = *panelOf<WidgetBrush>(*window, "DockBrush")->list;
    list.brushes.resize(2);
    list.selectBrush(1);
    struct Case {
        uint32_t flags;
        bool controls;
        bool relaid;
    };
    // The brush bits bring the controls up to date; the brush list bit lays the list out again.
    const Case cases[] = {{0x4, true, false}, {0x800000, true, false}, {0x400, false, true}};
    // Each case raises the size by one, so a slider that was not updated shows an older number:
    // the first two cases bring 21 and 22, and in the third the brush has 23 while the slider
    // stays at 22.
    int size = 20;
    for (const Case& c : cases) {
        // A pixel ratio of 3.0 is planted as a marker. Laying the list out again replaces it with
        // the real ratio, so a surviving 3.0 means no new layout; this needs a screen whose own
        // ratio is not 3.
        list.view.resize(5, 5, 3.0);
        const double shown = panelOf<WidgetBrushControl>(*window, "DockBrushControl")->sizeSlider->view.value();
        list.currentBrush()->setSize(++size);
        window->groups().refreshDispatcher.refreshViews(tolv::RefreshFlags(c.flags));
        EXPECT_EQ(panelOf<WidgetBrushControl>(*window, "DockBrushControl")->sizeSlider->view.value(),
                  c.controls ? size : shown)
            << c.flags;
        EXPECT_EQ(list.view.devicePixelRatio() != 3.0, c.relaid) << c.flags;
    }
}

// The views follow what a canvas taken into the document area and the brush list announce, each through the one
// refresh of the window.
TEST_F(MainWindowRefreshTest, TheCanvasAndTheBrushListReachTheViewsThroughTheirNotices)
{
    std::vector<RefreshStep> steps;
    window->groups().refreshDispatcher.stepLog = [&steps](RefreshStep step) { steps.push_back(step); };
    const auto ran = [&steps](RefreshStep step) { return std::find(steps.begin(), steps.end(), step) != steps.end(); };

    // The canvas announces the change itself and the dispatcher is not called here, so the step
    // appears only if the window has connected the two. Each notice must also leave the other
    // one's step out.
    window->currentChild()->documentChanged(tolv::RefreshFlag::LAYER_R);
    EXPECT_TRUE(ran(RefreshStep::RelayoutLayerList));
    EXPECT_FALSE(ran(RefreshStep::BrushSampleReset));

    steps.clear();
    window->groups().panels.brushPanel->list->applyActiveBrush();
    EXPECT_TRUE(ran(RefreshStep::BrushSampleReset));
    EXPECT_FALSE(ran(RefreshStep::RelayoutLayerList));
    // The callback refers to the local steps, which end with this body while the window lives on
    // until TearDown.
    window->groups().refreshDispatcher.stepLog = {};
}
