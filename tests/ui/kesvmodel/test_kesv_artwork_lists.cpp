/*
 * Checks what the Kesv lists send as a query and make of a reply, and how thumbnails and contest
 * banners describe and cache their pictures. JSON literals play the service: importFromJson reads
 * a reply, mapRelatedResources then adds the names of its users and teams, and exportToJson gives
 * the query to compare. Import has to come before mapping, because mapping fills entries that are
 * already in the list. The banner test changes a root folder shared by the whole process and puts
 * it back at its end.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_image_version_list.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvmodel/kesv_related.h"

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object. A typo in
// a literal therefore shows up as missing values, not as a parse error.
QJsonObject listJson(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

QString sentOrdering(const Kesv::ArtworkListBase& list)
{
    // The dash marks an absent key, so a list that leaves the ordering out can be told from one
    // that sends an empty string.
    QJsonObject json;
    list.exportToJson(json);
    return json.contains(QStringLiteral("ordering")) ? json.value(QStringLiteral("ordering")).toString()
                                                     : QStringLiteral("-");
}

// A reply naming two users and a team, as the list fetches receive it.
constexpr char kRelated[] = R"("relatedUsers":[{"id":3,"name":"Ann"},{"id":4,"name":"Bo"}],
                               "relatedTeams":[{"id":9,"name":"Studio"}])";

} // namespace

// Each kind of artwork list sends only the orderings it supports; the rest of the query is shared.
TEST(KesvArtworkLists, EachListSendsOnlyItsOwnOrderings)
{
    Kesv::ArtworkList artworks;
    const Kesv::Comic comic(7);
    Kesv::ComicItemList items(&comic);
    Kesv::MaterialList materials(1);
    // The rows hold references to the three lists above, so one list serves several rows and each
    // row overwrites the ordering left by the one before. An ordering the list does not support
    // leaves the key out altogether: 3 gives "-" for items, while 4 gives "createdAt__desc" for
    // materials.
    const struct {
        const char* name;
        Kesv::ArtworkListBase& list;
        int ordering;
        const char* sent;
    } cases[] = {
        {"artworks: none", artworks, 0, "-"},
        {"artworks: created", artworks, 3, "-"},
        {"artworks: created descending", artworks, 4, "-"},
        {"artworks: updated descending", artworks, 6, "updatedAt__desc"},
        {"artworks: last annotated descending", artworks, 14, "lastAnnotatedAt__desc"},
        {"artworks: beyond the table", artworks, 15, "-"},
        {"items: title descending", items, 2, "title__desc"},
        {"items: last annotated", items, 13, "-"},
        {"items: created", items, 3, "-"},
        {"materials: created descending", materials, 4, "createdAt__desc"},
        {"materials: updated", materials, 5, "-"},
        {"materials: title", materials, 1, "title"},
    };
    for (const auto& c : cases) {
        c.list.setOrdering(c.ordering);
        EXPECT_EQ(sentOrdering(c.list), QLatin1String(c.sent)) << c.name;
    }
}

TEST(KesvArtworkLists, AMaterialQuerySendsTheArtworkFiltersAndTheColourMode)
{
    Kesv::MaterialList tones(6);
    // Both flags are set to false and neither appears in the JSON expected below, so false means
    // "do not filter" and is not sent as a value.
    tones.setCanUse(false);
    tones.setIsOfficial(false);
    tones.addOwnerFilter(12);
    tones.addTypeFilter(6);
    tones.addTypeFilter(0);
    tones.setColorMode(2);
    QJsonObject json;
    tones.exportToJson(json);
    // QJsonObject keeps its keys sorted, so the text can be compared whatever the order of the
    // setters. Of the two type filters only 6 has a name to send; 0 adds nothing to the array,
    // although the list still reports it as set.
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact),
              QByteArray(R"({"colorMode":"grayscale8","ownerFilters":[12],"typeFilters":["material"]})"));
    EXPECT_TRUE(tones.hasOwnerFilter(12));
    EXPECT_TRUE(tones.hasTypeFilter(0));

    // Entries take their kind from the reply; the collection is the list's.
    tones.importFromJson(listJson(R"({"totalItems":2,"items":[{"id":5,"materialType":"brush"},7]})"));
    // The reply announces two items, but its second array element is the number 7, not an object,
    // and is skipped. The count is that of the entries made, not totalItems.
    ASSERT_EQ(tones.count(), 1);
    EXPECT_EQ(tones.at(0)->materialType(), 1);
    EXPECT_EQ(tones.apiId(), 2);
    EXPECT_EQ(tones.basePath(), QStringLiteral("materials/tones/"));
}

// The list fetch hands a reply's related users and teams to the list; every entry takes its own.
TEST(KesvArtworkLists, RelatedUsersAndTeamsReachEveryEntryOfEveryList)
{
    // kRelated is a bare run of members without braces or a trailing comma, so it has to be
    // spliced in last, just before the closing brace. The pointer from c_str() belongs to a
    // temporary string that lives until the end of this statement, which is long enough because
    // listJson parses it at once.
    const QJsonObject artworkReply = listJson((std::string(R"({"items":[
        {"id":1,"type":"illustration","ownerId":9,"createdById":3,"updatedById":4},
        {"id":2,"type":"comic","ownerId":8,"createdById":4}],)")
                                               + kRelated + "}")
                                                  .c_str());
    Kesv::ArtworkList artworks;
    artworks.importFromJson(artworkReply);
    Kesv::mapRelatedResources(artworks, artworkReply);
    ASSERT_EQ(artworks.count(), 2);
    // Owner 9 is the team "Studio" of the reply. The second entry has owner 8, which no related
    // team carries, so its team stays null.
    EXPECT_EQ(artworks.at(0)->ownerTeam().name(), QStringLiteral("Studio"));
    EXPECT_EQ(artworks.at(0)->createdBy().name(), QStringLiteral("Ann"));
    EXPECT_EQ(artworks.at(0)->updatedBy().name(), QStringLiteral("Bo"));
    EXPECT_TRUE(artworks.at(1)->ownerTeam().isNull());
    EXPECT_EQ(artworks.at(1)->createdBy().name(), QStringLiteral("Bo"));

    const Kesv::Comic comic(7);
    Kesv::ComicItemList items(&comic);
    const QJsonObject itemReply =
        listJson((std::string(R"({"items":[{"id":11,"createdById":4}],)") + kRelated + "}").c_str());
    items.importFromJson(itemReply);
    Kesv::mapRelatedResources(items, itemReply);
    ASSERT_EQ(items.count(), 1);
    EXPECT_EQ(items.at(0)->createdBy().name(), QStringLiteral("Bo"));

    const Kesv::Illustration image(1234);
    Kesv::ImageVersionList versions(image);
    const QJsonObject versionReply = listJson(
        (std::string(R"({"items":[{"versionNumber":2,"createdById":3,"appliedById":4}],)") + kRelated + "}").c_str());
    versions.importFromJson(versionReply);
    Kesv::mapRelatedResources(versions, versionReply);
    ASSERT_EQ(versions.count(), 1);
    EXPECT_EQ(versions.at(0)->createdBy().name(), QStringLiteral("Ann"));
    EXPECT_EQ(versions.at(0)->appliedBy().name(), QStringLiteral("Bo"));
    EXPECT_EQ(versions.at(0)->path(), QStringLiteral("illustrations/1234/versions/2/"));

    Kesv::AnnotationList pins(9, -1);
    const QJsonObject pinReply = listJson((std::string(R"({"items":[{"id":5,"createdById":3,"updatedById":0,
        "lastCommentedById":4,"comments":[{"id":1,"authorId":4},{"id":2,"authorId":77}]}],)")
                                           + kRelated + "}")
                                              .c_str());
    pins.importFromJson(pinReply);
    Kesv::mapRelatedResources(pins, pinReply);
    ASSERT_EQ(pins.count(), 1);
    const Kesv::Annotation& pin = *pins.at(0);
    EXPECT_EQ(pin.createdBy().name(), QStringLiteral("Ann"));
    EXPECT_EQ(pin.lastCommentedBy().name(), QStringLiteral("Bo"));
    // An id that finds no user leaves an empty name and is no error. That holds for the 0 sent
    // here, for the inactivating user the reply does not mention, and for comment author 77 below.
    EXPECT_TRUE(pin.updatedBy().name().isEmpty());
    EXPECT_TRUE(pin.inactivatedBy().name().isEmpty());
    ASSERT_EQ(pin.comments().size(), 2);
    EXPECT_EQ(pin.comments()[0].author().name(), QStringLiteral("Bo"));
    EXPECT_TRUE(pin.comments()[1].author().name().isEmpty());

    // A second reply of the pin forgets the users of the first until it is mapped itself.
    Kesv::Annotation again = pin;
    again.importFromJson(listJson(R"({"id":5,"createdById":4})"));
    EXPECT_TRUE(again.createdBy().name().isEmpty());
}

// Lists whose entries know their image or pin collection answer it without any entry in them.
TEST(KesvArtworkLists, ListsAnswerTheirCollectionFromTheEntryTheyWouldMake)
{
    const Kesv::Illustration image(1234);
    // The list is const and nothing is imported into it, so the answers below can only come from
    // the image it was built with.
    const Kesv::ImageVersionList versions(image);
    EXPECT_EQ(versions.apiId(), 2);
    EXPECT_EQ(versions.basePath(), QStringLiteral("illustrations/1234/versions/"));

    Kesv::AnnotationList pins(9, 4);
    EXPECT_EQ(pins.apiId(), 2);
    EXPECT_EQ(pins.basePath(), QStringLiteral("annotations/9/"));
    pins.setPage(2);
    QJsonObject query;
    pins.exportToJson(query);
    // The second constructor argument comes out as versionNumber next to the page, which ties the
    // query to one version of the image.
    EXPECT_EQ(QJsonDocument(query).toJson(QJsonDocument::Compact), QByteArray(R"({"page":2,"versionNumber":4})"));
    // A pin of the reply is made for the list's image; a reply's own artwork id then holds.
    pins.importFromJson(listJson(R"({"items":[1,{"id":5}]})"));
    ASSERT_EQ(pins.count(), 1);
    EXPECT_EQ(pins.at(0)->id(), 5);

    const Kesv::ArtworkList artworks;
    EXPECT_EQ(artworks.apiId(), 2);
    EXPECT_EQ(artworks.basePath(), QStringLiteral("artworks/"));
}

TEST(KesvPictureFiles, ThumbnailsAndBannersCarryTheKeysOfAPictureOnly)
{
    Kesv::Thumbnail thumbnail;
    QJsonObject fresh;
    thumbnail.exportToJson(fresh);
    // The keys are written even when nothing is known, with 0 and empty strings. There is no
    // colorMode among them.
    EXPECT_EQ(QJsonDocument(fresh).toJson(QJsonDocument::Compact),
              QByteArray(R"({"contentType":"","height":0,"md5":"","size":0,"width":0})"));

    thumbnail.importFromJson(listJson(R"({"width":640,"height":-3,"colorMode":"grayscale8"})"));
    EXPECT_EQ(thumbnail.width(), 640);
    EXPECT_EQ(thumbnail.height(), 0);
    // A width of 1048577 and a height sent as a string both read as 0. The 640 of the previous
    // reply does not survive, so a bad value resets the field.
    thumbnail.importFromJson(listJson(R"({"width":1048577,"height":"480"})"));
    EXPECT_EQ(thumbnail.width(), 0);
    EXPECT_EQ(thumbnail.height(), 0);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Preview.PNG"));
    // The pixels are left unset because only the type and the dimensions are checked. The
    // upper-case extension must still lead to image/png.
    ASSERT_TRUE(QImage(30, 20, QImage::Format_ARGB32).save(path, "PNG"));
    Kesv::Thumbnail described;
    described.importFromFileName(path);
    EXPECT_EQ(described.contentType(), QStringLiteral("image/png"));
    EXPECT_EQ(described.width(), 30);
    EXPECT_EQ(described.height(), 20);
}

// A banner's copy is named by a hash of its address: nothing of the service's file name reaches the disk.
TEST(KesvPictureFiles, BannersAreCachedApartUnderAHashOfTheirAddress)
{
    // bannerRoot() returns a reference to shared state, so a copy of the value is taken before it
    // is overwritten. The checks in this test are EXPECT, which carry on after a failure; an
    // ASSERT could return early and leave the changed root to later tests.
    const QString saved = Kesv::ContestBanner::bannerRoot();
    Kesv::ContestBanner::bannerRoot() = QStringLiteral("/data/contest_banner_cache/");
    Kesv::ContestBanner banner;
    banner.importFromJson(listJson(R"({"url":"https://files.example/contests/summer.final.png?size=2",
                                     "uuid":"12345678-9abc-def0-1234-56789abcdef0"})"));
    EXPECT_EQ(banner.cacheDir(), QStringLiteral("/data/contest_banner_cache/"));
    // The exact name is pinned, so a change of the hash or of its input shows up here. Neither the
    // file name, its extension nor the uuid appears in it.
    EXPECT_EQ(banner.cacheBaseName(), QStringLiteral("banner-72a484673b0958c6c5743dc16f0c693e"));

    Kesv::ContestBanner climbing;
    // %2E%2E is the encoded form of "..", which would climb out of the folder if it were decoded
    // into a path. The name must hold no slash and no dot.
    climbing.importFromJson(listJson(R"({"url":"https://files.example/x/%2E%2E/%2E%2E/banner.png"})"));
    const QString name = climbing.cacheBaseName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("banner-")));
    EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('.')));
    EXPECT_NE(name, banner.cacheBaseName());
    Kesv::ContestBanner::bannerRoot() = saved;
}
