/*
 * Drives the colour management dialog by calling its handlers and clicking its boxes, then checks
 * both the widgets and the CColorManagement behind them. The fixture writes an RGB and a CMYK
 * profile to a temporary folder, lists them and fills the RGB slot with sRGB; each test then
 * builds a dialog and calls loadFrom before acting on it. The last test works on a canvas document
 * with the installed CMYK profiles instead, exports a PSD and compares its ink values with a
 * direct Little CMS conversion.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <lcms2.h>

#include <vector>

#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/engine/document/colour_profiles.h"
#include "tests/support/ui_test_application.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/file_dialogs.h"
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
        // The paths are kept because a later test deletes one file and overwrites the other after
        // they have been listed.
        wide = write("wide.icc", colourfix::wideRgb());
        press = write("press.icc", colourfix::cmyk());
        profiles.addFile(wide.toStdU16String());
        profiles.addFile(press.toStdU16String());
        // Tests start with the RGB slot filled and the CMYK slot empty, which the dialog shows as
        // "-----".
        ASSERT_TRUE(state.setRgbProfile(colourfix::srgb().data(), colourfix::srgb().size()));
        state.rebuildTransforms();
    }
    // Uses EXPECT because the ASSERT macros return without a value and so need a void function.
    // The file is closed when the QFile leaves scope, so its bytes are on disk before addFile gets
    // the path.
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
    // Counts calls of the dialog's refresh callback in the tests that connect it.
    int refreshed = 0;
};

TEST_F(DialogCmsTest, EmptyingTheRgbSlotDisablesActivateAndThePromptChangesNothing)
{
    DialogCMS dialog(profiles, &state);
    dialog.refresh = [this] { ++refreshed; };
    dialog.loadFrom(state);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Color Management Settings"));
    // Entry 0 is the prompt, entry 1 is "-----" and listed profiles start at 2, so one RGB file
    // makes three entries.
    ASSERT_EQ(dialog.rgbBox->count(), 3);
    EXPECT_EQ(dialog.rgbBox->itemText(0), QStringLiteral("[ Select the RGB Profile ]"));
    EXPECT_EQ(dialog.rgbBox->itemText(2), QStringLiteral("Wide test RGB"));
    EXPECT_TRUE(dialog.activate->isEnabled());
    EXPECT_FALSE(dialog.softProof->isEnabled());
    EXPECT_EQ(dialog.cmykName->text(), QStringLiteral("-----"));

    // Choosing the prompt is no choice: the profile stays and no refresh is asked for.
    dialog.onComboRGB(0);
    EXPECT_TRUE(state.hasRgbProfile());
    EXPECT_EQ(refreshed, 0);

    dialog.onComboRGB(2);
    EXPECT_EQ(dialog.rgbName->text(), QStringLiteral("Wide test RGB"));
    EXPECT_EQ(refreshed, 1);

    // Entry 1 empties the slot, and without an RGB profile colour management can't be switched on.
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
    // The CMYK profile alone is not enough, as management is still off; the click below turns it
    // on, and a second click takes soft proof away again.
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
    // The entry is still in the box although its file is gone, so the failed read must leave both
    // the sRGB profile and its shown name.
    dialog.onComboRGB(2);
    EXPECT_TRUE(state.hasRgbProfile());
    EXPECT_EQ(dialog.rgbName->text(), QStringLiteral("sRGB built-in"));
    // Present but no profile: the slot is emptied as by "-----".
    QFile broken(press);
    // Truncating drops the old profile bytes, so the listed path now holds nothing but the short
    // text.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a profile");
    broken.close();
    // Fills the slot directly first; otherwise it would be empty already and the check below would
    // prove nothing.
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
    // The handlers are called directly, which also reaches the monitor one while its check box is
    // disabled and would ignore a click. Each call asks for one refresh, hence 3 below.
    dialog.onComboIntent(2);
    dialog.onBlackPoint(false);
    dialog.onCheckMonitor(false);
    EXPECT_EQ(state.getIntent(), 2);
    EXPECT_FALSE(state.getBlackPointCompensation());
    EXPECT_FALSE(state.getUseChosenMonitorProfile());
    EXPECT_EQ(refreshed, 3);

    // After copyProfiles the two count as equal; setting the intent to 0 against the 2 chosen
    // above is enough to make them differ.
    tolv::CColorManagement backup;
    backup.copyProfiles(state);
    EXPECT_FALSE(cmsSettingsDiffer(state, backup));
    backup.setIntent(0);
    EXPECT_TRUE(cmsSettingsDiffer(state, backup));
}

// File > Export PSD (CMYK) with the system's own profiles: the dialog lists the CMYK profiles that
// packages keep in folders of their own, one is chosen, soft proof turns on, and the file read back has
// four channels holding what Little CMS makes of the page's colours.
TEST_F(DialogCmsTest, TheSystemsCmykProfilesMakeSoftProofAndTheCmykExportWork)
{
    tolv::TColorProfileList system;
    for (const std::u16string& folder : tolv::colorProfileFolders(std::u16string()))
        system.addFolder(folder);
    ASSERT_FALSE(system.cmykPaths.empty()) << "no CMYK profile installed (scripts/setup installs them)";

    FakeCanvasHost host;
    WidgetChild canvas(&host);
    ASSERT_TRUE(canvas.initDocument(3, 1, 72, 2));
    tolv::CMangaDocument& document = *canvasEngine(canvas).document;
    // One row of opaque pixels as 0xAARRGGBB: white, black and a blue with red 0x30, green 0x80
    // and blue 0xC0.
    const uint32_t page[3] = {0xFFFFFFFFu, 0xFF000000u, 0xFF3080C0u};
    for (int32_t x = 0; x < 3; ++x)
        document.getActiveLayer()->image32.setPixel(x, 0, page[x]);
    tolv::CColorManagement& colour = document.getColorManagement();
    ASSERT_TRUE(colour.setRgbProfile(colourfix::srgb().data(), colourfix::srgb().size()));
    colour.rebuildTransforms();

    DialogCMS dialog(system, &colour);
    dialog.loadFrom(colour);
    // The two extra entries are the prompt and "-----", so entry 2 chosen next is cmykPaths[0],
    // the same file the expected values are computed from below.
    ASSERT_EQ(dialog.cmykBox->count(), int(system.cmykPaths.size()) + 2);
    dialog.onComboCMYK(2);
    ASSERT_TRUE(colour.hasCmykProfile());
    // The order matters: soft proof can be clicked only once a CMYK profile is chosen and
    // management is on.
    dialog.activate->click();
    ASSERT_TRUE(dialog.softProof->isEnabled());
    dialog.softProof->click();
    ASSERT_TRUE(colour.isCmykView());

    const QString path = folder.filePath(QStringLiteral("page.psd"));
    // The file dialog and message box are replaced so that the export runs without a user. Both
    // are reset before the result is asserted, so a failed export doesn't leave them in place for
    // later tests.
    setSaveFileDialog([&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Ok; });
    const bool written = canvas.files().exportPsdCmyk();
    setSaveFileDialog({});
    setCanvasBox({});
    ASSERT_TRUE(written);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A PSD begins with a 26-byte header followed by three four-byte section lengths; this also
    // makes the fixed offsets read below valid.
    ASSERT_GT(bytes.size(), 26 + 12);
    EXPECT_EQ(bytes.left(4), QByteArray("8BPS"));
    // PSD numbers are big-endian: bytes 0 and 4 give 0 << 8 | 4 = 4.
    EXPECT_EQ(uint8_t(bytes[12]) << 8 | uint8_t(bytes[13]), 4); // channels
    EXPECT_EQ(uint8_t(bytes[24]) << 8 | uint8_t(bytes[25]), 4); // CMYK
    // The raw planes end the file: C, M, Y and K, each a row of three, ink stored inverted.
    const QByteArray planes = bytes.right(4 * 3);
    QFile profileFile(QString::fromStdU16String(system.cmykPaths[0]));
    ASSERT_TRUE(profileFile.open(QIODevice::ReadOnly));
    const QByteArray profileBytes = profileFile.readAll();
    const std::vector<uint8_t> srgb = colourfix::srgb();
    cmsHPROFILE rgbProfile = cmsOpenProfileFromMem(srgb.data(), cmsUInt32Number(srgb.size()));
    cmsHPROFILE cmykProfile = cmsOpenProfileFromMem(profileBytes.constData(), cmsUInt32Number(profileBytes.size()));
    ASSERT_TRUE(rgbProfile && cmykProfile);
    // The reference transform yields 16 bits per ink, of which the comparison keeps the high byte.
    cmsHTRANSFORM toCmyk = cmsCreateTransform(rgbProfile, TYPE_RGB_8, cmykProfile, TYPE_CMYK_16, INTENT_PERCEPTUAL,
                                              cmsFLAGS_BLACKPOINTCOMPENSATION);
    ASSERT_TRUE(toCmyk);
    for (int32_t x = 0; x < 3; ++x) {
        // Takes the colour bytes from high to low and drops alpha: 0xFF3080C0 gives 0x30, 0x80,
        // 0xC0.
        const uint8_t rgb[3] = {uint8_t(page[x] >> 16), uint8_t(page[x] >> 8), uint8_t(page[x])};
        uint16_t cmyk[4] = {};
        cmsDoTransform(toCmyk, rgb, cmyk, 1);
        // The file is planar while Little CMS returns the four inks of a pixel together. Yellow (k
        // = 2) of pixel 1 is therefore byte 2 * 3 + 1 = 7. Full ink 0xFFFF becomes 255 after the
        // shift and is stored as 0; no ink is stored as 255.
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(uint8_t(planes[k * 3 + x]), uint8_t(255 - (cmyk[k] >> 8))) << "pixel " << x << " channel " << k;
    }
    cmsDeleteTransform(toCmyk);
    cmsCloseProfile(rgbProfile);
    cmsCloseProfile(cmykProfile);
}
