/*
 * Synthetic mouse events go straight to a step trackbar set to 1..5, and its value and owner
 * callbacks are checked. A press is aimed at a cell worked out from the inner view's width, then
 * the enabled state is switched to show that value and callbacks part ways.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "tests/support/ui_test_application.h"
#include "ui/dialogs/widget_trackbar_step.h"

namespace {

void trackbarTestApplication()
{
    uiTestApplication();
}

void trackbarMouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    // On a release Qt's held-buttons state no longer holds the button that went up, hence NoButton
    // there.
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(WidgetTrackbarStep, MouseSetsTheValueAndCallsTheOwnerBack)
{
    trackbarTestApplication();
    WidgetTrackbarStep bar;
    bar.setRange(1, 5, 1);
    bar.resize(75, 16);
    bar.show();
    EXPECT_EQ(bar.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(bar.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    int presses = 0;
    int moves = 0;
    int releases = 0;
    bar.onPress = [&] { ++presses; };
    bar.onMove = [&] { ++moves; };
    bar.onRelease = [&] { ++releases; };

    const double ratio = bar.devicePixelRatioF();
    const auto at = [ratio](int devicePixel) { return QPoint(int(devicePixel / ratio), 8); };
    const int cell = bar.view.bounds().w / 5;
    // Cells count from 0, so with a view 75 wide a cell is 15 and pixel 46 lies in the fourth one,
    // value 4.
    trackbarMouse(bar, QEvent::MouseButtonPress, at(cell * 3 + 1));
    EXPECT_EQ(bar.value(), 4);
    trackbarMouse(bar, QEvent::MouseButtonRelease, at(cell * 3 + 1));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);

    // Disabled, the bar keeps its value; the owner is still told of the press.
    bar.setEnabled(false);
    EXPECT_FALSE(bar.view.isEnabled());
    bar.setEnabled(true);
    EXPECT_TRUE(bar.view.isEnabled());
    // Only the view is disabled here, since Qt drops mouse events sent to a disabled widget and
    // onPress would not run.
    bar.view.setEnabled(false);
    trackbarMouse(bar, QEvent::MouseButtonPress, at(1));
    EXPECT_EQ(bar.value(), 4);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(moves, 0);
}
