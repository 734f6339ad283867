#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "engine/base/msec_timer.h"

#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "tests/ui/versionupload/upload_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/versionupload/version_upload_failed.h"
#include "ui/versionupload/version_upload_job.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"

namespace {

class VersionUploadTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(dataFolder.isValid());
        ASSERT_TRUE(QDir(dataFolder.path()).mkdir(QStringLiteral("network_temp")));
        previousFolder = std::exchange(networkTempDir(), pending.path() + QLatin1Char('/'));
        Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}});
    }
    void TearDown() override
    {
        Kesv::authUser().setNull(true);
        networkTempDir() = previousFolder;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    // Writes a pending pair of the artwork for the window; returns its document's path.
    QString writePair(const QUuid& localUuid, qint64 artworkId, const QUuid& windowUuid,
                      const QString& permission = QStringLiteral("owner"))
    {
        const QString path = pendingFilePathFor(localUuid);
        EXPECT_TRUE(tolv::saveKzpFile(window.document, path.toStdU16String(), tolv::TSaveOption()));
        EXPECT_TRUE(writePendingTestSidecar(path, localUuid, artworkId, windowUuid, permission));
        return path;
    }
    // Queues a pair of the artwork saved by the test window.
    int queue(DialogVersionCreateBackgroundManager& uploader, qint64 artworkId, QUuid* localUuid = nullptr,
              int role = 5)
    {
        const QUuid id = QUuid::createUuid();
        if (localUuid)
            *localUuid = id;
        Kesv::Illustration image(artworkId);
        image.setRequesterPermission(role);
        return uploader.startUpload(&image, writePair(id, artworkId, window.uuid), -1, 3, &window, false);
    }
    QStringList pendingNames() const
    {
        QStringList names = QDir(pending.path()).entryList(QDir::Files);
        names.sort();
        return names;
    }

    QTemporaryDir dataFolder;
    const QDir pending{dataFolder.filePath(QStringLiteral("network_temp"))};
    QString previousFolder;
    UploadTestWindow window;
};

TEST_F(VersionUploadTest, AtStartBrokenPairsGoAndIntactOnesAreQueuedWithoutAWindow)
{
    const QUuid intact = QUuid::createUuid();
    writePair(intact, 11, QUuid::createUuid());
    // A document without its sidecar, a sidecar without its document, a pair whose sidecar is no object.
    const QUuid lonelyDocument = QUuid::createUuid();
    writePair(lonelyDocument, 12, QUuid());
    QFile::remove(sidecarPathFor(pendingFilePathFor(lonelyDocument)));
    const QUuid lonelySidecar = QUuid::createUuid();
    writePair(lonelySidecar, 13, QUuid());
    QFile::remove(pendingFilePathFor(lonelySidecar));
    const QUuid broken = QUuid::createUuid();
    writePair(broken, 14, QUuid());
    QFile sidecar(sidecarPathFor(pendingFilePathFor(broken)));
    ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sidecar.write("[1, 2]");
    sidecar.close();

    DialogVersionCreateBackgroundManager uploader;
    EXPECT_EQ(uploader.uploadCount(), 1);
    ASSERT_NE(uploader.upload(intact), nullptr);
    EXPECT_EQ(uploader.upload(intact)->artworkId(), 11);
    EXPECT_TRUE(uploader.upload(intact)->isReady());
    // A resumed pair names no window that is open.
    EXPECT_TRUE(uploader.upload(intact)->windowUuid().isNull());
    const QString name = compactUuidString(intact);
    EXPECT_EQ(pendingNames(), QStringList({name + ".json", name + ".kzp"}));
    // The documents without a readable sidecar are whole: they are kept beside, not deleted.
    QStringList recovered;
    for (const QUuid& id : {lonelyDocument, broken})
        recovered << dataFolder.filePath(QStringLiteral("network_recovered/") + compactUuidString(id) + ".kzp");
    recovered.sort();
    QStringList reported = uploader.recoveredFiles();
    reported.sort();
    EXPECT_EQ(reported, recovered);
    for (const QString& path : recovered)
        EXPECT_TRUE(tolv::isKzpFile(path.toStdU16String())) << path.toStdString();
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(DialogVersionCreateBackgroundManager::recoveredFolder()) & others);
}

