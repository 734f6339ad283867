/*
 * Checks the query an artwork list writes, the values it reads back, and the record each entry
 * turns into. Lists and entries are fed JSON held in memory through importFromJson, and
 * exportToJson is compared as compact text. Only the last test sends a request: the fake server is
 * given its answer first, then a fetch proxy fills the list it was handed a pointer to. Kinds,
 * orderings and permissions are plain numbers on the C++ side and names in the JSON, so many
 * expectations pin one such pair.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/cloud/cloud_test_support.h"
#include "ui/cloud/kesv_annotation_list_proxies.h"
#include "ui/cloud/kesv_artwork.h"
#include "ui/cloud/kesv_image.h"
#include "ui/cloud/kesv_image_container.h"

namespace {

// Text that does not parse gives a null document, whose object is empty. A typo in a case
// therefore reads like "{}" instead of failing here.
QJsonObject artworkJson(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// QJsonObject keeps its keys sorted, so the text does not depend on the order in which the export
// inserted them and can be compared byte for byte.
QByteArray compact(const QJsonObject& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(KesvArtworkList, TheQuerySendsOnlyWhatIsSet)
{
    Kesv::ArtworkList list;
    QJsonObject empty;
    list.exportToJson(empty);
    EXPECT_TRUE(empty.isEmpty());

    // The creation order is not one the list may ask for.
    list.setOrdering(3);
    QJsonObject created;
    list.exportToJson(created);
    EXPECT_TRUE(created.isEmpty());

    list.setPage(2);
    list.setItemsPerPage(25);
    // Ordering 6 has a name in the query, "updatedAt__desc", while the 3 set before it left the
    // key out altogether.
    list.setOrdering(6);
    list.addOwnerFilter(77);
    // Kind 1 is written as "illustration" and 4 as "draftcomic"; the 0 between them has no name
    // and drops out, so three calls give two entries, in the order they were added.
    list.addTypeFilter(1);
    list.addTypeFilter(0);
    list.addTypeFilter(4);
    list.setKeyword(QStringLiteral("sky"));
    QJsonObject query;
    list.exportToJson(query);
    EXPECT_EQ(compact(query), QByteArray(R"({"itemsPerPage":25,"keyword":"sky","ordering":"updatedAt__desc",)"
                                         R"("ownerFilters":[77],"page":2,"typeFilters":["illustration","draftcomic"]})"));
    EXPECT_TRUE(query.value(QStringLiteral("ownerFilters")).toArray()[0].isDouble());

    list.setHasUnreadAnnotations(true);
    list.clearTypeFilters();
    // Clearing removes the two named kinds, and 9 has no name, so nothing is left to write into
    // the array.
    list.addTypeFilter(9);
    QJsonObject unread;
    list.exportToJson(unread);
    EXPECT_TRUE(unread.value(QStringLiteral("hasUnreadAnnotations")).toBool());
    // A filter whose every kind has no name is still sent, empty.
    EXPECT_TRUE(unread.value(QStringLiteral("typeFilters")).toArray().isEmpty());
    // A missing key also converts to an empty array, so this check is what tells a filter sent
    // empty from one not sent.
    EXPECT_TRUE(unread.contains(QStringLiteral("typeFilters")));
    EXPECT_EQ(list.basePath(), QStringLiteral("artworks/"));
    EXPECT_EQ(list.apiId(), 2);
}

TEST(KesvArtworkList, AReplyReadsItsObjectEntriesAndNothingElse)
{
    struct TCase {
        const char* name;
        const char* json;
        int total;
        int items;
    };
    // The total is read on its own, not counted from the entries: a string or a negative number
    // gives 0, and 1e12 is held at the largest int, 2147483647. Of the entries only objects count,
    // so the five elements of the second case leave one item.
    const TCase cases[] = {
        {"page", R"({"totalItems":3,"items":[{"id":41,"type":"illustration"},{"id":42,"type":"comic"}]})", 3, 2},
        {"non-objects skipped", R"({"totalItems":2,"items":[1,"x",null,[],{"id":5}]})", 2, 1},
        {"items not an array", R"({"totalItems":1,"items":{"id":1}})", 1, 0},
        {"total a string", R"({"totalItems":"3","items":[]})", 0, 0},
        {"total negative", R"({"totalItems":-4})", 0, 0},
        {"total beyond an int", R"({"totalItems":1e12})", 2147483647, 0},
        {"empty", "{}", 0, 0},
    };
    for (const TCase& c : cases) {
        Kesv::ArtworkList list;
        list.importFromJson(artworkJson(c.json));
        EXPECT_EQ(list.totalItems(), c.total) << c.name;
        EXPECT_EQ(list.items().size(), c.items) << c.name;
    }

    // A reply longer than any page is read up to the bound.
    QJsonArray many;
    // Ids start at 1, and five entries more than the bound are offered, so the size checked below
    // can only come from the cut.
    for (int i = 0; i < Kesv::ArtworkList::maxItems + 5; ++i)
        many.append(QJsonObject{{QStringLiteral("id"), i + 1}});
    Kesv::ArtworkList list;
    list.importFromJson(QJsonObject{{QStringLiteral("items"), many}});
    EXPECT_EQ(list.items().size(), Kesv::ArtworkList::maxItems);
}

TEST(KesvArtwork, AnEntryReadsTheBaseKeysAndTheUnreadCountBesideThem)
{
    Kesv::Artwork artwork;
    artwork.importFromJson(artworkJson(R"({"id":41,"type":"illustration","title":"Sky","description":"d","ownerId":7,
        "requesterPermission":"writer","updatedAt":"2026-01-02T03:04:05Z","status":"locked",
        "requesterNumberOfUnreadAnnotations":3})"));
    EXPECT_EQ(artwork.id(), 41);
    EXPECT_EQ(artwork.type(), 1);
    EXPECT_EQ(artwork.title(), QStringLiteral("Sky"));
    EXPECT_EQ(artwork.ownerId(), 7);
    // The name "writer" reads as level 2; further down "admin" satisfies a check for level 4.
    EXPECT_EQ(artwork.requesterPermission(), 2);
    EXPECT_EQ(artwork.status(), Kesv::Artwork::lockedStatus);
    EXPECT_EQ(artwork.updatedAt(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(artwork.annotation().requesterNumberOfUnreadAnnotations, 3);
    EXPECT_FALSE(artwork.isNull());
    EXPECT_EQ(artwork.path(), QStringLiteral("artworks/41/"));

    // Missing and mistyped keys give the defaults; an id that is no number leaves a null entry.
    Kesv::Artwork odd;
    // Names are matched with their case: "Illustration" and "LOCKED" both fall back to 0. The id
    // is text, not a number, so it becomes -1, and the negative unread count becomes -1 too, not
    // -3.
    odd.importFromJson(artworkJson(R"({"id":"41","type":"Illustration","status":"LOCKED",
        "requesterNumberOfUnreadAnnotations":-3,"updatedAt":"yesterday"})"));
    EXPECT_EQ(odd.id(), -1);
    EXPECT_TRUE(odd.isNull());
    EXPECT_EQ(odd.type(), 0);
    EXPECT_EQ(odd.status(), 0);
    EXPECT_FALSE(odd.updatedAt().isValid());
    EXPECT_EQ(odd.annotation().requesterNumberOfUnreadAnnotations, -1);
}

TEST(KesvArtwork, CreateMakesTheRecordOfTheKindNotYetLoaded)
{
    Kesv::Artwork generic;
    generic.importFromJson(artworkJson(R"({"id":41,"type":"illustration","title":"Sky","description":"d",
        "ownerId":7,"requesterPermission":"admin"})"));
    const std::unique_ptr<Kesv::ResourceBase> made = generic.create();
    auto* image = dynamic_cast<Kesv::Illustration*>(made.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->id(), 41);
    EXPECT_EQ(image->title(), QStringLiteral("Sky"));
    EXPECT_EQ(image->description(), QStringLiteral("d"));
    EXPECT_EQ(image->ownerId(), 7);
    EXPECT_TRUE(image->hasPermission(4));
    // The fields above were carried over from the list entry, yet the record does not count as
    // loaded, so a caller can still tell it from a fetched one.
    EXPECT_FALSE(image->isLoaded());
    EXPECT_EQ(image->path(), QStringLiteral("illustrations/41/"));

    // A comic's page needs its parent as well: kind 3, id 41, parent 40 gives the path
    // "comics/40/items/41/".
    Kesv::Artwork item(3, 41, 40);
    const std::unique_ptr<Kesv::ResourceBase> page = item.create();
    auto* comicItem = dynamic_cast<Kesv::ComicItem*>(page.get());
    ASSERT_NE(comicItem, nullptr);
    EXPECT_EQ(comicItem->path(), QStringLiteral("comics/40/items/41/"));

    EXPECT_NE(dynamic_cast<Kesv::Comic*>(Kesv::Artwork(2, 5).create().get()), nullptr);
    EXPECT_NE(dynamic_cast<Kesv::DraftComic*>(Kesv::Artwork(4, 5).create().get()), nullptr);
    // Kinds without a record class give a null pointer, so callers have to check the result before
    // using it.
    EXPECT_EQ(Kesv::Artwork(0, 5).create(), nullptr);
    EXPECT_EQ(Kesv::Artwork(9, 5).create(), nullptr);
}

using KesvArtworkListFetch = FakeCloudServiceTest<cloudTestApplication>;

TEST_F(KesvArtworkListFetch, OnePageComesFromTheArtworksCollection)
{
    FakeCloudServer::TReply reply;
    reply.body = FakeCloudServer::envelope(
        "S0000", "", R"({"totalItems":30,"items":[{"id":41,"type":"illustration","title":"Sky"}]})");
    // The answer has to be in place before the proxy runs, since the request is made and finished
    // inside runProxyWithDialog.
    server.answer("/drive-api/v1/artworks/", reply);
    Kesv::ArtworkList list;
    list.setPage(2);
    list.setItemsPerPage(25);
    KesvResourceListFetchProxy proxy(&list);
    ASSERT_EQ(proxy.runProxyWithDialog(QString()), 1);
    ASSERT_EQ(server.requests.size(), 1);
    // The query travels inside an outer object under the key "body", so the page is looked up one
    // level down.
    const QJsonObject sent = QJsonDocument::fromJson(server.requests[0].body).object();
    EXPECT_EQ(sent.value(QStringLiteral("body")).toObject().value(QStringLiteral("page")).toInt(), 2);
    // The total of 30 comes from the reply although this page holds a single entry.
    EXPECT_EQ(list.totalItems(), 30);
    ASSERT_EQ(list.items().size(), 1);
    EXPECT_EQ(list.items()[0].title(), QStringLiteral("Sky"));
    EXPECT_TRUE(list.fetchedAt().isValid());
}
