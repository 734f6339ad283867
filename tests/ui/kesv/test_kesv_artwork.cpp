#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

QJsonObject artworkJson(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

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
    list.setOrdering(6);
    list.addOwnerFilter(77);
    list.addTypeFilter(1);
    list.addTypeFilter(0);
    list.addTypeFilter(4);
    list.setKeyword(QStringLiteral("sky"));
    QJsonObject query;
    list.exportToJson(query);
    EXPECT_EQ(compact(query),
              QByteArray(R"({"itemsPerPage":25,"keyword":"sky","ordering":"updatedAt__desc",)"
                         R"("ownerFilters":[77],"page":2,"typeFilters":["illustration","draftcomic"]})"));
    EXPECT_TRUE(query.value(QStringLiteral("ownerFilters")).toArray()[0].isDouble());

    list.setHasUnreadAnnotations(true);
    list.clearTypeFilters();
    list.addTypeFilter(9);
    QJsonObject unread;
    list.exportToJson(unread);
    EXPECT_TRUE(unread.value(QStringLiteral("hasUnreadAnnotations")).toBool());
    // A filter whose every kind has no name is still sent, empty.
    EXPECT_TRUE(unread.value(QStringLiteral("typeFilters")).toArray().isEmpty());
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
        EXPECT_EQ(list.count(), c.items) << c.name;
    }

    // A reply longer than any page is read up to the bound.
    QJsonArray many;
    for (int i = 0; i < Kesv::ArtworkList::maxItems + 5; ++i)
        many.append(QJsonObject{{QStringLiteral("id"), i + 1}});
    Kesv::ArtworkList list;
    list.importFromJson(QJsonObject{{QStringLiteral("items"), many}});
    EXPECT_EQ(list.count(), Kesv::ArtworkList::maxItems);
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
    EXPECT_EQ(artwork.requesterPermission(), 2);
    EXPECT_EQ(artwork.status(), Kesv::Artwork::lockedStatus);
    EXPECT_EQ(artwork.updatedAt(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(artwork.annotation().requesterNumberOfUnreadAnnotations(), 3);
    EXPECT_FALSE(artwork.isNull());
    EXPECT_EQ(artwork.path(), QStringLiteral("artworks/41/"));

    // Missing and mistyped keys give the defaults; an id that is no number leaves a null entry.
    Kesv::Artwork odd;
    odd.importFromJson(artworkJson(R"({"id":"41","type":"Illustration","status":"LOCKED",
        "requesterNumberOfUnreadAnnotations":-3,"updatedAt":"yesterday"})"));
    EXPECT_EQ(odd.id(), -1);
    EXPECT_TRUE(odd.isNull());
    EXPECT_EQ(odd.type(), 0);
    EXPECT_EQ(odd.status(), 0);
    EXPECT_FALSE(odd.updatedAt().isValid());
    EXPECT_EQ(odd.annotation().requesterNumberOfUnreadAnnotations(), -1);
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
    EXPECT_FALSE(image->isLoaded());
    EXPECT_EQ(image->path(), QStringLiteral("illustrations/41/"));

    Kesv::Artwork item(3, 41, 40);
    const std::unique_ptr<Kesv::ResourceBase> page = item.create();
    auto* comicItem = dynamic_cast<Kesv::ComicItem*>(page.get());
    ASSERT_NE(comicItem, nullptr);
    EXPECT_EQ(comicItem->path(), QStringLiteral("comics/40/items/41/"));

    EXPECT_NE(dynamic_cast<Kesv::Comic*>(Kesv::Artwork(2, 5).create().get()), nullptr);
    EXPECT_NE(dynamic_cast<Kesv::DraftComic*>(Kesv::Artwork(4, 5).create().get()), nullptr);
    const std::unique_ptr<Kesv::ResourceBase> draftPage = Kesv::Artwork(5, 51, 50).create();
    auto* draftItem = dynamic_cast<Kesv::DraftComicItem*>(draftPage.get());
    ASSERT_NE(draftItem, nullptr);
    EXPECT_EQ(draftItem->path(), QStringLiteral("draftcomics/50/items/51/"));
    EXPECT_FALSE(draftItem->isLoaded());
    EXPECT_EQ(Kesv::Artwork(0, 5).create(), nullptr);
    EXPECT_EQ(Kesv::Artwork(9, 5).create(), nullptr);
}

using KesvArtworkListFetch = FakeCloudServiceTest<cloudTestApplication>;

TEST_F(KesvArtworkListFetch, OnePageComesFromTheArtworksCollection)
{
    FakeCloudServer::TReply reply;
    reply.body = FakeCloudServer::envelope(
        "S0000", "", R"({"totalItems":30,"items":[{"id":41,"type":"illustration","title":"Sky"}]})");
    server.answer("/drive-api/v1/artworks/", reply);
    Kesv::ArtworkList list;
    list.setPage(2);
    list.setItemsPerPage(25);
    KesvResourceListFetchProxy proxy(&list);
    ASSERT_EQ(proxy.runProxyWithDialog(QString()), 1);
    ASSERT_EQ(server.requests.size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(server.requests[0].body).object();
    EXPECT_EQ(sent.value(QStringLiteral("body")).toObject().value(QStringLiteral("page")).toInt(), 2);
    EXPECT_EQ(list.totalItems(), 30);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list[0].title(), QStringLiteral("Sky"));
    EXPECT_TRUE(list.fetchedAt().isValid());
}

TEST(KesvBook, PageDefaultsTravelInPixelsWhateverUnitTheServiceUses)
{
    struct TCase {
        const char* name;
        const char* json;
        int width;
        int height;
        int dpi;
        quint32 background;
        int colorMode;
    };
    const TCase cases[] = {
        // 257 mm at 350 dpi is 3541.34 pixels.
        {"millimetres",
         R"({"defaultUnit":"mm","defaultDPI":350,"defaultHeight":257,"defaultWidth":182,)"
         R"("defaultBackgroundColor":"#ffffff","defaultColorMode":"grayscale8"})",
         2508, 3541, 350, 0xFFFFFFFFu, 2},
        {"thousandths of an inch", R"({"defaultUnit":"min","defaultDPI":600,"defaultHeight":8504,"defaultWidth":1000})",
         600, 5102, 600, 0u, 0},
        {"pixels", R"({"defaultUnit":"px","defaultDPI":72,"defaultHeight":480,"defaultWidth":640})", 640, 480, 72, 0u,
         0},
        {"unknown unit reads as pixels", R"({"defaultUnit":"cm","defaultDPI":72,"defaultHeight":4,"defaultWidth":5})",
         5, 4, 72, 0u, 0},
        {"hostile",
         R"({"defaultUnit":"um","defaultDPI":9e18,"defaultHeight":-5,"defaultWidth":1e300,)"
         R"("defaultBackgroundColor":"no colour","defaultColorMode":"argb64"})",
         0, 0, 10000, 0u, 0},
        {"mistyped", R"({"defaultDPI":"350","defaultHeight":"257","defaultColorMode":1})", 0, 0, 0, 0u, 0},
    };
    for (const TCase& c : cases) {
        Kesv::Comic comic(7);
        comic.importFromJson(artworkJson(c.json));
        EXPECT_EQ(comic.defaultWidthPx(), c.width) << c.name;
        EXPECT_EQ(comic.defaultHeightPx(), c.height) << c.name;
        EXPECT_EQ(comic.defaultDPI(), c.dpi) << c.name;
        EXPECT_EQ(comic.defaultBackgroundColor(), c.background) << c.name;
        EXPECT_EQ(comic.defaultColorMode(), c.colorMode) << c.name;
    }

    // Written back always in pixels; no background is no key.
    Kesv::Comic comic(-1);
    comic.setOwnerId(9);
    comic.setDefaultPage(960, 1280, 350, 0);
    comic.setDefaultColorMode(1);
    QJsonObject json;
    comic.exportToJson(json);
    EXPECT_EQ(compact(json),
              QByteArray(R"({"defaultColorMode":"rgba32","defaultDPI":350,"defaultHeight":1280,)"
                         R"("defaultRenditionFirstPageSpread":"auto","defaultUnit":"px","defaultWidth":960,)"
                         R"("description":"","ownerId":9,"pageProgressionDirection":"ttb",)"
                         R"("renditionLayout":"pre-paginated","renditionOrientation":"auto",)"
                         R"("renditionSpread":"none","title":""})"));
}

TEST(KesvBook, AComicItemCarriesItsKindAndPageNumber)
{
    Kesv::Comic comic(70);
    comic.setOwnerId(9);
    const std::unique_ptr<Kesv::ImageBase> made = comic.newItem();
    auto* item = dynamic_cast<Kesv::ComicItem*>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->path(), QStringLiteral("comics/70/items/-1/"));
    EXPECT_EQ(item->ownerId(), 9);
    item->setComicItemType(Kesv::ComicItem::cover);
    item->setPageNumber(1);
    QJsonObject json;
    item->exportToJson(json);
    EXPECT_EQ(json.value(QStringLiteral("comicItemType")).toString(), QStringLiteral("cover"));
    EXPECT_EQ(json.value(QStringLiteral("pageNumber")).toInt(), 1);
    // Page numbers count from 1: 0 is no number and sends no key; an unknown kind goes out as
    // "nonpage".
    item->setComicItemType(Kesv::ComicItem::page);
    item->setPageNumber(0);
    QJsonObject first;
    item->exportToJson(first);
    EXPECT_FALSE(first.contains(QStringLiteral("pageNumber")));
    Kesv::ComicItem firstBack(-1);
    firstBack.importFromJson(first);
    EXPECT_EQ(firstBack.pageNumber(), -1);
    item->setComicItemType(42);
    item->setPageNumber(-1);
    QJsonObject odd;
    item->exportToJson(odd);
    EXPECT_EQ(odd.value(QStringLiteral("comicItemType")).toString(), QStringLiteral("nonpage"));
    EXPECT_FALSE(odd.contains(QStringLiteral("pageNumber")));
    Kesv::ComicItem back(-1);
    back.importFromJson(artworkJson(R"({"comicItemType":"bogus","pageNumber":"3"})"));
    EXPECT_EQ(back.comicItemType(), 3);
    EXPECT_EQ(back.pageNumber(), -1);
    const std::unique_ptr<Kesv::ImageBase> draftItem = Kesv::DraftComic(4).newItem();
    ASSERT_NE(dynamic_cast<Kesv::DraftComicItem*>(draftItem.get()), nullptr);
    EXPECT_EQ(draftItem->path(), QStringLiteral("draftcomics/4/items/-1/"));
}