TEST_F(VersionUploadTest, StartUploadQueuesReplacesAWaitingSaveAndRefusesWhatItCannotTake)
{
    DialogVersionCreateBackgroundManager uploader;
    QUuid first;
    ASSERT_EQ(queue(uploader, 11, &first), DialogVersionCreateBackgroundManager::uploadQueued);
    EXPECT_FALSE(uploader.upload(first)->isRunning());
    EXPECT_EQ(uploader.upload(first)->windowUuid(), window.uuid);
    // A waiting upload: the window is not uploading yet.
    EXPECT_FALSE(uploader.isUploading(window.uuid));

    // A newer save of the same artwork replaces the waiting one and its pair.
    QUuid second;
    ASSERT_EQ(queue(uploader, 11, &second), DialogVersionCreateBackgroundManager::uploadQueued);
    EXPECT_EQ(uploader.uploadCount(), 1);
    EXPECT_EQ(uploader.upload(first), nullptr);
    EXPECT_FALSE(QFile::exists(pendingFilePathFor(first)));

    // The same local uuid twice.
    Kesv::Illustration image(12);
    const QUuid twice = QUuid::createUuid();
    ASSERT_EQ(uploader.startUpload(&image, writePair(twice, 12, window.uuid), -1, 3, &window, false),
              DialogVersionCreateBackgroundManager::uploadQueued);
    EXPECT_EQ(uploader.startUpload(&image, pendingFilePathFor(twice), -1, 3, &window, false),
              DialogVersionCreateBackgroundManager::uploadAlreadyQueued);

    // A pair whose document is missing cannot be prepared: nothing queued, the sidecar deleted.
    const QUuid gone = QUuid::createUuid();
    const QString path = writePair(gone, 13, window.uuid);
    QFile::remove(path);
    EXPECT_EQ(uploader.startUpload(&image, path, -1, 3, &window, false),
              DialogVersionCreateBackgroundManager::uploadNotPrepared);
    EXPECT_EQ(uploader.upload(gone), nullptr);
    EXPECT_FALSE(QFile::exists(sidecarPathFor(path)));
    // A pair whose sidecar states another uuid than its name could never be found again: dropped.
    const QString misnamed = writePair(QUuid::createUuid(), 14, window.uuid);
    const QString renamed = pendingFilePathFor(QUuid::createUuid());
    ASSERT_TRUE(QFile::rename(misnamed, renamed));
    ASSERT_TRUE(QFile::rename(sidecarPathFor(misnamed), sidecarPathFor(renamed)));
    EXPECT_EQ(uploader.startUpload(&image, renamed, -1, 3, &window, false),
              DialogVersionCreateBackgroundManager::uploadNotPrepared);
    EXPECT_FALSE(QFile::exists(renamed));
    EXPECT_FALSE(QFile::exists(sidecarPathFor(renamed)));
    // Outside the pending folder the files are not the uploader's: refused, and left alone.
    QTemporaryDir elsewhere;
    const QString foreign = elsewhere.filePath(QStringLiteral("mine.kzp"));
    ASSERT_TRUE(QFile::copy(pendingFilePathFor(twice), foreign));
    ASSERT_TRUE(QFile::copy(sidecarPathFor(pendingFilePathFor(twice)), sidecarPathFor(foreign)));
    EXPECT_EQ(uploader.startUpload(&image, foreign, -1, 3, &window, false),
              DialogVersionCreateBackgroundManager::uploadNotPrepared);
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(QFile::exists(sidecarPathFor(foreign)));

    // A save of an artwork whose upload runs is refused; the pair stays on disk, unqueued.
    FakeCloudServer::TReply held;
    held.hold = true;
    server.answer("/drive-api/v1/illustrations/11/versions/_create/", held);
    server.answer("/drive-api/v1/illustrations/12/versions/_create/", held);
    uploader.tick();
    uploader.tick();
    ASSERT_TRUE(uploader.upload(second)->isRunning());
    EXPECT_TRUE(uploader.isUploading(window.uuid));
    QUuid refused;
    EXPECT_EQ(queue(uploader, 11, &refused), DialogVersionCreateBackgroundManager::uploadRefusedRunning);
    EXPECT_EQ(uploader.upload(refused), nullptr);
    EXPECT_TRUE(QFile::exists(pendingFilePathFor(refused)));
    EXPECT_EQ(uploader.uploadCount(), 2);
}

