/*
 * Runs the brush set download dialog against a fake cloud server and checks what it leaves in the
 * preference object and on disk. The fixture points the global cloud data folder at a temporary
 * directory for each test and puts the old one back afterwards. A test first scripts the server's
 * replies, then shows the dialog and turns the event loop until it closes, and then reads the
 * brushes, the stored files and the request log. The replies must be registered before the dialog
 * runs, since the set leads to the materials and a material to its tip file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "engine/paint/brush_info.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/dialog_sync_brush_down.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_preferences.h"

namespace {

// Shows the dialog without exec() and turns the event loop for up to 10 seconds until it hides
// itself. A timeout is recorded as a failure but does not stop the test, so the caller still gets
// a result; for a dialog that has not finished that is QDialog's initial 0, the value of Rejected.
int runSyncUntilClosed(QDialog& dialog)
{
    dialog.show();
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 10000));
    return dialog.result();
}

// A set of three brushes: a pen without material, a script brush with material 7, a tip brush with 8.
const char* const brushSet =
    R"({"brushes":[{"type":"pen","label":"Pen"},{"type":"script","label":"Script","artworkId":7},)"
    R"({"type":"bitmap","label":"Tip","artworkId":8}]})";

} // namespace

class SyncBrushDownTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(data.isValid());
        // The accessor returns a reference, so one exchange installs the temporary folder and
        // keeps the old one for TearDown. The path is given a closing slash; the tests look for
        // the same files through data.filePath().
        previousData_ = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        cloudDataFolder() = previousData_;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    // Deleted with its content when the fixture is destroyed, which is after TearDown has pointed
    // the global folder elsewhere.
    QTemporaryDir data;

private:
    QString previousData_;
};

// Four requests are expected: the set, materials 7 and 8, and the file of tip 8. The script costs
// one request because its text comes inside the material's reply.
TEST_F(SyncBrushDownTest, EveryBrushWithAMaterialGetsItsScriptOrTipStoredUnderANameOfItsOwn)
{
    FakeCloudServer::TReply tip;
    tip.contentType = "image/png";
    tip.body = "PNGTIP";
    server.answer("/files/tip8", tip);
    server.answer("/drive-api/v1/preferences/lamorabrushes/default/",
                  FakeCloudServer::envelopeReply("S000000", brushSet));
    server.answer("/drive-api/v1/materials/brushes/7/",
                  FakeCloudServer::envelopeReply(
                      "S000000", R"({"id":7,"materialType":"brush","scriptText":"function main() end"})"));
    // The file's address is built from the running server's base URL, so the dialog's fetch of the
    // tip comes back to the reply registered for /files/tip8.
    server.answer(
        "/drive-api/v1/materials/brushes/8/",
        FakeCloudServer::envelopeReply("S000000",
                                       R"({"id":8,"materialType":"brush","file":{"url":")" + server.baseUrl().toUtf8()
                                           + R"(/files/tip8","uuid":"{3f2504e0-4f89-11d3-9a0c-0305e82c3301}",)"
                                             R"("contentType":"image/png"}})"));
    Kesv::BrushPreference set;
    // The folder ends the preference path: default/ is read here, while the tests that leave it
    // unset are answered under self/.
    set.folder = QStringLiteral("default/");
    DialogSyncBrushDown dialog(&set, cloudDataFolder());
    ASSERT_EQ(runSyncUntilClosed(dialog), QDialog::Accepted);
    ASSERT_EQ(set.brushes().size(), 3u);
    // The pen asked for nothing; each material was asked in its several-brush form.
    ASSERT_EQ(server.requests.size(), 4);
    EXPECT_TRUE(QJsonDocument::fromJson(server.requests[1].body)
                    .object()
                    .value(QStringLiteral("body"))
                    .toObject()
                    .value(QStringLiteral("multiBrushSupported"))
                    .toBool());

    const QString script = QString::fromStdU16String(set.brushes()[1].scriptFile);
    // The name is digits, _cloud_, the material id and the extension, so 12_cloud_7.bs would
    // match. The test does not fix the digits, so it opens the file under the name the brush
    // reports.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+_cloud_7\\.bs$")).match(script).hasMatch())
        << script.toStdString();
    QFile scriptFile(data.filePath(QStringLiteral("brush_script/") + script));
    ASSERT_TRUE(scriptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(scriptFile.readAll(), QByteArray("function main() end"));
    EXPECT_TRUE(set.brushes()[1].cloudUuid.empty());

    const QString tipName = QString::fromStdU16String(set.brushes()[2].tipFile);
    // The file name carries the uuid without braces and hyphens, while the brush keeps the braced
    // form checked below.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+_cloud_8_3f2504e04f8911d39a0c0305e82c3301\\.png$"))
                    .match(tipName)
                    .hasMatch())
        << tipName.toStdString();
    QFile tipFile(data.filePath(QStringLiteral("brush_bitmap/") + tipName));
    ASSERT_TRUE(tipFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(tipFile.readAll(), QByteArray("PNGTIP"));
    EXPECT_EQ(set.brushes()[2].cloudUuid, u"{3f2504e0-4f89-11d3-9a0c-0305e82c3301}");
}

// A tip that cannot be moved into the tip folder (here a file stands where the folder should be) stops
// the download with a message naming the folder, instead of leaving a brush that names a missing tip.
TEST_F(SyncBrushDownTest, ATipThatCannotBeStoredRejectsWithAMessage)
{
    FakeCloudServer::TReply tip;
    tip.contentType = "image/png";
    tip.body = "PNGTIP";
    server.answer("/files/tip8", tip);
    server.answer("/drive-api/v1/preferences/lamorabrushes/self/",
                  FakeCloudServer::envelopeReply("S000000", R"({"brushes":[{"type":"bitmap","artworkId":8}]})"));
    server.answer(
        "/drive-api/v1/materials/brushes/8/",
        FakeCloudServer::envelopeReply("S000000",
                                       R"({"id":8,"materialType":"brush","file":{"url":")" + server.baseUrl().toUtf8()
                                           + R"(/files/tip8","uuid":"{3f2504e0-4f89-11d3-9a0c-0305e82c3301}",)"
                                             R"("contentType":"image/png"}})"));
    QFile blocker(data.filePath(QStringLiteral("brush_bitmap")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CloudBoxRecorder boxes;
    Kesv::BrushPreference preference;
    DialogSyncBrushDown dialog(&preference, cloudDataFolder());
    EXPECT_EQ(runSyncUntilClosed(dialog), QDialog::Rejected);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("brush_bitmap"))) << boxes.boxes[0].text.toStdString();
    // The text holds a path, and plain text keeps Qt from reading characters such as < in it as
    // markup.
    EXPECT_EQ(boxes.boxes[0].format, Qt::PlainText);
    // Nothing of the download is left in the private temporary folder.
    EXPECT_TRUE(QDir(tempFolderPath()).entryList(QDir::Files).filter(QStringLiteral("png")).isEmpty());
}

TEST_F(SyncBrushDownTest, AFailedReadOrATipWithoutItsFileRejectsAndASetWithoutMaterialsIsAcceptedAtOnce)
{
    // The material string packs two things: its first seven characters are the reply code, and the
    // rest picks the content. S000000-script answers with code S000000 and a scriptText; an empty
    // string selects the set that needs no material.
    const struct {
        const char* name;
        QByteArray material;
        int result;
    } cases[] = {
        {"a set without materials", "", QDialog::Accepted},
        {"a material the service refuses", "E000001", QDialog::Rejected},
        {"a tip without its file", "S000000", QDialog::Rejected},
        {"a tip on a file address", "S000000-file", QDialog::Rejected},
        {"a script that does not compile", "S000000-script", QDialog::Rejected},
        {"a precompiled script", "S000000-bytecode", QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        const bool script = c.material.endsWith("script") || c.material.endsWith("bytecode");
        // The pen carries an artworkId for which no reply is registered here, and the run must
        // still be accepted.
        const QByteArray set = c.material.isEmpty() ? R"({"brushes":[{"type":"pen","artworkId":3}]})"
            : script                                ? R"({"brushes":[{"type":"script","artworkId":8}]})"
                                                    : R"({"brushes":[{"type":"bitmap","artworkId":8}]})";
        server.answer("/drive-api/v1/preferences/lamorabrushes/self/", FakeCloudServer::envelopeReply("S000000", set));
        // The fragment starts with a comma because it is spliced in behind materialType; left
        // empty, it yields a material with neither file nor script.
        QByteArray file = c.material.endsWith("-file") ? R"(,"file":{"url":"file:///etc/passwd"})" : "";
        if (c.material.endsWith("-script"))
            file = R"(,"scriptText":"function main( return end")";
        if (c.material.endsWith("-bytecode"))
            file = R"(,"scriptText":"\u001bLuaQ")";
        server.answer(
            "/drive-api/v1/materials/brushes/8/",
            FakeCloudServer::envelopeReply(c.material.left(7), R"({"id":8,"materialType":"brush")" + file + "}"));
        CloudBoxRecorder boxes;
        Kesv::BrushPreference preference;
        DialogSyncBrushDown dialog(&preference, cloudDataFolder());
        EXPECT_EQ(runSyncUntilClosed(dialog), c.result);
        // This also holds when the folder was not created. The cases share one data folder, so a
        // file left by one would fail the later ones too.
        EXPECT_TRUE(QDir(data.filePath(QStringLiteral("brush_bitmap"))).isEmpty());
        EXPECT_TRUE(QDir(data.filePath(QStringLiteral("brush_script"))).isEmpty());
    }
}

TEST_F(SyncBrushDownTest, TheInstalledDownloadRunsTheDialog)
{
    server.answer("/drive-api/v1/preferences/lamorabrushes/self/",
                  FakeCloudServer::envelopeReply("S000000", R"({"brushes":[{"type":"pen"}]})"));
    installCloudDialogs();
    const TCloudDialogRunner previous =
        setCloudDialogRunner([](QDialog& dialog) { return runSyncUntilClosed(dialog); });
    Kesv::BrushPreference set;
    EXPECT_TRUE(cloudSyncDialogs().brushDown(nullptr, set));
    EXPECT_EQ(set.brushes().size(), 1u);
    // The runner and both dialog tables are global and outlive the fixture, so the test puts them
    // back itself.
    setCloudDialogRunner(previous);
    cloudSyncDialogs() = {};
    cloudArtworkDialogs() = {};
}
