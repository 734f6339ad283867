/*
 * Checks the timing and scrolling rules as plain functions with tables of values, then the
 * window's own ticks. For those, timer events are built from the window's timer ids and sent by
 * hand, and a fake clock replaces the real one, so nothing has to wait. The startup tick must come
 * through first, since it opens the canvas that the later checks rely on.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimerEvent>

#include <memory>

#include "engine/base/edit_busy.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/tick_rules.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_groups.h"

TEST(TickRules, SelectionRedrawSpacingFollowsItsDuration)
{
    // The limits 100, 200 and 300 belong to the lower step: 100 still gives 150, while 101 gives
    // 500.
    const std::pair<int64_t, int64_t> cases[] = {{0, 150},    {100, 150},  {101, 500},  {200, 500},
                                                 {201, 1000}, {250, 1000}, {300, 1000}, {301, 1500}};
    for (const auto& [d, spacing] : cases)
        EXPECT_EQ(selectionAnimationSpacing(d), spacing) << d;
}

TEST(TickRules, AutoScrollThirtyPixelsTowardsATouchedEdge)
{
    struct Case {
        int32_t x, y, w, h, dx, dy;
    };
    // In a width of 100, x = 2 scrolls left and 3 does not, 98 scrolls right and 97 does not.
    // Points outside the view count as touching the edge they passed.
    const Case cases[] = {
        {2, 50, 100, 100, -30, 0},    {3, 50, 100, 100, 0, 0},    {98, 50, 100, 100, 30, 0},
        {97, 50, 100, 100, 0, 0},     {0, 0, 100, 100, -30, -30}, {99, 99, 100, 100, 30, 30},
        {-5, 120, 100, 100, -30, 30}, {1, 1, 3, 3, 30, 30}, // both edges: right and bottom win
    };
    for (const Case& c : cases) {
        const TAutoScrollStep step = autoScrollStep(c.x, c.y, c.w, c.h);
        EXPECT_EQ(step.dx, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(step.dy, c.dy) << c.x << "," << c.y;
    }
}

TEST(MainWindowTicks, NoTickWhileSwitchingToolOrEditBusy)
{
    uiTestApplication();
    const QString data =
        MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QDir(data).removeRecursively();
    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
    {
        MainWindow w;
        w.show();
        ASSERT_GE(w.groups().ticks.timerId(WindowTick::startup), 0);
        // The same event is sent three times. Each guard is set alone once, so each is shown to
        // hold startup back by itself, and the third send, with both clear, lets it run and ends
        // its timer.
        QTimerEvent startup(w.groups().ticks.timerId(WindowTick::startup));
        w.groups().tools.setSwitching(true);
        QCoreApplication::sendEvent(&w, &startup);
        EXPECT_FALSE(w.acceptsHandoffs());
        w.groups().tools.setSwitching(false);
        tolv::setEditBusy(true);
        QCoreApplication::sendEvent(&w, &startup);
        EXPECT_FALSE(w.acceptsHandoffs());
        tolv::setEditBusy(false);
        QCoreApplication::sendEvent(&w, &startup);
        EXPECT_TRUE(w.acceptsHandoffs());
        EXPECT_EQ(w.groups().ticks.timerId(WindowTick::startup), -1);
        ASSERT_NE(w.currentChild(), nullptr);

        // The status text reaches the status bar at the next 100 ms tick; the selection redraw waits
        // for its spacing.
        int64_t now = 10000;
        w.hooks().clock = [&] { return now; };
        w.groups().ticks.setStatusPending(true);
        QTimerEvent selection(w.groups().ticks.timerId(WindowTick::selection));
        QCoreApplication::sendEvent(&w, &selection);
        EXPECT_FALSE(w.groups().ticks.statusPending());
        EXPECT_EQ(w.groups().ticks.lastSelectionAnimation(), 10000);
        // The last redraw was at 10000 and the spacing is 150: at 10100 only 100 have passed and
        // nothing happens, while 10150 is just enough.
        now = 10100;
        QCoreApplication::sendEvent(&w, &selection);
        EXPECT_EQ(w.groups().ticks.lastSelectionAnimation(), 10000);
        now = 10150;
        QCoreApplication::sendEvent(&w, &selection);
        EXPECT_EQ(w.groups().ticks.lastSelectionAnimation(), 10150);
    }
    // The window's block has closed by now, so a question asked while it was destroyed still got
    // its canned answer.
    setCanvasBox({});
    QDir(data).removeRecursively();
}