TEST_F(VersionUploadTest, TicksStartOneUploadEachWhileSignedInAndAtMostThree)
{
    FakeCloudServer::TReply held;
    held.hold = true;
    for (qint64 id : {21, 22, 23, 24})
        server.answer("/drive-api/v1/illustrations/" + QByteArray::number(id) + "/versions/_create/", held);
    DialogVersionCreateBackgroundManager uploader;
    for (qint64 id : {21, 22, 23, 24})
        ASSERT_EQ(queue(uploader, id), DialogVersionCreateBackgroundManager::uploadQueued);

    Kesv::authUser().setNull(true);
    uploader.tick();
    EXPECT_EQ(uploader.runningCount(), 0);
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}});
    uploader.busy = true;
    uploader.tick();
    EXPECT_EQ(uploader.runningCount(), 0);
    uploader.busy = false;
    for (int expected : {1, 2, 3, 3}) {
        uploader.tick();
        EXPECT_EQ(uploader.runningCount(), expected);
    }
    EXPECT_EQ(uploader.uploadCount(), 4);
    // Running uploads are aborted by a cancel; with removeFiles their pairs go too.
    uploader.cancelAll(true);
    EXPECT_EQ(uploader.uploadCount(), 0);
    EXPECT_TRUE(pendingNames().isEmpty());
}

// A writer's upload: the version is announced, the document sent as a form, the version completed
// without being applied (the user is told once), the image fetched again, and the window hears of the
// success once the pair is gone.
TEST_F(VersionUploadTest, AWritersUploadRunsTheWholeChainAndReportsTheNewVersion)
{
    struct TCase {
        int role;
        bool withApply;
        size_t boxes;
    };
    for (const TCase c : {TCase{2, false, 1}, TCase{3, true, 0}}) {
        SCOPED_TRACE(c.role);
        server.requests.clear();
        answerVersionChain(server, 31, FakeCloudServer::envelopeReply("S000000", versionCreatedReply(server)));
        CloudBoxRecorder boxes;
        DialogVersionCreateBackgroundManager uploader;
        QSignalSpy ended(&uploader, &DialogVersionCreateBackgroundManager::uploadEnded);
        ASSERT_EQ(queue(uploader, 31, nullptr, c.role), DialogVersionCreateBackgroundManager::uploadQueued);
        window.titleRefreshes = 0;
        uploader.tick();
        EXPECT_EQ(window.titleRefreshes, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 10000));
        EXPECT_EQ(window.titleRefreshes, 2);
        EXPECT_EQ(ended[0][0].toUuid(), window.uuid);
        EXPECT_TRUE(ended[0][1].toBool());
        EXPECT_EQ(ended[0][2].toInt(), 6);
        ASSERT_EQ(server.requests.size(), 4);
        EXPECT_EQ(server.requests[0].path, "/drive-api/v1/illustrations/31/versions/_create/");
        const QJsonObject created =
            QJsonDocument::fromJson(server.requests[0].body).object()[QStringLiteral("body")].toObject();
        EXPECT_EQ(created[QStringLiteral("parentVersionNumber")].toInt(), 3);
        EXPECT_EQ(created[QStringLiteral("sourceFileStat")].toObject()[QStringLiteral("width")].toInt(), 40);
        EXPECT_EQ(server.requests[1].path, "/bucket/");
        // The document sent is the one announced: its digest and size match.
        const FakeCloudServer::TPart* document = server.requests[1].part("file");
        ASSERT_NE(document, nullptr);
        const QJsonObject announced = created[QStringLiteral("sourceFileStat")].toObject();
        EXPECT_EQ(announced[QStringLiteral("md5")].toString().toLatin1(),
                  QCryptographicHash::hash(document->body, QCryptographicHash::Md5).toHex());
        EXPECT_EQ(announced[QStringLiteral("size")].toInteger(), document->body.size());
        EXPECT_EQ(server.requests[2].path, "/drive-api/v1/illustrations/31/versions/6/_create_completed/");
        const QJsonObject completed =
            QJsonDocument::fromJson(server.requests[2].body).object()[QStringLiteral("body")].toObject();
        EXPECT_EQ(completed[QStringLiteral("withApply")].toBool(), c.withApply);
        EXPECT_EQ(server.requests[3].path, "/drive-api/v1/illustrations/31/");
        ASSERT_EQ(boxes.boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The version saved was not applied"));
        }
        EXPECT_EQ(uploader.uploadCount(), 0);
        EXPECT_FALSE(uploader.offline);
        EXPECT_TRUE(pendingNames().isEmpty());
    }
}

