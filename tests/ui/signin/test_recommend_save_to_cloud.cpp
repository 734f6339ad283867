/*
 * Runs the dialog that suggests cloud saving twice over one in-memory settings map. The first
 * dialog ticks the box against showing it again and accepts; the second must open ticked from what
 * the first stored, then unticks it and declines.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHash>
#include <QPushButton>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/signin/dialog_recommend_save_to_cloud.h"

TEST(RecommendSaveToCloud, TheNotAgainChoiceIsStoredAtOnce)
{
    cloudTestApplication();
    QHash<QString, QVariant> config;
    // Both callbacks hold config by reference, so config has to outlive settings and the two
    // dialogs.
    const TCloudSettings settings{
        [&config](const QString& key, const QVariant& fallback) { return config.value(key, fallback); },
        [&config](const QString& key, const QVariant& value) { config.insert(key, value); },
    };
    {
        DialogRecommendSaveToCloud dialog(settings);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Do you use cloud storage?"));
        EXPECT_EQ(dialog.buttonYes->text(), QStringLiteral("Yes, save to the cloud."));
        EXPECT_EQ(dialog.buttonNo->text(), QStringLiteral("No, save as a local file."));
        EXPECT_FALSE(dialog.notDisplayNextTime());
        // The benefits page is written in Japanese only: outside it the link is not offered.
        EXPECT_TRUE(dialog.buttonShowDetails->isHidden());
        EXPECT_TRUE(config.isEmpty());
        // The entries are checked before either button closes the dialog, so the click alone must
        // write them.
        dialog.checkNotDisplay->click();
        EXPECT_EQ(config.value(QStringLiteral("notDisplayNextTime/DialogRecommendSaveToCloud")), QVariant(true));
        EXPECT_EQ(config.value(QStringLiteral("notDisplayNextTimeStrKesvMiscIdx/DialogRecommendSaveToCloud")),
                  QVariant(10076));
        EXPECT_TRUE(dialog.notDisplayNextTime());
        dialog.buttonYes->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The first dialog is gone by now, so its tick can only come back through config.
    DialogRecommendSaveToCloud again(settings);
    EXPECT_TRUE(again.notDisplayNextTime());
    EXPECT_TRUE(again.checkNotDisplay->isChecked());
    again.checkNotDisplay->click();
    // Unticking writes an explicit false; a missing key would give an invalid QVariant, which does
    // not equal QVariant(false).
    EXPECT_EQ(config.value(QStringLiteral("notDisplayNextTime/DialogRecommendSaveToCloud")), QVariant(false));
    EXPECT_FALSE(again.notDisplayNextTime());
    again.buttonNo->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
}
