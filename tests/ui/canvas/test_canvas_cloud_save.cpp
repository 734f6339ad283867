#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/dialog_kesv_sync_file_save_as_cloud.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/cloud/dialog_version_create.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/versionupload/version_upload_job.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

FakeCloudServer::TReply okReply(const QByteArray& body)
{
    return {200, "application/json", FakeCloudServer::envelope("S000000", "ok", body), {}, false};
}

FakeCloudServer::TReply refusedReply()
{
    return {200, "application/json", FakeCloudServer::envelope("E000403", "no", "{}"), {}, false};
}

class CanvasCloudSaveTest : public FakeCloudServiceTest<uiTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<uiTestApplication>::SetUp();
        ASSERT_TRUE(pending.isValid());
        previousFolder = std::exchange(networkTempDir(), pending.path() + QLatin1Char('/'));
        Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}});
        // The user's one team, kept from an earlier fetch: the save form offers it without asking.
        Kesv::Team team;
        team.importFromJson(
            QJsonDocument::fromJson(R"({"id":9,"name":"Mine","requesterPermission":"owner"})").object());
        Kesv::signedInTeams() = {team};
        uploader = std::make_unique<DialogVersionCreateBackgroundManager>();
        host.uploader = uploader.get();
        // As the main window does: the uploader's reports reach the canvas they name.
        QObject::connect(uploader.get(), &DialogVersionCreateBackgroundManager::uploadEnded,
                         [this](const QUuid& id, bool success, int version) {
                             if (canvas && id == canvas->uuid)
                                 canvas->cloud().onUploadEnded(success, version);
                         });
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box);
            return boxAnswer;
        });
        setCloudDialogRunner([this](QDialog& dialog) {
            if (auto* form = qobject_cast<DialogFileSaveCloud*>(&dialog)) {
                ++forms;
                presetMode = form->comboColorMode->currentData(Qt::UserRole).toInt();
                form->setTitle(QStringLiteral("Page"));
                form->setDescription(QStringLiteral("first"));
                form->accept();
                return formAnswer;
            }
            // The version dialog and the save wait run as they would, the uploader's tick driven by hand.
            // The version dialog runs inside the save wait.
            QDialog* outer = std::exchange(running, &dialog);
            dialog.show();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    uploader->tick();
                    return !dialog.isVisible();
                },
                10000));
            running = outer;
            return dialog.result();
        });
    }
    void TearDown() override
    {
        setCanvasBox({});
        setCloudDialogRunner({});
        setCloudSaveWaitDialog({});
        canvas.reset();
        uploader.reset();
        Kesv::authUser().setNull(true);
        Kesv::signedInTeams().clear();
        networkTempDir() = previousFolder;
        FakeCloudServiceTest<uiTestApplication>::TearDown();
    }
    void open(int32_t width, int32_t height, int32_t kind)
    {
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(width, height, 600, kind));
        canvas->setColorKind(kind);
    }
    // A canvas linked to illustration 77 "Sky" opened at version 3, with the user's role on it.
    void openLinked(int role = 5)
    {
        open(120, 90, 2);
        auto* image = new Kesv::Illustration(77);
        image->setTitle(QStringLiteral("Sky"));
        image->setRequesterPermission(role);
        image->setLoaded(true);
        canvas->cloud().setCloudImage(image, 3, false);
    }
    // The service's image 77 at its latest version, with a thumbnail once it has processed one.
    void answerImage(int latest, bool thumbnail)
    {
        QByteArray body = R"({"id":77,"type":"illustration","title":"Sky","requesterPermission":"owner",)"
                          R"("latestVersion":{"versionNumber":)"
            + QByteArray::number(latest) + "}";
        if (thumbnail)
            body += R"(,"thumbnail":{"url":"http://127.0.0.1/thumb.png"})";
        server.answer("/drive-api/v1/illustrations/77/", okReply(body + "}"));
    }
    // The calls of an upload that becomes version 6.
    void answerUpload(const FakeCloudServer::TReply& create)
    {
        server.answer("/drive-api/v1/illustrations/77/versions/_create/", create);
        FakeCloudServer::TReply stored;
        stored.body = "stored";
        server.answer("/bucket/", stored);
        server.answer("/drive-api/v1/illustrations/77/versions/6/_create_completed/",
                      okReply(R"({"versionNumber":6})"));
    }
    FakeCloudServer::TReply createdReply() const
    {
        return okReply(R"({"versionNumber":6,"sourceFileUploadInfo":{"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11",)"
                       R"("url":")"
                       + server.baseUrl().toUtf8() + R"(/bucket/","filePropertyName":"file"}})");
    }
    int requestsTo(const QByteArray& path) const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path ? 1 : 0;
        return count;
    }

    QTemporaryDir pending;
    QString previousFolder;
    FakeCanvasHost host;
    std::unique_ptr<DialogVersionCreateBackgroundManager> uploader;
    std::unique_ptr<WidgetChild> canvas;
    std::vector<TCanvasBoxRequest> boxes;
    CloudBoxRecorder cloudBoxes;
    int forms = 0;
    int presetMode = 0;
    int formAnswer = QDialog::Accepted;
    QDialog* running = nullptr;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
};

