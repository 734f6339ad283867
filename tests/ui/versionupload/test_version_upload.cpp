#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/versionupload/version_upload_job.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"
#include "ui/versionupload/version_upload_window.h"

namespace {

// A canvas window as the uploader sees it.
class UploadTestWindow : public QObject, public KesvUploadWindow {
public:
    UploadTestWindow()
    {
        document.setCanvasSize(40, 30);
        int32_t index = -1;
        document.addLayer32(index, false, false);
    }
    QUuid uploadWindowUuid() const override { return uuid; }
    tolv::CMangaDocument* uploadDocument() override { return &document; }
    bool uploadWindowClosing() const override { return false; }
    void refreshUploadTitle() override { ++titleRefreshes; }
    void repaintUploadWindow() override {}

    QUuid uuid = QUuid::createUuid();
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{&snap, &settings};
    int titleRefreshes = 0;
};

class VersionUploadTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(pending.isValid());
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
        const QJsonObject sidecar{{QStringLiteral("artworkId"), double(artworkId)},
                                  {QStringLiteral("artworkType"), QStringLiteral("illustration")},
                                  {QStringLiteral("parentId"), -1},
                                  {QStringLiteral("versionNumber"), -1},
                                  {QStringLiteral("parentVersionNumber"), 3},
                                  {QStringLiteral("localUuid"), localUuid.toString()},
                                  {QStringLiteral("widgetChildUuid"), windowUuid.toString()},
                                  {QStringLiteral("requesterPermission"), permission},
                                  {QStringLiteral("kesvImage"), QJsonObject{{QStringLiteral("title"), "Sky"}}}};
        QFile file(sidecarPathFor(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(sidecar).toJson());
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
    // The chain of a version of the artwork, each reply as given.
    void answerChain(qint64 artworkId, const FakeCloudServer::TReply& create)
    {
        const QByteArray image = "/drive-api/v1/illustrations/" + QByteArray::number(artworkId) + "/";
        server.answer(image + "versions/_create/", create);
        FakeCloudServer::TReply stored;
        stored.body = "stored";
        server.answer("/bucket/", stored);
        server.answer(image + "versions/6/_create_completed/",
                      FakeCloudServer::envelopeReply("S000000", R"({"versionNumber":6})"));
        server.answer(
            image,
            FakeCloudServer::envelopeReply("S000000",
                                           R"({"id":)" + QByteArray::number(artworkId)
                                               + R"(,"type":"illustration","latestVersion":{"versionNumber":6}})"));
    }
    QByteArray createdReply() const
    {
        return R"({"versionNumber":6,"sourceFileUploadInfo":{"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11","url":")"
            + server.baseUrl().toUtf8() + R"(/bucket/","filePropertyName":"file"}})";
    }
    QStringList pendingNames() const
    {
        QStringList names = QDir(pending.path()).entryList(QDir::Files);
        names.sort();
        return names;
    }

    QTemporaryDir pending;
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
        answerChain(31, FakeCloudServer::envelopeReply("S000000", createdReply()));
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
// drops it with its pair, and the window hears of it so that nobody waits for the save for ever.
TEST_F(VersionUploadTest, RetryableFailuresKeepTheUploadAndOthersEndItForTheWindow)
{
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
        bool kept;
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
        DialogVersionCreateBackgroundManager uploader;
        QSignalSpy ended(&uploader, &DialogVersionCreateBackgroundManager::uploadEnded);
        QUuid localUuid;
        ASSERT_EQ(queue(uploader, 41, &localUuid), DialogVersionCreateBackgroundManager::uploadQueued);
        uploader.tick();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !uploader.upload(localUuid) || !uploader.upload(localUuid)->isRunning(); }, 10000));
        EXPECT_EQ(uploader.offline, c.offline);
        if (c.kept) {
            // The title showed the run and shows its end.
            EXPECT_EQ(window.titleRefreshes, 2);
            ASSERT_NE(uploader.upload(localUuid), nullptr);
            EXPECT_TRUE(uploader.upload(localUuid)->isReady());
            EXPECT_TRUE(QFile::exists(pendingFilePathFor(localUuid)));
            EXPECT_EQ(ended.count(), 0);
            EXPECT_TRUE(boxes.boxes.empty());
            continue;
        }
        EXPECT_EQ(uploader.upload(localUuid), nullptr);
        EXPECT_FALSE(QFile::exists(pendingFilePathFor(localUuid)));
        ASSERT_EQ(ended.count(), 1);
        EXPECT_EQ(ended[0][0].toUuid(), window.uuid);
        EXPECT_FALSE(ended[0][1].toBool());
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
