#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesv/kesv_sharing_proxies.h"
#include "ui/kesvmodel/kesv_app_screen_infos.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_headline.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_library.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

const char* const contestsReply = R"({"code":"S000000","message":"","body":{"totalItems":2,"contests":[
    {"contestMasterCode":"spring-26","title":"Spring","isWatched":true,"canSubmit":true,
     "finishedAt":"2026-04-01T00:00:00Z"},
    {"contestMasterCode":"night","title":"Night"}]}})";

const char* const headlineReply = R"({"code":"S000000","body":{"url":"https://pub.example/headline","illusts":[
    {"id":"w1","userId":987,"title":"First","statistics":{"nLikes":4},
     "images":{"mobile":{"url":"https://img.example/m1.png","width":640,"height":480,"size":1234}},
     "author":{"name":"Aki","url":"https://pub.example/aki","avatorImage":{"url":"https://img.example/aki.png"}}},
    {"id":42,"userId":7.9}]}})";

const char* const libraryReply = R"({"body":{"requestPageUrl":"https://pub.example/request","books":[
    {"id":3,"title":"Basics","markAsNew":true,"pages":[
        {"id":12,"modelFileId":7,"title":"Lines","timestamp":"2026-01-02T03:04:05Z"}]}]}})";

// What finished delivered.
struct TResult {
    bool done = false;
    QString code;
};

TResult run(KesvApiProxy& proxy)
{
    TResult result;
    QObject::connect(&proxy, &KesvApiProxy::finished, [&result](KesvApiError* error, KesvApiProxy*) {
        result.done = true;
        result.code = error ? error->code() : QString();
    });
    proxy.send();
    // The caller reads result.done, so a run that never finished fails there.
    static_cast<void>(QTest::qWaitFor([&result] { return result.done; }, 5000));
    return result;
}

QJsonObject sentBody(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

} // namespace

class KesvPubProxiesTest : public FakeCloudServiceTest<cloudTestApplication> {};

TEST_F(KesvPubProxiesTest, ContestsAreListedAndWatchedAtTheirCodesPath)
{
    server.answer("/pub-api/v1/contests/", FakeCloudServer::statusReply(200, "application/json", contestsReply), "GET");
    Kesv::ContestList contests;
    KesvContestListProxy list(&contests);
    ASSERT_EQ(run(list).code, QString());
    ASSERT_EQ(contests.count(), 2);
    EXPECT_EQ(contests.totalItems(), 2);
    EXPECT_EQ(contests.at(0)->contestMasterCode(), "spring-26");
    EXPECT_TRUE(contests.at(0)->isWatched());
    EXPECT_EQ(contests.at(0)->finishedAt(), "2026-04-01T00:00:00Z");
    EXPECT_EQ(contests.at(1)->title(), "Night");

    server.answer("/pub-api/v1/contests/spring-26/watch/", FakeCloudServer::statusReply(204, "text/plain", ""));
    KesvContestWatchLaterPutProxy put(contests.at(0));
    EXPECT_EQ(run(put).code, QString());
    KesvContestWatchLaterDeleteProxy remove(contests.at(0));
    EXPECT_EQ(run(remove).code, QString());
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_EQ(server.requests[1].method, "PUT");
    EXPECT_EQ(server.requests[1].path, "/pub-api/v1/contests/spring-26/watch/");
    EXPECT_TRUE(server.requests[1].body.isEmpty());
    EXPECT_EQ(server.requests[2].method, "DELETE");
    EXPECT_EQ(server.requests[2].path, "/pub-api/v1/contests/spring-26/watch/");
}

TEST_F(KesvPubProxiesTest, AContestCodeIsOnePathSegmentWhateverItHolds)
{
    const struct {
        const char* code;
        const char* path;
    } cases[] = {
        {"a/b", "/pub-api/v1/contests/a%2Fb/watch/"},
        {"x?y#z", "/pub-api/v1/contests/x%3Fy%23z/watch/"},
        {"../../auth-api", "/pub-api/v1/contests/..%2F..%2Fauth-api/watch/"},
        {"..", nullptr},
        {".", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Kesv::Contest contest;
        contest.importFromJson(QJsonObject{{QStringLiteral("contestMasterCode"), QLatin1String(c.code)}});
        server.requests.clear();
        if (!c.path) {
            // A code of dots alone has no address: nothing is sent at all.
            KesvContestWatchLaterPutProxy put(&contest);
            put.send();
            KesvContestWatchLaterDeleteProxy remove(&contest);
            remove.send();
            EXPECT_EQ(cloudRepliesAlive(put), 0);
            EXPECT_EQ(cloudRepliesAlive(remove), 0);
            EXPECT_TRUE(server.requests.isEmpty());
            // The twin: the same proxies, their contest given a code with an address, count what they send.
            contest.importFromJson(QJsonObject{{QStringLiteral("contestMasterCode"), QStringLiteral("a.b")}});
            server.answer("/pub-api/v1/contests/a.b/watch/", FakeCloudServer::statusReply(204, "text/plain", ""));
            put.send();
            remove.send();
            EXPECT_EQ(cloudRepliesAlive(put), 1);
            EXPECT_EQ(cloudRepliesAlive(remove), 1);
            ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 2; }, 5000));
            ASSERT_TRUE(QTest::qWaitFor([] { return cloudRepliesAliveAnywhere() == 0; }, 5000));
            continue;
        }
        server.answer(c.path, FakeCloudServer::statusReply(204, "text/plain", ""));
        KesvContestWatchLaterPutProxy put(&contest);
        // A call with an address is counted below its proxy as it is sent: the count above sees calls.
        bool finished = false;
        QObject::connect(&put, &KesvApiProxy::finished, [&finished](KesvApiError*, KesvApiProxy*) { finished = true; });
        put.send();
        EXPECT_EQ(cloudRepliesAlive(put), 1);
        ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 5000));
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_EQ(server.requests[0].path, QByteArray(c.path));
    }
}