TEST_F(CanvasCloudSaveTest, AFirstSaveCreatesTheIllustrationLinksItAndSendsItsFirstVersion)
{
    server.answer("/drive-api/v1/illustrations/_create/",
                  okReply(R"({"id":501,"type":"illustration","title":"Page","requesterPermission":"owner"})"));
    server.answer("/drive-api/v1/illustrations/501/",
                  okReply(R"({"id":501,"type":"illustration","title":"Page","requesterPermission":"owner"})"));
    open(120, 90, 1);
    ASSERT_TRUE(canvas->cloud().saveAsCloud());
    // The form starts at the canvas's colour mode: an 8-bit canvas is grey.
    EXPECT_EQ(presetMode, 2);
    ASSERT_EQ(server.requests.size(), 2);
    const QJsonObject sent =
        QJsonDocument::fromJson(server.requests[0].body).object().value(QStringLiteral("body")).toObject();
    EXPECT_EQ(sent.value(QStringLiteral("title")).toString(), QStringLiteral("Page"));
    EXPECT_EQ(sent.value(QStringLiteral("description")).toString(), QStringLiteral("first"));
    EXPECT_EQ(sent.value(QStringLiteral("colorMode")).toString(), QStringLiteral("grayscale8"));
    // The illustration belongs to the team chosen in the form.
    EXPECT_EQ(sent.value(QStringLiteral("ownerId")).toInt(), 9);
    ASSERT_NE(canvas->cloudImage, nullptr);
    EXPECT_EQ(canvas->cloudImage->id(), 501);
    EXPECT_EQ(canvas->documentPath(), QStringLiteral("[cloud]/501"));
    EXPECT_EQ(canvasEngine(*canvas).document->parentVersion, -1);
    // The image was checked and its first version waits for the uploader.
    EXPECT_EQ(server.requests[1].path, "/drive-api/v1/illustrations/501/");
    ASSERT_NE(uploader->uploadOfWindow(canvas->uuid), nullptr);
    EXPECT_EQ(uploader->uploadOfWindow(canvas->uuid)->artworkId(), 501);
    EXPECT_EQ(QDir(pending.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(CanvasCloudSaveTest, ARefusedFormOrCreationLeavesTheCanvasUnlinked)
{
    struct TCase {
        const char* what;
        int formAnswer;
        FakeCloudServer::TReply reply;
        int requests;
    };
    const TCase cases[] = {
        {"form cancelled", QDialog::Rejected, okReply("{}"), 0},
        {"refused",
         QDialog::Accepted,
         {200, "application/json", FakeCloudServer::envelope("E000403", "no", "{}"), {}, false},
         1},
        {"server error", QDialog::Accepted, {500, "application/json", "{}", {}, false}, 1},
    };
    for (const TCase& c : cases) {
        server.requests.clear();
        server.answer("/drive-api/v1/illustrations/_create/", c.reply);
        formAnswer = c.formAnswer;
        open(120, 90, 2);
        EXPECT_FALSE(canvas->cloud().saveAsCloud()) << c.what;
        EXPECT_EQ(server.requests.size(), c.requests) << c.what;
        EXPECT_EQ(canvas->cloudImage, nullptr) << c.what;
        EXPECT_EQ(canvasEngine(*canvas).document->artworkId, -1) << c.what;
        EXPECT_EQ(uploader->uploadCount(), 0) << c.what;
    }
    // Too large: refused before the form.
    forms = 0;
    open(20001, 4, 2);
    EXPECT_FALSE(canvas->cloud().saveAsCloud());
    EXPECT_EQ(forms, 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, QStringLiteral("The canvas size is too large."));
}

TEST_F(CanvasCloudSaveTest, ARefreshedImageRetitlesTheCanvas)
{
    server.answer("/drive-api/v1/illustrations/77/", okReply(R"({"id":77,"type":"illustration","title":"Evening"})"));
    open(120, 90, 2);
    auto* image = new Kesv::Illustration(77);
    image->setTitle(QStringLiteral("Morning"));
    image->setLoaded(true);
    canvas->cloud().setCloudImage(image, 2, false);
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Morning:r2"));
    canvas->cloud().refreshKesvImage();
    QTRY_COMPARE(canvas->windowTitle(), QStringLiteral("[cloud] Evening:r2"));
}

TEST_F(CanvasCloudSaveTest, AnUploadingCanvasSaysSoInItsTitleAndRefusesASecondSave)
{
    answerImage(3, false);
    FakeCloudServer::TReply held;
    held.hold = true;
    answerUpload(held);
    openLinked();
    ASSERT_TRUE(canvas->cloud().saveToCloud());
    // Waiting: the title has no mark yet. Once the tick starts it, it has.
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Sky:r3"));
    uploader->tick();
    ASSERT_TRUE(uploader->isUploading(canvas->uuid));
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[saving][cloud] Sky:r3"));

    const int fetches = requestsTo("/drive-api/v1/illustrations/77/");
    EXPECT_FALSE(canvas->cloud().saveToCloud());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Saving Image data\n\ntitle: Sky\nVersion: 3"));
    EXPECT_EQ(boxes[0].parent, canvas.get());

    // Another canvas of the same image waits for the running upload too.
    boxes.clear();
    WidgetChild other(&host);
    ASSERT_TRUE(other.initDocument(50, 40, 600, 2));
    auto* same = new Kesv::Illustration(77);
    same->setTitle(QStringLiteral("Sky"));
    other.cloud().setCloudImage(same, 3, false);
    EXPECT_FALSE(other.cloud().saveToCloud());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Uploading image"));
    EXPECT_EQ(boxes[0].informativeText,
              QStringLiteral("Title:Sky(id:77) is currently saving. Please wait for a moment and save again."));
    // Neither save asked the service.
    EXPECT_EQ(requestsTo("/drive-api/v1/illustrations/77/"), fetches);
    EXPECT_EQ(uploader->uploadCount(), 1);
}

// Only a finished upload makes the canvas saved: a failed one leaves the work counted as unsaved, and
// the canvas hears of every end.
TEST_F(CanvasCloudSaveTest, OnlyASuccessfulUploadMakesTheCanvasSaved)
{
    answerImage(3, false);
    answerUpload(refusedReply());
    openLinked();
    canvasEngine(*canvas).event->selectAll();
    QSignalSpy saved(canvas.get(), &WidgetChild::cloudFileSaved);
    QSignalSpy failed(canvas.get(), &WidgetChild::cloudFileSaveFailed);

    ASSERT_TRUE(canvas->cloud().saveToCloud());
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    uploader->tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 10000));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    EXPECT_EQ(uploader->uploadCount(), 0);
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Sky:r3+"));

    answerUpload(createdReply());
    answerImage(6, false);
    // The service now holds version 6 where the canvas stands at 3: the question is answered Save.
    setCloudBoxRunner([](QMessageBox&) { return int(QMessageBox::Save); });
    ASSERT_TRUE(canvas->cloud().saveToCloud());
    uploader->tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() == 1; }, 10000));
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    EXPECT_EQ(canvasEngine(*canvas).document->parentVersion, 6);
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Sky:r6"));

    // Work done while the upload ran is not in that version.
    ASSERT_TRUE(canvas->cloud().saveToCloud());
    canvasEngine(*canvas).event->selectClear();
    uploader->tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() == 2; }, 10000));
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Sky:r6+"));
}

