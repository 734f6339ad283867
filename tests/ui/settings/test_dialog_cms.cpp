#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <vector>

#include "tests/support/ui_test_application.h"
#include "engine/colour/color_management.h"
#include "tests/engine/document/colour_profiles.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/settings/dialog_cms.h"

namespace {

void cmsDialogApplication()
{
    uiTestApplication();
}

} // namespace

class DialogCmsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cmsDialogApplication();
        DialogCMS::resetMemory();
        ASSERT_TRUE(folder.isValid());
        wide = write("wide.icc", colourfix::wideRgb());
        press = write("press.icc", colourfix::cmyk());
        profiles.addFile(wide.toStdU16String());
        profiles.addFile(press.toStdU16String());
        ASSERT_TRUE(state.setRgbProfile(colourfix::srgb().data(), colourfix::srgb().size()));
        state.rebuildTransforms();
    }
    QString write(const char* name, const std::vector<uint8_t>& bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }

    QTemporaryDir folder;
    QString wide;
    QString press;
    tolv::TColorProfileList profiles;
    tolv::CColorManagement state;
    int refreshed = 0;
};

TEST_F(DialogCmsTest, EmptyingTheRgbSlotDisablesActivateAndThePromptChangesNothing)
{
    DialogCMS dialog(profiles, &state);
    dialog.refresh = [this] { ++refreshed; };
    dialog.loadFrom(state);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Color Management Settings"));
    ASSERT_EQ(dialog.rgbBox->count(), 3);
    EXPECT_EQ(dialog.rgbBox->itemText(0), QStringLiteral("[ Select the RGB Profile ]"));
    EXPECT_EQ(dialog.rgbBox->itemText(2), QStringLiteral("Wide test RGB"));
    EXPECT_TRUE(dialog.activate->isEnabled());
    EXPECT_FALSE(dialog.softProof->isEnabled());
    EXPECT_EQ(dialog.cmykName->text(), QStringLiteral("-----"));

    dialog.onComboRGB(0);
    EXPECT_TRUE(state.hasRgbProfile());
    EXPECT_EQ(refreshed, 0);

    dialog.onComboRGB(2);
    EXPECT_EQ(dialog.rgbName->text(), QStringLiteral("Wide test RGB"));
    EXPECT_EQ(refreshed, 1);

    dialog.onComboRGB(1);
    EXPECT_FALSE(state.hasRgbProfile());
    EXPECT_EQ(dialog.rgbName->text(), QStringLiteral("-----"));
    EXPECT_FALSE(dialog.activate->isEnabled());
}

TEST_F(DialogCmsTest, SoftProofNeedsBothCmykTransformsAndManagementOn)
{
    DialogCMS dialog(profiles, &state);
    dialog.loadFrom(state);
    dialog.onComboCMYK(2);
    ASSERT_TRUE(state.hasCmykProfile());
    EXPECT_EQ(dialog.cmykName->text(), QStringLiteral("Test CMYK"));
    EXPECT_FALSE(dialog.softProof->isEnabled());
    dialog.activate->click();
    EXPECT_TRUE(state.isEnabled());
    EXPECT_TRUE(dialog.softProof->isEnabled());
    dialog.activate->click();
    EXPECT_FALSE(dialog.softProof->isEnabled());
}

TEST_F(DialogCmsTest, VanishedOrBrokenProfileFiles)
{
    DialogCMS dialog(profiles, &state);
    dialog.loadFrom(state);
    // Gone since start-up: nothing changes.
    ASSERT_TRUE(QFile::remove(wide));
    dialog.onComboRGB(2);
    EXPECT_TRUE(state.hasRgbProfile());
    EXPECT_EQ(dialog.rgbName->text(), QStringLiteral("sRGB built-in"));
    // Present but no profile: the slot is emptied as by "-----".
    QFile broken(press);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a profile");
    broken.close();
    state.setCmykProfile(colourfix::cmyk().data(), colourfix::cmyk().size());
    dialog.onComboCMYK(2);
    EXPECT_FALSE(state.hasCmykProfile());
    EXPECT_EQ(dialog.cmykName->text(), QStringLiteral("-----"));
}

TEST_F(DialogCmsTest, IntentBlackPointAndMonitorActOnTheState)
{
    DialogCMS dialog(profiles, &state);
    dialog.refresh = [this] { ++refreshed; };
    dialog.loadFrom(state);
    EXPECT_TRUE(dialog.blackPoint->isChecked());
    EXPECT_FALSE(dialog.useMonitor->isEnabled());
    dialog.onComboIntent(2);
    dialog.onBlackPoint(false);
    dialog.onCheckMonitor(false);
    EXPECT_EQ(state.getIntent(), 2);
    EXPECT_FALSE(state.getBlackPointCompensation());
    EXPECT_FALSE(state.getUseChosenMonitorProfile());
    EXPECT_EQ(refreshed, 3);

    tolv::CColorManagement backup;
    backup.copyProfiles(state);
    EXPECT_FALSE(cmsSettingsDiffer(state, backup));
    backup.setIntent(0);
    EXPECT_TRUE(cmsSettingsDiffer(state, backup));
}
