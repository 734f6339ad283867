#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/home/dialog_network.h"
#include "ui/home/dialog_network_popular_works.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_headline.h"

namespace {

constexpr char listPath[] = "/pub-api/v1/illust_headline/";
constexpr char stampKey[] = "DialogNetwork/lastFetchKesvHeadlineIllusts";

QByteArray pngOf(QRgb colour)
{
    return pngBytesOf(QSize(8, 6), QColor::fromRgba(colour));
}

QString sha1Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

// The home dialog's popular works over the fake publishing service, which also hosts the pictures;
// "now" and the random choice are the test's.
class HeadlineIllustsTest : public ::testing::Test {
protected:
    // The fake server is a member: the application must be there before the fixture is made.
    static void SetUpTestSuite() { cloudTestApplication(); }
    void SetUp() override
    {
        resetNetworkIni();
        ASSERT_TRUE(folder.isValid());
        const QString ini = folder.filePath(QStringLiteral("Network.ini"));
        pointServiceAt(server, ini);
        loadNetworkIni(ini);
        config = std::make_unique<QSettings>(folder.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
        dialog = std::make_unique<DialogNetwork>(folder.path() + QLatin1Char('/'));
        dialog->configSettings = config.get();
        dialog->currentTime = [this] { return now; };
        dialog->randomValue = [this] { return random; };
        previousOpener = setExternalUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        setExternalUrlOpener(previousOpener);
        dialog.reset();
        resetNetworkIni();
    }
    QString url(const char* path) const { return server.baseUrl() + QLatin1String(path); }
    // A list reply of works whose picture and avatar are hosted under /img/.
    QByteArray listReply(const QStringList& works) const
    {
        QByteArray illusts;
        for (const QString& work : works) {
            if (!illusts.isEmpty())
                illusts += ',';
            illusts += QStringLiteral(R"({"id":"%1","title":"<b>%1</b>","url":"https://pub.example/w/%1",
                "statistics":{"nFavorites":1,"nLikes":2,"nViews":3},
                "images":{"mobile":{"url":"%2/img/%1.png"}},
                "author":{"name":"A%1","url":"https://pub.example/a/%1","avatorImage":{"url":"%2/img/a%1.png"}}})")
                           .arg(work, server.baseUrl())
                           .toUtf8();
        }
        return FakeCloudServer::envelope("S000000", "",
                                         R"({"url":"https://pub.example/ranking","illusts":[)" + illusts + "]}");
    }
    QString cacheFile(const char* kind, const QString& address) const
    {
        return folder.filePath(
            QStringLiteral("headline_illusts_cache/%1/%2.png").arg(QLatin1String(kind), sha1Hex(address)));
    }
    // Runs one fetch to its end: the list's reply and every picture download handled.
    void fetchAndSettle()
    {
        dialog->fetchKesvHeadlineIllusts();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return cloudRepliesAlive(*dialog) == 0 && dialog->illustDownloads.isEmpty(); }, 10000));
    }
    int requestsTo(const QByteArray& path) const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path ? 1 : 0;
        return count;
    }

    QTemporaryDir folder;
    FakeCloudServer server;
    std::unique_ptr<QSettings> config;
    std::unique_ptr<DialogNetwork> dialog;
    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0));
    quint64 random = 0;
    std::vector<QUrl> opened;
    TExternalUrlOpener previousOpener;
};

