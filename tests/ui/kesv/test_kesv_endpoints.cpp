#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTest>

#include <functional>
#include <memory>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_annotation_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_artwork_publish_proxy.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_sharing_proxies.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_headline.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_library.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

const char* const testKey = "key-of-the-endpoint-test";

QByteArray verbText(KesvVerb verb)
{
    switch (verb) {
    case KesvVerb::get:
        return "GET";
    case KesvVerb::post:
        return "POST";
    case KesvVerb::put:
        return "PUT";
    case KesvVerb::remove:
        return "DELETE";
    }
    return {};
}

// The records the calls of the table act on, each at a known address.
struct TRecords {
    TRecords()
    {
        user.setId(5);
        artwork.importFromJson(QJsonObject{{QStringLiteral("id"), 41}, {QStringLiteral("type"), "illustration"}});
        contest.importFromJson(QJsonObject{{QStringLiteral("contestMasterCode"), "spring-26"}});
    }
    Kesv::User user;
    Kesv::UserList users;
    Kesv::Artwork artwork;
    Kesv::Comic comic{42};
    Kesv::ComicItemList items{&comic};
    Kesv::Annotation annotation{9, 31};
    Kesv::AnnotationComment newComment{9, 31, -1};
    Kesv::AnnotationComment comment{9, 31, 4};
    Kesv::AnnotationList annotations{9, -1};
    Kesv::Contest contest;
    Kesv::ContestList contests;
    Kesv::IllustHeadlineList headlines;
    Kesv::KesvLibraries library;
    Kesv::AuthUser account;
};

// One row as the fake service expects it: where the call arrives, by which verb, and whether it acts
// for the signed-in user. Written from the service's documented addresses, not from the table.
struct TEndpointCase {
    KesvEndpointId id;
    const char* method;
    const char* path;
    bool signIn;
    std::function<KesvApiProxy*(QObject*, TRecords&)> make;
};

template <class Endpoint>
std::function<KesvApiProxy*(QObject*, TRecords&)> maker(std::function<typename Endpoint::Args(TRecords&)> args)
{
    return [args](QObject* owner, TRecords& records) { return newKesvCall<Endpoint>(owner, args(records)); };
}

namespace E = KesvEndpoint;