// A service that cannot be reached: the version is stored for later and the user told; the next save
// does not ask the service at all.
TEST_F(CanvasCloudSaveTest, AnUnreachableServiceStoresTheVersionForLaterAndSaysSo)
{
    server.answer("/drive-api/v1/illustrations/77/", {503, "text/plain", "down", {}, false});
    openLinked();
    ASSERT_TRUE(canvas->cloud().saveToCloud());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Upload failed"));
    EXPECT_EQ(boxes[0].informativeText,
              QStringLiteral("File cannot be uploaded because there is no internet connection."));
    EXPECT_TRUE(uploader->offline);
    DialogVersionCreateBackground* first = uploader->uploadOfWindow(canvas->uuid);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isStoredOffline());

    const int fetches = requestsTo("/drive-api/v1/illustrations/77/");
    const QUuid firstUuid = first->localUuid();
    ASSERT_TRUE(canvas->cloud().saveToCloud());
    EXPECT_EQ(requestsTo("/drive-api/v1/illustrations/77/"), fetches);
    // The newer stored version replaced the waiting one.
    EXPECT_EQ(uploader->uploadCount(), 1);
    EXPECT_EQ(uploader->upload(firstUuid), nullptr);
}

// File > Save's wait, end to end: the version goes up through the uploader, the service is asked for the
// image until it shows a thumbnail, and the canvas is linked to the image at its latest version.
TEST_F(CanvasCloudSaveTest, TheSaveWaitLinksTheCanvasOnceTheServiceHasProcessedTheUpload)
{
    installCloudSaveWaitDialog();
    answerImage(3, false);
    answerUpload(createdReply());
    openLinked();
    canvasEngine(*canvas).event->selectAll();
    // The thumbnail appears once the upload has been completed.
    bool processed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!processed && requestsTo("/drive-api/v1/illustrations/77/versions/6/_create_completed/") == 1) {
            processed = true;
            answerImage(6, true);
        }
    });
    poll.start(10);
    ASSERT_TRUE(runCloudSaveWait(*canvas, QStringLiteral("Uploading your work.")));
    EXPECT_EQ(requestsTo("/drive-api/v1/illustrations/77/versions/_create/"), 1);
    EXPECT_EQ(requestsTo("/bucket/"), 1);
    ASSERT_NE(canvas->cloudImage, nullptr);
    EXPECT_EQ(canvas->cloudImage->latestVersion().versionNumber(), 6);
    EXPECT_FALSE(canvas->cloudImage->thumbnail().isNull());
    EXPECT_EQ(canvasEngine(*canvas).document->parentVersion, 6);
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    EXPECT_TRUE(QDir(pending.path()).entryList(QDir::Files).isEmpty());
}

