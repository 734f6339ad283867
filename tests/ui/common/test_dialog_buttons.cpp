/*
 * Checks that a row with a Close button made by addButtonRow rejects its dialog when clicked and
 * removes the dialog's context-help flag.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/dialog_buttons.h"

TEST(DialogButtons, AClosingRowRejectsTheDialogAndDropsTheHelpButton)
{
    commonTestApplication();
    QDialog dialog;
    // Setting the flag first makes the later check meaningful even where dialogs lack it by
    // default.
    dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(&dialog);
    QDialogButtonBox* row = addButtonRow(dialog, *layout, QDialogButtonBox::Close);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(layout->indexOf(row), 0);

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    row->button(QDialogButtonBox::Close)->click();
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(rejected.count(), 1);
}