TEST_F(KesvPubProxiesTest, RepliesWithoutBodyOrJsonLeaveTheTargetsAsTheyWere)
{
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
    } cases[] = {
        {"no body", FakeCloudServer::statusReply(200, "application/json", R"({"code":"S000000","contests":[{}]})")},
        {"not json", FakeCloudServer::statusReply(200, "text/html", "<html>maintenance</html>")},
        {"array", FakeCloudServer::statusReply(200, "application/json", "[1,2]")},
        {"error envelope without body", FakeCloudServer::statusReply(200, "application/json", R"({"code":"E000001"})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("/pub-api/v1/contests/", c.reply);
        server.answer("/pub-api/v1/illust_headline/", c.reply);
        server.answer("/pub-api/v1/redud_libraries/", c.reply);
        Kesv::ContestList contests;
        KesvContestListProxy list(&contests);
        EXPECT_EQ(run(list).code, QString());
        EXPECT_EQ(contests.count(), 0);
        Kesv::IllustHeadlineList headlines;
        KesvHeadlineIllustListProxy headline(&headlines);
        EXPECT_EQ(run(headline).code, QString());
        EXPECT_EQ(headlines.count(), 0);
        Kesv::KesvLibraries library;
        KesvLibraryProxy libraryProxy(&library);
        EXPECT_EQ(run(libraryProxy).code, QString());
        EXPECT_TRUE(library.books().isEmpty());
    }
    // Transport and HTTP failures are errors.
    server.answer("/pub-api/v1/contests/", FakeCloudServer::statusReply(503, "text/plain", "busy"));
    Kesv::ContestList contests;
    KesvContestListProxy list(&contests);
    EXPECT_FALSE(run(list).code.isEmpty());
}

TEST_F(KesvPubProxiesTest, HeadlinesAskForTenOfSixteenShufflesAndReadTheirItems)
{
    server.answer("/pub-api/v1/illust_headline/", FakeCloudServer::statusReply(200, "application/json", headlineReply));
    Kesv::IllustHeadlineList headlines;
    for (int i = 0; i < 24; ++i) {
        KesvHeadlineIllustListProxy proxy(&headlines);
        ASSERT_EQ(run(proxy).code, QString());
    }
    ASSERT_EQ(server.requests.size(), 24);
    for (const FakeCloudServer::TRequest& request : server.requests) {
        EXPECT_EQ(request.method, "GET");
        ASSERT_EQ(request.query.size(), 2);
        EXPECT_EQ(request.query[0].first, "shuffle");
        bool number = false;
        const int shuffle = request.query[0].second.toInt(&number);
        EXPECT_TRUE(number && shuffle >= 0 && shuffle <= 15) << request.query[0].second.toStdString();
        EXPECT_EQ(request.query[1], (QPair<QString, QString>("limit", "10")));
    }
    // Every reply is appended.
    ASSERT_EQ(headlines.count(), 48);
    const Kesv::IllustHeadlineItem& first = *headlines.at(0);
    EXPECT_EQ(first.id(), "w1");
    EXPECT_EQ(first.userId(), 987);
    EXPECT_EQ(first.nLikes(), 4);
    EXPECT_EQ(first.mobileUrl(), "https://img.example/m1.png");
    EXPECT_EQ(first.images().value("mobile").width, 640);
    EXPECT_EQ(first.thumbnailUrl(), "");
    EXPECT_EQ(first.authorAvatarUrl(), "https://img.example/aki.png");
    EXPECT_EQ(headlines.at(1)->id(), "");
    EXPECT_EQ(headlines.at(1)->userId(), 7);
    EXPECT_EQ(headlines.url(), "https://pub.example/headline");
}

TEST_F(KesvPubProxiesTest, TheLibraryAndAPagesModelFileAreFetchedByGet)
{
    server.answer("/pub-api/v1/redud_libraries/", FakeCloudServer::statusReply(200, "application/json", libraryReply));
    server.answer("/pub-api/v1/redud_libraries/pages/12/model_files/7/",
                  FakeCloudServer::statusReply(200, "application/json",
                                               R"({"body":{"url":"https://files.example/models/abc.kzp","size":99,
                                                   "contentType":"image/vnd.emberlyn"}})"));
    Kesv::KesvLibraries library;
    KesvLibraryProxy fetch(&library);
    ASSERT_EQ(run(fetch).code, QString());
    EXPECT_EQ(library.requestPageUrl(), "https://pub.example/request");
    ASSERT_EQ(library.books().size(), 1);
    ASSERT_EQ(library.books()[0].pages().size(), 1);
    Kesv::KesvLibraryPage page = library.books()[0].pages()[0];
    KesvLibraryModelFileDetailProxy model(&page);
    ASSERT_EQ(run(model).code, QString());
    EXPECT_EQ(page.modelFile().url(), QUrl("https://files.example/models/abc.kzp"));
    EXPECT_EQ(page.modelFile().size(), 99);
    EXPECT_EQ(server.requests.last().method, "GET");
}