// A service that never shows a thumbnail is asked again every half second until the user cancels;
// the canvas is then not linked anew.
TEST_F(CanvasCloudSaveTest, TheSaveWaitAsksAgainUntilCancelledAndThenLinksNothing)
{
    installCloudSaveWaitDialog();
    answerImage(3, false);
    answerUpload(createdReply());
    openLinked();
    const Kesv::ImageBase* linked = canvas->cloudImage.get();
    int fetchesAfterUpload = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int fetches = requestsTo("/drive-api/v1/illustrations/77/");
        if (fetchesAfterUpload < 0 && requestsTo("/drive-api/v1/illustrations/77/versions/6/_create_completed/") == 1)
            fetchesAfterUpload = fetches;
        // Two fetches of the wait after the uploader's own: the user gives up.
        if (fetchesAfterUpload >= 0 && fetches >= fetchesAfterUpload + 3 && running)
            running->reject();
    });
    watch.start(10);
    EXPECT_FALSE(runCloudSaveWait(*canvas, QStringLiteral("Uploading your work.")));
    EXPECT_EQ(canvas->cloudImage.get(), linked);
    EXPECT_EQ(canvasEngine(*canvas).document->parentVersion, 6);
    EXPECT_TRUE(cloudBoxes.boxes.empty());
}

