#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <cstdint>

#include "engine/view/manga_view.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

// The status bar names the zoom the view shows, whatever changed the view: a bar that takes room
// below the canvases and gives it back, a window of another size.
class ZoomLabelTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
        // A wide window: the page fits its height, which the bars below the canvases take from.
        window->resize(1600, 800);
    }

    double zoom() { return canvasEngine(*window->currentChild()).view->transform.zoom; }
    QString label() { return window->groups().frameHost.statusLabel()->text(); }
    // The zoom as the status bar writes it: the percentage truncated.
    QString zoomText() { return QStringLiteral("   %1 %").arg(int64_t(zoom() * 100.0)); }
    // Waits for the view to settle at a zoom other than the one given, then for the label; the
    // label's failure names both.
    void expectLabelFollows(double from)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return zoom() != from; }, 3000)) << "the view kept its zoom " << from;
        // The view settles with its last resize; the status bar's tick shows the text.
        const bool follows = QTest::qWaitFor([this] { return label().contains(zoomText()); }, 2000);
        EXPECT_TRUE(follows) << label().toStdString() << " while the view is at" << zoomText().toStdString();
    }
    WidgetGradMap& gradMap() { return *window->canvasArea()->gradMap; }
};

TEST_F(ZoomLabelTest, TheZoomLabelFollowsTheFittedPageAroundTheGradientMap)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return label().contains(zoomText()); }, 3000)) << label().toStdString();
    double before = zoom();
    // The bar takes room below the canvases: the fitted page shrinks with its view.
    window->ui->action(QStringLiteral("action_FilterGradMap"))->trigger();
    ASSERT_TRUE(gradMap().isVisible());
    expectLabelFollows(before);
    before = zoom();
    QTest::mouseClick(gradMap().applyButton, Qt::LeftButton);
    ASSERT_FALSE(gradMap().isVisible());
    expectLabelFollows(before);

    before = zoom();
    window->ui->action(QStringLiteral("action_FilterGradMap"))->trigger();
    expectLabelFollows(before);
    before = zoom();
    QTest::mouseClick(gradMap().cancelButton, Qt::LeftButton);
    expectLabelFollows(before);

    // A smaller window fits the page smaller.
    before = zoom();
    window->resize(1400, 700);
    expectLabelFollows(before);
}