TEST_F(KesvPubProxiesTest, ScreenInfosShareTransferReorderAndFriendsSendTheirBodies)
{
    server.answer("/pub-api/v1/app_screen_infos/auth/",
                  FakeCloudServer::envelopeReply("S000000", R"({"whatIsAccountUrl":"https://pub.example/account"})"));
    Kesv::AppScreenInfos infos;
    KesvResourceFetchProxy screens(&infos);
    ASSERT_EQ(run(screens).code, QString());
    EXPECT_TRUE(infos.infosLoaded());
    EXPECT_EQ(infos.whatIsAccountUrl(), "https://pub.example/account");

    Kesv::Artwork artwork;
    artwork.importFromJson(QJsonDocument::fromJson(R"({"id":41,"type":"illustration","title":"Sky"})").object());
    const QByteArray artworkPath = "/drive-api/v1/" + artwork.path().toUtf8();
    server.answer(artworkPath + "_share_with/",
                  FakeCloudServer::envelopeReply("S000000", R"({"id":41,"type":"illustration","title":"Shared"})"));
    server.answer(artworkPath + "_transfer_owner/",
                  FakeCloudServer::envelopeReply("S000000", R"({"id":41,"type":"illustration","title":"Moved"})"));
    server.requests.clear();
    KesvArtworkShareProxy share(17, &artwork);
    ASSERT_EQ(run(share).code, QString());
    EXPECT_EQ(artwork.title(), "Shared");
    KesvArtworkTransferOwnerProxy transfer(9007199254740993LL, &artwork);
    ASSERT_EQ(run(transfer).code, QString());
    EXPECT_EQ(artwork.title(), "Moved");
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(server.requests[0].body).toJson(QJsonDocument::Compact),
              R"({"body":{"userId":17}})");
    // An id beyond 2^53 goes out exactly.
    EXPECT_TRUE(server.requests[1].body.contains(R"("ownerId":9007199254740993)"));

    Kesv::UserList friends;
    friends.setPage(2);
    friends.setItemsPerPage(20);
    friends.setOrdering(QStringLiteral("name"));
    server.answer("/account-api/v1/users/_list_friends/",
                  FakeCloudServer::envelopeReply("S000000", R"({"totalItems":31,"items":[{"id":5,"name":"Mio"},7]})"));
    KesvFriendListFetchProxy friendsProxy(&friends);
    ASSERT_EQ(run(friendsProxy).code, QString());
    EXPECT_EQ(friends.totalItems(), 31);
    ASSERT_EQ(friends.count(), 1);
    EXPECT_EQ(friends.at(0)->name(), "Mio");
    const QJsonObject sent = sentBody(server.requests.last());
    EXPECT_EQ(sent, (QJsonObject{{"page", 2}, {"itemsPerPage", 20}, {"ordering", "name"}}));
}

TEST_F(KesvPubProxiesTest, ReorderingSendsTheIdsAsGivenToTheItemCollection)
{
    Kesv::Comic comic(42);
    Kesv::ComicItemList items(&comic);
    ASSERT_TRUE(items.basePath().endsWith(QLatin1String("/items/")));
    const QByteArray path = "/drive-api/v1/" + items.basePath().toUtf8() + "_reorder/";
    server.answer(path, FakeCloudServer::envelopeReply("S000000", "{}"));
    KesvImageItemListReorderProxy reorder(&items, {5, 3, 9});
    ASSERT_EQ(run(reorder).code, QString());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, path);
    EXPECT_EQ(QJsonDocument::fromJson(server.requests[0].body).toJson(QJsonDocument::Compact),
              R"({"body":{"ordered":[5,3,9]}})");
}
