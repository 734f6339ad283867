/*
 * Drives one brush through the window's bracket keys and menu actions: a size is written straight
 * into the engine's brush, the panel is refreshed, a step is sent, and the result is read back
 * from the brush and, for the keys, from the panel's size field too.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/shell/main_window_ui.h"

using BrushSizeStepTest = FreshMainWindowTest;

// `]` and `[` (Edit > Increase and Decrease Brush Size) step the brush by 0.1 below 1 pixel, 0.5 below
// 15 and 1 above, within 1..1000; the field shows one decimal below 15 and whole pixels from 15.
TEST_F(BrushSizeStepTest, BracketKeysStepTheBrushSize)
{
    struct TCase {
        double from;
        Qt::Key key;
        double to;
        const char* shown;
    };
    // At 15 the step depends on the direction: down takes 0.5 to 14.5, up takes 1 to 16. Stepping
    // outward from 1 or 1000 changes nothing, and a whole size below 15 shows no ".0".
    const TCase cases[] = {
        {16.0, Qt::Key_BracketLeft, 15.0, "15"},  {15.0, Qt::Key_BracketLeft, 14.5, "14.5"},
        {14.5, Qt::Key_BracketLeft, 14.0, "14"},  {14.5, Qt::Key_BracketRight, 15.0, "15"},
        {15.0, Qt::Key_BracketRight, 16.0, "16"}, {10.0, Qt::Key_BracketRight, 10.5, "10.5"},
        {1.0, Qt::Key_BracketLeft, 1.0, "1"},     {1.0, Qt::Key_BracketRight, 1.5, "1.5"},
        {1.5, Qt::Key_BracketLeft, 1.0, "1"},     {1000.0, Qt::Key_BracketRight, 1000.0, "1000"},
    };
    window->show();
    // Qt matches window shortcuts only in the active window, so keys sent earlier could go
    // unanswered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    tolv::TBrushInfo& brush = *tolv::CMangaEngine::instance().redudState()->getBrush();
    WidgetBrushControl& control = *AppContext::instance().brushControlPanel;
    for (const TCase& c : cases) {
        brush.setSize(c.from);
        // The size was set on the brush directly, so the panel has to catch up before the key
        // arrives.
        control.updateControl();
        QTest::keyClick(window.get(), c.key);
        EXPECT_DOUBLE_EQ(brush.size, c.to) << c.from << " " << int(c.key);
        EXPECT_EQ(control.sizeEdit->text(), QLatin1String(c.shown)) << c.from;
    }
    // The Edit menu's entries do the same.
    brush.setSize(20.0);
    control.updateControl();
    window->ui->action(QStringLiteral("action_HelpOtherBrushWiden"))->trigger();
    EXPECT_DOUBLE_EQ(brush.size, 21.0);
    // Two steps from 21 pass through 20 to 19, so the second must start from the first one's
    // result.
    window->ui->action(QStringLiteral("action_HelpOtherBrushShrink"))->trigger();
    window->ui->action(QStringLiteral("action_HelpOtherBrushShrink"))->trigger();
    EXPECT_DOUBLE_EQ(brush.size, 19.0);
}
