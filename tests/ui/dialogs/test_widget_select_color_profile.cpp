/*
 * Checks the chooser that offers a catalogue's RGB and CMYK profiles in two boxes. Each test
 * writes profile files into its own temporary folder, adds them to the catalogue and then builds a
 * chooser on it. A choice made by key press or by description ends up as a file path; the name
 * labels and the colour management are then brought up to date from that path. Because the path is
 * kept apart from the box, it can name a file that is missing, broken or of the wrong kind, and
 * several tests set it directly to show what happens then.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "engine/colour/color_management.h"
#include "tests/engine/document/colour_profiles.h"
#include "tests/support/fifo_deadline.h"
#include "tests/support/ui_test_application.h"
#include "ui/dialogs/widget_select_color_profile.h"

namespace {

void profileChooserApplication()
{
    uiTestApplication();
}

// An sRGB profile under the given description.
std::vector<uint8_t> describedRgb(const wchar_t* description)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    colourfix::describe(profile, description);
    return colourfix::profileBytes(profile);
}

class ProfileChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        profileChooserApplication();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder to write to.
        ASSERT_TRUE(folder.isValid());
    }
    QString write(const char* name, const std::vector<uint8_t>& bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        // This has to be EXPECT: the ASSERT macros return without a value, which a function
        // returning QString cannot do.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    void add(const QString& path) { catalogue.addFile(path.toStdU16String()); }

    QTemporaryDir folder;
    tolv::TColorProfileList catalogue;
};

TEST_F(ProfileChooserTest, WithoutACmykProfileTheCmykBoxHoldsTwoItems)
{
    add(write("wide.icc", colourfix::wideRgb()));
    WidgetSelectColorProfile chooser(catalogue, nullptr);
    // Two fixed items, the prompt and the dashes, come before the profiles, so one RGB profile
    // makes three items and sits at index 2.
    EXPECT_EQ(chooser.rgbBox->count(), 3);
    EXPECT_EQ(chooser.cmykBox->count(), 2);
    // One RGB profile is not enough; the answer turns true below once the catalogue holds a CMYK
    // profile as well.
    EXPECT_FALSE(chooser.hasProfiles());
    EXPECT_EQ(chooser.rgbBox->itemText(0), QStringLiteral("[ Select the RGB Profile ]"));
    EXPECT_EQ(chooser.cmykBox->itemText(1), QStringLiteral("-----"));
    EXPECT_EQ(chooser.rgbBox->itemText(2), QStringLiteral("Wide test RGB"));
    EXPECT_EQ(chooser.rgbNameLabel->text(), QStringLiteral("-----"));

    add(write("cmyk.icc", colourfix::cmyk()));
    EXPECT_TRUE(WidgetSelectColorProfile(catalogue, nullptr).hasProfiles());
}

// 29 characters stay whole; 30 and more are cut to 30 and given "...".
TEST_F(ProfileChooserTest, LongDescriptionsAreCutAfterThirtyCharacters)
{
    const QString thirty = QStringLiteral("Thirty characters of a profil");
    ASSERT_EQ(thirty.size(), 29);
    EXPECT_EQ(WidgetSelectColorProfile::elideProfileName(thirty), thirty);
    // The variable holds 29 characters, so the added "e" makes exactly 30: nothing is cut off, yet
    // the dots are still added.
    EXPECT_EQ(WidgetSelectColorProfile::elideProfileName(thirty + QStringLiteral("e")),
              thirty + QStringLiteral("e..."));
    EXPECT_EQ(WidgetSelectColorProfile::elideProfileName(thirty + QStringLiteral("e name")),
              thirty + QStringLiteral("e..."));

    const QString path = write("long.icc", describedRgb(L"Thirty characters of a profile"));
    add(path);
    WidgetSelectColorProfile chooser(catalogue, nullptr);
    EXPECT_EQ(chooser.rgbBox->itemText(2), QStringLiteral("Thirty characters of a profile..."));
    // The item's data keeps the whole description next to the shortened text, so the full name is
    // still available for the label's tool tip.
    EXPECT_EQ(chooser.rgbBox->itemData(2).toString(), QStringLiteral("Thirty characters of a profile"));

    // Choosing it from the keyboard takes its path and names it; the first item takes it back.
    QSignalSpy changed(&chooser, &WidgetSelectColorProfile::selectionChangedRGB);
    chooser.show();
    chooser.rgbBox->setFocus();
    // End moves to the last item, index 2, which is the catalogue's sole profile; Home below
    // returns to the prompt at index 0.
    QTest::keyClick(chooser.rgbBox, Qt::Key_End);
    EXPECT_EQ(chooser.rgbProfilePath, path);
    EXPECT_EQ(chooser.rgbNameLabel->text(), QStringLiteral("Thirty characters of a profile..."));
    EXPECT_EQ(chooser.rgbNameLabel->toolTip(), QStringLiteral("Thirty characters of a profile"));
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClick(chooser.rgbBox, Qt::Key_Home);
    EXPECT_TRUE(chooser.rgbProfilePath.isEmpty());
    EXPECT_EQ(chooser.rgbNameLabel->text(), QStringLiteral("-----"));
}

// A stored choice is found again by its description; an empty one means "no RGB profile" but leaves
// the CMYK choice alone. A CMYK path that now holds an RGB profile shows nothing yet stays.
TEST_F(ProfileChooserTest, StoredChoicesComeBackByDescriptionAndPathsStay)
{
    const QString rgb = write("wide.icc", colourfix::wideRgb());
    const QString cmyk = write("cmyk.icc", colourfix::cmyk());
    add(rgb);
    add(cmyk);
    WidgetSelectColorProfile chooser(catalogue, nullptr);
    QSignalSpy rgbChanged(&chooser, &WidgetSelectColorProfile::selectionChangedRGB);
    QSignalSpy cmykChanged(&chooser, &WidgetSelectColorProfile::selectionChangedCMYK);
    chooser.selectCmykProfile(QStringLiteral("Test CMYK"));
    chooser.selectRgbProfile(QStringLiteral("Wide test RGB"));
    EXPECT_EQ(chooser.cmykProfilePath, cmyk);
    EXPECT_EQ(chooser.rgbProfilePath, rgb);
    EXPECT_EQ(chooser.cmykNameLabel->text(), QStringLiteral("Test CMYK"));
    // A description that differs only in case leaves the chosen path in place and, as the counts
    // below show, sends no signal.
    chooser.selectRgbProfile(QStringLiteral("wide test rgb"));
    chooser.selectCmykProfile(QString());
    EXPECT_EQ(chooser.rgbProfilePath, rgb);
    EXPECT_EQ(chooser.cmykProfilePath, cmyk);
    chooser.selectRgbProfile(QString());
    EXPECT_TRUE(chooser.rgbProfilePath.isEmpty());
    EXPECT_EQ(chooser.rgbBox->currentIndex(), 0);
    // The RGB signals come from the first selection and from the clearing; the CMYK box signals
    // once, for its selection, since the empty description changes nothing there.
    EXPECT_EQ(rgbChanged.count(), 2);
    EXPECT_EQ(cmykChanged.count(), 1);

    tolv::CColorManagement management;
    // Writing the paths directly goes round the boxes, so the labels follow only when
    // updateProfileLabels is called.
    chooser.rgbProfilePath = rgb;
    chooser.cmykProfilePath = rgb;
    chooser.updateProfileLabels();
    EXPECT_EQ(chooser.rgbNameLabel->text(), QStringLiteral("Wide test RGB"));
    EXPECT_EQ(chooser.cmykNameLabel->text(), QStringLiteral("-----"));
    EXPECT_EQ(chooser.cmykProfilePath, rgb);
    chooser.applyToColorManagement(management);
    EXPECT_EQ(management.getRgbProfileName(), "Wide test RGB");

    // A file that is no profile, or none at all, leaves the slots as they were.
    chooser.rgbProfilePath = write("broken.icc", {1, 2, 3, 4});
    chooser.cmykProfilePath = folder.filePath(QStringLiteral("missing.icc"));
    chooser.updateProfileLabels();
    EXPECT_EQ(chooser.rgbNameLabel->text(), QStringLiteral("-----"));
    chooser.applyToColorManagement(management);
    // The name is still the one applied before, so an unreadable path neither clears nor replaces
    // the profile already loaded.
    EXPECT_EQ(management.getRgbProfileName(), "Wide test RGB");
}

// A chosen profile that a FIFO has taken the place of is passed over at once, as a file that is no profile
// is, where opening it would wait for a writer for ever.
TEST_F(ProfileChooserTest, AProfileThatIsAFifoIsPassedOverAtOnce)
{
    const QString rgb = write("wide.icc", colourfix::wideRgb());
    add(rgb);
    WidgetSelectColorProfile chooser(catalogue, nullptr);
    chooser.selectRgbProfile(QStringLiteral("Wide test RGB"));
    tolv::CColorManagement management;
    chooser.applyToColorManagement(management);
    // A real profile has to be loaded first; otherwise the last check could not tell a profile
    // that was kept from one that was never set.
    ASSERT_EQ(management.getRgbProfileName(), "Wide test RGB");
    const QByteArray fifo = makeFifo(folder.filePath(QStringLiteral("fifo.icc")));
    ASSERT_FALSE(fifo.isEmpty());
    // The FIFO's name comes back as encoded bytes, while the chooser holds its paths as QString.
    chooser.rgbProfilePath = QFile::decodeName(fifo);
    // Updating the labels and applying the choice both work from the stored path, so both run
    // under the deadline.
    EXPECT_TRUE(endsBeforeDeadline({fifo}, [&] {
        chooser.updateProfileLabels();
        chooser.applyToColorManagement(management);
    }));
    EXPECT_EQ(chooser.rgbNameLabel->text(), QStringLiteral("-----"));
    EXPECT_EQ(management.getRgbProfileName(), "Wide test RGB");
}

} // namespace
