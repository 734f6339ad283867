/*
 * Checks the dialog that lists messages hidden by the user, against a QSettings ini file in a
 * temporary folder. Two settings groups share the message name as key: one holds the hidden flag,
 * the other the number of the text to show. A row appears when the flag is true and a number key
 * exists, and unticking it writes the flag back to the same settings.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "tests/support/ui_test_application.h"
#include "ui/settings/dialog_not_display_messages.h"

namespace {

class DialogNotDisplayMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { uiTestApplication(); }

    // Gives the texts in model order; a caller that doesn't care about the order sorts them.
    QStringList rows(const DialogNotDisplayMessages& dialog) const
    {
        QStringList texts;
        for (int row = 0; row < dialog.model->rowCount(); ++row)
            texts << dialog.model->item(row)->text();
        return texts;
    }

    // Must be declared before the settings, whose path is built from it. Members are destroyed in
    // reverse, so the settings are written out before the folder is removed.
    QTemporaryDir folder;
    QSettings settings{folder.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat};
};

TEST_F(DialogNotDisplayMessagesTest, AnEmptyListStillShowsItsTextsAndCloseButton)
{
    DialogNotDisplayMessages dialog(settings);
    EXPECT_EQ(dialog.model->rowCount(), 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Window Display Settings"));
    EXPECT_EQ(dialog.label->text(), QStringLiteral("Please uncheck the dialog you want to display again."));
    EXPECT_NE(dialog.buttonBox->button(QDialogButtonBox::Close), nullptr);
    EXPECT_EQ(dialog.listView->model(), dialog.model);
    EXPECT_EQ(dialog.size(), QSize(400, 300));
}

TEST_F(DialogNotDisplayMessagesTest, OnlyHiddenMessagesWithATextIdAreListed)
{
    struct Record {
        const char* name;
        QVariant hidden;
        QVariant textId; // invalid: no id key
    };
    // Three of the five should be listed: AllowedAgain drops out by its false flag and WithoutId
    // by its missing number, while NotANumber stays because its key exists.
    const Record records[] = {
        {"DialogRecommendSaveToCloud", true, 10076},
        {"TextReplacementAlertDialog", true, 502},
        {"AllowedAgain", false, 502},
        {"WithoutId", true, QVariant()},
        {"NotANumber", true, QStringLiteral("abc")},
    };
    for (const Record& r : records) {
        settings.setValue(QStringLiteral("notDisplayNextTime/") + QLatin1String(r.name), r.hidden);
        // An invalid variant means the key is not written at all, which differs from a key with an
        // unusable value.
        if (r.textId.isValid())
            settings.setValue(QStringLiteral("notDisplayNextTimeStrKesvMiscIdx/") + QLatin1String(r.name), r.textId);
    }
    settings.sync();
    DialogNotDisplayMessages dialog(settings);
    QStringList names;
    for (int row = 0; row < dialog.model->rowCount(); ++row) {
        const QStandardItem* item = dialog.model->item(row);
        EXPECT_TRUE(item->isCheckable());
        EXPECT_EQ(item->checkState(), Qt::Checked);
        names << item->data(DialogNotDisplayMessages::messageNameRole).toString();
    }
    // Row order is not under test. Names and texts are sorted separately, so equal positions in
    // the two lists need not belong to the same message.
    names.sort();
    EXPECT_EQ(names, QStringList({"DialogRecommendSaveToCloud", "NotANumber", "TextReplacementAlertDialog"}));
    QStringList texts = rows(dialog);
    texts.sort();
    // A text id that is no number reads as 0.
    EXPECT_EQ(texts,
              QStringList({"Do you use cloud storage?", "Notification of Font Change", "Response does not have code"}));
    // The message without an id stays hidden.
    EXPECT_TRUE(settings.value(QStringLiteral("notDisplayNextTime/WithoutId")).toBool());
}

TEST_F(DialogNotDisplayMessagesTest, UntickingWritesAtOnceAndTheMessageIsGoneNextTime)
{
    settings.setValue(QStringLiteral("notDisplayNextTime/DialogRecommendSaveToCloud"), true);
    settings.setValue(QStringLiteral("notDisplayNextTimeStrKesvMiscIdx/DialogRecommendSaveToCloud"), 10076);
    const QString key = QStringLiteral("notDisplayNextTime/DialogRecommendSaveToCloud");
    {
        DialogNotDisplayMessages dialog(settings);
        ASSERT_EQ(dialog.model->rowCount(), 1);
        QStandardItem* item = dialog.model->item(0);
        // Changing the check state signals the model's change at once, so the setting can be read
        // on the next line with the dialog still open.
        item->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(settings.value(key).toBool());
        item->setCheckState(Qt::Checked);
        EXPECT_TRUE(settings.value(key).toBool());
        // Leaves the flag false for the second dialog below.
        item->setCheckState(Qt::Unchecked);
        // The entry stays while the dialog is open, and the id key is kept.
        EXPECT_EQ(dialog.model->rowCount(), 1);
        EXPECT_EQ(settings.value(QStringLiteral("notDisplayNextTimeStrKesvMiscIdx/DialogRecommendSaveToCloud")).toInt(),
                  10076);
    }
    // A new dialog reads the settings afresh: the number key is still there, but the false flag
    // alone keeps the message out.
    DialogNotDisplayMessages again(settings);
    EXPECT_EQ(again.model->rowCount(), 0);
}

} // namespace