TEST_F(HeadlineIllustsTest, TheListIsFetchedOnceADayAndItsPicturesAreCachedByTheirAddress)
{
    server.answer(listPath, FakeCloudServer::statusReply(200, "application/json", listReply({"w1", "w2"})));
    for (const char* name : {"/img/w1.png", "/img/aw1.png", "/img/w2.png", "/img/aw2.png"})
        server.answer(name, FakeCloudServer::statusReply(200, "image/png", pngOf(0xff00ff00u)));
    // The 64-bit value is cut to its low 32 bits before the modulo: 2^32 + 3 picks work 3 mod 2 = 1.
    random = (quint64(1) << 32) + 3;

    // The list's call runs below the dialog: the count that shows a cached fetch asks nothing sees calls.
    dialog->fetchKesvHeadlineIllusts();
    EXPECT_EQ(cloudRepliesAlive(*dialog), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*dialog) == 0 && dialog->illustDownloads.isEmpty(); },
                                10000));
    EXPECT_EQ(requestsTo(listPath), 1);
    EXPECT_EQ(config->value(QLatin1String(stampKey)).toString(), QStringLiteral("2026-03-04T10:00:00"));
    QFile listFile(folder.filePath(QStringLiteral("headline_illusts_cache/headlinelist.json")));
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(listFile.readAll()).object().value("illusts").toArray().size(), 2);
    listFile.close();
    // Only the shown work's two pictures were asked for, as a browser, and kept under their SHA-1 names.
    EXPECT_EQ(dialog->popularWorksIndex, 1);
    EXPECT_EQ(requestsTo("/img/w2.png"), 1);
    EXPECT_EQ(requestsTo("/img/aw2.png"), 1);
    EXPECT_EQ(requestsTo("/img/w1.png"), 0);
    for (const FakeCloudServer::TRequest& request : server.requests) {
        if (request.path.startsWith("/img/")) {
            EXPECT_TRUE(request.headers.value("User-Agent").startsWith("Mozilla/5.0/")) << request.path.data();
        }
    }
    EXPECT_TRUE(QFile::exists(cacheFile("illust", url("/img/w2.png"))));
    EXPECT_TRUE(QFile::exists(cacheFile("avator", url("/img/aw2.png"))));
    // The card took the placeholder's place.
    EXPECT_EQ(dialog->buttonPopularWorks->icon().pixmap(360, 360).toImage().convertToFormat(QImage::Format_ARGB32),
              dialog->illustHeadlineList->at(1)->cardImage().convertToFormat(QImage::Format_ARGB32));
    // The title from outside shows as text in the tool tip.
    EXPECT_TRUE(dialog->buttonPopularWorks->toolTip().contains(QStringLiteral("&lt;b&gt;w2&lt;/b&gt;<BR>Aw2<HR>")));

    // Within the day the list comes from its file and the pictures from the cache: nothing is asked.
    server.requests.clear();
    now = now.addSecs(86399);
    dialog->buttonPopularWorks->setIcon(QIcon());
    dialog->fetchKesvHeadlineIllusts();
    EXPECT_EQ(cloudRepliesAlive(*dialog), 0);
    EXPECT_TRUE(dialog->illustDownloads.isEmpty());
    ASSERT_EQ(dialog->illustHeadlineList->count(), 2);
    EXPECT_FALSE(dialog->illustHeadlineList->at(1)->cardImage().isNull());
    EXPECT_FALSE(dialog->buttonPopularWorks->icon().isNull());

    // A day after the stamp the list is asked for again, and only files no longer listed are pruned.
    const QString stray = folder.filePath(QStringLiteral("headline_illusts_cache/illust/") + sha1Hex("gone") + ".png");
    QFile(stray).open(QIODevice::WriteOnly);
    const QString strayFolder = folder.filePath(QStringLiteral("headline_illusts_cache/illust/strayfolder"));
    QDir().mkpath(strayFolder);
    now = now.addSecs(1);
    fetchAndSettle();
    EXPECT_EQ(requestsTo(listPath), 1);
    EXPECT_FALSE(QFile::exists(stray));
    EXPECT_TRUE(QDir(strayFolder).exists());
    EXPECT_TRUE(QFile::exists(cacheFile("illust", url("/img/w2.png"))));
    EXPECT_TRUE(QFile::exists(cacheFile("avator", url("/img/aw2.png"))));
    EXPECT_EQ(config->value(QLatin1String(stampKey)).toString(), QStringLiteral("2026-03-05T10:00:00"));

    // A list without works changes neither the stamp, the file nor the cache.
    server.answer(listPath,
                  FakeCloudServer::statusReply(200, "application/json",
                                               FakeCloudServer::envelope("S000000", "", R"({"illusts":[]})")));
    now = now.addDays(2);
    fetchAndSettle();
    EXPECT_EQ(requestsTo(listPath), 2);
    EXPECT_EQ(config->value(QLatin1String(stampKey)).toString(), QStringLiteral("2026-03-05T10:00:00"));
    EXPECT_TRUE(QFile::exists(listFile.fileName()));
    EXPECT_TRUE(QFile::exists(cacheFile("illust", url("/img/w2.png"))));
}