// A failure that may pass keeps the upload for another attempt and tells nobody; any other failure
// ends the upload but keeps its pair as failed, the saved version the user decides on, and the window
// hears of it so that nobody waits for the save for ever.
TEST_F(VersionUploadTest, RetryableFailuresKeepTheUploadAndOthersKeepThePairAsFailed)
{
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
        bool queued;
        bool offline;
    };
    const TCase cases[] = {
        {"service unavailable", {503, "text/plain", "busy", {}, false}, true, true},
        {"not found", {404, "text/plain", "gone", {}, false}, false, true},
        {"service refusal", FakeCloudServer::envelopeReply("E000403", "{}"), false, false},
        {"service asks to retry", FakeCloudServer::envelopeReply("R000001", "{}"), true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The pair an earlier case kept would be resumed.
        for (const QString& name : pendingNames())
            QFile::remove(pending.filePath(name));
        server.answer("/drive-api/v1/illustrations/41/versions/_create/", c.reply);
        window.titleRefreshes = 0;
        CloudBoxRecorder boxes;
        QUuid localUuid;
        {
            DialogVersionCreateBackgroundManager uploader;
            QSignalSpy ended(&uploader, &DialogVersionCreateBackgroundManager::uploadEnded);
            QSignalSpy kept(&uploader, &DialogVersionCreateBackgroundManager::uploadKeptAsFailed);
            ASSERT_EQ(queue(uploader, 41, &localUuid), DialogVersionCreateBackgroundManager::uploadQueued);
            uploader.tick();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !uploader.upload(localUuid) || !uploader.upload(localUuid)->isRunning(); }, 10000));
            EXPECT_EQ(uploader.offline, c.offline);
            // The title showed the run and shows its end.
            EXPECT_EQ(window.titleRefreshes, 2);
            EXPECT_TRUE(QFile::exists(pendingFilePathFor(localUuid)));
            EXPECT_TRUE(QFile::exists(sidecarPathFor(pendingFilePathFor(localUuid))));
            if (c.queued) {
                ASSERT_NE(uploader.upload(localUuid), nullptr);
                EXPECT_TRUE(uploader.upload(localUuid)->isReady());
                EXPECT_EQ(ended.count(), 0);
                EXPECT_TRUE(boxes.boxes.empty());
                EXPECT_TRUE(uploader.failedUploads().isEmpty());
                continue;
            }
            EXPECT_EQ(uploader.upload(localUuid), nullptr);
            EXPECT_EQ(uploader.failedUploads(), QList<QUuid>{localUuid});
            ASSERT_EQ(ended.count(), 1);
            EXPECT_EQ(ended[0][0].toUuid(), window.uuid);
            EXPECT_FALSE(ended[0][1].toBool());
            ASSERT_EQ(kept.count(), 1);
            EXPECT_EQ(kept[0][0].toUuid(), localUuid);
        }
        if (c.queued)
            continue;
        // The failed pair outlives the run and is offered again at the next start, not uploaded.
        DialogVersionCreateBackgroundManager next;
        EXPECT_EQ(next.uploadCount(), 0);
        EXPECT_EQ(next.failedUploads(), QList<QUuid>{localUuid});
    }
}

