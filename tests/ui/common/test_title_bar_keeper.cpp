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
    const QPoint placements[] = {area.topLeft(), area.topLeft() - QPoint(0, 40), area.topRight() + QPoint(50, 10),
                                 area.bottomLeft() + QPoint(10, 20)};
    for (const QPoint at : placements) {
        QDialog dialog;
        dialog.resize(300, 200);
        dialog.setGeometry(QRect(at, QSize(300, 200)));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return titleReachable(dialog); }, 1000))
            << at.x() << "," << at.y() << " frame top " << dialog.frameGeometry().top();
        EXPECT_TRUE(workingArea().contains(dialog.frameGeometry()));
        EXPECT_EQ(dialog.size(), QSize(300, 200));
    }
}

// A window that filled the working area with its client area, as a first run lays out the main window,
// comes back from maximised with its title bar in the working area.
TEST_F(TitleBarKeeperTest, AWindowComesBackFromMaximisedWithItsTitleBarOnTheScreen)
{
    QWidget window;
    window.setGeometry(workingArea());
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return titleReachable(window); }, 1000)) << window.frameGeometry().top();
    EXPECT_GE(window.frameGeometry().top(), workingArea().top());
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
    // The keeper's check, run here at once rather than after a turn of the loop it is posted to.
    keepTitleBarOnScreen(window);
    EXPECT_EQ(window.size(), at.size());
    EXPECT_EQ(window.geometry().top(), at.top());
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
