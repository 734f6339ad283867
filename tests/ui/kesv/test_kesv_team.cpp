#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTest>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_artwork_publish_proxy.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_related.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

QJsonObject teamJson(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

TEST(KesvTeams, ATeamReadsItsKeysAndStaysNullWithoutAnId)
{
    Kesv::Team team;
    EXPECT_TRUE(team.isNull());
    EXPECT_EQ(team.path(), QStringLiteral("teams/"));
    team.importFromJson(teamJson(R"({"id":7,"name":"Studio","description":"ours","url":"https://site.example/t/7",
        "isStorageQuotaExceeded":true,"requesterPermissionSuspended":true,"requesterPermission":"moderator",
        "thumbnail":{"url":"https://files.example/a.png","uuid":"{0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11}"}})"));
    EXPECT_FALSE(team.isNull());
    EXPECT_EQ(team.path(), QStringLiteral("teams/7/"));
    EXPECT_EQ(team.name(), QStringLiteral("Studio"));
    EXPECT_EQ(team.url(), QUrl(QStringLiteral("https://site.example/t/7")));
    EXPECT_TRUE(team.isStorageQuotaExceeded());
    EXPECT_FALSE(team.isStorageQuotaWarning());
    EXPECT_TRUE(team.requesterPermissionSuspended());
    EXPECT_EQ(team.requesterPermission(), 3);
    EXPECT_FALSE(team.thumbnail().isNull());

    // A reply without the address keeps it; a picture that is no object, or not on the web, is none.
    team.importFromJson(teamJson(R"({"id":7,"thumbnail":"https://files.example/a.png"})"));
    EXPECT_EQ(team.url(), QUrl(QStringLiteral("https://site.example/t/7")));
    EXPECT_TRUE(team.thumbnail().isNull());
    team.importFromJson(teamJson(R"({"id":7,"thumbnail":{"url":"file:///etc/passwd"}})"));
    EXPECT_TRUE(team.thumbnail().isNull());
    team.importFromJson(teamJson(R"({"id":-4,"name":"gone"})"));
    EXPECT_TRUE(team.isNull());
}

TEST(KesvTeams, AListReadsOnlyObjectsAndTheRelatedTeamsNameEachIdOnce)
{
    Kesv::TeamList teams;
    EXPECT_EQ(teams.apiId(), 2);
    EXPECT_EQ(teams.basePath(), QStringLiteral("teams/"));
    teams.importFromJson(teamJson(R"({"totalItems":-3,"items":[7,null,"x",{"id":7,"name":"a"},{"id":9,"name":"b"}],
                                      "relatedUsers":[{"id":7,"name":"user"},{"id":9,"name":"other"}]})"));
    ASSERT_EQ(teams.size(), 2);
    EXPECT_EQ(teams[0].id(), 7);
    EXPECT_EQ(teams[0].name(), QStringLiteral("a"));
    EXPECT_EQ(teams[1].name(), QStringLiteral("b"));
    EXPECT_EQ(teams.totalItems(), 0);
    // A second page appends.
    teams.importFromJson(teamJson(R"({"totalItems":3,"items":[{"id":11,"name":"c"}]})"));
    ASSERT_EQ(teams.size(), 3);
    EXPECT_EQ(teams[2].id(), 11);
    EXPECT_EQ(teams.totalItems(), 3);

    // The first of an id in the array holds; the single team replaces it; no id is no team.
    const Kesv::TeamMap related = Kesv::relatedTeams(teamJson(
        R"({"relatedTeams":[{"id":5,"name":"a"},{"id":5,"name":"later"},{"id":0,"name":"none"},[1],{"id":6,"name":"c"}],
            "relatedTeam":{"id":6,"name":"d"}})"));
    ASSERT_EQ(related.size(), 2);
    EXPECT_EQ(related.value(5).name(), QStringLiteral("a"));
    EXPECT_EQ(related.value(6).name(), QStringLiteral("d"));
    EXPECT_TRUE(Kesv::relatedTeams(teamJson(R"({"relatedTeams":{"id":5},"relatedTeam":[5]})")).isEmpty());
}

TEST(KesvTeams, AnArtworkOfAPageTakesItsOwnerTeamThumbnailAndContentId)
{
    Kesv::ArtworkList page;
    const QJsonObject reply = teamJson(R"({"items":[
        {"id":41,"type":"illustration","ownerId":7,"contentId":"c-41",
         "thumbnail":{"url":"https://files.example/t.png","uuid":"{0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11}"}},
        {"id":42,"type":"comic","ownerId":8,"contentId":5}],
        "relatedTeams":[{"id":7,"name":"Studio","isStorageQuotaWarning":true}]})");
    // As the list fetch does: the import, then the reply's related records.
    page.importFromJson(reply);
    Kesv::mapRelatedResources(page, reply);
    ASSERT_EQ(page.count(), 2);
    const Kesv::Artwork& picture = page[0];
    EXPECT_EQ(picture.ownerTeam().name(), QStringLiteral("Studio"));
    EXPECT_TRUE(picture.ownerTeam().isStorageQuotaWarning());
    EXPECT_EQ(picture.contentId(), QStringLiteral("c-41"));
    EXPECT_FALSE(picture.thumbnail().isNull());
    // The concrete record keeps the content id that posting and sending name.
    const std::unique_ptr<Kesv::ResourceBase> made = picture.create();
    EXPECT_EQ(dynamic_cast<Kesv::ArtworkBase*>(made.get())->contentId(), QStringLiteral("c-41"));
    // A team the reply does not name stays absent; a content id that is no text is none.
    EXPECT_TRUE(page[1].ownerTeam().isNull());
    EXPECT_TRUE(page[1].contentId().isEmpty());
    EXPECT_TRUE(page[1].thumbnail().isNull());
    Kesv::Comic comic(42);
    comic.importFromJson(
        QJsonObject{{QStringLiteral("id"), 42}, {QStringLiteral("contentId"), QString(257, QLatin1Char('x'))}});
    EXPECT_TRUE(comic.contentId().isEmpty());
}

class KesvPublishProxyTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    QString run(KesvApiProxy& proxy)
    {
        QString result;
        QObject::connect(&proxy, &KesvApiProxy::finished, [&result](KesvApiError* error, KesvApiProxy*) {
            result = error ? error->code() : QStringLiteral("ok");
        });
        proxy.send();
        EXPECT_TRUE(QTest::qWaitFor([&result] { return !result.isEmpty(); }, 10000));
        return result;
    }
    static FakeCloudServer::TReply reply(const QByteArray& code, const QByteArray& body)
    {
        FakeCloudServer::TReply answer;
        answer.body = FakeCloudServer::envelope(code, "", body);
        return answer;
    }
    static QByteArray sentBody(const FakeCloudServer::TRequest& request)
    {
        return QJsonDocument(QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject())
            .toJson(QJsonDocument::Compact);
    }
};

TEST_F(KesvPublishProxyTest, APublishNamesTheArtworksPathAndReadsTheContent)
{
    server.answer("/drive-api/v1/comics/42/_publish/",
                  reply("S000000", R"({"contentId":"k-42","url":"https://site.example/k-42"})"));
    Kesv::Comic comic(42);
    KesvArtworkPublishProxy bare(&comic);
    ASSERT_EQ(run(bare), QStringLiteral("ok"));
    EXPECT_EQ(sentBody(server.requests[0]), QByteArray(R"({"withPublish":false})"));
    EXPECT_EQ(bare.contentId(), QStringLiteral("k-42"));
    EXPECT_EQ(bare.url(), QUrl(QStringLiteral("https://site.example/k-42")));

    KesvArtworkPublishProxy tagged(&comic);
    tagged.version = QLatin1String(KesvArtworkPublishProxy::versionTag);
    tagged.contestMasterCode = QStringLiteral("C1");
    tagged.withPublish = true;
    ASSERT_EQ(run(tagged), QStringLiteral("ok"));
    EXPECT_EQ(sentBody(server.requests[1]),
              QByteArray(R"({"contestMasterCode":"C1","version":"v20191213","withPublish":true})"));

    // A reply without the content is a success with nothing to open; a failure leaves both empty.
    server.answer("/drive-api/v1/comics/42/_publish/", reply("S000000", R"({"contentId":["k"]})"));
    KesvArtworkPublishProxy empty(&comic);
    ASSERT_EQ(run(empty), QStringLiteral("ok"));
    EXPECT_TRUE(empty.contentId().isEmpty());
    server.answer("/drive-api/v1/comics/42/_publish/", reply("E000001", R"({"contentId":"k-42"})"));
    KesvArtworkPublishProxy failed(&comic);
    EXPECT_EQ(run(failed), QStringLiteral("E000001"));
    EXPECT_TRUE(failed.contentId().isEmpty());
}
