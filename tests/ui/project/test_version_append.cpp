/*
 * Drives the version window of a cloud image while a local file is appended as its next version,
 * against a fake cloud server. The fixture opens the window, and a test then puts a file choice in
 * place, clicks the append button and looks at the message boxes, the pending folder, the
 * uploader's queue and the requests the server received. An accepted file becomes a document and a
 * JSON sidecar in the pending folder, is queued with the uploader and is then waited for by
 * polling the new version. Time moves only when a test steps the clock, so answers have to be set
 * before the step that asks for them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/msec_timer.h"
#include "engine/document/side_document.h"
#include "engine/files/desktop_folder.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "tests/engine/format/kzp_test_files.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/file_bytes.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "tests/ui/versionupload/upload_test_support.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/cloud_poll.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/project/dialog_kesv_image_version_list.h"
#include "ui/project/version_local_append.h"
#include "ui/project/widget_kesv_image_version_list.h"
#include "ui/versionupload/version_upload_job.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"

namespace {

// The paths follow from the fixture's numbers: image 41 has version 7 as its latest, so an append
// creates version 8 and polls that one.
const QByteArray appendImagePath = "/drive-api/v1/illustrations/41/";
const QByteArray appendVersionsPath = "/drive-api/v1/illustrations/41/versions/";
const QByteArray appendCreatePath = "/drive-api/v1/illustrations/41/versions/_create/";
const QByteArray appendNewVersionPath = "/drive-api/v1/illustrations/41/versions/8/";

// A small native document, linked to the artwork when linkedId is 0 or more.
bool writeAppendDocument(const QString& path, int width, int height, qint64 linkedId = -1)
{
    tolv::TSideDocument side;
    side.document.setCanvasSize(width, height);
    // Receives the index of the new layer; the value is not needed afterwards.
    int32_t index = -1;
    side.document.addLayer32(index, false, false);
    if (linkedId >= 0) {
        side.document.setArtworkType("illustration");
        side.document.artworkId = linkedId;
        // Version 3 differs from the image's latest version 7, so a test can tell whether the
        // append has replaced the link found in the file.
        side.document.parentVersion = 3;
        side.document.version = 3;
    }
    return tolv::saveKzpFile(side.document, path.toStdU16String(), tolv::TSaveOption());
}

// Stands in for the file dialog while it lives: answers with the path and records what it was asked.
class AppendFileChoice {
public:
    // Installs the hook and keeps the one it replaces. The hook captures this, so the object must
    // stay where it was made. Several of them have to end in reverse order, or a hook whose owner
    // is gone would be put back. An empty answer stands for a cancelled dialog.
    explicit AppendFileChoice(QString answer)
    {
        previous_ = setOpenFileDialog(
            [this, answer](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
                asked.push_back({caption, folder, filter});
                return answer;
            });
    }
    ~AppendFileChoice() { setOpenFileDialog(previous_); }

    struct TAsked {
        QString caption;
        QString folder;
        QString filter;
    };
    // One entry per call of the dialog, so its size also tells whether the user was asked at all.
    std::vector<TAsked> asked;

private:
    TFileDialogHook previous_;
};

} // namespace

// Illustration 41 ("Sky", latest version 7) in its version window, with the background uploader of the
// test on a pending folder of its own, on a clock that moves only when the test steps it.
class VersionAppendTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, since everything the fixture makes
        // talks to its server.
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("network_temp")));
        // Points the application's pending folder into the temporary directory and remembers the
        // old value for TearDown(). The slash is added because QDir::path() ends without one.
        previousPending = std::exchange(networkTempDir(), pending.path() + QLatin1Char('/'));
        Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}});
        // Made after the folder and the user are in place, so that it does not run against the
        // application's own pending folder.
        uploader = std::make_unique<DialogVersionCreateBackgroundManager>();
    }
    void TearDown() override
    {
        // The window goes before the uploader, because its list holds a plain pointer to it. Both
        // go before the folder is put back.
        dialog.reset();
        uploader.reset();
        Kesv::authUser().setNull(true);
        networkTempDir() = previousPending;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    void open(const char* role)
    {
        // The answers are set before the window exists, since it loads the image and its versions
        // by itself. The role becomes the permission the window works with.
        server.answer(appendImagePath,
                      FakeCloudServer::envelopeReply(
                          "S000000",
                          QStringLiteral(R"({"id":41,"type":"illustration","title":"Sky",)"
                                         R"("requesterPermission":"%1","latestVersion":{"versionNumber":7},)"
                                         R"("appliedVersion":{"versionNumber":7}})")
                              .arg(QLatin1String(role))
                              .toUtf8()));
        server.answer(appendVersionsPath,
                      FakeCloudServer::envelopeReply(
                          "S000000", R"({"totalItems":1,"items":[{"versionNumber":7,"isLoaded":true}]})"));
        dialog = std::make_unique<DialogKesvImageVersionList>(&image);
        list = dialog->versionListWidget();
        list->setVersionUploader(uploader.get());
        dialog->show();
        // The page label reads 1-1 / 1 only when the single version has been loaded, which makes
        // it the sign that the window is ready.
        ASSERT_TRUE(QTest::qWaitFor([this] { return list->label_page->text() == QStringLiteral("1-1 / 1"); }, 10000));
        // Drops the requests made by the loading itself, so that requestsTo() counts from zero for
        // what the test does next.
        server.requests.clear();
    }
    // The one pending document in the folder, or empty.
    QStringList pendingNames() const
    {
        // The names are sorted, so of a pair with the same base name the .json stands first and
        // the .kzp second.
        QStringList names = pending.entryList(QDir::Files);
        names.sort();
        return names;
    }
    // The user's files lie beside the pending folder and not in it, so pendingNames() does not
    // list them.
    QString chosen(const QString& name) const { return files.filePath(name); }
    int requestsTo(const QByteArray& path) const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path ? 1 : 0;
        return count;
    }
    // Steps the clock while no call of the append is under way, until the condition holds.
    bool stepUntil(const std::function<bool()>& condition)
    {
        // Steps of 500 ms are shorter than the first pause of the poll, so each of its waits is
        // crossed in several steps.
        return waitSteppingIdleTime(*list->localAppend(), condition, 500);
    }
    void answerUpload(const FakeCloudServer::TReply& create)
    {
        // An upload makes three calls: create the version, send the file to the address given in
        // that reply, report completion. Only the first reply varies between tests, which lets one
        // hold it or refuse it.
        server.answer(appendCreatePath, create);
        server.answer("/bucket/", FakeCloudServer::statusReply(200, "text/plain", "stored"));
        server.answer("/drive-api/v1/illustrations/41/versions/8/_create_completed/",
                      FakeCloudServer::envelopeReply("S000000", R"({"versionNumber":8})"));
    }
    FakeCloudServer::TReply versionCreated() const
    {
        // The upload address in the reply leads back to the same fake server, so the file ends at
        // its /bucket/ path.
        return FakeCloudServer::envelopeReply(
            "S000000",
            R"({"versionNumber":8,"sourceFileUploadInfo":{"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11",)"
            R"("url":")"
                + server.baseUrl().toUtf8() + R"(/bucket/","filePropertyName":"file"}})");
    }

    SteppedClock clock{0};
    // Declared before the pending folder, whose path is worked out from it when the members are
    // initialised.
    QTemporaryDir files;
    const QDir pending{files.filePath(QStringLiteral("network_temp"))};
    QString previousPending;
    std::unique_ptr<DialogVersionCreateBackgroundManager> uploader;
    // Only the id is known at first; title, permission and latest version come from the server's
    // reply. Declared before the dialog, which is given its address and has to be destroyed
    // earlier.
    Kesv::Illustration image{41};
    std::unique_ptr<DialogKesvImageVersionList> dialog;
    // Belongs to the dialog, so it is valid only until the dialog is reset. open() sets it again.
    WidgetKesvImageVersionList* list = nullptr;
};

TEST_F(VersionAppendTest, AReaderIsRefusedBeforeAnyFileIsAskedAndACancelledChoiceDoesNothing)
{
    open("reader");
    EXPECT_FALSE(list->button_appendLocalFile->isEnabled());
    {
        CloudBoxRecorder boxes;
        AppendFileChoice choice(chosen(QStringLiteral("never.kzp")));
        // Called directly, because a click on a disabled button does nothing and would not reach
        // the method's own permission check.
        list->appendLocalFile();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("You don't have write permission."));
        // The refusal comes first: a reader must not be sent to pick a file that cannot be taken.
        EXPECT_TRUE(choice.asked.empty());
    }
    dialog.reset();
    open("writer");
    CloudBoxRecorder boxes;
    // The braces matter. With parentheses this line would declare a function instead of an object.
    // The empty path is what the dialog returns on cancel.
    AppendFileChoice choice{QString()};
    list->button_appendLocalFile->click();
    ASSERT_EQ(choice.asked.size(), 1u);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(pendingNames().isEmpty());
    EXPECT_FALSE(list->localAppend()->isWaiting());
    // Since open() has cleared the list, an empty one proves that a cancelled choice sends nothing
    // to the server.
    EXPECT_TRUE(server.requests.isEmpty());
}

// A file never linked to the cloud: the pair of the next version after 7, the document now linked to the
// image, the sidecar the uploader reads, and the user's own file untouched.
TEST_F(VersionAppendTest, AnUnlinkedFileBecomesThePendingPairOfTheNextVersion)
{
    open("writer");
    const QString source = chosen(QStringLiteral("local.kzp"));
    ASSERT_TRUE(writeAppendDocument(source, 40, 30));
    // Read before the append, to compare with the file afterwards. The link is written into the
    // pending copy, not into the file the user chose.
    const QByteArray sourceBytes = fileBytes(source);
    CloudBoxRecorder boxes;
    AppendFileChoice choice(source);
    list->button_appendLocalFile->click();

    ASSERT_EQ(choice.asked.size(), 1u);
    EXPECT_EQ(choice.asked[0].caption, QString());
    EXPECT_EQ(choice.asked[0].folder, tolv::desktopFolder());
    EXPECT_EQ(choice.asked[0].filter, QStringLiteral("*.kzp"));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(fileBytes(source), sourceBytes);

    const QStringList names = pendingNames();
    ASSERT_EQ(names.size(), 2);
    // Both files are named after one uuid, written as 32 hexadecimal digits without braces or
    // hyphens.
    const QString compact = QFileInfo(names[0]).completeBaseName();
    EXPECT_EQ(compact.size(), 32);
    EXPECT_EQ(names, QStringList({compact + ".json", compact + ".kzp"}));
    const QJsonObject sidecar = readSidecar(pending.filePath(compact + ".kzp"));
    EXPECT_EQ(sidecar.value(QStringLiteral("artworkId")).toInt(), 41);
    EXPECT_EQ(sidecar.value(QStringLiteral("artworkType")).toString(), QStringLiteral("illustration"));
    EXPECT_EQ(sidecar.value(QStringLiteral("parentId")).toInt(), -1);
    // The version's own number is still open at this point, so the sidecar carries -1 for it and
    // only the parent version 7 is fixed.
    EXPECT_EQ(sidecar.value(QStringLiteral("versionNumber")).toInt(), -1);
    EXPECT_EQ(sidecar.value(QStringLiteral("parentVersionNumber")).toInt(), 7);
    EXPECT_EQ(sidecar.value(QStringLiteral("requesterPermission")).toString(), QStringLiteral("writer"));
    EXPECT_EQ(sidecar.value(QStringLiteral("kesvImage")).toObject().value(QStringLiteral("title")).toString(),
              QStringLiteral("Sky"));
    // The sidecar holds the same uuid as the file name, but with braces and hyphens. Both
    // spellings have to lead to one uuid, because the file name is built from it and the uploader
    // finds the upload by it.
    const QUuid localUuid = QUuid::fromString(sidecar.value(QStringLiteral("localUuid")).toString());
    EXPECT_EQ(compactUuidString(localUuid), compact);
    EXPECT_EQ(sidecar.value(QStringLiteral("localUuid")).toString(), localUuid.toString(QUuid::WithBraces));
    const QUuid windowUuid = QUuid::fromString(sidecar.value(QStringLiteral("widgetChildUuid")).toString());
    EXPECT_FALSE(windowUuid.isNull());
    // The window has a uuid of its own; using one value for both would mix up the upload and the
    // window it belongs to.
    EXPECT_NE(windowUuid, localUuid);

    // Reads the pending copy back. Its link now names image 41 with parent version 7, and the
    // width of 40 shows that the content came along.
    tolv::TSideDocument read;
    tolv::TLoadOption load;
    ASSERT_TRUE(
        tolv::loadKzpFile(read.document, pending.filePath(compact + ".kzp").toStdU16String(), nullptr, load, nullptr));
    EXPECT_EQ(read.document.artworkType, "illustration");
    EXPECT_EQ(read.document.artworkId, 41);
    EXPECT_EQ(read.document.parentArtworkId, -1);
    EXPECT_EQ(read.document.parentVersion, 7);
    EXPECT_EQ(read.document.width, 40);

    // Handed over as version 8 made from 7, and waited for.
    ASSERT_NE(uploader->upload(localUuid), nullptr);
    EXPECT_EQ(uploader->upload(localUuid)->versionNumber(), 8);
    // The click has returned and the wait is still on, so waiting does not block the caller.
    ASSERT_TRUE(list->localAppend()->isWaiting());
    EXPECT_TRUE(list->localAppend()->waitBox()->isVisible());
    EXPECT_EQ(list->localAppend()->waitBox()->text(), QStringLiteral("Waiting for the cloud server."));
    EXPECT_EQ(list->localAppend()->awaitedVersionNumber(), 8);
}

// The wait asks for version 8 until the service has made its preview, then the list loads anew. Before the
// upload the version is not there; after it, the first answer has no preview yet.
TEST_F(VersionAppendTest, TheWaitEndsOnceTheNewVersionHasItsPreviewAndTheListReloads)
{
    open("moderator");
    const QString source = chosen(QStringLiteral("local.kzp"));
    ASSERT_TRUE(writeAppendDocument(source, 40, 30));
    // Until the upload ends, version 8 is unknown to the service. The wait has to take this reply
    // as not yet and go on asking.
    server.answer(appendNewVersionPath, FakeCloudServer::envelopeReply("E000404", "{}", 404));
    answerUpload(versionCreated());
    // Stays -1 if the upload never ends, which the check for at least one fetch then reports.
    int fetchesAtEnd = -1;
    // Connected before the window's wait: the service's answers change before the wait asks again.
    QObject::connect(uploader.get(), &DialogVersionCreateBackgroundManager::uploadEnded, [&] {
        fetchesAtEnd = requestsTo(appendNewVersionPath);
        // The two replies are given one after the other. The first has the version loaded but
        // without a thumbnail, so the wait must ask once more; the second carries the thumbnail
        // and ends it.
        server.answerInTurn(
            appendNewVersionPath,
            {FakeCloudServer::envelopeReply("S000000", R"({"versionNumber":8,"isLoaded":true,"status":"uploaded"})"),
             FakeCloudServer::envelopeReply(
                 "S000000",
                 (R"({"versionNumber":8,"isLoaded":true,"status":"ready","thumbnail":{"url":")" + server.baseUrl()
                  + R"(/thumb.png"}})")
                     .toUtf8())});
    });
    CloudBoxRecorder boxes;
    AppendFileChoice choice(source);
    list->button_appendLocalFile->click();
    ASSERT_TRUE(list->localAppend()->isWaiting());
    // A QPointer, because the box may be deleted when the wait ends. It then turns null instead of
    // dangling.
    QPointer<QMessageBox> box = list->localAppend()->waitBox();

    ASSERT_TRUE(stepUntil([&] { return !list->localAppend()->isWaiting(); }));
    // The upload ran after the window had asked at least once in vain.
    EXPECT_GE(fetchesAtEnd, 1);
    EXPECT_EQ(requestsTo(appendCreatePath), 1);
    // Exactly two more asks follow the end of the upload, one for each reply in turn. With one
    // vain ask before it, the total is 1 + 2 = 3.
    EXPECT_EQ(requestsTo(appendNewVersionPath), fetchesAtEnd + 2);
    // One request for the versions is the reload, as the one made by open() has been cleared. The
    // running count tells that its reply has been handled too.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(appendVersionsPath) == 1 && list->runningCount() == 0; }, 10000));
    // Lets posted events run before the box is looked at, since a deletion may still be in the
    // queue.
    ASSERT_TRUE(settlePostedCalls());
    EXPECT_TRUE(box.isNull() || !box->isVisible());
    EXPECT_EQ(uploader->uploadCount(), 0);
    // A finished upload takes its pair out of the pending folder, so nothing is left to be sent
    // again.
    EXPECT_TRUE(pendingNames().isEmpty());
    EXPECT_TRUE(boxes.boxes.empty());
}

// Closing the box ends the wait and the upload goes on; an upload that fails for good ends it too. Neither
// reloads the list.
TEST_F(VersionAppendTest, ClosingTheBoxOrAFailedUploadEndsTheWaitWithoutAReload)
{
    const QString source = chosen(QStringLiteral("local.kzp"));
    // Written once for both rounds. This works because the append leaves the chosen file as it is.
    ASSERT_TRUE(writeAppendDocument(source, 40, 30));
    server.answer(appendNewVersionPath, FakeCloudServer::envelopeReply("E000404", "{}", 404));
    for (const bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox);
        open("moderator");
        FakeCloudServer::TReply held;
        // A held reply keeps the upload under way for as long as the test wants. In the other
        // round the service refuses the creation, which ends the upload for good.
        held.hold = true;
        answerUpload(closeBox ? held : FakeCloudServer::envelopeReply("E000403", "{}"));
        CloudBoxRecorder boxes;
        AppendFileChoice choice(source);
        list->button_appendLocalFile->click();
        ASSERT_TRUE(list->localAppend()->isWaiting());
        // The wait's first ask runs below the append: the count read after the wait has ended sees calls.
        EXPECT_EQ(cloudRepliesAlive(*list->localAppend()), 1);
        if (closeBox) {
            // Closing takes effect within the click: the wait is over on the next line, and the
            // upload is still in the queue.
            list->localAppend()->waitBox()->button(QMessageBox::Close)->click();
            EXPECT_FALSE(list->localAppend()->isWaiting());
            EXPECT_EQ(uploader->uploadCount(), 1);
        } else {
            ASSERT_TRUE(stepUntil([&] { return !list->localAppend()->isWaiting(); }));
            EXPECT_EQ(uploader->failedUploads().size(), 1);
        }
        // A later step neither asks again nor reloads: no call is sent.
        SteppedClock::advance(60000);
        tolv::msecClockStepped();
        ASSERT_TRUE(settlePostedCalls());
        EXPECT_EQ(cloudRepliesAlive(*list->localAppend()), 0);
        EXPECT_EQ(list->runningCount(), 0);
        EXPECT_EQ(requestsTo(appendVersionsPath), 0);
        // Cancelled before the held reply is let go, so that it does not carry the upload on. The
        // next round needs an empty queue and a new window.
        uploader->cancelAll(true);
        server.release();
        dialog.reset();
    }
}

// A version that never shows up (here the upload never starts: nobody is signed in) is waited for with
// growing pauses up to the poll's deadline; then the wait gives up and the list loads anew.
TEST_F(VersionAppendTest, TheWaitGivesUpAtItsDeadlineAndReloads)
{
    open("moderator");
    const QString source = chosen(QStringLiteral("local.kzp"));
    ASSERT_TRUE(writeAppendDocument(source, 40, 30));
    server.answer(appendNewVersionPath, FakeCloudServer::envelopeReply("E000404", "{}", 404));
    // Signing out comes after open(), which needs the user's permission on the image. The upload
    // is then queued but does not start, so version 8 keeps answering 404.
    Kesv::authUser().setNull(true);
    CloudBoxRecorder boxes;
    AppendFileChoice choice(source);
    list->button_appendLocalFile->click();
    ASSERT_TRUE(list->localAppend()->isWaiting());
    // Taken after the click and so after the first ask, which makes the measured span that of the
    // wait alone.
    const int64_t start = SteppedClock::now();
    // Steps of 4 seconds keep the number of rounds low over the long deadline.
    ASSERT_TRUE(waitSteppingIdleTime(
        *list->localAppend(), [&] { return !list->localAppend()->isWaiting(); }, 4000));
    EXPECT_GE(SteppedClock::now() - start, CloudPoll::defaultDeadlineMsec);
    // Asked at once, then after 1, 2, 4, 8 and every 16 seconds: far fewer asks than a fixed short pause.
    EXPECT_LE(requestsTo(appendNewVersionPath), 2 + int(CloudPoll::defaultDeadlineMsec / CloudPoll::maxWaitMsec) + 5);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(appendVersionsPath) == 1 && list->runningCount() == 0; }, 10000));
    // Giving up ends only the wait; the upload stays in the queue.
    EXPECT_EQ(uploader->uploadCount(), 1);
    EXPECT_TRUE(boxes.boxes.empty());
    uploader->cancelAll(true);
}

// Files the image cannot take as a version: each refused with its box, nothing left in the pending folder
// and nothing queued. A file linked to another artwork goes only when the user may write that artwork.
TEST_F(VersionAppendTest, FilesTheCloudCannotTakeAreRefusedAndLeaveNothingBehind)
{
    const QString garbage = chosen(QStringLiteral("garbage.kzp"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is passed because the text has a zero byte after its first 7 characters,
        // where a plain C string would end. The 32 bytes include the closing zero.
        file.write("kzipack\0 not a container at all", 32);
    }
    const QString wide = chosen(QStringLiteral("wide.kzp"));
    // One pixel over the 20000 the cloud takes. A height of 2 keeps the file small.
    ASSERT_TRUE(writeAppendDocument(wide, 20001, 2));
    const QString linked = chosen(QStringLiteral("linked.kzp"));
    ASSERT_TRUE(writeAppendDocument(linked, 40, 30, 77));
    // Only the path is made. No file is written, so opening it has to fail.
    const QString missing = chosen(QStringLiteral("missing.kzp"));
    // A container that reads, whose one pixel layer has no chunk: the reader leaves it empty.
    const QString damaged = chosen(QStringLiteral("damaged.kzp"));
    // The layer refers to a chunk named gone while the list of chunks is empty. The container
    // itself reads without error, so the append has to notice the empty layer, or a damaged
    // picture would become the new version.
    ASSERT_TRUE(kzptest::writeContainer(files, kzptest::path16(damaged),
                                        "<Kziapp width=\"9\" height=\"9\"><Layers><Layer width=\"9\" height=\"9\" "
                                        "type=\"32bpp\" binType=\"2\" bin=\"gone\" name=\"Ink\"/></Layers></Kziapp>",
                                        {}));

    struct TCase {
        const char* what;
        QString path;
        // The permission the service reports for artwork 77, or null when the file has no such
        // link.
        const char* linkedRole;
        QMessageBox::Icon icon;
        QString text;
        QString informative;
    };
    // An empty text marks the row that is accepted. It stands last, so the refused rows before it
    // start from an empty pending folder, which their checks rely on.
    const TCase cases[] = {
        {"no native document", garbage, nullptr, QMessageBox::Critical, QStringLiteral("Invalid KZP file"),
         garbage + QStringLiteral(" could not be opened because it isn’t a valid KZP file.")},
        {"no file", missing, nullptr, QMessageBox::Critical, QStringLiteral("Invalid KZP file"),
         missing + QStringLiteral(" could not be opened because it isn’t a valid KZP file.")},
        {"a layer that does not read", damaged, nullptr, QMessageBox::Critical, QStringLiteral("Invalid KZP file"),
         damaged + QStringLiteral(" could not be opened because it isn’t a valid KZP file.")},
        {"wider than the cloud takes", wide, nullptr, QMessageBox::Warning,
         QStringLiteral("The canvas size is too large."),
         QStringLiteral("The canvas size is 20000pixel over the maximum canvas size. A save cannot be made.")},
        {"linked to an artwork the user reads", linked, "reader", QMessageBox::Warning,
         linked + QStringLiteral(" cannot be completed because you do not have permission."), QString()},
        {"linked to an artwork the user writes", linked, "writer", QMessageBox::NoIcon, QString(), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        open("writer");
        if (c.linkedRole)
            server.answer("/drive-api/v1/illustrations/77/",
                          FakeCloudServer::envelopeReply("S000000",
                                                         QStringLiteral(R"({"id":77,"type":"illustration",)"
                                                                        R"("requesterPermission":"%1"})")
                                                             .arg(QLatin1String(c.linkedRole))
                                                             .toUtf8()));
        CloudBoxRecorder boxes;
        AppendFileChoice choice(c.path);
        list->button_appendLocalFile->click();
        // Only a file linked to another artwork costs a request, made once to learn the user's
        // permission there. The others are decided without asking about artwork 77.
        EXPECT_EQ(requestsTo("/drive-api/v1/illustrations/77/"), c.linkedRole ? 1 : 0);
        if (c.text.isEmpty()) {
            // Taken: the pair carries this image's link, no longer the other artwork's.
            EXPECT_TRUE(boxes.boxes.empty());
            ASSERT_EQ(pendingNames().size(), 2);
            tolv::TSideDocument read;
            tolv::TLoadOption load;
            // Entry 1 of the sorted pair is the .kzp; entry 0 is its sidecar.
            ASSERT_TRUE(tolv::loadKzpFile(read.document, pending.filePath(pendingNames()[1]).toStdU16String(), nullptr,
                                          load, nullptr));
            EXPECT_EQ(read.document.artworkId, 41);
            EXPECT_EQ(read.document.parentVersion, 7);
            EXPECT_EQ(uploader->uploadCount(), 1);
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].icon, c.icon);
            EXPECT_EQ(boxes.boxes[0].text, c.text);
            EXPECT_EQ(boxes.boxes[0].informativeText, c.informative);
            // The pending folder is checked as well as the queue, because a file left there could
            // be picked up later without having been queued.
            EXPECT_TRUE(pendingNames().isEmpty());
            EXPECT_EQ(uploader->uploadCount(), 0);
            EXPECT_FALSE(list->localAppend()->isWaiting());
        }
        // Empties the queue, so that the count of the next row starts from 0.
        uploader->cancelAll(true);
        dialog.reset();
    }
}

// A cloud save of the same image is uploading: the user is told to try again later, and the pair goes, so
// that it is not uploaded at the next start behind the user's back.
TEST_F(VersionAppendTest, AnUploadOfTheImageAlreadyRunningIsReportedAndLeavesNoPair)
{
    FakeCloudServer::TReply held;
    // The creation is never answered during the test, so the first upload is still running when
    // the append comes.
    held.hold = true;
    server.answer(appendCreatePath, held);
    UploadTestWindow window;
    const QUuid running = QUuid::createUuid();
    // The first upload is built by hand the way a cloud save leaves it: a document in the pending
    // folder and a sidecar beside it with the same uuid.
    const QString runningPath = pendingFilePathFor(running);
    ASSERT_TRUE(tolv::saveKzpFile(window.document, runningPath.toStdU16String(), tolv::TSaveOption()));
    ASSERT_TRUE(writePendingTestSidecar(runningPath, running, 41, window.uuid, QStringLiteral("owner")));
    // A separate object with the same id as the window's image. The clash has to be found by the
    // id, not by comparing objects.
    Kesv::Illustration other(41);
    ASSERT_EQ(uploader->startUpload(&other, runningPath, -1, 3, &window, false),
              DialogVersionCreateBackgroundManager::uploadQueued);
    // Queuing alone does not start an upload; the tick does.
    uploader->tick();
    ASSERT_TRUE(uploader->upload(running)->isRunning());

    open("writer");
    const QString source = chosen(QStringLiteral("local.kzp"));
    ASSERT_TRUE(writeAppendDocument(source, 40, 30));
    CloudBoxRecorder boxes;
    AppendFileChoice choice(source);
    list->button_appendLocalFile->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Uploading image"));
    EXPECT_EQ(boxes.boxes[0].informativeText,
              QStringLiteral("Title:Sky(id:41) is currently saving. Please wait for a moment and save again."));
    // The pair of the running upload must survive. Only the files of the refused append are
    // removed, so exactly these two names remain.
    const QString name = compactUuidString(running);
    EXPECT_EQ(pendingNames(), QStringList({name + ".json", name + ".kzp"}));
    EXPECT_EQ(uploader->uploadCount(), 1);
    EXPECT_FALSE(list->localAppend()->isWaiting());
    // The upload is cancelled before the held reply is released, so that it does not go on while
    // the test ends.
    uploader->cancelAll(true);
    server.release();
}
