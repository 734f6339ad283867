/*
 * Tests the dialog that saves a manga document as a new version of a cloud image, against a fake
 * server, a stepped clock and a message box runner that records instead of showing. A run asks the
 * server whether the image may take the version, or skips that check, then writes a document and
 * JSON sidecar pair into the pending folder, from which the upload manager queues it. The fixture
 * points the global pending folder at a temporary directory and restores it afterwards. The
 * dialog's deferred close depends on the stepped clock, so tests must advance it before expecting
 * the dialog to disappear.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/dialog_version_create.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"
#include "ui/versionupload/version_upload_window.h"

namespace {

// Stands in for an editor window: hands the dialog a real document with a fixed uuid and counts
// repaints, so a test can tell whether the dialog touched the window.
class VersionCreateTestWindow : public QObject, public KesvUploadWindow {
public:
    VersionCreateTestWindow()
    {
        document.setCanvasSize(40, 30);
        int32_t index = -1;
        document.addLayer32(index, false, false);
        // The version this document is based on, which every check compares with the server's
        // latest: 5 counts as newer and raises the question, 3 does not. It also turns up in the
        // sidecar as parentVersionNumber.
        document.parentVersion = 3;
    }
    QUuid uploadWindowUuid() const override { return uuid; }
    tolv::CMangaDocument* uploadDocument() override { return &document; }
    bool uploadWindowClosing() const override { return false; }
    void refreshUploadTitle() override {}
    void repaintUploadWindow() override { ++repaints; }

    QUuid uuid = QUuid::createUuid();
    // snap and settings must stay declared before document: members are constructed in declaration
    // order and destroyed in reverse, and document is built from the addresses of both.
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{&snap, &settings};
    int repaints = 0;
};

// Copy of what a message box would have shown, taken while the box is alive so tests can inspect
// it after the dialog has closed.
struct TVersionBox {
    QMessageBox::Icon icon;
    QString text;
    QString informativeText;
    QString detailedText;
};

// Wraps an image's JSON in the service's envelope with a success code. Replies that must fail,
// such as the 500 in the outcome table, are built directly instead.
FakeCloudServer::TReply imageReply(const QByteArray& body)
{
    FakeCloudServer::TReply reply;
    reply.body = FakeCloudServer::envelope("S000000", "", body);
    return reply;
}

class DialogVersionCreateTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(pending.isValid());
        // The trailing slash is part of the value, because file names are appended to this folder
        // by plain concatenation. The old value is kept for TearDown, since the folder is global
        // and outlives the fixture.
        previousFolder = std::exchange(networkTempDir(), pending.path() + QLatin1Char('/'));
        // Records the box and returns at once, so no modal loop blocks the test. The answer is
        // read when the box runs, not when the runner is installed, so a test may change it at any
        // time before that.
        previousRunner = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back({box.icon(), box.text(), box.informativeText(), box.detailedText()});
            return int(answer);
        });
        image.setTitle(QStringLiteral("Sky"));
        image.setRequesterPermission(2);
    }
    void TearDown() override
    {
        // The runner captures this fixture, so it has to be replaced before the fixture is
        // destroyed. The folder likewise goes back before the temporary directory is removed.
        setCloudBoxRunner(previousRunner);
        networkTempDir() = previousFolder;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    // Runs the dialog until it closes, time standing still but for the steps that carry out its
    // deferred close.
    int runUntilClosed(DialogVersionCreate& dialog)
    {
        SteppedClock clock{0};
        // show() returns immediately, unlike exec(), which leaves the test in charge of the clock
        // and the event loop.
        dialog.show();
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // A timeout is recorded as a failure and the caller still gets a result.
        EXPECT_TRUE(waitSteppingIdleTime(
            dialog, [&dialog] { return !dialog.isVisible(); }, DialogNetworkAccessBase::pollIntervalMsec));
        return dialog.result();
    }
    // Lists plain files only: subfolders and hidden files are not counted. The failed write test
    // relies on this, as it puts a folder into the pending directory itself.
    QStringList pendingNames() const { return QDir(pending.path()).entryList(QDir::Files); }

    QTemporaryDir pending;
    QString previousFolder;
    TCloudBoxRunner previousRunner;
    std::vector<TVersionBox> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    VersionCreateTestWindow window;
    Kesv::Illustration image{77};
};

// The check's outcomes: the pair is written (and the dialog accepted) exactly when the image may take
// the version; a refusal leaves nothing in the pending folder.
TEST_F(DialogVersionCreateTest, TheCheckWritesThePairOnlyWhenTheImageMayTakeTheVersion)
{
    // Version 5 against the document's parent version 3, shared by the Cancel and Save cases so
    // that the user's answer is the sole difference between them.
    const QString newer =
        R"({"id":77,"type":"illustration","requesterPermission":"writer","latestVersion":{"versionNumber":5,"comment":"inked"}})";
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
        QMessageBox::StandardButton answer;
        bool accepted;
        bool checkFailed;
        // NoIcon means that no box may appear at all. A null text means that a box is expected but
        // its wording is not compared.
        QMessageBox::Icon icon;
        const char* text;
    };
    // A failed fetch does not block the save: the user is warned, checkFailed is set and the pair
    // is still written. Missing permission or a lock refuses outright, while a newer version
    // leaves the decision to the answer. An image without latestVersion passes silently, like one
    // whose latest version equals the parent.
    const TCase cases[] = {
        {"fetch failed",
         {500, "text/plain", "down", {}, false},
         QMessageBox::Ok,
         true,
         true,
         QMessageBox::Warning,
         nullptr},
        {"reader", imageReply(R"({"id":77,"type":"illustration","requesterPermission":"reader"})"), QMessageBox::Ok,
         false, false, QMessageBox::Critical, "Permission Denied"},
        {"locked", imageReply(R"({"id":77,"type":"illustration","requesterPermission":"owner","status":"locked"})"),
         QMessageBox::Ok, false, false, QMessageBox::Warning, "This Artwork cannot be edited because it is locked."},
        {"newer version, Cancel", imageReply(newer.toUtf8()), QMessageBox::Cancel, false, false, QMessageBox::Warning,
         "Newer versions exist"},
        {"newer version, Save", imageReply(newer.toUtf8()), QMessageBox::Save, true, false, QMessageBox::Warning,
         "Newer versions exist"},
        {"based on the latest",
         imageReply(R"({"id":77,"type":"illustration","requesterPermission":"moderator",)"
                    R"("latestVersion":{"versionNumber":3}})"),
         QMessageBox::Ok, true, false, QMessageBox::NoIcon, nullptr},
        {"no version yet", imageReply(R"({"id":77,"type":"illustration","requesterPermission":"writer"})"),
         QMessageBox::Ok, true, false, QMessageBox::NoIcon, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so files and recorded boxes of the previous case
        // must be cleared here, or a refused case would find the pair of an accepted one.
        for (const QString& name : pendingNames())
            QFile::remove(pending.filePath(name));
        boxes.clear();
        answer = c.answer;
        server.answer("/drive-api/v1/illustrations/77/", c.reply);
        const QUuid localUuid = QUuid::createUuid();
        DialogVersionCreate dialog(&image, &window, localUuid, QString(), false, nullptr);
        EXPECT_EQ(runUntilClosed(dialog), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog.written, c.accepted);
        EXPECT_EQ(dialog.checkFailed, c.checkFailed);
        if (c.icon == QMessageBox::NoIcon) {
            EXPECT_TRUE(boxes.empty());
        } else {
            // ASSERT guards the indexing below: with no recorded box, boxes[0] would be out of
            // range.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].icon, c.icon);
            if (c.text) {
                EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.text));
            }
        }
        const QString name = compactUuidString(localUuid);
        if (c.accepted) {
            // The pair's file names come from the compact form of the local uuid, so the caller's
            // uuid alone is enough to find both files.
            EXPECT_EQ(dialog.writtenFilePath(), pending.filePath(name + QStringLiteral(".kzp")));
            EXPECT_TRUE(tolv::isKzpFile(dialog.writtenFilePath().toStdU16String()));
            EXPECT_EQ(QFile::exists(pending.filePath(name + QStringLiteral(".json"))), true);
        } else {
            EXPECT_TRUE(pendingNames().isEmpty());
        }
    }
}

// Cancel is answered so that the run ends after the question; what matters here is the wording,
// with the number and comment taken from the server's latestVersion.
TEST_F(DialogVersionCreateTest, TheNewerVersionQuestionNamesTheLatestVersionAndItsComment)
{
    server.answer("/drive-api/v1/illustrations/77/",
                  imageReply(R"({"id":77,"type":"illustration","requesterPermission":"writer",)"
                             R"("latestVersion":{"versionNumber":5,"comment":"inked"}})"));
    answer = QMessageBox::Cancel;
    DialogVersionCreate dialog(&image, &window, QUuid::createUuid(), QString(), false, nullptr);
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Rejected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].informativeText,
        QStringLiteral("Newer versions are available on Cloud.\nDo you continue and append this as branch version?"));
    EXPECT_EQ(boxes[0].detailedText, QStringLiteral("Version: 5\nComments: inked"));
}

// The sidecar describes the image and the version for the uploader, which resumes it after a restart.
TEST_F(DialogVersionCreateTest, TheSidecarDescribesTheImageTheVersionAndTheWindow)
{
    server.answer("/drive-api/v1/illustrations/77/",
                  imageReply(R"({"id":77,"type":"illustration","title":"Sky","requesterPermission":"writer",)"
                             R"("colorMode":"grayscale8"})"));
    const QUuid localUuid = QUuid::createUuid();
    DialogVersionCreate dialog(&image, &window, localUuid, QString(), false, nullptr);
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Accepted);
    // Writing the window's own document repaints the window once. A prepared file, tested at the
    // end, leaves the count at 0.
    EXPECT_EQ(window.repaints, 1);
    const QJsonObject sidecar = readSidecar(dialog.writtenFilePath());
    EXPECT_EQ(sidecar[QStringLiteral("artworkId")].toInt(), 77);
    EXPECT_EQ(sidecar[QStringLiteral("artworkType")].toString(), QStringLiteral("illustration"));
    EXPECT_EQ(sidecar[QStringLiteral("parentId")].toInt(), -1);
    EXPECT_EQ(sidecar[QStringLiteral("versionNumber")].toInt(), -1);
    EXPECT_EQ(sidecar[QStringLiteral("parentVersionNumber")].toInt(), 3);
    EXPECT_EQ(sidecar[QStringLiteral("localUuid")].toString(), localUuid.toString());
    // The sidecar keeps the braced form: 32 hex digits, 4 hyphens and 2 braces make 38 characters,
    // unlike the compact form used for file names.
    EXPECT_EQ(sidecar[QStringLiteral("localUuid")].toString().size(), 38);
    EXPECT_EQ(sidecar[QStringLiteral("widgetChildUuid")].toString(), window.uuid.toString());
    EXPECT_EQ(sidecar[QStringLiteral("requesterPermission")].toString(), QStringLiteral("writer"));
    const QJsonObject kesvImage = sidecar[QStringLiteral("kesvImage")].toObject();
    EXPECT_EQ(kesvImage[QStringLiteral("title")].toString(), QStringLiteral("Sky"));
    // The test sets colorMode nowhere but in the reply, so finding it here shows that the sidecar
    // carries the fetched image. The title would match either way.
    EXPECT_EQ(kesvImage[QStringLiteral("colorMode")].toString(), QStringLiteral("grayscale8"));
}

// Offline the service is not asked: the pair is written at once and replaces the waiting uploads of
// the artwork.
TEST_F(DialogVersionCreateTest, SkippingTheCheckStoresAtOnceAndDropsWaitingUploadsOfTheArtwork)
{
    DialogVersionCreateBackgroundManager uploader;
    // A waiting upload of the same artwork from an earlier offline save, and one of another artwork.
    const auto writeAndQueue = [&](qint64 id) {
        Kesv::Illustration other(id);
        const QUuid localUuid = QUuid::createUuid();
        DialogVersionCreate earlier(&other, &window, localUuid, QString(), true, nullptr);
        EXPECT_EQ(runUntilClosed(earlier), QDialog::Accepted);
        EXPECT_EQ(uploader.startUpload(&other, earlier.writtenFilePath(), -1, 3, &window, true),
                  DialogVersionCreateBackgroundManager::uploadQueued);
        return localUuid;
    };
    const QUuid same = writeAndQueue(77);
    const QUuid other = writeAndQueue(78);

    const QUuid localUuid = QUuid::createUuid();
    // Passing the uploader is what lets this save replace the uploads already waiting for artwork
    // 77.
    DialogVersionCreate dialog(&image, &window, localUuid, QString(), true, &uploader);
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Accepted);
    // A skipped check is reported like a failed one, although no request was sent and no warning
    // shown.
    EXPECT_TRUE(dialog.checkFailed);
    EXPECT_TRUE(dialog.written);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(boxes.empty());
    // Matching goes by artwork: the entry for 77 leaves the queue and its document is deleted from
    // disk, while the one for 78 stays queued.
    EXPECT_EQ(uploader.upload(same), nullptr);
    EXPECT_FALSE(QFile::exists(pendingFilePathFor(same)));
    EXPECT_NE(uploader.upload(other), nullptr);
    EXPECT_TRUE(QFile::exists(pendingFilePathFor(localUuid)));
}

// The program cut off at each point of the pair's writing leaves the folder as it stood there (copied
// at the point, as a killed process would leave it). The next start queues a whole pair, keeps a
// document without its sidecar as a recovered file, and never reads a sidecar not yet in place.
TEST_F(DialogVersionCreateTest, ARunCutOffWhileWritingThePairLosesNoDocumentAtTheNextStart)
{
    using Point = DialogVersionCreate::WritePoint;
    QTemporaryDir snapshots;
    ASSERT_TRUE(snapshots.isValid());
    // Each write point gets a folder of its own, so the start simulated for one case cannot move
    // or consume files that another case needs.
    const auto folderOf = [&](Point point) {
        return snapshots.filePath(QString::number(int(point)) + QStringLiteral("/network_temp"));
    };
    // Called by the dialog in the middle of writing. Hidden files are copied too, so that a
    // temporary file lying beside its final place is part of the snapshot.
    DialogVersionCreate::writeProbe() = [&](Point point) {
        const QString folder = folderOf(point);
        QDir().mkpath(folder);
        for (const QString& name : QDir(pending.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(pending.filePath(name), folder + QLatin1Char('/') + name);
    };
    const QUuid localUuid = QUuid::createUuid();
    {
        DialogVersionCreate dialog(&image, &window, localUuid, QString(), true, nullptr);
        const int result = runUntilClosed(dialog);
        // The probe is global and refers to locals of this test, so it is cleared before the
        // ASSERT below, which could leave the function and let a later dialog call into dead
        // variables.
        DialogVersionCreate::writeProbe() = nullptr;
        ASSERT_EQ(result, QDialog::Accepted);
    }
    const QString name = compactUuidString(localUuid);
    struct TCase {
        Point point;
        bool queued;
        bool recovered;
    };
    // With the document alone, or with a sidecar not yet committed, the document ends up as a
    // recovered file and nothing is queued. Once both are in place the pair is queued and nothing
    // is recovered.
    const TCase cases[] = {
        {Point::DocumentInPlace, false, true},
        {Point::SidecarUncommitted, false, true},
        {Point::PairWhole, true, false},
    };
    const QString saved = networkTempDir();
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.point));
        networkTempDir() = folderOf(c.point) + QLatin1Char('/');
        if (c.point == Point::SidecarUncommitted) {
            // The sidecar was being written beside its place (or unnamed), not in it.
            EXPECT_FALSE(QFile::exists(networkTempDir() + name + QStringLiteral(".json")));
        }
        // The folder must be set before this line: the manager picks up what it finds while being
        // constructed, and the checks follow with no further call.
        DialogVersionCreateBackgroundManager uploader;
        EXPECT_EQ(uploader.upload(localUuid) != nullptr, c.queued);
        const QString recovered = DialogVersionCreateBackgroundManager::recoveredFolder() + name + ".kzp";
        EXPECT_EQ(uploader.recoveredFiles(), c.recovered ? QStringList{recovered} : QStringList());
        // Whichever way the case went, the document must still be a readable container, either in
        // the recovered folder or in its pending place.
        EXPECT_TRUE(tolv::isKzpFile((c.recovered ? recovered : pendingFilePathFor(localUuid)).toStdU16String()));
    }
    networkTempDir() = saved;
}

TEST_F(DialogVersionCreateTest, CancelDuringTheCheckWritesNothingAndSaysNothing)
{
    FakeCloudServer::TReply held;
    // The server keeps this reply back, which holds the dialog in its check for as long as the
    // test needs.
    held.hold = true;
    server.answer("/drive-api/v1/illustrations/77/", held);
    SteppedClock clock{0};
    DialogVersionCreate dialog(&image, &window, QUuid::createUuid(), QString(), false, nullptr);
    dialog.show();
    // Waits until the request has reached the server, so that Cancel lands during the check and
    // not before it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests.isEmpty(); }, 10000));
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    // The held call is dropped at once; the window goes on the next tick.
    EXPECT_TRUE(dialog.isVisible());
    // One poll interval is the tick the deferred close waits for. Advancing the clock is followed
    // by the notification that it moved.
    SteppedClock::advance(DialogNetworkAccessBase::pollIntervalMsec);
    tolv::msecClockStepped();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 10000));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.written);
    // A cancelled check does not count as a failed one, in contrast to the server error and the
    // skipped check, which both set the flag.
    EXPECT_FALSE(dialog.checkFailed);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(pendingNames().isEmpty());
}

// A pending folder that cannot take the document, or a sidecar that cannot be written, fails with the
// save warning naming the path and leaves no half of the pair behind.
TEST_F(DialogVersionCreateTest, AFailedWriteWarnsWithThePathAndLeavesNothingBehind)
{
    const QUuid localUuid = QUuid::createUuid();
    const QString name = compactUuidString(localUuid);
    // The sidecar's place is taken by a folder.
    ASSERT_TRUE(QDir(pending.path()).mkdir(name + QStringLiteral(".json")));
    DialogVersionCreate blocked(&image, &window, localUuid, QString(), true, nullptr);
    EXPECT_EQ(runUntilClosed(blocked), QDialog::Rejected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Failed to save\n\n(There is a possibility to be saved under a different "
                             "name)\n\n")
                  + pending.filePath(name + QStringLiteral(".json")));
    // The blocking folder is not listed, so an empty result means that the document written before
    // the failure was removed again.
    EXPECT_TRUE(pendingNames().isEmpty());

    boxes.clear();
    // This folder is never created, so here the document itself has nowhere to go. TearDown puts
    // the global path back.
    networkTempDir() = pending.filePath(QStringLiteral("missing/"));
    DialogVersionCreate nowhere(&image, &window, QUuid::createUuid(), QString(), true, nullptr);
    EXPECT_EQ(runUntilClosed(nowhere), QDialog::Rejected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Failed to save")));
    EXPECT_TRUE(pendingNames().isEmpty());
}

// Cancel after the pair is written and the dialog accepted, before the close's tick, neither deletes the
// pair nor turns the acceptance into a rejection.
TEST_F(DialogVersionCreateTest, CancelAfterTheAcceptanceBeforeTheTickKeepsThePair)
{
    SteppedClock clock{0};
    const QUuid localUuid = QUuid::createUuid();
    DialogVersionCreate dialog(&image, &window, localUuid, QString(), true, nullptr);
    dialog.show();
    // The clock stands at 0 while events are processed, so the dialog can write and accept but not
    // yet close. That opens the gap in which the Cancel below is clicked.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.written; }, 10000));
    ASSERT_TRUE(dialog.isVisible());
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    SteppedClock::advance(DialogNetworkAccessBase::pollIntervalMsec);
    tolv::msecClockStepped();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 10000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(pendingFilePathFor(localUuid)));
    EXPECT_TRUE(QFile::exists(sidecarPathFor(pendingFilePathFor(localUuid))));
}

// A prepared file is moved into the pending folder instead of writing the document again.
TEST_F(DialogVersionCreateTest, APreparedFileIsMovedIntoThePendingFolder)
{
    QTemporaryDir elsewhere;
    const QString prepared = elsewhere.filePath(QStringLiteral("prepared.kzp"));
    // Saved from the same document the window holds, so the dialog receives a genuine container
    // and not a placeholder.
    ASSERT_TRUE(tolv::saveKzpFile(window.document, prepared.toStdU16String(), tolv::TSaveOption()));
    DialogVersionCreate dialog(&image, &window, QUuid::createUuid(), prepared, true, nullptr);
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Accepted);
    // The source being gone is what distinguishes a move from a copy.
    EXPECT_FALSE(QFile::exists(prepared));
    EXPECT_TRUE(tolv::isKzpFile(dialog.writtenFilePath().toStdU16String()));
    EXPECT_EQ(window.repaints, 0);
}

} // namespace