TEST_F(HeadlineIllustsTest, ARunningListRequestIsNotAskedTwiceAndALatePictureFindsItsWork)
{
    FakeCloudServer::TReply held = FakeCloudServer::statusReply(200, "application/json", listReply({"w1", "w2"}));
    held.hold = true;
    server.answer(listPath, held);
    FakeCloudServer::TReply picture = FakeCloudServer::statusReply(200, "image/png", pngOf(0xffff0000u));
    picture.hold = true;
    server.answer("/img/w1.png", picture);
    server.answer("/img/aw1.png", FakeCloudServer::statusReply(200, "image/png", pngOf(0xff0000ffu)));
    server.answer("/img/w2.png", FakeCloudServer::statusReply(200, "text/plain", "not a picture"));
    server.answer("/img/aw2.png", FakeCloudServer::statusReply(200, "image/png", pngOf(0xff0000ffu)));

    dialog->fetchKesvHeadlineIllusts();
    dialog->fetchKesvHeadlineIllusts();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount(listPath) == 1; }, 10000));
    server.release(listPath);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/img/w1.png") == 1; }, 10000));
    EXPECT_EQ(requestsTo(listPath), 1);
    ASSERT_EQ(dialog->illustHeadlineList->count(), 2);
    // The user pages on before the first work's picture came.
    dialog->onPopularWorksNext();
    ASSERT_TRUE(QTest::qWaitFor([this] { return dialog->illustDownloads.size() == 1; }, 10000));
    server.release("/img/w1.png");
    ASSERT_TRUE(QTest::qWaitFor([this] { return dialog->illustDownloads.isEmpty() && cloudRepliesAlive(*dialog) == 0; },
                                10000));
    EXPECT_EQ(dialog->illustHeadlineList->at(0)->illustImage().pixel(0, 0), 0xffff0000u);
    // Bytes that are no picture leave the work without one and write nothing; the card is still drawn.
    EXPECT_TRUE(dialog->illustHeadlineList->at(1)->illustImage().isNull());
    EXPECT_FALSE(QFile::exists(cacheFile("illust", url("/img/w2.png"))));
    EXPECT_FALSE(dialog->illustHeadlineList->at(1)->cardImage().isNull());
}

TEST_F(HeadlineIllustsTest, PagingWrapsAndOnlyWebAddressesOpen)
{
    // Nothing is listed yet: paging and the links do nothing.
    dialog->onPopularWorksNext();
    dialog->onPopularWorksPrev();
    dialog->onPopularWorksMoreClicked();
    dialog->onPopularWorksDetail();
    EXPECT_EQ(dialog->popularWorksIndex, 0);
    EXPECT_TRUE(opened.empty());

    // A fresh list file with three works whose pictures are no web addresses, so nothing downloads.
    QJsonObject list = QJsonDocument::fromJson(R"json({"url":"https://pub.example/ranking?sort=1","illusts":[
        {"id":"1","url":"https://pub.example/w/1","author":{"url":"javascript:alert(1)"},"images":{"mobile":{"url":"file:///etc/passwd"}}},
        {"id":"2","url":""},
        {"id":"3","url":"http://pub.example/w/3"}]})json")
                           .object();
    QFile file(folder.filePath(QStringLiteral("headline_illusts_cache/headlinelist.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(list).toJson());
    file.close();
    config->setValue(QLatin1String(stampKey), now.toString(Qt::ISODate));
    dialog->fetchKesvHeadlineIllusts();
    EXPECT_EQ(cloudRepliesAlive(*dialog), 0);
    EXPECT_TRUE(dialog->illustDownloads.isEmpty());
    ASSERT_EQ(dialog->illustHeadlineList->count(), 3);

    std::vector<int> shown;
    for (const bool forward : {true, true, true, false, false}) {
        if (forward)
            dialog->onPopularWorksNext();
        else
            dialog->onPopularWorksPrev();
        shown.push_back(dialog->popularWorksIndex);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 2, 1}));

    // Work 2 has no address, work 1's author a script: neither opens. Work 3 and the ranking carry the marker.
    dialog->onPopularWorksDetail();
    dialog->popularWorksIndex = 0;
    dialog->onPopularWorksAuthor();
    dialog->popularWorksIndex = 2;
    dialog->onPopularWorksDetail();
    dialog->onPopularWorksMoreClicked();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("http://pub.example/w/3?kzp_PC"));
    EXPECT_EQ(opened[1], QUrl("https://pub.example/ranking?sort=1&kzp_PC"));

    // A corrupt file while the stamp is fresh gives no works and asks for nothing.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"illusts\": [");
    file.close();
    dialog->fetchKesvHeadlineIllusts();
    EXPECT_EQ(cloudRepliesAlive(*dialog), 0);
    EXPECT_EQ(dialog->illustHeadlineList->count(), 0);
}