// What the user may do with a failed pair: upload it again, save it as a local file (the document's
// bytes, the pair gone), or leave it for later; a cancelled save changes nothing.
TEST_F(VersionUploadTest, AFailedPairIsUploadedAgainSavedLocallyOrLeftAsTheUserChooses)
{
    server.answer("/drive-api/v1/illustrations/71/versions/_create/", FakeCloudServer::envelopeReply("E000403", "{}"));
    struct TCase {
        const char* what;
        const char* button;
        bool chooseFile;
        FailedUploadChoice choice;
        bool queued;
        bool pairLeft;
    };
    const TCase cases[] = {
        {"upload again", "Upload Again", false, FailedUploadChoice::UploadAgain, true, true},
        {"save locally", "Save as Local File...", true, FailedUploadChoice::SavedAsLocalFile, false, false},
        {"save cancelled", "Save as Local File...", false, FailedUploadChoice::Later, false, true},
        {"later", "Later", false, FailedUploadChoice::Later, false, true},
    };
    QTemporaryDir local;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : pendingNames())
            QFile::remove(pending.filePath(name));
        DialogVersionCreateBackgroundManager uploader;
        QUuid localUuid;
        {
            CloudBoxRecorder quiet;
            ASSERT_EQ(queue(uploader, 71, &localUuid), DialogVersionCreateBackgroundManager::uploadQueued);
            uploader.tick();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !uploader.upload(localUuid); }, 10000));
        }
        QFile document(pendingFilePathFor(localUuid));
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        const QByteArray bytes = document.readAll();
        document.close();
        QStringList shown;
        const TCloudBoxRunner previous = setCloudBoxRunner([&](QMessageBox& box) {
            shown << box.text();
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == QLatin1String(c.button))
                    button->click();
            }
            return 0;
        });
        const QString target = local.filePath(QStringLiteral("kept.kzp"));
        QString suggested;
        const FailedUploadChoice choice =
            offerFailedUpload(uploader, localUuid, nullptr, [&](const QString&, const QString& name) {
                suggested = name;
                return c.chooseFile ? target : QString();
            });
        setCloudBoxRunner(previous);
        EXPECT_EQ(choice, c.choice);
        EXPECT_EQ(shown,
                  QStringList{QStringLiteral("Sky could not be uploaded to the cloud. The saved version is kept "
                                             "on this computer until you upload it again or save it as a "
                                             "local file.")});
        EXPECT_EQ(uploader.upload(localUuid) != nullptr, c.queued);
        EXPECT_EQ(QFile::exists(pendingFilePathFor(localUuid)), c.pairLeft);
        EXPECT_EQ(uploader.failedUploads().isEmpty(), c.queued || !c.pairLeft);
        if (c.chooseFile) {
            EXPECT_EQ(suggested, QStringLiteral("Sky.kzp"));
            QFile saved(target);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll(), bytes);
        }
    }
}

// The offline wait is measured on the monotonic clock: a failure at 23:59 is retried 180 seconds
// later, after midnight, and not before. A failure of the service that may pass is asked again after a
// wait that doubles each time, so a failing service is not asked at every tick.
TEST_F(VersionUploadTest, RetriesWaitOnTheSteppedClockAcrossMidnightAndBackOffAfterEachFailure)
{
    SteppedClock clock(0);
    clock.advance((23 * 3600 + 59 * 60) * 1000LL);
    const auto step = [&](int64_t msec) {
        clock.advance(msec);
        tolv::msecClockStepped();
        QCoreApplication::processEvents();
    };
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
        // After each failure: the wait before which no new attempt starts, then the step that starts it.
        std::vector<int64_t> waits;
    };
    const TCase cases[] = {
        {"network failure", {503, "text/plain", "busy", {}, false}, {180000, 180000}},
        {"service asks to retry", FakeCloudServer::envelopeReply("R000001", "{}"), {10000, 20000, 40000}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : pendingNames())
            QFile::remove(pending.filePath(name));
        const QByteArray path = "/drive-api/v1/illustrations/81/versions/_create/";
        server.answer(path, c.reply);
        DialogVersionCreateBackgroundManager uploader;
        QUuid localUuid;
        ASSERT_EQ(queue(uploader, 81, &localUuid), DialogVersionCreateBackgroundManager::uploadQueued);
        const auto attempts = [&] {
            return std::count_if(server.requests.begin(), server.requests.end(),
                                 [&](const auto& request) { return request.path == path; });
        };
        server.requests.clear();
        step(DialogVersionCreateBackgroundManager::tickMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !uploader.upload(localUuid)->isRunning(); }, 10000));
        ASSERT_EQ(attempts(), 1);
        for (size_t i = 0; i < c.waits.size(); ++i) {
            SCOPED_TRACE(i);
            // The failed call marked the network inaccessible, so only the wait clears the way.
            int64_t waited = 0;
            while (waited + DialogVersionCreateBackgroundManager::tickMs < c.waits[i]) {
                step(DialogVersionCreateBackgroundManager::tickMs);
                waited += DialogVersionCreateBackgroundManager::tickMs;
                // An attempt runs from the tick that starts it until its answer is handled.
                ASSERT_FALSE(uploader.upload(localUuid)->isRunning()) << waited;
            }
            EXPECT_EQ(attempts(), int(i) + 1);
            step(c.waits[i] - waited);
            ASSERT_TRUE(QTest::qWaitFor([&] { return attempts() == int(i) + 2; }, 10000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !uploader.upload(localUuid)->isRunning(); }, 10000));
        }
    }
}