const TEndpointCase endpointCases[] = {
    {KesvEndpointId::resourceFetch, "POST", "/drive-api/v1/users/5/", true,
     maker<E::ResourceFetch>([](TRecords& r) { return E::ResourceFetch::Args{&r.user}; })},
    {KesvEndpointId::resourceCreate, "POST", "/drive-api/v1/users/_create/", true,
     maker<E::ResourceCreate>([](TRecords& r) { return E::ResourceCreate::Args{&r.user}; })},
    {KesvEndpointId::resourceUpdate, "POST", "/drive-api/v1/users/5/_update/", true,
     maker<E::ResourceUpdate>([](TRecords& r) { return E::ResourceUpdate::Args{&r.user}; })},
    {KesvEndpointId::resourceDelete, "POST", "/drive-api/v1/users/5/_delete/", true,
     maker<E::ResourceDelete>([](TRecords& r) { return E::ResourceDelete::Args{&r.user}; })},
    {KesvEndpointId::resourcePut, "POST", "/drive-api/v1/users/5/_put/", true,
     maker<E::ResourcePut>([](TRecords& r) { return E::ResourcePut::Args{&r.user}; })},
    {KesvEndpointId::resourceLock, "POST", "/drive-api/v1/users/5/_lock/", true,
     maker<E::ResourceLock>([](TRecords& r) { return E::ResourceLock::Args{&r.user}; })},
    {KesvEndpointId::resourceUnlock, "POST", "/drive-api/v1/users/5/_unlock/", true,
     maker<E::ResourceUnlock>([](TRecords& r) { return E::ResourceUnlock::Args{&r.user}; })},
    {KesvEndpointId::artworkUpdateDescription, "POST", "/drive-api/v1/artworks/41/_update_description/", true,
     maker<E::ArtworkUpdateDescription>([](TRecords& r) {
         return E::ArtworkUpdateDescription::Args{&r.artwork, QStringLiteral("Sky")};
     })},
    {KesvEndpointId::resourceListFetch, "POST", "/account-api/v1/users/", true,
     maker<E::ResourceListFetch>([](TRecords& r) { return E::ResourceListFetch::Args{&r.users}; })},
    {KesvEndpointId::artworkShare, "POST", "/drive-api/v1/artworks/41/_share_with/", true,
     maker<E::ArtworkShare>([](TRecords& r) {
         return E::ArtworkShare::Args{17, &r.artwork};
     })},
    {KesvEndpointId::artworkTransferOwner, "POST", "/drive-api/v1/artworks/41/_transfer_owner/", true,
     maker<E::ArtworkTransferOwner>([](TRecords& r) {
         return E::ArtworkTransferOwner::Args{9, &r.artwork};
     })},
    {KesvEndpointId::imageItemListReorder, "POST", "/drive-api/v1/comics/42/items/_reorder/", true,
     maker<E::ImageItemListReorder>([](TRecords& r) {
         return E::ImageItemListReorder::Args{&r.items, {5, 3}};
     })},
    {KesvEndpointId::friendListFetch, "POST", "/account-api/v1/users/_list_friends/", true,
     maker<E::FriendListFetch>([](TRecords& r) { return E::FriendListFetch::Args{&r.users}; })},
    {KesvEndpointId::annotationInactivate, "POST", "/drive-api/v1/annotations/9/31/_inactivate/", true,
     maker<E::AnnotationInactivate>([](TRecords& r) {
         return E::AnnotationInactivate::Args{&r.annotation, 2};
     })},
    {KesvEndpointId::annotationReactivate, "POST", "/drive-api/v1/annotations/9/31/_reactivate/", true,
     maker<E::AnnotationReactivate>([](TRecords& r) { return E::AnnotationReactivate::Args{&r.annotation}; })},
    {KesvEndpointId::annotationMark, "POST", "/drive-api/v1/annotations/9/31/_mark/", true,
     maker<E::AnnotationMark>([](TRecords& r) { return E::AnnotationMark::Args{&r.annotation}; })},
    {KesvEndpointId::annotationCommentCreate, "POST", "/drive-api/v1/annotations/9/31/comments/_create/", true,
     maker<E::AnnotationCommentCreate>([](TRecords& r) {
         return E::AnnotationCommentCreate::Args{&r.newComment, &r.annotation};
     })},
    {KesvEndpointId::annotationCommentDelete, "POST", "/drive-api/v1/annotations/9/31/comments/4/_delete/", true,
     maker<E::AnnotationCommentDelete>([](TRecords& r) {
         return E::AnnotationCommentDelete::Args{&r.comment, &r.annotation};
     })},
    {KesvEndpointId::annotationListMarkBulk, "POST", "/drive-api/v1/annotations/9/_mark_bulk/", true,
     maker<E::AnnotationListMarkBulk>([](TRecords& r) { return E::AnnotationListMarkBulk::Args{&r.annotations}; })},
    {KesvEndpointId::artworkPublish, "POST", "/drive-api/v1/artworks/41/_publish/", true,
     maker<E::ArtworkPublish>([](TRecords& r) { return E::ArtworkPublish::Args{&r.artwork}; })},
    {KesvEndpointId::contestList, "GET", "/pub-api/v1/contests/", false,
     maker<E::ContestList>([](TRecords& r) { return E::ContestList::Args{&r.contests}; })},
    {KesvEndpointId::contestWatchLaterPut, "PUT", "/pub-api/v1/contests/spring-26/watch/", true,
     maker<E::ContestWatchLaterPut>([](TRecords& r) { return E::ContestWatchLaterPut::Args{&r.contest}; })},
    {KesvEndpointId::contestWatchLaterDelete, "DELETE", "/pub-api/v1/contests/spring-26/watch/", true,
     maker<E::ContestWatchLaterDelete>([](TRecords& r) { return E::ContestWatchLaterDelete::Args{&r.contest}; })},
    {KesvEndpointId::headlineIllustList, "GET", "/pub-api/v1/illust_headline/", false,
     maker<E::HeadlineIllustList>([](TRecords& r) { return E::HeadlineIllustList::Args{&r.headlines}; })},
    {KesvEndpointId::library, "GET", "/pub-api/v1/redud_libraries/", false,
     maker<E::Library>([](TRecords& r) { return E::Library::Args{&r.library}; })},
    {KesvEndpointId::authProfile, "POST", "/auth-api/v1/profile/", true,
     maker<E::AuthProfile>([](TRecords& r) { return E::AuthProfile::Args{&r.account}; })},
    {KesvEndpointId::authAllocate, "POST", "/auth-api/v1/allocate/", false,
     maker<E::AuthAllocate>([](TRecords&) { return E::AuthAllocate::Args{}; })},
    {KesvEndpointId::authLogin, "POST", "/auth-api/v1/login/", false,
     maker<E::AuthLogin>([](TRecords& r) { return E::AuthLogin::Args{&r.account}; })},
    {KesvEndpointId::authLogout, "POST", "/auth-api/v1/logout/", true,
     maker<E::AuthLogout>([](TRecords& r) { return E::AuthLogout::Args{&r.account}; })},
};

