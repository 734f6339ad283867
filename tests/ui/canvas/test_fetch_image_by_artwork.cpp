#include <gtest/gtest.h>

#include <QLabel>

#include <memory>

#include "engine/document/manga_document.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/dialog_kesv_fetch_image_by_artwork.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

const QByteArray fetchSkyPath = "/drive-api/v1/illustrations/77/";
const QByteArray fetchSkyRecord = R"({"id":77,"type":"illustration","title":"Sky","requesterPermission":"writer"})";

class FetchImageByArtworkTest : public FakeCloudServiceTest<uiTestApplication> {
protected:
    // Shows the dialog and steps the clock until it has closed.
    int run(DialogKesvFetchImageByArtwork& dialog)
    {
        dialog.show();
        EXPECT_TRUE(waitSteppingIdleTime(
            dialog, [&dialog] { return !dialog.isVisible(); }, DialogNetworkAccessBase::pollIntervalMsec));
        return dialog.result();
    }
    QList<QByteArray> paths() const
    {
        QList<QByteArray> asked;
        for (const FakeCloudServer::TRequest& request : server.requests)
            asked.append(request.path);
        return asked;
    }

    SteppedClock clock{0};
    CloudBoxRecorder boxes;
};

// Each kind of image is read from its own collection and handed out as that kind, filled from the reply;
// a list entry of the mixed collection is read as the record of its kind.
TEST_F(FetchImageByArtworkTest, AnImageIsReadFromItsOwnCollectionAndAccepted)
{
    Kesv::ComicItem page(5);
    page.setParentId(9);
    const Kesv::Illustration picture(77);
    const Kesv::Artwork pictureEntry(1, 77);
    const Kesv::Artwork draftPageEntry(5, 6, 12);
    struct TCase {
        const char* what;
        const Kesv::ResourceBase& artwork;
        QByteArray path;
        QByteArray record;
        int type;
    };
    const TCase cases[] = {
        {"an illustration", picture, fetchSkyPath, fetchSkyRecord, 1},
        {"a list entry of an illustration", pictureEntry, fetchSkyPath, fetchSkyRecord, 1},
        {"a comic page", page, "/drive-api/v1/comics/9/items/5/",
         R"({"id":5,"type":"comicitem","title":"Sky","requesterPermission":"writer"})", 3},
        {"a list entry of a draft page", draftPageEntry, "/drive-api/v1/draftcomics/12/items/6/",
         R"({"id":6,"type":"draftcomicitem","title":"Sky","requesterPermission":"writer"})", 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.requests.clear();
        server.answer(c.path, FakeCloudServer::envelopeReply("S000000", c.record));
        DialogKesvFetchImageByArtwork dialog(QStringLiteral("Reading"), c.artwork);
        EXPECT_EQ(dialog.label_message->text(), QStringLiteral("Reading"));
        EXPECT_EQ(run(dialog), QDialog::Accepted);
        EXPECT_EQ(paths(), QList<QByteArray>{c.path});
        const Kesv::ImageBase* image = dialog.image();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->type(), c.type);
        EXPECT_EQ(image->title(), QStringLiteral("Sky"));
        EXPECT_EQ(image->requesterPermission(), 2);
        EXPECT_TRUE(image->isLoaded());
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// Only illustrations and the pages of either kind of book have an image record; a book or a material is
// still asked for, and its answer, which is no image, rejects without a word.
TEST_F(FetchImageByArtworkTest, BooksAndMaterialsGiveNoImage)
{
    const struct {
        int type;
        bool image;
    } kinds[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false}, {5, true}, {6, false}, {7, false}};
    for (const auto& kind : kinds) {
        const Kesv::Artwork entry(kind.type, 40 + kind.type, 9);
        const std::unique_ptr<Kesv::ImageBase> image = DialogKesvFetchImageByArtwork::createImage(&entry);
        EXPECT_EQ(image != nullptr, kind.image) << kind.type;
        if (!image)
            continue;
        EXPECT_EQ(image->type(), kind.type);
        EXPECT_EQ(image->id(), 40 + kind.type);
        // Without its book: the caller's artwork decides where it is read.
        EXPECT_EQ(image->parentId(), -1);
        EXPECT_FALSE(image->isLoaded());
    }
    EXPECT_EQ(DialogKesvFetchImageByArtwork::createImage(nullptr), nullptr);

    struct TCase {
        int type;
        QByteArray path;
        QByteArray record;
    };
    const TCase cases[] = {
        {2, "/drive-api/v1/comics/42/", R"({"id":42,"type":"comic","title":"Book"})"},
        {4, "/drive-api/v1/draftcomics/44/", R"({"id":44,"type":"draftcomic","title":"Draft"})"},
        {6, "/drive-api/v1/materials/undefined/46/", R"({"id":46,"type":"material","title":"Tone"})"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.type);
        server.requests.clear();
        server.answer(c.path, FakeCloudServer::envelopeReply("S000000", c.record));
        DialogKesvFetchImageByArtwork dialog(QString(), Kesv::Artwork(c.type, 40 + c.type));
        EXPECT_EQ(dialog.image(), nullptr);
        EXPECT_EQ(run(dialog), QDialog::Rejected);
        EXPECT_EQ(paths(), QList<QByteArray>{c.path});
        EXPECT_EQ(dialog.image(), nullptr);
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// A refusal, a lost connection or a reply that is no JSON is shown once; a reply that does not describe
// the illustration asked for is no answer either. Each rejects, and the image is the empty record of the
// illustration marked as not obtained.
TEST_F(FetchImageByArtworkTest, FailuresAndMalformedRepliesLeaveTheImageNotObtained)
{
    FakeCloudServer::TReply lost;
    lost.reset = true;
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
        size_t shown;
    };
    const TCase cases[] = {
        {"refused", FakeCloudServer::envelopeReply("E000404", "{}"), 1},
        {"connection lost", lost, 1},
        {"no JSON", FakeCloudServer::statusReply(200, "application/json", R"({"code":"S000000","body":{"id":77)"), 1},
        {"no id", FakeCloudServer::envelopeReply("S000000", R"({"type":"illustration","title":"Sky"})"), 0},
        {"another artwork", FakeCloudServer::envelopeReply("S000000", R"({"id":78,"type":"illustration"})"), 0},
        {"another kind", FakeCloudServer::envelopeReply("S000000", R"({"id":77,"type":"comic"})"), 0},
        {"id as text", FakeCloudServer::envelopeReply("S000000", R"({"id":"77","type":"illustration"})"), 0},
        {"body a list", FakeCloudServer::envelopeReply("S000000", R"([{"id":77,"type":"illustration"}])"), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.boxes.clear();
        server.answer(fetchSkyPath, c.reply);
        Kesv::Illustration asked(77);
        asked.setRequesterPermission(5);
        DialogKesvFetchImageByArtwork dialog(QString(), asked);
        EXPECT_EQ(run(dialog), QDialog::Rejected);
        const Kesv::ImageBase* image = dialog.image();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(dynamic_cast<const Kesv::Illustration*>(image), nullptr);
        EXPECT_EQ(image->id(), 77);
        EXPECT_EQ(image->requesterPermission(), 0);
        EXPECT_FALSE(image->isLoaded());
        EXPECT_EQ(boxes.boxes.size(), c.shown);
        EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    }
    // An artwork that has no place on the service is not asked for.
    server.requests.clear();
    Kesv::ComicItem homeless(5);
    DialogKesvFetchImageByArtwork dialog(QString(), homeless);
    EXPECT_EQ(run(dialog), QDialog::Rejected);
    EXPECT_TRUE(server.requests.isEmpty());
    ASSERT_NE(dialog.image(), nullptr);
    EXPECT_EQ(dialog.image()->requesterPermission(), 0);
}

// Cancel while the service holds its answer ends the wait at once and says nothing; an answer that came
// in the moment before the window closed stays obtained though Cancel follows.
TEST_F(FetchImageByArtworkTest, CancelEndsTheWaitAtOnceButNotAnAnswerAlreadyIn)
{
    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", fetchSkyRecord);
    held.hold = true;
    server.answer(fetchSkyPath, held);
    {
        DialogKesvFetchImageByArtwork dialog(QString(), Kesv::Illustration(77));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 10000));
        // The held call is counted below the dialog: the count read after the cancel sees its calls.
        EXPECT_EQ(cloudRepliesAlive(dialog), 1);
        dialog.reject();
        EXPECT_EQ(run(dialog), QDialog::Rejected);
        EXPECT_EQ(cloudRepliesAlive(dialog), 0);
        ASSERT_NE(dialog.image(), nullptr);
        EXPECT_EQ(dialog.image()->requesterPermission(), 0);
        // With no reply left, the answer the server still sends reaches nobody.
        server.releaseHeld();
        EXPECT_EQ(cloudRepliesAlive(dialog), 0);
        EXPECT_EQ(dialog.image()->requesterPermission(), 0);
        EXPECT_TRUE(boxes.boxes.empty());
    }
    server.answer(fetchSkyPath, FakeCloudServer::envelopeReply("S000000", fetchSkyRecord));
    DialogKesvFetchImageByArtwork dialog(QString(), Kesv::Illustration(77));
    dialog.show();
    // The clock stands still: the window's close waits for its next tick.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.image()->isLoaded(); }, 10000));
    dialog.reject();
    EXPECT_EQ(run(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.image()->requesterPermission(), 2);
}

// An obtained image links the canvas at the version its document has; one not obtained links it too but
// leaves the canvas its local file, titled by name and folder ("Untitled" alone); no image changes
// nothing.
TEST_F(FetchImageByArtworkTest, ApplyingLinksTheCanvasOrKeepsItsLocalFile)
{
    FakeCanvasHost host;
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
        int type;
        QString localPath;
        const char* path;
        const char* title;
        qint64 linked;
    };
    const TCase cases[] = {
        {"obtained", FakeCloudServer::envelopeReply("S000000", fetchSkyRecord), 1, QStringLiteral("/tmp/art/pic.kzp"),
         "[cloud]/77", "[cloud] Sky:r4", 77},
        {"refused", FakeCloudServer::envelopeReply("E000404", "{}"), 1, QStringLiteral("/tmp/art/pic.kzp"),
         "/tmp/art/pic.kzp", "pic.kzp - /tmp/art", 77},
        {"refused, never saved", FakeCloudServer::envelopeReply("E000404", "{}"), 1, QStringLiteral("Untitled"),
         "Untitled", "Untitled", 77},
        {"a book", FakeCloudServer::envelopeReply("S000000", R"({"id":77,"type":"comic"})"), 2,
         QStringLiteral("/tmp/art/pic.kzp"), "/tmp/art/pic.kzp", "", -1},
    };
    server.answer("/drive-api/v1/comics/77/", FakeCloudServer::envelopeReply("S000000", R"({"id":77,"type":"comic"})"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(fetchSkyPath, c.reply);
        WidgetChild canvas(&host);
        ASSERT_TRUE(canvas.initDocument(40, 30, 350, 2));
        canvas.setDocumentPath(c.localPath);
        canvas.setWindowTitle(QString());
        canvasEngine(canvas).document->version = 4;
        DialogKesvFetchImageByArtwork dialog(QString(), Kesv::Artwork(c.type, 77));
        run(dialog);
        dialog.applyToWindow(canvas);
        EXPECT_EQ(canvas.documentPath(), QString::fromUtf8(c.path));
        EXPECT_EQ(canvas.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(canvas.cloudImage ? canvas.cloudImage->id() : -1, c.linked);
        EXPECT_EQ(canvasEngine(canvas).document->artworkId, c.linked);
        if (canvas.cloudImage) {
            // The canvas holds a copy of its own.
            EXPECT_NE(canvas.cloudImage.get(), dialog.image());
            EXPECT_EQ(canvasEngine(canvas).document->parentVersion, 4);
        }
    }
}

} // namespace