// Two saves of one artwork left at the last exit: the later save (by its sidecar's time) is the one
// queued, whichever the folder lists first; the earlier pair goes as the later save replaces it.
TEST_F(VersionUploadTest, OfTwoPairsOfAnArtworkAtStartTheLaterSaveWins)
{
    const QDateTime base = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const bool firstIsLater : {false, true}) {
        SCOPED_TRACE(firstIsLater);
        for (const QString& name : pendingNames())
            QFile::remove(pending.filePath(name));
        const QUuid first = QUuid::createUuid();
        const QUuid second = QUuid::createUuid();
        writePair(first, 91, QUuid());
        writePair(second, 91, QUuid());
        const auto stamp = [](const QUuid& id, const QDateTime& time) {
            QFile sidecar(sidecarPathFor(pendingFilePathFor(id)));
            ASSERT_TRUE(sidecar.open(QIODevice::ReadWrite));
            ASSERT_TRUE(sidecar.setFileTime(time, QFileDevice::FileModificationTime));
        };
        stamp(first, firstIsLater ? base.addSecs(60) : base);
        stamp(second, firstIsLater ? base : base.addSecs(60));
        const QUuid later = firstIsLater ? first : second;
        const QUuid earlier = firstIsLater ? second : first;
        DialogVersionCreateBackgroundManager uploader;
        EXPECT_EQ(uploader.uploadCount(), 1);
        EXPECT_NE(uploader.upload(later), nullptr);
        EXPECT_TRUE(QFile::exists(pendingFilePathFor(later)));
        EXPECT_FALSE(QFile::exists(pendingFilePathFor(earlier)));
        EXPECT_FALSE(QFile::exists(sidecarPathFor(pendingFilePathFor(earlier))));
    }
}

// A failed run starts again with the version's creation; an aborted job, also one aborted while its
// not-applied notice is open, reports nothing and sends nothing more.
TEST_F(VersionUploadTest, ARunAfterAFailureStartsOverAndAnAbortedJobEndsSilently)
{
    const QByteArray create = "/drive-api/v1/illustrations/95/versions/_create/";
    answerVersionChain(server, 95, FakeCloudServer::envelopeReply("S000000", versionCreatedReply(server)));
    server.queueFault("/bucket/", {500, "text/plain", "down", {}, false});
    CloudBoxRecorder boxes;
    {
        DialogVersionCreateBackgroundManager uploader;
        QSignalSpy ended(&uploader, &DialogVersionCreateBackgroundManager::uploadEnded);
        QUuid localUuid;
        ASSERT_EQ(queue(uploader, 95, &localUuid), DialogVersionCreateBackgroundManager::uploadQueued);
        server.requests.clear();
        uploader.tick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !uploader.upload(localUuid)->isRunning(); }, 10000));
        ASSERT_NE(uploader.upload(localUuid), nullptr);
        uploader.upload(localUuid)->run();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 10000));
        EXPECT_TRUE(ended[0][1].toBool());
        QList<QByteArray> paths;
        for (const auto& request : server.requests)
            paths << request.path;
        EXPECT_EQ(paths,
                  (QList<QByteArray>{create, "/bucket/", create, "/bucket/",
                                     "/drive-api/v1/illustrations/95/versions/6/_create_completed/",
                                     "/drive-api/v1/illustrations/95/"}));
    }
    {
        // Aborted while its first call is held.
        FakeCloudServer::TReply held;
        held.hold = true;
        server.answer(create, held);
        DialogVersionCreateBackgroundManager uploader;
        QUuid localUuid;
        ASSERT_EQ(queue(uploader, 95, &localUuid), DialogVersionCreateBackgroundManager::uploadQueued);
        QSignalSpy jobEnded(uploader.upload(localUuid), &DialogVersionCreateBackground::uploadEnd);
        uploader.tick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount(create) == 1; }, 10000));
        uploader.removeUpload(localUuid);
        server.release(create);
        // With no call of the uploader under way, the released answer has nobody to reach.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cloudRepliesAlive(uploader) == 0; }, 10000));
        EXPECT_EQ(jobEnded.count(), 0);
    }
    {
        // Aborted from inside the writer's notice, which runs an event loop of its own.
        answerVersionChain(server, 95, FakeCloudServer::envelopeReply("S000000", versionCreatedReply(server)));
        DialogVersionCreateBackgroundManager uploader;
        QSignalSpy ended(&uploader, &DialogVersionCreateBackgroundManager::uploadEnded);
        QUuid localUuid;
        ASSERT_EQ(queue(uploader, 95, &localUuid, 2), DialogVersionCreateBackgroundManager::uploadQueued);
        bool shown = false;
        const TCloudBoxRunner previous = setCloudBoxRunner([&](QMessageBox&) {
            shown = true;
            uploader.removeUpload(localUuid);
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return int(QMessageBox::Ok);
        });
        server.requests.clear();
        uploader.tick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && cloudRepliesAlive(uploader) == 0; }, 10000));
        setCloudBoxRunner(previous);
        EXPECT_EQ(ended.count(), 0);
        EXPECT_EQ(server.requests.size(), 2);
        EXPECT_FALSE(QFile::exists(pendingFilePathFor(localUuid)));
    }
}

