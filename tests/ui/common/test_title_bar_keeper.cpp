#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/title_bar_keeper.h"

namespace {

QRect workingArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The middle of the title bar lies in the screen's working area.
bool titleReachable(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QPoint title(frame.center().x(), frame.top() + std::max(1, window.geometry().top() - frame.top()) / 2);
    return workingArea().contains(title);
}

class TitleBarKeeperTest : public ::testing::Test {
protected:
    QApplication& application = commonTestApplication();
    TitleBarKeeper keeper;
    void SetUp() override { qApp->installEventFilter(&keeper); }
    void TearDown() override { qApp->removeEventFilter(&keeper); }
};

// A window placed with its client area at the top of the screen, as a dialog is when its frame is not
// known yet, or beyond a side or the bottom, comes up with its title bar on the screen.
TEST_F(TitleBarKeeperTest, AWindowOpensWithItsTitleBarOnTheScreen)
{
    const QRect area = workingArea();
    // Where the frame's left edge ends: against the left edge for a window whose frame began just past
    // it, against the right edge for the window put beyond it, else where it was put. A window put too
    // high or too low moves up or down, and sideways no more than that.
    enum class Edge { left, right, asPut };
    struct Case {
        QPoint at;
        Edge edge;
    };
    const Case cases[] = {{area.topLeft(), Edge::left},
                          {area.topLeft() - QPoint(0, 40), Edge::left},
                          {area.topRight() + QPoint(50, 10), Edge::right},
                          {area.bottomLeft() + QPoint(10, 20), Edge::asPut}};
    for (const Case& c : cases) {
        const QPoint at = c.at;
        QDialog dialog;
        dialog.resize(300, 200);
        dialog.setGeometry(QRect(at, QSize(300, 200)));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return titleReachable(dialog); }, 1000))
            << at.x() << "," << at.y() << " frame top " << dialog.frameGeometry().top();
        EXPECT_TRUE(workingArea().contains(dialog.frameGeometry()));
        EXPECT_EQ(dialog.size(), QSize(300, 200));
        switch (c.edge) {
        case Edge::left:
            EXPECT_EQ(dialog.frameGeometry().left(), area.left()) << at.x() << "," << at.y();
            break;
        case Edge::right:
            EXPECT_EQ(dialog.frameGeometry().right(), area.right()) << at.x() << "," << at.y();
            break;
        case Edge::asPut:
            EXPECT_EQ(dialog.geometry().left(), at.x()) << at.x() << "," << at.y();
            break;
        }
    }
}

// A window that filled the working area with its client area, as a first run lays out the main window,
// comes back from maximised with its title bar in the working area.
TEST_F(TitleBarKeeperTest, AWindowComesBackFromMaximisedWithItsTitleBarOnTheScreen)
{
    QWidget window;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.showNormal();
    // Given once it is shown, the client area's place: the frame's top lies above the working area (the
    // keeper looks away meanwhile, or it would move it down at once).
    qApp->removeEventFilter(&keeper);
    window.setGeometry(workingArea());
    qApp->installEventFilter(&keeper);
    ASSERT_LT(window.frameGeometry().top(), workingArea().top());
    window.showMaximized();
    window.showNormal();
    // Where the window system put it back, before the keeper's look: the keeper moves it down only.
    const int left = window.frameGeometry().left();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return titleReachable(window); }, 1000)) << window.frameGeometry().top();
    EXPECT_GE(window.frameGeometry().top(), workingArea().top());
    EXPECT_EQ(window.frameGeometry().left(), left);
}

// A window wider than its screen whose title bar is on it, as the main window a user laid out on a larger
// screen, keeps its place and size: its title can still be taken.
TEST_F(TitleBarKeeperTest, AWindowWiderThanItsScreenWithItsTitleOnItStaysAsItIs)
{
    const QRect area = workingArea();
    QWidget window;
    const QRect at(area.left(), area.top() + 40, area.width() * 2, area.height() / 2);
    window.setGeometry(at);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect placed = window.frameGeometry();
    // The keeper's check, run here at once rather than after a turn of the loop it is posted to.
    keepTitleBarOnScreen(window);
    EXPECT_EQ(window.size(), at.size());
    EXPECT_EQ(window.geometry().top(), at.top());
    EXPECT_EQ(window.frameGeometry(), placed);
}

// A frameless window is the program's own to place.
TEST_F(TitleBarKeeperTest, AFramelessWindowStaysWhereItIsPut)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    const QRect at(workingArea().topLeft() - QPoint(0, 30), QSize(200, 100));
    window.setGeometry(at);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    keepTitleBarOnScreen(window);
    EXPECT_EQ(window.geometry(), at);
}

} // namespace
