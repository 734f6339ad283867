/*
 * Exercises the terms dialog along two routes: built directly for three brand numbers, and opened
 * through askPartnerTerms once installPartnerTermsDialog has put it in place. The first route
 * reads the texts and toggles the check box with simulated clicks. The second runs the dialog
 * modally, so each reply has to be queued before the question is asked. The installed question is
 * state shared by the whole process, which is why the second test stores the previous one and puts
 * it back at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/support/ui_test_application.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/dialogs/dialog_zuvo_materials_confirmation.h"

namespace {

// Zuvo for brand 0, Orlet for any other; Ok follows the check box both ways.
TEST(PartnerTermsDialog, OkFollowsAgreeAndEachBrandShowsItsOwnTexts)
{
    uiTestApplication();
    struct Case {
        int brand;
        const char* title;
        const char* opening;
    };
    const Case cases[] = {{0, "Be careful when using ZUVO materials", "Zuvo materials are only for private use."},
                          {1, "Be careful when using ORLET materials", "ORLET materials are only for private use."},
                          {2, "Be careful when using ORLET materials", "ORLET materials are only for private use."}};
    for (const Case& c : cases) {
        DialogZuvoMaterialsConfirmation dialog(c.brand);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title)) << c.brand;
        EXPECT_TRUE(dialog.label->text().startsWith(QString::fromUtf8(c.opening))) << c.brand;
        EXPECT_EQ(dialog.checkAgree->text(), QStringLiteral("Agree"));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
        dialog.show();
        EXPECT_FALSE(dialog.checkAgree->isChecked());
        EXPECT_FALSE(dialog.okButton->isEnabled());
        QTest::mouseClick(dialog.checkAgree, Qt::LeftButton);
        EXPECT_TRUE(dialog.okButton->isEnabled());
        QTest::mouseClick(dialog.checkAgree, Qt::LeftButton);
        EXPECT_FALSE(dialog.okButton->isEnabled());
    }
}

// Installed as the canvases' question: only Ok after Agree answers yes; Cancel and Escape answer no
// with the box ticked, and Return does nothing while Ok is off.
TEST(PartnerTermsDialog, InstalledItAnswersYesOnlyThroughOk)
{
    uiTestApplication();
    // Setting a question returns the one held before; losing it here would leave the dialog
    // installed for whatever test runs next in this process.
    const TPartnerTermsDialog kept = setPartnerTermsDialog({});
    installPartnerTermsDialog();
    enum class Answer { ok, cancel, escape, returnUnticked };
    const auto answer = [](Answer how) {
        // askPartnerTerms returns only when the dialog closes, so the reply waits on a zero timer
        // that fires inside the dialog's own event loop, when it is the active modal widget. The
        // lambda copies its argument because the call that queued it has returned by then.
        QTimer::singleShot(0, [how] {
            auto* dialog = qobject_cast<DialogZuvoMaterialsConfirmation*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (how == Answer::returnUnticked) {
                QTest::keyClick(dialog, Qt::Key_Return);
                EXPECT_TRUE(dialog->isVisible());
                // Return left the dialog open, so it must be closed here or askPartnerTerms would
                // not come back.
                dialog->reject();
                return;
            }
            QTest::mouseClick(dialog->checkAgree, Qt::LeftButton);
            if (how == Answer::ok)
                QTest::mouseClick(dialog->okButton, Qt::LeftButton);
            else if (how == Answer::cancel)
                QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
    };
    const std::pair<Answer, bool> cases[] = {
        {Answer::returnUnticked, false}, {Answer::cancel, false}, {Answer::escape, false}, {Answer::ok, true}};
    for (const auto& [how, agreed] : cases) {
        answer(how);
        EXPECT_EQ(askPartnerTerms(nullptr, 1), agreed) << int(how);
    }
    setPartnerTermsDialog(kept);
}

} // namespace
