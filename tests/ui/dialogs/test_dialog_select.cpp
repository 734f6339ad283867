/*
 * Checks what three selection and layer dialogs carry from one opening to the next. The expand
 * dialog keeps its values even when cancelled, the border dialog keeps them once they are stored,
 * and the merge dialog starts its boxes afresh but keeps its position. That memory belongs to the
 * classes and outlives the objects, so tests close one dialog in an inner block and construct
 * another to read it back. The fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "tests/support/ui_test_application.h"
#include "ui/dialogs/dialog_border.h"
#include "ui/dialogs/dialog_expand.h"
#include "ui/dialogs/dialog_layer_merge.h"

static void selectDialogApplication()
{
    uiTestApplication();
}

// Searches all descendants for the unit label, so the check does not depend on where the layout
// puts it.
static bool hasPixelLabel(const QDialog& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("pixel"))
            return true;
    return false;
}

class DialogSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        selectDialogApplication();
        // Without these resets the starting values would depend on which tests ran earlier in the
        // same process.
        DialogExpand::resetMemory();
        DialogBorder::resetMemory();
        DialogLayerMerge::resetMemory();
    }
};

TEST_F(DialogSelectTest, ExpandKeepsWidthAndCornersAcrossOpeningsEvenWhenCancelled)
{
    {
        DialogExpand first;
        EXPECT_EQ(first.widthBox->minimum(), 1);
        EXPECT_EQ(first.widthBox->maximum(), 100);
        EXPECT_EQ(first.width(), 1);
        EXPECT_FALSE(first.roundCorners());
        EXPECT_EQ(first.roundBox->text(), QStringLiteral("Round Corners"));
        EXPECT_TRUE(hasPixelLabel(first));
        EXPECT_FALSE(first.widthBox->testAttribute(Qt::WA_InputMethodEnabled));
        first.show();
        first.widthBox->setValue(37);
        first.roundBox->setChecked(true);
        // Cancelled on purpose: 37 and the round corners must survive even this.
        first.reject();
    }
    // One memory for expand and contract: the next opening, whatever its title, starts there.
    DialogExpand second;
    second.setWindowTitle(QStringLiteral("Contract"));
    EXPECT_EQ(second.width(), 37);
    EXPECT_TRUE(second.roundCorners());
    second.show();
    // The whole number is selected so that typing replaces it.
    const QLineEdit* edit = second.widthBox->findChild<QLineEdit*>();
    // A spin box edits its number in an inner QLineEdit, which is where the selection can be read.
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("37"));
    second.accept();
}

TEST_F(DialogSelectTest, BorderStartsOnBoundaryAndKeepsOnlyAcceptedValues)
{
    {
        DialogBorder first;
        EXPECT_EQ(first.windowTitle(), QStringLiteral("Draw Selection Border"));
        ASSERT_EQ(first.positionBox->count(), 3);
        EXPECT_EQ(first.positionBox->itemText(0), QStringLiteral("Inside"));
        EXPECT_EQ(first.positionBox->itemText(1), QStringLiteral("Outside"));
        EXPECT_EQ(first.positionBox->itemText(2), QStringLiteral("On Boundary"));
        EXPECT_EQ(first.roundBox->text(), QStringLiteral("Round Corners and maintain thickness."));
        EXPECT_TRUE(hasPixelLabel(first));
        // Index 2 is "On Boundary" in the list checked above.
        EXPECT_EQ(first.position(), 2);
        EXPECT_EQ(first.width(), 2);
        EXPECT_TRUE(first.roundCorners());
        EXPECT_EQ(first.widthBox->maximum(), 100);
        // Changed, then cancelled: nothing is kept.
        first.positionBox->setCurrentIndex(0);
        first.widthBox->setValue(9);
        first.reject();
    }
    {
        DialogBorder second;
        EXPECT_EQ(second.position(), 2);
        EXPECT_EQ(second.width(), 2);
        second.positionBox->setCurrentIndex(1);
        second.widthBox->setValue(12);
        second.roundBox->setChecked(false);
        // Called directly, without showing or accepting the dialog, so the storing step is tested
        // by itself.
        second.storeValues();
    }
    DialogBorder third;
    // All three values differ from the first ones (2, 2 and checked), so a value that was not
    // stored would be noticed.
    EXPECT_EQ(third.position(), 1);
    EXPECT_EQ(third.width(), 12);
    EXPECT_FALSE(third.roundCorners());
}

TEST_F(DialogSelectTest, EachDialogReopensWhereItLastStood)
{
    {
        DialogExpand expand;
        expand.show();
        expand.move(140, 90);
        // Hiding is enough to record the position; neither dialog is accepted or rejected.
        expand.hide();
        DialogBorder border;
        border.show();
        border.move(60, 70);
        border.hide();
    }
    DialogExpand expand;
    expand.show();
    EXPECT_EQ(expand.pos(), QPoint(140, 90));
    DialogBorder border;
    border.show();
    // The two dialogs have separate positions: the border dialog moved last, yet the expand dialog
    // above came back to its own place.
    EXPECT_EQ(border.pos(), QPoint(60, 70));
}

// Every opening starts with its three boxes as the command expects them; the background box counts
// only while it can be chosen, and the dialog comes back where it was moved.
TEST_F(DialogSelectTest, MergeAllOffersTheBackgroundOnlyForAnOpaqueOne)
{
    {
        DialogLayerMerge first;
        EXPECT_EQ(first.windowTitle(), QStringLiteral("Merge All Layers"));
        EXPECT_EQ(first.preserveBox->text(), QStringLiteral("Preserve Unmerged Layers"));
        EXPECT_EQ(first.excludeTextBox->text(), QStringLiteral("Exclude Text Layers"));
        EXPECT_EQ(first.backgroundBox->text(), QStringLiteral("Flatten layers and include background color"));
        // Set before show(), because the background box can be chosen only over an opaque
        // background.
        first.setBackgroundOpaque(true);
        first.show();
        EXPECT_TRUE(first.preservesUnmergedLayers());
        EXPECT_FALSE(first.excludesTextLayers());
        EXPECT_TRUE(first.backgroundBox->isEnabled());
        first.backgroundBox->setChecked(true);
        first.excludeTextBox->setChecked(true);
        EXPECT_TRUE(first.flattensBackground());
        first.move(210, 140);
        first.accept();
    }
    DialogLayerMerge second;
    // Ticked by hand and without setBackgroundOpaque(). Showing the dialog must clear the box as
    // well as disable it, so that no tick remains that the user cannot remove.
    second.backgroundBox->setChecked(true);
    second.show();
    // The first dialog was accepted with this box ticked, yet the tick is not carried over; of
    // that opening the position alone returns.
    EXPECT_FALSE(second.excludesTextLayers());
    EXPECT_FALSE(second.backgroundBox->isEnabled());
    EXPECT_FALSE(second.backgroundBox->isChecked());
    EXPECT_FALSE(second.flattensBackground());
    EXPECT_EQ(second.pos(), QPoint(210, 140));
    second.reject();
}
