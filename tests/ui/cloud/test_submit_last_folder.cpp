/*
 * Checks that the form for submitting a local file remembers the folder of the chosen file for the
 * next form, and starts on the desktop when it has no usable folder. The fixture moves the cloud
 * data into a temporary directory and replaces the file chooser with a hook that records its calls
 * and returns a prepared path. A form built without a path calls the chooser from its constructor,
 * so a test sets the choice and the stored settings first. The folder is written when the form is
 * submitted.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/dialog_submit_local_file.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_resources.h"

class SubmitLastFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cloudTestApplication();
        ASSERT_TRUE(data.isValid());
        previousData_ = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"emailStatus":"active"})").object());
        previousChooser_ =
            setOpenFileDialog([this](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
                chooserCalls.push_back({caption, folder, filter});
                return choice;
            });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        setOpenFileDialog(previousChooser_);
        cloudDataFolder() = previousData_;
        Kesv::authUser().importFromJson(QJsonObject());
    }

    QString settingsPath() const
    {
        return data.filePath(QStringLiteral("dialogSettings/DialogSubmitLocalFile/default.json"));
    }
    void writeSettings(const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsPath()).absolutePath()));
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file and one that is not a JSON object both give an empty object.
    QJsonObject savedSettings() const
    {
        QFile file(settingsPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    static QString desktop() { return QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0); }

    struct TChooserCall {
        QString caption;
        QString folder;
        QString filter;
    };
    QTemporaryDir data;
    // The hook reads this at each call; a null string plays a cancelled chooser.
    QString choice;
    std::vector<TChooserCall> chooserCalls;

private:
    QString previousData_;
    TFileDialogHook previousChooser_;
};

TEST_F(SubmitLastFolderTest, TheChosenFilesFolderIsRememberedForTheNextChoice)
{
    choice = QStringLiteral("/pictures/2026/my.picture.png");
    {
        DialogSubmitLocalFile form;
        ASSERT_EQ(chooserCalls.size(), 1u);
        EXPECT_EQ(chooserCalls[0].caption, QStringLiteral("Select submit file"));
        // Nothing has been stored in the fresh directory yet, so the desktop is offered.
        EXPECT_EQ(chooserCalls[0].folder, desktop());
        EXPECT_EQ(chooserCalls[0].filter, QStringLiteral("Images (*.kzp *.png *.jpg *.jpeg)"));
        EXPECT_EQ(form.filePath(), choice);
        // The title is the name up to its first dot.
        EXPECT_EQ(form.lineEdit_title->text(), QStringLiteral("my"));
        EXPECT_EQ(form.lastFolder(), QStringLiteral("/pictures/2026"));
        // Nothing is stored before the form is submitted.
        EXPECT_FALSE(QFile::exists(settingsPath()));
        form.button_submit->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(savedSettings(), (QJsonObject{{QStringLiteral("lastDir"), QStringLiteral("/pictures/2026")}}));
    choice = QString();
    DialogSubmitLocalFile again;
    ASSERT_EQ(chooserCalls.size(), 2u);
    EXPECT_EQ(chooserCalls[1].folder, QStringLiteral("/pictures/2026"));
    // A cancelled choice leaves the file null and the stored folder as it was.
    EXPECT_TRUE(again.filePath().isNull());
    again.reject();
    EXPECT_EQ(savedSettings().value(QStringLiteral("lastDir")).toString(), QStringLiteral("/pictures/2026"));
}

TEST_F(SubmitLastFolderTest, PostingAGivenFileStoresNoFolderSoTheNextChoiceStartsOnTheDesktop)
{
    // A folder is stored first to show that submitting overwrites it: no file was chosen, so the
    // form has no folder to keep and writes an empty one.
    writeSettings(R"({"lastDir":"/pictures/2026"})");
    {
        DialogSubmitLocalFile form(QStringLiteral("/tmp/canvas.kzp"));
        EXPECT_TRUE(chooserCalls.empty());
        form.button_submit->click();
    }
    EXPECT_EQ(savedSettings(), (QJsonObject{{QStringLiteral("lastDir"), QString()}}));
    DialogSubmitLocalFile chooser;
    ASSERT_EQ(chooserCalls.size(), 1u);
    EXPECT_EQ(chooserCalls[0].folder, desktop());
}

TEST_F(SubmitLastFolderTest, UnreadableSettingsStartOnTheDesktopAndAreReplacedOnSubmit)
{
    const struct {
        const char* name;
        // The last two cases are valid JSON: "a number" fails by its type and "oversized" by its
        // length of over 100 KiB.
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"not json", "lastDir=/x"},
        {"cut", R"({"lastDir":"/pic)"},
        {"an array", R"(["/pictures"])"},
        {"a number", R"({"lastDir":42})"},
        {"oversized", "{\"lastDir\":\"/" + QByteArray(100 * 1024, 'a') + "\"}"},
    };
    choice = QStringLiteral("/art/sky.jpg");
    for (const auto& c : cases) {
        // Each submit leaves good settings behind, so the bad bytes are written anew for each
        // case.
        writeSettings(c.bytes);
        chooserCalls.clear();
        DialogSubmitLocalFile form;
        ASSERT_EQ(chooserCalls.size(), 1u) << c.name;
        EXPECT_EQ(chooserCalls[0].folder, desktop()) << c.name;
        form.button_submit->click();
        EXPECT_EQ(savedSettings().value(QStringLiteral("lastDir")).toString(), QStringLiteral("/art")) << c.name;
    }
}
