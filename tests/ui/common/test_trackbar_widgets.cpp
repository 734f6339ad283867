#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

#include "ui/common/widget_level_trackbar.h"
#include "ui/common/widget_trackbar_simple2.h"

namespace {

void trackbarWidgetsApplication()
{
    static int argc = 1;
    static char name[] = "test_ui_common";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

// A real mouse event at a logical position; move events carry the held left button.
void sendMouse(QWidget& widget, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The brush size curve: fractions of the track to sizes.
void addSizeCurve(WidgetTrackbarSimple2& bar)
{
    const double points[][2] = {{0, 1}, {0.5, 25}, {0.75, 50}, {1.0, 150}, {1.5, 500}, {1.75, 1000}};
    for (const auto& p : points)
        bar.view.addPoint(p[0], p[1]);
    bar.view.setLowerLimit(1);
}

} // namespace

TEST(WidgetLevelTrackbar, ThreeHandlesKeepTheMiddleHalfWayWhileAnOuterOneMoves)
{
    trackbarWidgetsApplication();
    WidgetLevelTrackbar bar(WidgetLevelTrackbar::threeHandles);
    bar.show();
    EXPECT_EQ(bar.sizeHint(), QSize(200, 20));
    // At least 200 wide, wider where its row gives room.
    EXPECT_EQ(bar.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    const double ratio = bar.devicePixelRatioF();
    EXPECT_EQ(bar.view.bounds().w, int(std::ceil(200 * ratio)));
    EXPECT_EQ(bar.view.trackInset(), tolv::TrackbarView::levelTrackInset(ratio));
    ASSERT_EQ(bar.view.handleCount(), 3);
    EXPECT_EQ(bar.view.value(0), 0);
    EXPECT_EQ(bar.view.value(1), 128);
    EXPECT_EQ(bar.view.value(2), 255);

    int moves = 0;
    bar.onMove = [&](tolv::TrackbarView& view) {
        ++moves;
        EXPECT_EQ(&view, &bar.view);
    };
    // The black point from the left end to a fifth of the track: the grey point follows half-way.
    const double fifth = (bar.view.trackInset() + bar.view.trackLength() / 5.0) / ratio;
    sendMouse(bar, QEvent::MouseButtonPress, QPointF(1, 10));
    EXPECT_EQ(bar.view.activeHandle(), 0);
    sendMouse(bar, QEvent::MouseMove, QPointF(fifth, 10));
    EXPECT_NEAR(bar.view.value(0), 51, 1.5);
    EXPECT_DOUBLE_EQ(bar.view.value(1), (bar.view.value(0) + 255) * 0.5);
    sendMouse(bar, QEvent::MouseButtonRelease, QPointF(fifth, 10));
    EXPECT_EQ(moves, 1);

    // The white point down: the grey point again between the two.
    sendMouse(bar, QEvent::MouseButtonPress, QPointF(199, 10));
    EXPECT_EQ(bar.view.activeHandle(), 2);
    sendMouse(bar, QEvent::MouseMove, QPointF(160, 10));
    EXPECT_DOUBLE_EQ(bar.view.value(1), (bar.view.value(0) + bar.view.value(2)) * 0.5);
    sendMouse(bar, QEvent::MouseButtonRelease, QPointF(160, 10));

    // The grey point on its own: the outer two stay.
    const double black = bar.view.value(0);
    const double white = bar.view.value(2);
    const double middleX = bar.view.valueToPixel(bar.view.value(1)) / ratio;
    sendMouse(bar, QEvent::MouseButtonPress, QPointF(middleX, 10));
    EXPECT_EQ(bar.view.activeHandle(), 1);
    sendMouse(bar, QEvent::MouseMove, QPointF(middleX + 20, 10));
    sendMouse(bar, QEvent::MouseButtonRelease, QPointF(middleX + 20, 10));
    EXPECT_GT(bar.view.value(1), (black + white) * 0.5);
    EXPECT_EQ(bar.view.value(0), black);
    EXPECT_EQ(bar.view.value(2), white);
}

// Wider than its hint the bar's view follows the widget, and values 0 and 255 stay the track's ends,
// inset so that the end handles show whole.
TEST(WidgetLevelTrackbar, AWiderBarSpreadsItsTrackOverItsWidth)
{
    trackbarWidgetsApplication();
    WidgetLevelTrackbar bar(WidgetLevelTrackbar::twoHandles);
    bar.resize(500, 20);
    bar.show();
    const double ratio = bar.devicePixelRatioF();
    const int inset = tolv::TrackbarView::levelTrackInset(ratio);
    EXPECT_EQ(bar.view.bounds().w, int(std::ceil(500 * ratio)));
    EXPECT_EQ(bar.view.valueToPixel(0), inset);
    EXPECT_EQ(bar.view.valueToPixel(255), bar.view.bounds().w - inset);
}

TEST(WidgetLevelTrackbar, PressCallbackRunsOnEveryPressAndMovesOnlyWhileDragging)
{
    trackbarWidgetsApplication();
    WidgetLevelTrackbar bar(WidgetLevelTrackbar::twoHandles);
    bar.show();
    ASSERT_EQ(bar.view.handleCount(), 2);
    int presses = 0;
    int moves = 0;
    int releases = 0;
    bar.onPress = [&] { ++presses; };
    bar.onMove = [&](tolv::TrackbarView&) { ++moves; };
    bar.onRelease = [&] { ++releases; };
    // Below the bar: no drag starts, yet the owner hears of the press and the release.
    sendMouse(bar, QEvent::MouseButtonPress, QPointF(50, 30));
    EXPECT_FALSE(bar.view.isDragging());
    sendMouse(bar, QEvent::MouseMove, QPointF(60, 30));
    sendMouse(bar, QEvent::MouseButtonRelease, QPointF(60, 30));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(bar.view.value(0), 0);
    EXPECT_EQ(bar.view.value(1), 255);
}

TEST(WidgetTrackbarSimple2, ThePointerFollowsTheCurveAndPastTheRightEnd)
{
    trackbarWidgetsApplication();
    WidgetTrackbarSimple2 bar;
    addSizeCurve(bar);
    // 160 logical pixels are whole device pixels at every ratio tested, as are the points below.
    bar.resize(160, 16);
    bar.show();
    EXPECT_EQ(bar.sizeHint(), QSize(1, 16));
    EXPECT_EQ(bar.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(bar.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    int presses = 0;
    int moves = 0;
    int releases = 0;
    bar.onPress = [&] { ++presses; };
    bar.onMove = [&] { ++moves; };
    bar.onRelease = [&] { ++releases; };
    struct Case {
        double x;
        double size;
    };
    // Left end 1, middle 25, three quarters 50, right end 150; half a track past it 500, three
    // quarters past it or more 1000.
    const Case cases[] = {{0, 1}, {80, 25}, {120, 50}, {160, 150}, {240, 500}, {280, 1000}, {340, 1000}};
    for (const Case& c : cases) {
        sendMouse(bar, QEvent::MouseButtonPress, QPointF(0, 8));
        sendMouse(bar, QEvent::MouseMove, QPointF(c.x, 8));
        EXPECT_DOUBLE_EQ(bar.view.value(), c.size) << c.x;
        sendMouse(bar, QEvent::MouseButtonRelease, QPointF(c.x, 8));
    }
    const int n = int(std::size(cases));
    EXPECT_EQ(presses, n);
    EXPECT_EQ(moves, n);
    EXPECT_EQ(releases, n);
}

TEST(WidgetTrackbarSimple2, AResizeKeepsTheValueAndMovesItsMarker)
{
    trackbarWidgetsApplication();
    WidgetTrackbarSimple2 bar;
    addSizeCurve(bar);
    bar.resize(200, 16);
    bar.show();
    const double ratio = bar.devicePixelRatioF();
    bar.view.setValue(25);
    EXPECT_DOUBLE_EQ(bar.view.marker(), std::ceil(200 * ratio) * 0.5);
    bar.resize(300, 16);
    QApplication::processEvents();
    EXPECT_EQ(bar.view.value(), 25);
    EXPECT_DOUBLE_EQ(bar.view.marker(), std::ceil(300 * ratio) * 0.5);
    // Below the curve's floor a value is raised to it.
    bar.view.setValue(0.5);
    EXPECT_EQ(bar.view.value(), 1);
}
