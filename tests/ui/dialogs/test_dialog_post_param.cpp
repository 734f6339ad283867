/*
 * Checks that the publication time chosen in a combo box is returned in seconds, and that the
 * background choice follows its check box.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "tests/support/ui_test_application.h"
#include "ui/dialogs/dialog_post_param.h"

TEST(DialogPostParam, DurationsInSecondsAndTheBackground)
{
    uiTestApplication();
    DialogPostParam dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("LamoraGet Settings"));
    EXPECT_EQ(dialog.publicationSeconds(), 180);
    EXPECT_FALSE(dialog.transparentBackground());
    // In box order: 3 minutes, 3 hours, 3 days and 33 days, the last being 2851200 seconds.
    const int seconds[] = {180, 3 * 60 * 60, 3 * 24 * 60 * 60, 33 * 24 * 60 * 60};
    for (int i = 0; i < 4; ++i) {
        dialog.duration->setCurrentIndex(i);
        EXPECT_EQ(dialog.publicationSeconds(), seconds[i]) << i;
    }
    EXPECT_EQ(dialog.duration->itemText(3), QStringLiteral("33 days"));
    // Index -1 means no selection in Qt; the result falls back to the 180 of the first entry.
    dialog.duration->setCurrentIndex(-1);
    EXPECT_EQ(dialog.publicationSeconds(), 180);
    dialog.transparent->setChecked(true);
    EXPECT_TRUE(dialog.transparentBackground());
}
