#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/kesv/kesv_image_container.h"

namespace {

// The six size fields as "px w x h | cm w x h | in w x h".
QString sizesOf(const DialogProjectConfig& form)
{
    return QStringLiteral("%1 x %2 | %3 x %4 | %5 x %6")
        .arg(form.text_canvasWidthPx->text(), form.text_canvasHeightPx->text(), form.text_canvasWidthCm->text(),
             form.text_canvasHeightCm->text(), form.text_canvasWidthIn->text(), form.text_canvasHeightIn->text());
}

} // namespace

// Expected sizes worked by hand: pixels = dpi x cm / 2.54 to the nearest, centimetres to 1 decimal,
// inches to 3.
TEST(CloudProjectFormSizes, APresetShowsItsCanvasInEveryUnitAtItsResolution)
{
    cloudTestApplication();
    const struct {
        const char* name;
        int row;
        const char* sizes;
        QToolButton* DialogProjectConfig::*unit;
        const char* dpi;
        int colourMode;
    } cases[] = {
        // 960 px at 350 dpi: 6.967 cm, 2.743 in.
        {"web", 0, "960 x 1280 | 7.0 x 9.3 | 2.743 x 3.657", &DialogProjectConfig::button_unitPx, "350", 1},
        // A5 with 3 mm bleed: 154 x 216 mm; 350 x 15.4 / 2.54 = 2122.05.
        {"A5 colour", 2, "2122 x 2976 | 15.4 x 21.6 | 6.063 x 8.504", &DialogProjectConfig::button_unitCm, "350", 1},
        // 9.75 + 2 x 0.25 = 10.25 inches at 600 dpi.
        {"LDR grey", 9, "6150 x 9300 | 26.0 x 39.4 | 10.250 x 15.500", &DialogProjectConfig::button_unitIn, "600", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kesv::Comic project(-1);
        DialogProjectConfig form(&project, nullptr);
        form.combo_preset->setCurrentIndex(c.row + 1);
        EXPECT_EQ(sizesOf(form), QLatin1String(c.sizes));
        EXPECT_TRUE((form.*c.unit)->isChecked());
        EXPECT_EQ(form.combo_dpiPages->currentText(), QLatin1String(c.dpi));
        EXPECT_EQ(form.combo_colorModePages->currentData().toInt(), c.colourMode);
        // The preset stays shown, and only the active unit can be edited.
        EXPECT_EQ(form.combo_preset->currentIndex(), c.row + 1);
        EXPECT_EQ(form.text_canvasWidthPx->isEnabled(), c.unit == &DialogProjectConfig::button_unitPx);
        EXPECT_EQ(form.text_canvasWidthCm->isEnabled(), c.unit == &DialogProjectConfig::button_unitCm);
        EXPECT_EQ(form.text_canvasWidthIn->isEnabled(), c.unit == &DialogProjectConfig::button_unitIn);
    }
}

TEST(CloudProjectFormSizes, ASizeTypedInCentimetresReachesTheProjectInPixels)
{
    cloudTestApplication();
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, nullptr);
    EXPECT_EQ(form.combo_preset->currentIndex(), 1);
    form.button_unitCm->click();
    EXPECT_TRUE(form.text_canvasWidthCm->isEnabled());
    EXPECT_FALSE(form.text_canvasWidthPx->isEnabled());
    form.text_canvasWidthCm->clear();
    QTest::keyClicks(form.text_canvasWidthCm, QStringLiteral("10"));
    form.text_canvasHeightCm->clear();
    QTest::keyClicks(form.text_canvasHeightCm, QStringLiteral("20"));
    // 350 x 10 / 2.54 = 1377.95 and 350 x 20 / 2.54 = 2755.9; a user's size is no preset.
    EXPECT_EQ(sizesOf(form), QStringLiteral("1378 x 2756 | 10 x 20 | 3.937 x 7.874"));
    EXPECT_EQ(form.combo_preset->currentIndex(), 0);

    // Another resolution converts again from the edited unit.
    form.combo_dpiPages->setCurrentText(QStringLiteral("72"));
    EXPECT_EQ(sizesOf(form), QStringLiteral("283 x 567 | 10 x 20 | 3.937 x 7.874"));
    form.combo_dpiPages->setCurrentText(QStringLiteral("350"));
    form.buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(project.defaultWidthPx(), 1378);
    EXPECT_EQ(project.defaultHeightPx(), 2756);
    EXPECT_EQ(project.defaultDPI(), 350);
}
