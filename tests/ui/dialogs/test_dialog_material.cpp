/*
 * Checks the text that turns a pixel width into millimetres, and the texts, ranges and first
 * choices of three dialogs. The text function is tested alone with a table of cases, then again
 * through the label that the koma dialog updates while a width is typed. Widgets need a running
 * QApplication, so the dialog tests call uiTestApplication() before they construct a dialog. The
 * dialogs are driven by setters, show() and key clicks instead of a modal loop.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "tests/support/ui_test_application.h"
#include "ui/dialogs/dialog_frame_width.h"
#include "ui/dialogs/dialog_material_divide.h"
#include "ui/dialogs/dialog_material_koma.h"
#include "ui/dialogs/dialog_raster.h"

TEST(FrameWidthText, MillimetresAtTheDocumentResolution)
{
    struct Case {
        int pixels;
        int dpi;
        const char* text;
    };
    const Case cases[] = {
        {10, 600, "0.42 mm"},  // 10 x 2.54 / 600 = 0.04233 cm
        {60, 600, "2.54 mm"},  // 0.254 cm
        {600, 600, "25.4 mm"}, // 2.54 cm, one decimal is enough
        {100, 254, "10 mm"},   // 1 cm: whole, no decimals
        {1, 254, "0.1 mm"},    // 0.01 cm
        {10, 0, "0 mm"},       // no resolution
    };
    // The rows share one expectation, so the streamed pixel count and dpi tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(frameWidthMillimetres(c.pixels, c.dpi), QString::fromLatin1(c.text)) << c.pixels << " px " << c.dpi;
}

TEST(DialogMaterialKoma, TextsRangesAndTheHiddenPositionChoice)
{
    uiTestApplication();
    // Reset before construction, so that values left by an earlier dialog in the same process
    // cannot become the starting values here.
    DialogMaterialKoma::resetMemory();
    DialogMaterialKoma dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Comic Panel Property"));
    EXPECT_EQ(dialog.widthBox->minimum(), 1);
    EXPECT_EQ(dialog.widthBox->maximum(), 100);
    EXPECT_FALSE(dialog.widthBox->testAttribute(Qt::WA_InputMethodEnabled));
    ASSERT_EQ(dialog.colorBox->count(), 2);
    EXPECT_EQ(dialog.colorBox->itemText(1), QStringLiteral("Foreground Color"));
    EXPECT_FALSE(dialog.usesForegroundColor());
    dialog.colorBox->setCurrentIndex(1);
    EXPECT_TRUE(dialog.usesForegroundColor());
    EXPECT_EQ(dialog.positionBox->itemText(2), QStringLiteral("Outer Frame"));

    dialog.setPositionEnabled(true);
    EXPECT_TRUE(dialog.positionBox->isEnabled());
    // Enabling the row also picks a position and disabling it puts the choice back to unspecified,
    // so the index alone tells whether a position applies.
    EXPECT_EQ(dialog.positionBox->currentIndex(), int(DialogMaterialKoma::positionInner));
    dialog.setPositionEnabled(false);
    EXPECT_FALSE(dialog.positionBox->isEnabled());
    EXPECT_EQ(dialog.positionBox->currentIndex(), int(DialogMaterialKoma::positionUnspecified));

    // Without a resolution the label keeps its first text; the position row never shows.
    dialog.setLineWidth(10);
    dialog.show();
    EXPECT_EQ(dialog.millimetreLabel->text(), QStringLiteral("1 mm"));
    EXPECT_FALSE(dialog.positionBox->isVisible());
    EXPECT_FALSE(dialog.positionLabel->isVisible());
    dialog.hide();

    // The resolution changes while the dialog is hidden and the label is read after the next
    // show(): 10 x 25.4 / 600 = 0.423, shown as 0.42 mm.
    dialog.setDocumentDpi(600);
    dialog.show();
    EXPECT_EQ(dialog.millimetreLabel->text(), QStringLiteral("0.42 mm"));
    // Typing replaces the selected width and the label follows each change.
    QTest::keyClicks(dialog.widthBox, QStringLiteral("60"));
    // Had the old 10 not been selected, the keys would have been added to its digits. 60 replaces
    // it, and 60 x 25.4 / 600 gives 2.54 mm.
    EXPECT_EQ(dialog.lineWidth(), 60);
    EXPECT_EQ(dialog.millimetreLabel->text(), QStringLiteral("2.54 mm"));
}

TEST(DialogMaterialDivide, TwoByTwoAtFirstEachOneToTwenty)
{
    uiTestApplication();
    DialogMaterialDivide dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Divide Frame"));
    EXPECT_EQ(dialog.counts(), std::make_pair(2, 2));
    dialog.rowsBox->setValue(0);
    dialog.columnsBox->setValue(25);
    // The spin boxes clamp rather than refuse: 0 rows become 1 and 25 columns become 20. The
    // unequal pair also fixes the order, rows first.
    EXPECT_EQ(dialog.counts(), std::make_pair(1, 20));
}

TEST(DialogRaster, TextsAndFirstChoices)
{
    uiTestApplication();
    DialogRaster dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rasterize Option"));
    // Collecting the texts in index order lets one comparison cover the number of entries, their
    // wording and their order.
    const auto items = [](const QComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    };
    EXPECT_EQ(items(*dialog.outputBox),
              (QStringList{QStringLiteral("Color (32bpp)"), QStringLiteral("Grayscale (8bpp)"),
                           QStringLiteral("Monochrome 2 tone (1bpp)")}));
    EXPECT_EQ(items(*dialog.areaBox),
              (QStringList{QStringLiteral("Finish Line"), QStringLiteral("Bleed"), QStringLiteral("Trim Marks")}));
    EXPECT_EQ(dialog.outputBox->currentIndex(), 0);
    EXPECT_EQ(dialog.areaBox->currentIndex(), 0);
    EXPECT_FALSE(dialog.blackOrWhiteBox->isChecked());
    EXPECT_FALSE(dialog.excludeTextBox->isChecked());
    EXPECT_EQ(dialog.excludeTextBox->text(), QStringLiteral("Exclude Text Layers"));
    EXPECT_EQ(dialog.sizeHint(), QSize(250, 1));
}