TEST_F(VersionUploadTest, ASaveReplacingAnotherWindowsWaitingUploadTellsThatWindow)
{
    UploadTestWindow other;
    const QUuid waiting = QUuid::createUuid();
    Kesv::Illustration image(61);
    image.setRequesterPermission(5);
    DialogVersionCreateBackgroundManager uploader;
    QSignalSpy ended(&uploader, &DialogVersionCreateBackgroundManager::uploadEnded);
    ASSERT_EQ(uploader.startUpload(&image, writePair(waiting, 61, other.uuid), -1, 3, &other, false),
              DialogVersionCreateBackgroundManager::uploadQueued);
    ASSERT_EQ(queue(uploader, 61), DialogVersionCreateBackgroundManager::uploadQueued);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].toUuid(), other.uuid);
    EXPECT_FALSE(ended[0][1].toBool());
    // The same window saving again is not told: its newer save goes on.
    ASSERT_EQ(queue(uploader, 61), DialogVersionCreateBackgroundManager::uploadQueued);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(uploader.uploadCount(), 1);
}

TEST_F(VersionUploadTest, WaitingUploadsOfAnArtworkCanBeDroppedAndQueuedPairsOutliveTheUploader)
{
    QUuid kept;
    const QUuid unqueued = QUuid::createUuid();
    {
        DialogVersionCreateBackgroundManager uploader;
        QUuid dropped;
        ASSERT_EQ(queue(uploader, 51, &dropped), DialogVersionCreateBackgroundManager::uploadQueued);
        ASSERT_EQ(queue(uploader, 52, &kept), DialogVersionCreateBackgroundManager::uploadQueued);
        uploader.dropWaitingUploadsOfArtwork(51);
        EXPECT_EQ(uploader.upload(dropped), nullptr);
        EXPECT_FALSE(QFile::exists(pendingFilePathFor(dropped)));
        EXPECT_NE(uploader.upload(kept), nullptr);
        writePair(unqueued, 53, window.uuid);
    }
    // The queued pair stays for the next start; a pair nobody queued goes.
    const QString name = compactUuidString(kept);
    EXPECT_EQ(pendingNames(), QStringList({name + ".json", name + ".kzp"}));
}

TEST(VersionUploadPending, SidecarsThatAreNoObjectOrTooLargeReadAsEmpty)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("a.b.kzp"));
    EXPECT_EQ(sidecarPathFor(document), folder.filePath(QStringLiteral("a.b.json")));
    const struct {
        const char* what;
        QByteArray text;
        bool object;
    } cases[] = {
        {"object", R"({"localUuid":"x"})", true},
        {"empty", "", false},
        {"array", "[1]", false},
        {"cut", R"({"localUuid":)", false},
        {"oversized", QByteArray(2 << 20, ' ') + "{}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(sidecarPathFor(document));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        EXPECT_EQ(!readSidecar(document).isEmpty(), c.object);
        QFile(document).open(QIODevice::WriteOnly);
        EXPECT_EQ(checkPendingPair(document, true), c.object);
        EXPECT_EQ(QFile::exists(document), c.object);
    }
}

} // namespace
