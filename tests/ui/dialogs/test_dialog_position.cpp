/*
 * Checks that a dialog reopens where it was left and that its whole frame stays on the screen.
 * PlacedDialog places itself in its show event and records its position in its hide event, both
 * through a TDialogPlacement that belongs to the test and so outlives the dialog objects. The
 * fixture supplies the main window on which a dialog without a remembered position is centred.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "app/app_context.h"
#include "tests/support/ui_test_application.h"
#include "ui/common/window_services.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/dialog_position.h"

namespace {

// A dialog placed and remembered the way the program's dialogs are: placed as it shows, remembered as
// it hides, a new one for every opening.
class PlacedDialog : public QDialog {
public:
    explicit PlacedDialog(TDialogPlacement& placement) : placement_(placement) { resize(240, 160); }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Placing comes before the base handler because QDialog::showEvent() positions a dialog
        // itself when it has not been moved explicitly.
        placeDialog(*this, placement_);
        QDialog::showEvent(event);
    }
    void hideEvent(QHideEvent* event) override
    {
        rememberDialogPlacement(*this, placement_);
        QDialog::hideEvent(event);
    }

private:
    // Held by reference so that the position written on hiding reaches the next dialog; the
    // placement must outlive this object.
    TDialogPlacement& placement_;
};

} // namespace

class DialogPositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        // Offsets from the available area keep the window visible on screens whose usable area
        // does not start at 0, 0.
        main.setGeometry(area().x() + 50, area().y() + 40, 400, 300);
        main.show();
        AppContext::instance().mainWindow = &main;
        setWindowServices({&main, nullptr});
    }
    void TearDown() override
    {
        // The globals point at a member of this fixture, so they are cleared before it is
        // destroyed.
        AppContext::instance().mainWindow = nullptr;
        setWindowServices({});
        forgetDialogPositions();
    }
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QWidget main;
};

TEST_F(DialogPositionTest, EachOpeningComesBackWhereTheLastWasLeft)
{
    TDialogPlacement placement;
    {
        PlacedDialog first(placement);
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        // Centred on the main window (to within the frame's margins).
        EXPECT_LE((first.frameGeometry().center() - main.geometry().center()).manhattanLength(), 8);
        first.move(area().x() + 120, area().y() + 90);
        first.hide();
    }
    // move() sets the frame's corner while geometry() leaves the frame out, so the expected point
    // is the remembered one and not the 120, 90 offset.
    const QPoint left = placement.position;
    // Several rounds reveal a drift: a frame margin added once per opening would shift the dialog
    // further each time.
    for (int opening = 0; opening < 3; ++opening) {
        PlacedDialog again(placement);
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_EQ(again.geometry().topLeft(), left) << opening;
        again.hide();
        EXPECT_EQ(placement.position, left) << opening;
    }
}

TEST_F(DialogPositionTest, RememberedAndDefaultPlacesStayOnTheScreen)
{
    // Two points lie wholly off the screen. The third is on it, but a dialog 160 high that starts
    // 20 above the bottom edge would hang over by about 140.
    const QPoint outside[] = {{area().right() + 500, area().bottom() + 500},
                              {area().left() - 900, area().top() - 900},
                              {area().left() + 10, area().bottom() - 20}};
    for (const QPoint& point : outside) {
        TDialogPlacement placement{point, true};
        PlacedDialog dialog(placement);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(area().contains(dialog.frameGeometry())) << point.x() << "," << point.y();
        dialog.hide();
    }
    // The main window reaching below the screen: its centre would put the dialog's lower edge off it.
    main.setGeometry(area().x(), area().bottom() - 100, 400, 600);
    // Nothing is remembered here, so centring applies. The main window's centre lies about 200
    // below the area, and half the dialog's height is just 80.
    TDialogPlacement fresh;
    PlacedDialog centred(fresh);
    centred.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&centred));
    EXPECT_TRUE(area().contains(centred.frameGeometry()));
}