TEST_F(CanvasCloudSaveTest, TheSaveWaitEndsAtOnceOnARefusedSaveAndWithItsMessageOnAFailedUpload)
{
    installCloudSaveWaitDialog();
    // Too large to be saved: refused before anything is sent.
    open(20001, 10, 2);
    auto* image = new Kesv::Illustration(77);
    image->setRequesterPermission(5);
    canvas->cloud().setCloudImage(image, 3, false);
    EXPECT_FALSE(runCloudSaveWait(*canvas, QStringLiteral("Uploading your work.")));
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(cloudBoxes.boxes.empty());

    answerImage(3, false);
    answerUpload(refusedReply());
    openLinked();
    EXPECT_FALSE(runCloudSaveWait(*canvas, QStringLiteral("Uploading your work.")));
    ASSERT_FALSE(cloudBoxes.boxes.empty());
    EXPECT_EQ(cloudBoxes.boxes.back().icon, QMessageBox::Information);
    EXPECT_EQ(cloudBoxes.boxes.back().text, QStringLiteral("Cloud save failed."));
}

// Closing a canvas: refused while its upload runs; a cloud save the user asks for is waited for until
// the uploader reports its end; a version stored for later asks first.
TEST_F(CanvasCloudSaveTest, TheCloseWaitsForTheCloudSaveAndAsksAboutAStoredVersion)
{
    answerImage(3, false);
    answerUpload(createdReply());
    openLinked();
    canvasEngine(*canvas).event->selectAll();
    host.saver = [](WidgetChild* saved) { return saved->cloud().saveToCloud(); };
    QSignalSpy saved(canvas.get(), &WidgetChild::cloudFileSaved);
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [this] { uploader->tick(); });
    ticker.start(10);
    boxAnswer = QMessageBox::Yes;
    EXPECT_TRUE(canvas->close());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Save data before closing?\n\nSky"));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    ticker.stop();

    // While the upload runs the canvas stays.
    FakeCloudServer::TReply held;
    held.hold = true;
    answerUpload(held);
    openLinked();
    ASSERT_TRUE(canvas->cloud().saveToCloud());
    uploader->tick();
    ASSERT_TRUE(uploader->isUploading(canvas->uuid));
    boxes.clear();
    EXPECT_FALSE(canvas->close());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("This application cannot be closed while saving.\n\nTitle: Sky\n"));
    uploader->cancelAll(false);

    // A version stored while the service was out of reach: the close asks, and only Yes closes.
    server.answer("/drive-api/v1/illustrations/77/", {503, "text/plain", "down", {}, false});
    openLinked();
    ASSERT_TRUE(canvas->cloud().saveToCloud());
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        boxes.clear();
        boxAnswer = answer;
        EXPECT_EQ(canvas->close(), answer == QMessageBox::Yes);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("The file was not uploaded to the cloud.")));
    }
}

} // namespace
