/*
 * Runs the thumbnail loader against a fake cloud server and checks which model items get a picture
 * and how many downloads that takes. The fixture points the file cache at a temporary folder and
 * describes one server file, so the first ask has to go over the network. The loader reports back
 * through recording callbacks, which keep the texts of the served items in order. Holding or
 * failing the server's reply lets a test act while a download is still open.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/thumbnail_loader.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_file.h"

namespace {

FakeCloudServer::TReply pngReply()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    FakeCloudServer::TReply reply;
    reply.contentType = "image/png";
    QBuffer buffer(&reply.body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return reply;
}

} // namespace

class ThumbnailLoaderTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    // Records which items were given a picture, in order.
    class RecordingCallbacks : public IThumbnailLoaderCallbacks {
    public:
        void setItemThumbnail(QStandardItem* item, const QString&) override { served.append(item->text()); }
        QStringList served;
    };

    // The base class goes first, because the thumbnail's address below is built from the server's
    // base URL.
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(cache.isValid());
        // cacheRoot() hands out a reference to a shared setting, so the old value is kept and must
        // be put back in TearDown.
        previousCache_ = std::exchange(Kesv::FileBase::cacheRoot(), cache.path() + QLatin1Char('/'));
        thumbnail.importFromJson(QJsonDocument::fromJson(R"({"url":")" + server.baseUrl().toUtf8()
                                                         + R"(/files/t.png","uuid":"{5e6f4e8c-4b0a-4a53-9b44-)"
                                                           R"(0d7b8d2f1a11}","contentType":"image/png"})")
                                     .object());
        for (const char* name : {"first", "second", "third"})
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
    }
    void TearDown() override
    {
        Kesv::FileBase::cacheRoot() = previousCache_;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    int fileRequests() const
    {
        // A comparison adds 1 when the path matches and 0 otherwise.
        int count = 0;
        for (const auto& request : server.requests)
            count += request.path == "/files/t.png";
        return count;
    }

    QTemporaryDir cache;
    Kesv::FileBase thumbnail;
    QStandardItemModel model;
    RecordingCallbacks callbacks;

private:
    QString previousCache_;
};

// The items waiting for one download are served in order, without the one removed from the model
// meanwhile; a file the service did not describe asks nothing.
TEST_F(ThumbnailLoaderTest, AnItemRemovedBeforeItsPictureComesIsNotWritten)
{
    FakeCloudServer::TReply reply = pngReply();
    // The held reply keeps the download open until release(), which gives the test time to remove
    // a row.
    reply.hold = true;
    server.answer("/files/t.png", reply);
    ThumbnailLoader loader(&callbacks);
    QSignalSpy delayed(&loader, &ThumbnailLoader::thumbnailDelayLoaded);
    // This ask must leave no trace: if it were served, "third" would be recorded once more.
    loader.loadThumbnailToStandardItem(model.item(2), Kesv::FileBase());
    for (int row = 0; row < 3; ++row)
        loader.loadThumbnailToStandardItem(model.item(row), thumbnail);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/files/t.png") == 1; }, 10000));
    // The model owns its items, so removing the row deletes "second" while the loader still has an
    // ask for it.
    model.removeRow(1);
    server.release("/files/t.png");
    // One signal is expected for each item served, so three asks less one removed item make two.
    ASSERT_TRUE(QTest::qWaitFor([&delayed] { return delayed.size() == 2; }, 10000));
    EXPECT_EQ(callbacks.served, (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
    EXPECT_EQ(fileRequests(), 1);

    // Cached now: served at once, no second download.
    loader.loadThumbnailToStandardItem(model.item(0), thumbnail);
    EXPECT_EQ(callbacks.served.size(), 3);
    EXPECT_EQ(fileRequests(), 1);
}

TEST_F(ThumbnailLoaderTest, AFailedDownloadIsTriedAgainAtTheNextAsk)
{
    server.answerInTurn("/files/t.png", {FakeCloudServer::statusReply(500, "text/plain", "busy"), pngReply()});
    ThumbnailLoader loader(&callbacks);
    loader.loadThumbnailToStandardItem(model.item(0), thumbnail);
    // While the first download runs, asks join it; once it has failed, an ask downloads again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // qWaitFor runs this check again and again, so the ask is repeated until one comes
            // after the failure and causes request 2.
            loader.loadThumbnailToStandardItem(model.item(1), thumbnail);
            return fileRequests() == 2;
        },
        10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !callbacks.served.isEmpty(); }, 10000));
    EXPECT_EQ(callbacks.served.first(), QStringLiteral("second"));
    // "first" waited on the download that failed; it is dropped and not carried over to the second
    // one.
    EXPECT_FALSE(callbacks.served.contains(QStringLiteral("first")));
}
