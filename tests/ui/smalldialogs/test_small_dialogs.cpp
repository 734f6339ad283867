/*
 * Drives the small dialogs through their own widgets and checks what a user would see: the restore
 * choice, a remembered window position, the hex validator's verdicts and the colour fields that
 * follow each other. No dialog is run with exec(); the tests click, type or call accept() and
 * reject() themselves. The colour dialog has a fixture that opens it on one known colour, and its
 * tests change one field and read the others.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "tests/support/ui_test_application.h"
#include "ui/smalldialogs/dialog_grad_map.h"
#include "ui/smalldialogs/dialog_palette_name.h"
#include "ui/smalldialogs/dialog_restore_option.h"
#include "ui/smalldialogs/hex_validator.h"

TEST(DialogRestoreOption, FullSyncUnlessAppendIsChosen)
{
    uiTestApplication();
    DialogRestoreOption dialog(QStringLiteral("Brush Settings"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Restore Options"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("You are restoring \"Brush Settings\"")));
    EXPECT_EQ(dialog.option(), DialogRestoreOption::FullSync);
    // The number is checked as well as the enumerator, so renumbering the enum fails here.
    EXPECT_EQ(int(dialog.option()), 100);
    dialog.append->click();
    EXPECT_EQ(int(dialog.option()), 101);
    EXPECT_FALSE(dialog.fullSync->isChecked());
    dialog.fullSync->click();
    EXPECT_EQ(int(dialog.option()), 100);
}

TEST(DialogGradMap, TitleIsItsOwnAndThePositionIsKept)
{
    uiTestApplication();
    EXPECT_EQ(DialogGradMap::text(0), QStringLiteral("Gradation Map"));
    EXPECT_TRUE(DialogGradMap::text(1).isEmpty());
    {
        DialogGradMap first;
        EXPECT_EQ(first.windowTitle(), QStringLiteral("Gradation Map"));
        first.show();
        first.move(150, 60);
        first.reject();
    }
    // The first dialog is already destroyed, so its position has to be kept outside any dialog
    // object.
    DialogGradMap second;
    second.show();
    EXPECT_EQ(second.pos(), QPoint(150, 60));
}

TEST(HexValidator, AcceptsHexWithinTheBoundsOnly)
{
    HexValidator validator(0, 0xFFFFFF);
    struct Case {
        const char* input;
        QValidator::State state;
        int position;
    };
    const Case cases[] = {
        {"", QValidator::Acceptable, 9},     {"FF", QValidator::Acceptable, 9}, {"ffffff", QValidator::Acceptable, 9},
        {"1000000", QValidator::Invalid, 9}, {"12G4", QValidator::Invalid, 2},  {"-", QValidator::Invalid, 0},
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.input);
        // Starts past the end of every input, so an untouched position can be told from a moved
        // one. "12G4" moves it to 2, the index of the G; "1000000" is merely too large and leaves
        // it at 9.
        int position = 9;
        EXPECT_EQ(validator.validate(text, position), c.state) << c.input;
        EXPECT_EQ(position, c.position) << c.input;
    }
}

class DialogPaletteNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        DialogPaletteName::resetMemory();
        dialog.red->setText(QStringLiteral("255"));
        dialog.green->setText(QStringLiteral("128"));
        dialog.blue->setText(QStringLiteral("0"));
        // Shown only after the three fields are filled, because opening derives the codes from
        // them: 255, 128, 0 gives FF8000.
        dialog.show();
    }
    DialogPaletteName dialog;
};

TEST_F(DialogPaletteNameTest, OpeningShowsTheCodeForBothColours)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Color"));
    EXPECT_EQ(dialog.name->text(), QStringLiteral("---"));
    EXPECT_EQ(dialog.hex->text(), QStringLiteral("FF8000"));
    EXPECT_EQ(dialog.previousCode->text(), QStringLiteral("#FF8000"));
    EXPECT_EQ(dialog.currentCode->text(), QStringLiteral("#FF8000"));
    EXPECT_TRUE(dialog.previousSwatch->styleSheet().contains(QStringLiteral("border-color: #929292;")));
    EXPECT_TRUE(dialog.previousSwatch->styleSheet().contains(QStringLiteral("background-color: #FF8000;")));
}

TEST_F(DialogPaletteNameTest, AShortCodeIsANumberAndEditingNeverTouchesThePreviousColour)
{
    dialog.hex->clear();
    // The code is read as one number: FF is 255 and fills only the lowest byte, which is blue.
    QTest::keyClicks(dialog.hex, QStringLiteral("FF"));
    EXPECT_EQ(dialog.red->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.green->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.blue->text(), QStringLiteral("255"));
    EXPECT_EQ(dialog.currentCode->text(), QStringLiteral("#0000FF"));
    EXPECT_EQ(dialog.previousCode->text(), QStringLiteral("#FF8000"));

    // Over FFFFFF and letters beyond F are refused as they are typed.
    dialog.hex->setText(QStringLiteral("FFFFFF"));
    QTest::keyClicks(dialog.hex, QStringLiteral("0"));
    EXPECT_EQ(dialog.hex->text(), QStringLiteral("FFFFFF"));
    dialog.hex->clear();
    QTest::keyClicks(dialog.hex, QStringLiteral("G"));
    EXPECT_TRUE(dialog.hex->text().isEmpty());

    dialog.red->selectAll();
    QTest::keyClicks(dialog.red, QStringLiteral("16"));
    // 16 is hex 10. Green 0 and blue 255 still come from the typed FF, so the setText() and
    // clear() calls in between did not reach the decimal fields.
    EXPECT_EQ(dialog.hex->text(), QStringLiteral("1000FF"));
    EXPECT_EQ(dialog.previousCode->text(), QStringLiteral("#FF8000"));
}

TEST_F(DialogPaletteNameTest, OkTakesTheColourFromTheCodeAndAnEmptyCodeIsBlack)
{
    dialog.hex->clear();
    // The fields still hold 255, 128, 0 here, so the zeros below come from accept() reading the
    // empty code.
    dialog.accept();
    EXPECT_EQ(dialog.red->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.green->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.blue->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}