// What a call's completion saw.
struct TEnd {
    int calls = 0;
    QString code;
};

} // namespace

class KesvEndpointsTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void TearDown() override
    {
        currentApiKey().clear();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
};

TEST(KesvEndpointRowsTest, EveryEndpointHasItsRowInOrder)
{
    ASSERT_EQ(kesvEndpointRows.size(), std::size_t(KesvEndpointId::fileDownload) + 1);
    EXPECT_EQ(kesvEndpointRow(KesvEndpointId::resourceFetch).name, "resourceFetch");
    EXPECT_EQ(kesvEndpointRow(KesvEndpointId::authSignUp).name, "authSignUp");
    EXPECT_EQ(kesvEndpointRow(KesvEndpointId::fileDownload).name, "fileDownload");
    for (const KesvEndpointRow& row : kesvEndpointRows) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_FALSE(row.name.empty());
        // A suffix is a path below its start: it never leaves it or begins a new root.
        EXPECT_TRUE(row.suffix.empty() || row.suffix.back() == '/');
        EXPECT_EQ(row.suffix.find(".."), std::string_view::npos);
        EXPECT_NE(row.suffix.substr(0, 1), "/");
        // Fixed places name their family; the others take the record's.
        EXPECT_EQ(row.from == KesvPathFrom::family, row.family > 0);
        // A call that acts for the user never goes to an address from outside.
        EXPECT_FALSE(row.signIn && row.from == KesvPathFrom::givenUrl);
    }
}

TEST_F(KesvEndpointsTest, EachRowArrivesWhereTheServiceExpectsItWithTheKeyWhenItActsForTheUser)
{
    for (const TEndpointCase& c : endpointCases) {
        const KesvEndpointRow& row = kesvEndpointRow(c.id);
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(verbText(row.verb), QByteArray(c.method));
        EXPECT_EQ(row.signIn, c.signIn);
        // A login or logout changes the key: each call starts signed in.
        currentApiKey() = QString::fromLatin1(testKey);
        server.answer(c.path, FakeCloudServer::envelopeReply("S000000", "{}"), c.method);
        server.requests.clear();
        // A reply is read into its records: each call gets fresh ones at their known addresses.
        TRecords records;
        QObject owner;
        TEnd end;
        KesvApiProxy* call = c.make(&owner, records);
        call->send(&owner, [&end](KesvApiError* error, KesvApiProxy*) {
            ++end.calls;
            end.code = error ? error->code() : QString();
        });
        ASSERT_TRUE(QTest::qWaitFor([&end] { return end.calls > 0; }, 5000));
        // Another verb would get 405 and another path 404.
        EXPECT_EQ(end.code.toStdString(), "");
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_EQ(server.requests[0].method.toStdString(), c.method);
        EXPECT_EQ(server.requests[0].path.toStdString(), c.path);
        if (c.signIn) {
            EXPECT_EQ(server.requests[0].headers.value("X-Kestrova-Api-Key").toStdString(), testKey);
        }
    }
}

TEST_F(KesvEndpointsTest, ACallWhoseOwnerGoesIsAbortedAndItsCompletionNeverRuns)
{
    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", R"({"id":5,"name":"Filled"})");
    held.hold = true;
    server.answer("/drive-api/v1/users/5/", held, "POST");
    Kesv::User gone;
    gone.setId(5);
    Kesv::User kept;
    kept.setId(5);
    auto owner = std::make_unique<QObject>();
    QObject survivor;
    TEnd goneEnd;
    TEnd keptEnd;
    kesvCall<KesvEndpoint::ResourceFetch>(owner.get(), {&gone},
                                          [&goneEnd](KesvResultOf<KesvEndpoint::ResourceFetch>) { ++goneEnd.calls; });
    kesvCall<KesvEndpoint::ResourceFetch>(&survivor, {&kept},
                                          [&keptEnd](KesvResultOf<KesvEndpoint::ResourceFetch>) { ++keptEnd.calls; });
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 2; }, 5000));
    ASSERT_EQ(cloudRepliesRunning(*owner), 1);

    owner.reset();
    // The transfer went with its owner: the service sees its connection closed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    EXPECT_EQ(server.releaseHeld(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&keptEnd] { return keptEnd.calls > 0; }, 5000));
    EXPECT_EQ(keptEnd.calls, 1);
    EXPECT_EQ(kept.name(), "Filled");
    EXPECT_EQ(goneEnd.calls, 0);
    EXPECT_EQ(gone.name(), QString());
}
