/*
 * Exercises the palette generator's settings dialog from the JSON object it is opened with to the
 * one it returns. A test builds the dialog, changes its widgets directly, presses a real button of
 * the button box and reads settings(), which stays empty unless OK was pressed. Between the two
 * objects the dialog limits values to its spin boxes' ranges and turns the chosen hue pattern into
 * a column count and an angle step.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "tests/support/ui_test_application.h"
#include "ui/features/palettegen/dialog_palette_generator_settings.h"

namespace {

// Presses OK or Cancel of an open dialog as the user would.
void pressGeneratorButton(DialogPaletteGeneratorSettings& dialog, QDialogButtonBox::StandardButton which)
{
    // The box is found by its object name. A failed assertion returns from this helper only, so
    // the calling test goes on to its own checks.
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

QJsonArray generatorAngles(std::initializer_list<int> angles)
{
    QJsonArray array;
    for (int angle : angles)
        array.append(angle);
    return array;
}

} // namespace

class PaletteGeneratorSettingsTest : public ::testing::Test {
protected:
    // Building the fixture creates the application, which has to exist before the test bodies
    // construct a dialog.
    QApplication& application = uiTestApplication();
};

TEST_F(PaletteGeneratorSettingsTest, OkUnchangedGivesTheDefaultTabAndCancelGivesNothing)
{
    DialogPaletteGeneratorSettings dialog;
    dialog.show();
    EXPECT_TRUE(dialog.settings().isEmpty());
    // Saturation follows the current colour by default, so its range is disabled while the
    // brightness range can be edited.
    EXPECT_FALSE(dialog.spinSStart->isEnabled());
    EXPECT_TRUE(dialog.spinVStart->isEnabled());
    pressGeneratorButton(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QJsonObject expected{
        {"name", "NoName"}, {"huePattern", 0}, {"hCount", 13}, {"vCount", 10}, {"hueDeg", 10},
        {"sStart", 100},    {"sEnd", 100},     {"bStart", 90}, {"bEnd", 10},   {"customDeg", QJsonArray()},
        {"sCurVal", true},  {"bCurVal", false}};
    // Comparing whole objects also catches a key that is added or lost. The disabled saturation
    // range and the empty angle list are written too.
    EXPECT_EQ(dialog.settings(), expected);

    // Opened with complete settings and then edited, it still returns an empty object on Cancel,
    // so a caller can tell a cancel from an unchanged OK.
    DialogPaletteGeneratorSettings cancelled(expected);
    cancelled.show();
    cancelled.lineEditName->setText(QStringLiteral("changed"));
    pressGeneratorButton(cancelled, QDialogButtonBox::Cancel);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_TRUE(cancelled.settings().isEmpty());
}

TEST_F(PaletteGeneratorSettingsTest, OnlyTheChosenPatternsRowShows)
{
    DialogPaletteGeneratorSettings dialog;
    // Needed for the checks below: isVisible() is false for children of a window that is not
    // shown.
    dialog.show();
    struct Case {
        int item;
        bool angle, division, custom;
    };
    // Item 0 is the initial one and selecting it again would signal no change. Starting at 2 and
    // ending at 0 makes each step a real switch.
    for (const Case c : {Case{2, false, false, true}, Case{1, false, true, false}, Case{0, true, false, false}}) {
        dialog.comboHuePattern->setCurrentIndex(c.item);
        EXPECT_EQ(dialog.widgetHueOption1->isVisible(), c.angle) << c.item;
        EXPECT_EQ(dialog.widgetHueOption2->isVisible(), c.division) << c.item;
        EXPECT_EQ(dialog.widgetHueOption3->isVisible(), c.custom) << c.item;
    }
}

TEST_F(PaletteGeneratorSettingsTest, CustomAnglesAndDivisionsBecomeCountsAndSteps)
{
    struct Case {
        int pattern;
        const char* angles;
        int split;
        int hCount;
        int hueDeg;
        QJsonArray customDeg;
    };
    // For custom angles the count is the number of comma-separated parts, and a part that is empty
    // or not a number becomes 0: "30,,60" gives 30, 0, 60 and a count of 3, and an empty text
    // still counts as one part. The step is 0 there. The split of 12 in those rows shows that it
    // has no effect on a custom pattern.
    const Case cases[] = {
        {2, "", 12, 1, 0, generatorAngles({0})},
        {2, "30,,60", 12, 3, 0, generatorAngles({30, 0, 60})},
        {2, "15,", 12, 2, 0, generatorAngles({15, 0})},
        {2, "a,45, 7", 12, 3, 0, generatorAngles({0, 45, 7})},
        // 360 / n truncated: 180, 72, 51, 30.
        {1, "", 2, 2, 180, QJsonArray()},
        {1, "", 5, 5, 72, QJsonArray()},
        {1, "", 7, 7, 51, QJsonArray()},
        {1, "", 12, 12, 30, QJsonArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angles);
        DialogPaletteGeneratorSettings dialog;
        dialog.show();
        dialog.comboHuePattern->setCurrentIndex(c.pattern);
        dialog.lineEditCustomDeg->setText(QLatin1String(c.angles));
        dialog.spinHueOption_SplitCount->setValue(c.split);
        pressGeneratorButton(dialog, QDialogButtonBox::Ok);
        const QJsonObject out = dialog.settings();
        EXPECT_EQ(out.value("hCount").toInt(), c.hCount);
        EXPECT_EQ(out.value("hueDeg").toInt(), c.hueDeg);
        EXPECT_EQ(out.value("customDeg").toArray(), c.customDeg);
    }
}

TEST_F(PaletteGeneratorSettingsTest, EditingATabClampsItsValuesAndKeepsDisabledRanges)
{
    // Three values lie outside the ranges: vCount 20 comes down to 10, bStart 150 to 100 and bEnd
    // -5 rises to 0. With bCurVal set the brightness range is disabled, yet its limited values are
    // still written on OK.
    const QJsonObject division{{"name", "Split"}, {"huePattern", 1},  {"hCount", 12},   {"vCount", 20},
                               {"hueDeg", 30},    {"sStart", 40},     {"sEnd", 60},     {"bStart", 150},
                               {"bEnd", -5},      {"sCurVal", false}, {"bCurVal", true}};
    DialogPaletteGeneratorSettings dialog(division);
    dialog.show();
    EXPECT_EQ(dialog.comboHuePattern->currentData().toInt(), 1);
    EXPECT_EQ(dialog.spinHueOption_Deg->value(), 30);
    EXPECT_EQ(dialog.spinHueOption_Num->value(), 12);
    EXPECT_EQ(dialog.spinHueOption_SplitCount->value(), 12);
    EXPECT_EQ(dialog.spinVerticalCount->value(), 10);
    EXPECT_FALSE(dialog.spinVStart->isEnabled());
    // Saturation now follows the current colour; its range is still written.
    QTest::mouseClick(dialog.checkBoxSCurVal, Qt::LeftButton);
    EXPECT_FALSE(dialog.spinSStart->isEnabled());
    pressGeneratorButton(dialog, QDialogButtonBox::Ok);
    const QJsonObject out = dialog.settings();
    EXPECT_EQ(out.value("name").toString(), QStringLiteral("Split"));
    // The step for 12 divisions is 360 / 12 = 30, the same as the stored one.
    EXPECT_EQ(out.value("hueDeg").toInt(), 30);
    EXPECT_EQ(out.value("sStart").toInt(), 40);
    EXPECT_EQ(out.value("sEnd").toInt(), 60);
    EXPECT_EQ(out.value("bStart").toInt(), 100);
    EXPECT_EQ(out.value("bEnd").toInt(), 0);
    EXPECT_TRUE(out.value("sCurVal").toBool());

    // Counts past the angle pattern's range are held at 3..13; an unknown pattern keeps the first.
    DialogPaletteGeneratorSettings other(
        QJsonObject{{"huePattern", 7}, {"hCount", 40}, {"hueDeg", 99}, {"customDeg", QJsonArray{10, "x", 20.5}}});
    EXPECT_EQ(other.comboHuePattern->currentIndex(), 0);
    EXPECT_EQ(other.spinHueOption_Num->value(), 13);
    EXPECT_EQ(other.spinHueOption_Deg->value(), 30);
    // Entries that are not whole numbers, here "x" and 20.5, become 0 but keep their position, so
    // the number of columns does not change.
    EXPECT_EQ(other.lineEditCustomDeg->text(), QStringLiteral("10,0,0"));
    DialogPaletteGeneratorSettings few(QJsonObject{{"hCount", 1}});
    // The one hCount fills both count boxes, each with its own lower limit: 1 becomes 3 for angle
    // steps and 2 for divisions.
    EXPECT_EQ(few.spinHueOption_Num->value(), 3);
    EXPECT_EQ(few.spinHueOption_SplitCount->value(), 2);
}
