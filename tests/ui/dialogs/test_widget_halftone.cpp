/*
 * Checks the halftone settings widget both inside its dialog and on its own. The chosen type
 * decides the screen number and whether the line and density controls are enabled; the density
 * value also needs the fixed-density box ticked. Settings reach the widget through its boxes or
 * all together from a layer's attributes, and ValueChanged reports the changes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>

#include <utility>

#include "engine/page/layer_attributes.h"
#include "tests/support/ui_test_application.h"
#include "ui/dialogs/dialog_halftone.h"
#include "ui/dialogs/widget_halftone.h"

namespace {

TEST(WidgetHalftone, TheLayerDialogStartsOnNetDotsSixtyLinesAndTenPercent)
{
    uiTestApplication();
    DialogHalftone dialog;
    const WidgetHalftone& halftone = *dialog.halftone;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Halftone"));
    // This box has one entry fewer than that of a widget built with true, and it starts on a real
    // screen, so the line count is enabled from the beginning.
    ASSERT_EQ(halftone.typeBox->count(), 3);
    EXPECT_EQ(halftone.typeBox->currentText(), QStringLiteral("Net dots"));
    EXPECT_EQ(halftone.halftoneType(), 1);
    EXPECT_EQ(halftone.linesBox->currentText(), QStringLiteral("60"));
    EXPECT_EQ(halftone.densityValueBox->currentText(), QStringLiteral("10"));
    EXPECT_TRUE(halftone.linesBox->isEnabled());
    EXPECT_TRUE(halftone.densityBox->isEnabled());
    EXPECT_FALSE(halftone.densityBox->isChecked());
    EXPECT_FALSE(halftone.densityValueBox->isEnabled());
    dialog.halftone->setDensityFixed(true);
    EXPECT_TRUE(halftone.densityValueBox->isEnabled());
}

TEST(WidgetHalftone, TypesCarryTheirScreenAndNoneDisablesTheRest)
{
    uiTestApplication();
    WidgetHalftone halftone(true);
    QSignalSpy changed(&halftone, &WidgetHalftone::ValueChanged);
    // Vertical lines are screen 3, horizontal ones 2.
    const std::pair<const char*, int> types[] = {
        {"Don't halftone", 0}, {"Net dots", 1}, {"Vertical lines", 3}, {"Horizontal lines", 2}};
    // The loop uses the same index for the box and the table, so the counts have to agree before
    // it starts.
    ASSERT_EQ(halftone.typeBox->count(), 4);
    // Without a fixed density the value box would stay disabled for the screened types too, and
    // the last check in the loop would fail.
    halftone.setDensityFixed(true);
    for (int i = 0; i < 4; ++i) {
        halftone.typeBox->setCurrentIndex(i);
        EXPECT_EQ(halftone.typeBox->currentText(), QLatin1String(types[i].first));
        EXPECT_EQ(halftone.halftoneType(), types[i].second);
        const bool screened = types[i].second != 0;
        EXPECT_EQ(halftone.linesBox->isEnabled(), screened) << i;
        EXPECT_EQ(halftone.densityBox->isEnabled(), screened) << i;
        EXPECT_EQ(halftone.densityValueBox->isEnabled(), screened) << i;
    }
    // The count is a lower bound, so extra signals from the widget do not fail the test.
    EXPECT_GE(changed.count(), 4);
    // Texts that are no numbers read as the defaults.
    halftone.linesBox->setEditText(QString());
    halftone.densityValueBox->setEditText(QString());
    EXPECT_EQ(halftone.lineCount(), 60);
    EXPECT_EQ(halftone.density(), 10);
}

TEST(WidgetHalftone, ShowsALayersSettingsAndEmitsOnce)
{
    uiTestApplication();
    WidgetHalftone halftone(true);
    QSignalSpy changed(&halftone, &WidgetHalftone::ValueChanged);
    tolv::TLayerAttributes attributes;
    attributes.halftoneType = 2;
    attributes.halftoneLine = 45;
    attributes.halftoneDensityType = 1;
    attributes.halftoneDensityValue = 30;
    halftone.setFromLayer(attributes);
    // Four attributes differ from a new widget's settings, yet listeners hear of them as one
    // change.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(halftone.typeBox->currentText(), QStringLiteral("Horizontal lines"));
    // 45 is no entry: it stands in the edit field.
    EXPECT_EQ(halftone.lineCount(), 45);
    EXPECT_TRUE(halftone.isDensityFixed());
    EXPECT_EQ(halftone.densityValueBox->currentIndex(), 3);
    EXPECT_EQ(halftone.density(), 30);
    // An unknown screen shows the first entry.
    attributes.halftoneType = 9;
    halftone.setFromLayer(attributes);
    EXPECT_EQ(halftone.halftoneType(), 0);
}

} // namespace
