/*
 * Checks a dialog that edits the guide lines of a comic page, with page sizes in centimetres and
 * bleed and spine in millimetres. loadFromDocument fills the fields from the document's guide, or
 * from the canvas if there is none, and applyToDocument writes them back in centimetres. The
 * template box fills the sizes and is in turn matched against them, so a reopened or edited dialog
 * shows the fitting item. Each test starts from the same canvas and with the dialog's memory
 * reset.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "engine/document/manga_document.h"
#include "tests/support/ui_test_application.h"
#include "ui/dialogs/dialog_comic_guide.h"

namespace {

void comicGuideApplication()
{
    uiTestApplication();
}

// The texts expected in the fields, not numbers, so that the decimals count too: "3.0" and "3" are
// different results.
struct TFields {
    const char* finishedWidth;
    const char* finishedHeight;
    const char* safeWidth;
    const char* safeHeight;
    const char* bleed;
};

void expectFields(const DialogComicGuide& dialog, const TFields& expected)
{
    EXPECT_EQ(dialog.finishedWidth->text(), QLatin1String(expected.finishedWidth));
    EXPECT_EQ(dialog.finishedHeight->text(), QLatin1String(expected.finishedHeight));
    EXPECT_EQ(dialog.safeWidth->text(), QLatin1String(expected.safeWidth));
    EXPECT_EQ(dialog.safeHeight->text(), QLatin1String(expected.safeHeight));
    EXPECT_EQ(dialog.bleed->text(), QLatin1String(expected.bleed));
}

} // namespace

class DialogComicGuideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        comicGuideApplication();
        // This state belongs to the class and outlives a single dialog, so a test before this one
        // could otherwise influence the result.
        DialogComicGuide::resetMemory();
        document.width = 1600;
        document.height = 1200;
        document.setDpi(600);
    }

    tolv::CMangaDocument document{nullptr, nullptr};
};

// 1600 x 1200 at 600 dpi is 6.773 x 5.08 cm: the page 6 mm smaller, the safe line 2 cm more.
TEST_F(DialogComicGuideTest, WithoutAGuideTheFieldsComeFromTheCanvas)
{
    DialogComicGuide dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Comic Guide Lines Settings"));
    EXPECT_EQ(dialog.templates->count(), 5);
    EXPECT_EQ(dialog.templates->itemText(3), QStringLiteral("Manga (B4 manuscript)"));
    dialog.loadFromDocument(document);
    // Width 6.773 - 0.6 = 6.173 shows as 6.2, and 2 cm less, 4.173, as 4.2. Height 5.08 - 0.6 =
    // 4.48 shows as 4.5, and 2.48 as 2.5.
    expectFields(dialog, {"6.2", "4.5", "4.2", "2.5", "3.0"});
    EXPECT_FALSE(dialog.spread->isChecked());
    EXPECT_EQ(dialog.spine->text(), QStringLiteral("0"));
    EXPECT_FALSE(dialog.spine->isEnabled());
    // Item 0 is the empty one: these sizes fit no template.
    EXPECT_EQ(dialog.templates->currentIndex(), 0);
    EXPECT_FALSE(dialog.finishedWidth->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(DialogComicGuideTest, TemplateFillsTheSizesAndIsStoredInCentimetres)
{
    DialogComicGuide dialog;
    dialog.loadFromDocument(document);
    dialog.templates->setCurrentIndex(3);
    expectFields(dialog, {"22.0", "31.0", "18.0", "27.0", "7"});
    dialog.applyToDocument(document);
    const tolv::TComicGuide& guide = document.comicGuide;
    EXPECT_DOUBLE_EQ(guide.outerWidth, 22.0);
    EXPECT_DOUBLE_EQ(guide.outerHeight, 31.0);
    EXPECT_DOUBLE_EQ(guide.innerWidth, 18.0);
    EXPECT_DOUBLE_EQ(guide.innerHeight, 27.0);
    // The field shows 7 mm and the guide stores 0.7 cm, while the four page sizes are stored as
    // shown.
    EXPECT_DOUBLE_EQ(guide.bleed, 0.7);
    EXPECT_EQ(guide.present, 1);
    EXPECT_EQ(guide.visible, 1);
    EXPECT_EQ(guide.spread, 0);
}

TEST_F(DialogComicGuideTest, ReopeningSelectsTheTemplateAgain)
{
    // Item 0 is the empty one, so the four templates are items 1 to 4.
    for (int item = 1; item <= 4; ++item) {
        {
            DialogComicGuide dialog;
            dialog.loadFromDocument(document);
            dialog.templates->setCurrentIndex(item);
            dialog.applyToDocument(document);
        }
        // The first dialog is gone by now, so the item has to be found again without it.
        DialogComicGuide reopened;
        reopened.loadFromDocument(document);
        EXPECT_EQ(reopened.templates->currentIndex(), item);
    }
    // After the loop the document still holds the fourth template, which this dialog reads.
    DialogComicGuide usa;
    usa.loadFromDocument(document);
    expectFields(usa, {"25.8", "39.1", "22.8", "36.1", "5"});
}

TEST_F(DialogComicGuideTest, TypingKeepsTheTemplateWhileTheTenthsAgreeAndLeavesTheFieldsAlone)
{
    DialogComicGuide dialog;
    dialog.loadFromDocument(document);
    dialog.templates->setCurrentIndex(2);
    dialog.show();
    dialog.finishedWidth->selectAll();
    QTest::keyClicks(dialog.finishedWidth, QStringLiteral("18.25"));
    // Only the first decimal is compared, without rounding: 18.25 still counts as the template's
    // 18.2, while the 18.3 typed below does not.
    EXPECT_EQ(dialog.templates->currentIndex(), 2);
    QTest::keyClick(dialog.finishedWidth, Qt::Key_Backspace);
    QTest::keyClick(dialog.finishedWidth, Qt::Key_Backspace);
    // Two backspaces turned "18.25" into "18.", so this digit makes it 18.3.
    QTest::keyClicks(dialog.finishedWidth, QStringLiteral("3"));
    EXPECT_EQ(dialog.finishedWidth->text(), QStringLiteral("18.3"));
    EXPECT_EQ(dialog.templates->currentIndex(), 0);
    // The empty item chosen by the match refilled nothing.
    EXPECT_EQ(dialog.safeWidth->text(), QStringLiteral("15.0"));
    // The field refuses a letter, so the template's bleed of 3 stays.
    QTest::keyClicks(dialog.bleed, QStringLiteral("x"));
    EXPECT_EQ(dialog.bleed->text(), QStringLiteral("3"));
}

TEST_F(DialogComicGuideTest, SpreadEnablesTheSpineAndEmptyOrBrokenFieldsReadAsZero)
{
    DialogComicGuide dialog;
    dialog.loadFromDocument(document);
    dialog.spread->setChecked(true);
    EXPECT_TRUE(dialog.spine->isEnabled());
    dialog.spine->setText(QStringLiteral("12"));
    dialog.spread->setChecked(false);
    EXPECT_FALSE(dialog.spine->isEnabled());
    // Switching the spread off only disables the spine field; its text is kept for when the spread
    // comes back.
    EXPECT_EQ(dialog.spine->text(), QStringLiteral("12"));
    dialog.spread->setChecked(true);
    dialog.safeWidth->clear();
    // A lone minus sign can stand in the field but is no number; like the cleared field above it
    // is stored as 0.
    dialog.finishedHeight->setText(QStringLiteral("-"));
    dialog.applyToDocument(document);
    EXPECT_EQ(document.comicGuide.spread, 1);
    // 12 mm in the field are 1.2 cm in the guide, and the dialog reopened below turns them back
    // into 12.
    EXPECT_DOUBLE_EQ(document.comicGuide.spineWidth, 1.2);
    EXPECT_DOUBLE_EQ(document.comicGuide.innerWidth, 0.0);
    EXPECT_DOUBLE_EQ(document.comicGuide.outerHeight, 0.0);

    DialogComicGuide reopened;
    reopened.loadFromDocument(document);
    EXPECT_TRUE(reopened.spread->isChecked());
    EXPECT_EQ(reopened.spine->text(), QStringLiteral("12"));
}

TEST_F(DialogComicGuideTest, SecondDialogOpensWhereTheFirstClosed)
{
    {
        DialogComicGuide first;
        first.show();
        first.move(123, 77);
        // Closing by cancel is enough for the position to be remembered.
        first.reject();
    }
    DialogComicGuide second;
    second.show();
    EXPECT_EQ(second.pos(), QPoint(123, 77));
}
