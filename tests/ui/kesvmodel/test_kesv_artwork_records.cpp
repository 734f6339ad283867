// The artwork records of the cloud: the base every artwork shares, the generic entry with its storage
// figures, image versions, images and the book items, read from and written to the service's JSON.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <functional>
#include <limits>
#include <memory>

#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_material.h"

namespace {

// Anything but a JSON object in the text gives an empty object, which the records then read as a
// reply without any field.
QJsonObject replyJson(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Goes through importFromJson instead of setters, so the file is in the state a real reply would
// leave it in.
Kesv::ImageFile serviceFile(const char* text)
{
    Kesv::ImageFile file;
    file.importFromJson(replyJson(text));
    return file;
}

// Builds the map that mapUsers takes. The id is both the key and part of the user's own JSON, so a
// looked-up user also knows its id.
Kesv::UserMap usersById(std::initializer_list<std::pair<qint64, const char*>> users)
{
    Kesv::UserMap map;
    for (const auto& [id, name] : users) {
        Kesv::User user;
        user.importFromJson(QJsonObject{{QStringLiteral("id"), double(id)}, {QStringLiteral("name"), name}});
        map.insert(id, user);
    }
    return map;
}

} // namespace

TEST(KesvArtworkBase, ACreationNamesTheOwnerAndCopySourceAnUpdateOnlyTheTexts)
{
    // An id of 0 or below counts as new. Only then are the owner and the copy source written, and
    // the copy source only when one is set: -1 leaves copyfromId out, 5 writes it. The stored
    // artwork 7 also has copy source 5, yet sends just its title and description.
    const struct {
        const char* what;
        qint64 id;
        qint64 copyfromId;
        const char* written;
    } cases[] = {
        {"new", -1, -1, R"({"title":"T","description":"D","ownerId":-1})"},
        {"new copy", -1, 5, R"({"title":"T","description":"D","ownerId":-1,"copyfromId":5})"},
        {"id 0 is new too", 0, 5, R"({"title":"T","description":"D","ownerId":-1,"copyfromId":5})"},
        {"stored", 7, 5, R"({"title":"T","description":"D"})"},
    };
    for (const auto& c : cases) {
        Kesv::Artwork artwork(1, c.id);
        artwork.setTitle(QStringLiteral("T"));
        artwork.setDescription(QStringLiteral("D"));
        artwork.setCopyfromId(c.copyfromId);
        // The object starts with a key of its own to show that the export adds to what the caller
        // passes in and does not replace it. Because whole objects are compared below, an extra
        // key fails the test as much as a missing one.
        QJsonObject written{{QStringLiteral("kept"), 1}};
        artwork.exportToJson(written);
        QJsonObject expected = replyJson(c.written);
        expected.insert(QStringLiteral("kept"), 1);
        EXPECT_EQ(written, expected) << c.what;
        // The owner id goes out as a number.
        if (c.id <= 0) {
            EXPECT_TRUE(written.value(QStringLiteral("ownerId")).isDouble()) << c.what;
        }
    }
}

TEST(KesvArtworkBase, IdsThatAreNoPositiveWholeNumberOfADoubleReadAsNone)
{
    // Ids arrive as JSON doubles. A fraction is cut, so 7.9 reads as 7; 2^53 is still accepted,
    // while 2^54 and 1e300 read as -1, as do strings, null, zero and negative numbers. The last
    // row keeps its id 7 but is null, because kinds are matched by exact case and "Comic" is none:
    // a record needs both a kind and an id.
    const struct {
        const char* reply;
        qint64 id;
        bool null;
    } cases[] = {
        {R"({"type":"comic","id":7})", 7, false},
        {R"({"type":"comic","id":7.9})", 7, false},
        {R"({"type":"comic","id":"7"})", -1, true},
        {R"({"type":"comic","id":null})", -1, true},
        {R"({"type":"comic"})", -1, true},
        {R"({"type":"comic","id":-4})", -1, true},
        {R"({"type":"comic","id":0})", -1, true},
        {R"({"type":"comic","id":9007199254740992})", 9007199254740992LL, false},
        {R"({"type":"comic","id":18014398509481984})", -1, true},
        {R"({"type":"comic","id":1e300})", -1, true},
        {R"({"type":"Comic","id":7})", 7, true},
    };
    for (const auto& c : cases) {
        Kesv::Artwork artwork;
        artwork.importFromJson(replyJson(c.reply));
        EXPECT_EQ(artwork.id(), c.id) << c.reply;
        EXPECT_EQ(artwork.isNull(), c.null) << c.reply;
        // Loaded means that a reply was read, not that it held a usable record, so it is true even
        // for the rows that end up null.
        EXPECT_TRUE(artwork.isLoaded()) << c.reply;
    }
}

TEST(KesvArtworkBase, AReplyReplacesEveryFieldAndResetsWhatItLacks)
{
    Kesv::Artwork artwork;
    // This reply fills as many fields as possible with values that differ from the defaults, so
    // that the second reply below has something to reset.
    artwork.importFromJson(replyJson(R"({"id":41,"type":"illustration","ownerId":7,"copyfromId":3,"title":"Sky",
        "description":"d","contentId":"c-1","createdAt":"2026-01-02T03:04:05Z","updatedAt":"2026-01-03T00:00:00Z",
        "appliedAt":"2026-01-04T00:00:00Z","createdById":11,"updatedById":12,"appliedById":13,"status":"ready",
        "owner":{"id":7,"name":"Crew"},"requesterPermission":"owner",
        "thumbnail":{"url":"https://files.invalid/t.png","size":9}})"));
    EXPECT_EQ(artwork.copyfromId(), 3);
    EXPECT_EQ(artwork.contentId(), QStringLiteral("c-1"));
    // The trailing Z makes these UTC times, so they are compared with UTC values and the result
    // does not depend on the time zone of the machine.
    EXPECT_EQ(artwork.createdAt(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(artwork.appliedAt(), QDateTime(QDate(2026, 1, 4), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(artwork.appliedById(), 13);
    EXPECT_EQ(artwork.status(), 4);
    // The team is known straight after the import because the reply embeds an owner object.
    // Without one it has to come from mapTeams, as shown further down.
    EXPECT_EQ(artwork.ownerTeam().name(), QStringLiteral("Crew"));
    EXPECT_EQ(artwork.requesterPermission(), 5);
    EXPECT_FALSE(artwork.thumbnail().isNull());

    // The users come from the mapping, not the reply; a map without an id leaves its user as it is.
    artwork.mapUsers(usersById({{11, "Ann"}, {13, "Cid"}}));
    EXPECT_EQ(artwork.createdBy().name(), QStringLiteral("Ann"));
    // User 12 is missing from the map, so updatedBy stays null although updatedById was read.
    EXPECT_TRUE(artwork.updatedBy().isNull());
    EXPECT_EQ(artwork.appliedBy().name(), QStringLiteral("Cid"));

    // A second reply without the date, owner or users: nothing of the first stays.
    artwork.importFromJson(replyJson(R"({"id":41,"type":"illustration","ownerId":8,"thumbnail":null})"));
    EXPECT_FALSE(artwork.appliedAt().isValid());
    EXPECT_FALSE(artwork.createdAt().isValid());
    EXPECT_TRUE(artwork.ownerTeam().isNull());
    EXPECT_TRUE(artwork.createdBy().isNull());
    EXPECT_TRUE(artwork.appliedBy().isNull());
    // Missing ids go back to -1, while missing codes such as the status and the permission go back
    // to 0. Code that tests for "not set" has to use the right one of the two.
    EXPECT_EQ(artwork.appliedById(), -1);
    EXPECT_EQ(artwork.copyfromId(), -1);
    EXPECT_TRUE(artwork.thumbnail().isNull());
    EXPECT_EQ(artwork.status(), 0);
    EXPECT_EQ(artwork.requesterPermission(), 0);

    // The related teams give the owner when they hold the owner id.
    Kesv::TeamMap teams;
    Kesv::Team other;
    other.importFromJson(replyJson(R"({"id":9,"name":"Other"})"));
    teams.insert(9, other);
    // The map holds team 9 only and the owner id is now 8, so mapping changes nothing. Once team 8
    // is added, the second call finds it.
    artwork.mapTeams(teams);
    EXPECT_TRUE(artwork.ownerTeam().isNull());
    Kesv::Team owner;
    owner.importFromJson(replyJson(R"({"id":8,"name":"Owners"})"));
    teams.insert(8, owner);
    artwork.mapTeams(teams);
    EXPECT_EQ(artwork.ownerTeam().name(), QStringLiteral("Owners"));

    // Setting the owner id forgets a team that no longer matches.
    artwork.setOwnerId(3);
    EXPECT_TRUE(artwork.ownerTeam().isNull());
}

TEST(KesvArtworkBase, SetNullForgetsTheKindIdAndBookOnlyWhenItSetsNull)
{
    Kesv::ComicItem item(9);
    item.importFromJson(replyJson(R"({"id":9,"type":"comicitem"})"));
    // The book is set after the import, so the checks on parentId do not depend on what reading a
    // reply does to it.
    item.setParentId(4);
    ASSERT_FALSE(item.isNull());

    // The result of setNull is the state before the call, not the one it sets. That is why
    // setNull(true) returns false below, and the setNull(false) after it returns true.
    EXPECT_FALSE(item.setNull(false));
    EXPECT_EQ(item.type(), 3);
    EXPECT_EQ(item.id(), 9);
    EXPECT_EQ(item.parentId(), 4);
    EXPECT_TRUE(item.isLoaded());

    EXPECT_FALSE(item.setNull(true));
    EXPECT_TRUE(item.isNull());
    EXPECT_FALSE(item.isLoaded());
    EXPECT_EQ(item.type(), 0);
    EXPECT_EQ(item.id(), -1);
    EXPECT_EQ(item.parentId(), -1);
    // Clearing the null state does not bring back the kind, id or book that setNull(true) wiped,
    // so the item goes on being null.
    EXPECT_TRUE(item.setNull(false));
    EXPECT_TRUE(item.isNull()) << "still without a kind and an id";
}

TEST(KesvArtwork, StorageUsageReadsEveryGroupWholeAndBadSizesAsNothing)
{
    Kesv::Artwork artwork;
    // Each group holds a different kind of bad figure: 12.9 is cut to 12, negative counts and
    // sizes become 0, and 1e30 becomes 0 because it does not fit. Sizes are unsigned, so 2^63 is
    // read in full. A string where a group is expected leaves all of that group at zero.
    artwork.importFromJson(replyJson(R"({"id":1,"type":"comic","storageUsage":{
        "latest":{"source":{"numberOfFiles":2,"size":5368709120},"export":{"numberOfFiles":1,"size":12.9},
                  "others":{"numberOfFiles":-3,"size":-1},"total":{"numberOfFiles":3,"size":1e30}},
        "applied":{"source":{"numberOfFiles":1,"size":9223372036854775808}},
        "all":"many"}})"));
    const Kesv::StorageUsage& usage = artwork.storageUsage();
    EXPECT_EQ(usage.latest().source().numberOfFiles(), 2);
    EXPECT_EQ(usage.latest().source().size(), 5368709120ULL) << "5 GiB, beyond 32 bits";
    EXPECT_EQ(usage.latest().exported().size(), 12ULL);
    EXPECT_EQ(usage.latest().others().numberOfFiles(), 0);
    EXPECT_EQ(usage.latest().others().size(), 0ULL);
    EXPECT_EQ(usage.latest().total().size(), 0ULL) << "beyond 64 bits";
    EXPECT_EQ(usage.applied().source().size(), 9223372036854775808ULL) << "2^63 lands in the upper half";
    EXPECT_EQ(usage.all().total().numberOfFiles(), 0);
    // A reply that says nothing about unread annotations gives -1, which keeps "not told" apart
    // from a real count of 0.
    EXPECT_EQ(artwork.annotation().requesterNumberOfUnreadAnnotations(), -1);
    EXPECT_FALSE(artwork.annotation().requesterAnnotationReadAt().isValid());

    // A reply without the figures sets every count and size back to 0.
    artwork.importFromJson(replyJson(R"({"id":1,"type":"comic","requesterNumberOfUnreadAnnotations":2,
        "requesterAnnotationReadAt":"2026-02-01T00:00:00Z"})"));
    EXPECT_EQ(artwork.storageUsage().latest().source().size(), 0ULL);
    EXPECT_EQ(artwork.storageUsage().applied().source().numberOfFiles(), 0);
    EXPECT_EQ(artwork.annotation().requesterNumberOfUnreadAnnotations(), 2);
    EXPECT_TRUE(artwork.annotation().requesterAnnotationReadAt().isValid());
}

TEST(KesvArtwork, TheFactoryCarriesTheWholeArtworkPartNotLoaded)
{
    Kesv::Artwork generic;
    generic.importFromJson(replyJson(R"({"id":12,"type":"material","title":"Dots","ownerId":5,
        "createdAt":"2026-01-02T03:04:05Z","requesterPermission":"writer"})"));
    // create() makes an object of the class that matches the kind and copies the shared artwork
    // part into it. The type-specific fields are not known to the generic entry, so materialType
    // is still 0 and the result is not loaded, although it is not null.
    const std::unique_ptr<Kesv::ArtworkBase> made = generic.create();
    // The cast only looks at the object; made goes on owning it, so material must not be used
    // after made is gone.
    auto* material = dynamic_cast<Kesv::Material*>(made.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->id(), 12);
    EXPECT_EQ(material->materialType(), 0);
    EXPECT_EQ(material->title(), QStringLiteral("Dots"));
    EXPECT_EQ(material->createdAt(), generic.createdAt());
    EXPECT_EQ(material->requesterPermission(), 2);
    EXPECT_FALSE(material->isLoaded());
    EXPECT_FALSE(material->isNull());

    // The arguments are the kind, the id and the book. The book id has to be carried over as well,
    // because the path of an item contains both numbers.
    const std::unique_ptr<Kesv::ArtworkBase> page = Kesv::Artwork(3, 41, 40).create();
    ASSERT_NE(dynamic_cast<Kesv::ComicItem*>(page.get()), nullptr);
    EXPECT_EQ(page->parentId(), 40);
    EXPECT_EQ(page->path(), QStringLiteral("comics/40/items/41/"));
    // A kind without a class of its own gives a null pointer, so callers have to test the result
    // before using it.
    EXPECT_EQ(Kesv::Artwork(7, 1).create(), nullptr);
}

TEST(KesvImageVersion, ANewVersionAnnouncesOnlyTheFilesItHasAFetchedOneNone)
{
    // The file has a url and no colour mode. The stat expected below is the reverse: it drops the
    // url, which is the service's to give, and writes an empty colorMode.
    const Kesv::ImageFile file = serviceFile(
        R"({"url":"https://files.invalid/a","contentType":"image/png","md5":"ab","size":3,"width":2,"height":1})");
    const QJsonObject stat =
        replyJson(R"({"contentType":"image/png","md5":"ab","size":3,"width":2,"height":1,"colorMode":""})");
    // Parents 0 and -1 are both written as an explicit null, so the key is present either way.
    // isAuto is written only when it is true. The last row has both files, but a version that
    // already has number 3 must not announce them again.
    const struct {
        const char* what;
        int number;
        int parent;
        bool isAuto;
        bool withExport;
        bool withSource;
        const char* written;
    } cases[] = {
        {"new, nothing set", -1, 0, false, false, false, R"({"parentVersionNumber":null,"comment":""})"},
        {"new from 2, automatic", -1, 2, true, false, false, R"({"parentVersionNumber":2,"comment":"","isAuto":true})"},
        {"new with a source", -1, -1, false, false, true, R"({"parentVersionNumber":null,"comment":""})"},
        {"new with both", -1, 0, false, true, true, R"({"parentVersionNumber":null,"comment":""})"},
        {"fetched 3 with both", 3, 2, false, true, true, R"({"parentVersionNumber":2,"comment":""})"},
    };
    for (const auto& c : cases) {
        Kesv::ImageVersion version(QStringLiteral("illustrations/1234/"), c.number);
        version.setParentVersionNumber(c.parent);
        version.setAuto(c.isAuto);
        if (c.withExport)
            version.setExportFile(file);
        if (c.withSource)
            version.setSourceFile(file);
        QJsonObject written;
        version.exportToJson(written);
        QJsonObject expected = replyJson(c.written);
        // The stats are expected from the same condition for both files: the version has no number
        // yet and the file was set. Keeping this out of the table leaves the rows short.
        if (c.number < 0 && c.withExport)
            expected.insert(QStringLiteral("exportFileStat"), stat);
        if (c.number < 0 && c.withSource)
            expected.insert(QStringLiteral("sourceFileStat"), stat);
        EXPECT_EQ(written, expected) << c.what;
    }
}

TEST(KesvImageVersion, TheFilesAreReadOnlyWhenTheServiceSaysTheyAreLoaded)
{
    Kesv::ImageVersion version(QStringLiteral("illustrations/1234/"), 3);
    // The old file is set first, so that the test can tell "left alone" from "reset": its size 1
    // must outlast a reply that carries size 2 but says the files are not loaded.
    version.setExportFile(serviceFile(R"({"url":"https://files.invalid/old","size":1})"));
    // The isLoaded key of the reply is about the files and ends up in filesLoaded(), not in
    // isLoaded(). While it is false, the export file and the thumbnail of the reply are ignored,
    // but plain fields such as the comment are still read.
    version.importFromJson(replyJson(R"({"versionNumber":3,"isLoaded":false,"comment":"c",
        "exportFile":{"url":"https://files.invalid/new","size":2},"thumbnail":{"url":"https://files.invalid/t"}})"));
    EXPECT_TRUE(version.isLoaded()) << "the record's flag, set by every reply";
    EXPECT_FALSE(version.filesLoaded());
    EXPECT_EQ(version.exportFile().size(), 1);
    EXPECT_TRUE(version.thumbnail().isNull());
    EXPECT_EQ(version.comment(), QStringLiteral("c"));

    version.importFromJson(replyJson(R"({"versionNumber":3,"isLoaded":true,"status":"ready","isAuto":true,
        "parentVersionNumber":2,"appliedAt":"2026-01-01T00:00:00Z","createdById":5,"appliedById":6,
        "exportFile":{"url":"https://files.invalid/new","size":2},"sourceFile":{"url":"https://files.invalid/s","size":4},
        "thumbnail":{"url":"https://files.invalid/t"}})"));
    EXPECT_TRUE(version.filesLoaded());
    EXPECT_EQ(version.exportFile().size(), 2);
    EXPECT_EQ(version.sourceFile().size(), 4);
    EXPECT_FALSE(version.thumbnail().isNull());
    EXPECT_TRUE(version.isReady());
    EXPECT_TRUE(version.isApplied());
    EXPECT_TRUE(version.isAuto());
    EXPECT_EQ(version.parentVersionNumber(), 2);
    // The reply gives only the ids 5 and 6. The names are not there until this call, and the next
    // import drops them again.
    version.mapUsers(usersById({{5, "Ann"}, {6, "Bo"}}));
    EXPECT_EQ(version.createdBy().name(), QStringLiteral("Ann"));
    EXPECT_EQ(version.appliedBy().name(), QStringLiteral("Bo"));

    // Whatever the numbers, a reply gives none the service cannot mean.
    version.importFromJson(replyJson(R"({"versionNumber":-5,"parentVersionNumber":1e20,"status":"READY"})"));
    // The two fallbacks differ: a bad version number reads as 0, a bad parent as -1. The status is
    // matched by exact case, so "READY" gives 0.
    EXPECT_EQ(version.versionNumber(), 0);
    EXPECT_EQ(version.parentVersionNumber(), -1);
    EXPECT_EQ(version.status(), 0);
    EXPECT_TRUE(version.createdBy().isNull());
}

TEST(KesvImageVersion, PathsAndNullNeedAnImageAndANumber)
{
    // A version is null without an image path or without a number of at least 1. The path is less
    // strict: numbers 0 and -1 still produce one, and only a missing image makes it empty. A path
    // that is not empty is therefore no proof that the version exists.
    const struct {
        const char* image;
        int number;
        const char* path;
        bool null;
    } cases[] = {
        {"illustrations/1234/", 3, "illustrations/1234/versions/3/", false},
        {"comics/7/items/9/", 1, "comics/7/items/9/versions/1/", false},
        {"illustrations/1234/", 0, "illustrations/1234/versions/0/", true},
        {"illustrations/1234/", -1, "illustrations/1234/versions/-1/", true},
        {"", 3, "", true},
    };
    for (const auto& c : cases) {
        Kesv::ImageVersion version(QLatin1String(c.image), c.number);
        // The null state is cleared first, so that what isNull() answers comes from the image path
        // and the number alone.
        version.setNull(false);
        EXPECT_EQ(version.path(), QLatin1String(c.path)) << c.image << c.number;
        EXPECT_EQ(version.isNull(), c.null) << c.image << c.number;
    }
    Kesv::ImageVersion version(QStringLiteral("illustrations/1/"), 3);
    // Setting null also takes the number back to -1, the value of a version that was never stored.
    version.setNull(true);
    EXPECT_EQ(version.versionNumber(), -1);
    EXPECT_EQ(Kesv::newImageVersion(Kesv::Illustration(1234), 3)->path(),
              QStringLiteral("illustrations/1234/versions/3/"));
}

TEST(KesvImage, TheAppliedAndLatestVersionsAreReadWhenPresentAndBoundToTheImage)
{
    Kesv::Illustration image(42);
    EXPECT_EQ(image.type(), 1);
    EXPECT_EQ(image.path(), QStringLiteral("illustrations/42/"));
    EXPECT_EQ(image.colorMode(), 0);
    EXPECT_EQ(image.appliedVersion().versionNumber(), -1);
    // A fresh image already has both version objects, numbered -1 and bound to its path, so they
    // can be used without a null check before any reply is read.
    EXPECT_EQ(image.latestVersion().path(), QStringLiteral("illustrations/42/versions/-1/"));

    image.importFromJson(
        replyJson(R"({"id":42,"type":"illustration","appliedVersion":{"versionNumber":2,"createdById":5},
        "latestVersion":{"versionNumber":4,"createdById":6}})"));
    EXPECT_EQ(image.appliedVersion().versionNumber(), 2);
    EXPECT_EQ(image.latestVersion().versionNumber(), 4);
    EXPECT_EQ(image.appliedVersion().path(), QStringLiteral("illustrations/42/versions/2/"));
    // One call on the image is enough: it passes the map on to both versions, each of which picks
    // its own creator.
    image.mapUsers(usersById({{5, "Ann"}, {6, "Bo"}}));
    EXPECT_EQ(image.appliedVersion().createdBy().name(), QStringLiteral("Ann"));
    EXPECT_EQ(image.latestVersion().createdBy().name(), QStringLiteral("Bo"));

    // A reply without the applied version keeps it; a null latest version reads as an empty object.
    image.importFromJson(replyJson(R"({"id":42,"type":"illustration","latestVersion":null})"));
    EXPECT_EQ(image.appliedVersion().versionNumber(), 2);
    EXPECT_EQ(image.latestVersion().versionNumber(), 0);
    EXPECT_TRUE(image.latestVersion().isNull());

    // A copy is bound to its own path and changes independently.
    Kesv::Illustration copy(image);
    copy.appliedVersion().setComment(QStringLiteral("changed"));
    EXPECT_TRUE(image.appliedVersion().comment().isEmpty());
    EXPECT_EQ(copy.appliedVersion().path(), QStringLiteral("illustrations/42/versions/2/"));
}

TEST(KesvBook, AComicStartsWithThePartsDefaults)
{
    const Kesv::Comic comic(42);
    EXPECT_EQ(comic.type(), 2);
    EXPECT_EQ(comic.id(), 42);
    EXPECT_EQ(comic.ownerId(), -1);
    EXPECT_EQ(comic.parentId(), -1);
    // Having a kind and an id is not enough: a comic that was only constructed is still null and
    // not loaded.
    EXPECT_TRUE(comic.isNull());
    EXPECT_FALSE(comic.isLoaded());
    EXPECT_EQ(comic.renditionSpread(), 4);
    // Lengths and the cover resolution start at -1 for "not set", because 0 is a valid length, for
    // instance a book without bleed.
    for (const int length : {comic.defaultBleedWidth(), comic.defaultDPICover(), comic.defaultInnerFrameHeight(),
                             comic.defaultInnerFrameWidth(), comic.defaultOuterFrameHeight(),
                             comic.defaultOuterFrameWidth(), comic.defaultSpineWidth()})
        EXPECT_EQ(length, -1);
    // The colour is cast to int because all elements of a braced list in a range-for must have the
    // same type.
    for (const int zero :
         {int(comic.defaultBackgroundColor()), comic.defaultColorMode(), comic.defaultDPI(), comic.defaultHeight(),
          comic.defaultWidth(), comic.defaultUnit(), comic.pageProgressionDirection(), comic.renditionLayout(),
          comic.renditionOrientation(), comic.defaultRenditionFirstPageSpread(), comic.bookbindingType(),
          comic.coverSourceType(), comic.defaultColorModeCover()})
        EXPECT_EQ(zero, 0);
    // The kind of the items depends on the kind of the book: 3 for a comic, 5 for a draft comic.
    EXPECT_EQ(comic.itemArtworkType(), 3);
    EXPECT_EQ(Kesv::DraftComic(4).itemArtworkType(), 5);
}

TEST(KesvBook, NewItemsCarryTheBookOwnerAndCaption)
{
    Kesv::Comic comic(42);
    comic.setOwnerId(5);
    comic.setTitle(QStringLiteral("Saga"));
    // newItem() hands over what the item needs from the book: its id as the parent, the owner and
    // the title. The item starts with no ordering and no insertBefore, both -1, since its place is
    // not decided yet.
    const std::unique_ptr<Kesv::ImageItemBase> made = comic.newItem(7);
    auto* item = dynamic_cast<Kesv::ComicItem*>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id(), 7);
    EXPECT_EQ(item->parentId(), 42);
    EXPECT_EQ(item->ownerId(), 5);
    EXPECT_EQ(item->path(), QStringLiteral("comics/42/items/7/"));
    EXPECT_EQ(item->ordering(), -1);
    EXPECT_EQ(item->insertBefore(), -1);
    EXPECT_EQ(item->renditionPageSpread(), 0);
    EXPECT_EQ(item->comicItemType(), 0);
    EXPECT_EQ(item->pageNumber(), 0);
    EXPECT_EQ(item->annotation().requesterNumberOfUnreadAnnotations(), -1);
    // The caption is built from the book's title and the item's own label. The label is taken from
    // the item, so the test does not depend on its wording.
    EXPECT_EQ(item->displayTitle(), QString(QStringLiteral("[cloud] Saga/") + item->itemLabel()));

    // The draft comic is a temporary that is gone after this statement. The base path checked
    // below still names book 8, so the item does not need the book to stay alive.
    const std::unique_ptr<Kesv::ImageItemBase> page = Kesv::DraftComic(8).newItem();
    EXPECT_NE(dynamic_cast<Kesv::DraftComicItem*>(page.get()), nullptr);
    EXPECT_EQ(page->id(), -1);
    EXPECT_EQ(page->basePath(), QStringLiteral("draftcomics/8/items/"));

    // An item without a book has no path at all, rather than one that points elsewhere.
    const Kesv::ComicItem orphan(3);
    EXPECT_TRUE(orphan.basePath().isEmpty());
    EXPECT_TRUE(orphan.path().isEmpty());
    EXPECT_TRUE(orphan.latestVersion().path().isEmpty());
}

TEST(KesvBook, ItemCopiesAndAssignmentsAreIndependentAndCopyEveryLevel)
{
    // The reply sets fields at each level of the class hierarchy to values other than the
    // defaults. A level that forgets a field when copying is then caught by the loop below.
    Kesv::DraftComicItem source(9);
    source.setParentId(4);
    source.importFromJson(replyJson(R"({"id":9,"type":"draftcomicitem","title":"Rough","ordering":3,
        "requesterNumberOfUnreadAnnotations":2,"renditionPageSpread":"left","comicRulerType":"grid2",
        "colorMode":"grayscale8","appliedVersion":{"versionNumber":2},"latestVersion":{"versionNumber":5},
        "requesterPermission":"writer","createdById":11})"));
    // insertBefore has to be set by hand because no reply can set it. The book is set again after
    // the import, so the expected path does not depend on what reading did to it.
    source.setInsertBefore(15);
    source.setParentId(4);

    // The target starts as another item, number 1, so the assignment has to overwrite existing
    // state, its id included. Assignment and clone() go through the same checks, which keeps the
    // two ways of copying in step.
    Kesv::DraftComicItem target(1);
    target = source;
    const std::unique_ptr<Kesv::DraftComicItem> clone(source.clone());
    for (const Kesv::DraftComicItem* copy : {&target, clone.get()}) {
        EXPECT_EQ(copy->comicRulerType(), 4);
        EXPECT_EQ(copy->renditionPageSpread(), 3);
        EXPECT_EQ(copy->ordering(), 3);
        EXPECT_EQ(copy->insertBefore(), 15);
        EXPECT_EQ(copy->annotation().requesterNumberOfUnreadAnnotations(), 2);
        EXPECT_EQ(copy->appliedVersion().versionNumber(), 2);
        EXPECT_EQ(copy->latestVersion().versionNumber(), 5);
        // The codes come from the names in the reply: "grayscale8" is colour mode 2, "left" is
        // page spread 3, "grid2" is ruler type 4 and "writer" is permission 2.
        EXPECT_EQ(copy->colorMode(), 2);
        EXPECT_EQ(copy->title(), QStringLiteral("Rough"));
        EXPECT_EQ(copy->createdById(), 11);
        EXPECT_EQ(copy->requesterPermission(), 2);
        EXPECT_EQ(copy->parentId(), 4);
        EXPECT_TRUE(copy->isLoaded());
        EXPECT_EQ(copy->path(), QStringLiteral("draftcomics/4/items/9/"));
    }
    target.setTitle(QStringLiteral("Changed"));
    // The nested version is changed through the target to show that it is not shared: the source's
    // comment must stay empty.
    target.latestVersion().setComment(QStringLiteral("note"));
    EXPECT_EQ(source.title(), QStringLiteral("Rough"));
    EXPECT_TRUE(source.latestVersion().comment().isEmpty());
    EXPECT_EQ(clone->title(), QStringLiteral("Rough"));
}

TEST(KesvBook, InsertBeforeGoesOnlyWithANewItemAndNeverComesBack)
{
    const struct {
        qint64 id;
        qint64 insertBefore;
        bool written;
    } cases[] = {{-1, 15, true}, {0, 15, true}, {0, 0, true}, {7, 15, false}, {-1, -1, false}};
    for (const auto& c : cases) {
        Kesv::ComicItem item(c.id);
        item.setParentId(3);
        item.setInsertBefore(c.insertBefore);
        QJsonObject written;
        item.exportToJson(written);
        EXPECT_EQ(written.contains(QStringLiteral("insertBefore")), c.written) << c.id << " " << c.insertBefore;
        if (c.written) {
            EXPECT_EQ(written.value(QStringLiteral("insertBefore")), QJsonValue(double(c.insertBefore)));
        }
        // The reply offers 99, and the value set locally must survive it. The field belongs to the
        // request and is not read back.
        item.importFromJson(replyJson(R"({"id":7,"type":"comicitem","insertBefore":99})"));
        EXPECT_EQ(item.insertBefore(), c.insertBefore);
    }
}

TEST(KesvArtworkRecords, EveryRecordWrittenReadAndWrittenAgainGivesTheSameJson)
{
    // Every row pairs a factory with a function that sets values other than the defaults. That
    // matters: if a key is written but not read, the second record writes its default instead, and
    // the difference shows only when the first value was something else. A new field is covered
    // once it is set in its row.
    const struct {
        const char* what;
        std::function<std::unique_ptr<Kesv::ResourceBase>()> make;
        // The casts in these functions are unchecked static_casts, so fill must name the very type
        // that make creates in the same row.
        std::function<void(Kesv::ResourceBase&)> fill;
    } cases[] = {
        {"artwork", [] { return std::make_unique<Kesv::Artwork>(); },
         [](Kesv::ResourceBase& r) { static_cast<Kesv::Artwork&>(r).setCopyfromId(4); }},
        {"illustration", [] { return std::make_unique<Kesv::Illustration>(); },
         [](Kesv::ResourceBase& r) { static_cast<Kesv::Illustration&>(r).setColorMode(3); }},
        {"comic", [] { return std::make_unique<Kesv::Comic>(); },
         [](Kesv::ResourceBase& r) {
             auto& comic = static_cast<Kesv::Comic&>(r);
             comic.setDefaultPage(600, 800, 350, 0xff102030u);
             // A bleed of 0 differs from the unset -1, so this checks that an explicit zero
             // survives the round trip.
             comic.setDefaultBleedWidth(0);
             comic.setDefaultSpineWidth(40);
             comic.setBookbindingType(2);
             comic.setPageProgressionDirection(2);
         }},
        {"draft comic", [] { return std::make_unique<Kesv::DraftComic>(); },
         [](Kesv::ResourceBase& r) { static_cast<Kesv::DraftComic&>(r).setRenditionSpread(2); }},
        {"comic item", [] { return std::make_unique<Kesv::ComicItem>(); },
         [](Kesv::ResourceBase& r) {
             auto& item = static_cast<Kesv::ComicItem&>(r);
             item.setComicItemType(8);
             item.setPageNumber(3);
             item.setRenditionPageSpread(4);
         }},
        {"draft comic item", [] { return std::make_unique<Kesv::DraftComicItem>(); },
         [](Kesv::ResourceBase& r) { static_cast<Kesv::DraftComicItem&>(r).setComicRulerType(6); }},
        {"version", [] { return std::make_unique<Kesv::ImageVersion>(QStringLiteral("illustrations/1/")); },
         [](Kesv::ResourceBase& r) {
             auto& version = static_cast<Kesv::ImageVersion&>(r);
             // The parent has to be a positive number here, as 0 and -1 are both written as null
             // and would not show whether the key is read.
             version.setParentVersionNumber(2);
             version.setComment(QStringLiteral("c"));
             version.setAuto(true);
         }},
        {"material", [] { return std::make_unique<Kesv::Material>(6); },
         [](Kesv::ResourceBase& r) { static_cast<Kesv::Material&>(r).setUsability(4); }},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Kesv::ResourceBase> first = c.make();
        // A version is a resource but not an artwork, so the cast gives null for it and the shared
        // texts are skipped. The artworks are all new, which is why their owner id is part of the
        // JSON.
        if (auto* artwork = dynamic_cast<Kesv::ArtworkBase*>(first.get())) {
            artwork->setTitle(QStringLiteral("Title"));
            artwork->setDescription(QStringLiteral("About"));
            artwork->setOwnerId(77);
        }
        c.fill(*first);
        QJsonObject written;
        first->exportToJson(written);
        // The second record comes from the same factory and is not filled, so whatever it writes
        // beyond the defaults must have come from the JSON.
        const std::unique_ptr<Kesv::ResourceBase> second = c.make();
        second->importFromJson(written);
        QJsonObject again;
        second->exportToJson(again);
        EXPECT_EQ(again, written) << c.what;
    }
}

TEST(KesvComicGeometry, CoversAndSpineAreSizedInTheUnitThenAtTheCoverResolution)
{
    // Only the two units needed by the table are named; their values are the codes that
    // setDefaultUnit() takes.
    enum Unit { px = 1, mm = 3 };
    const struct {
        const char* what;
        // A row gives the settings first and then four pairs of results, for the cover height, the
        // spread, a single cover and the spine, each in the unit and then in pixels. In the first
        // row, with bleed 3 on both sides, the height is 257 + 6 = 263, the spread 2 × 182 + 15 +
        // 6 = 385, the cover 182 + 6 = 188 and the spine 15 + 6 = 21. Millimetres are rounded to
        // the nearest pixel, whereas scaled pixels are cut.
        int unit, dpi, coverDpi, outerW, outerH, spine, bleed, pageW, pageH;
        int coverHeight, coverHeightPx, spreadWidth, spreadWidthPx, coverWidth, coverWidthPx, spineWidth, spinePx;
    } cases[] = {
        // 263 mm at 600 dpi is 6212.6; 385 mm 9094.5; 188 mm 4440.9; 21 mm 496.1.
        {"mm at its own cover resolution", mm, 350, 600, 182, 257, 15, 3, 0, 0, 263, 6213, 385, 9094, 188, 4441, 21,
         496},
        // 263 mm at 350 dpi is 3624.0: the page resolution when the cover has none or the same.
        {"mm at the page resolution", mm, 350, 350, 182, 257, 15, 3, 0, 0, 263, 3624, 385, 5305, 188, 2591, 21, 289},
        {"mm without cover resolution", mm, 350, 0, 182, 257, 15, 3, 0, 0, 263, 3624, 385, 5305, 188, 2591, 21, 289},
        // No frame size: the page, whatever the bleed and spine; 2483 px × 600 / 350 is 4256.57, cut.
        {"px without a frame", px, 350, 600, 0, 257, 15, 3, 2483, 1000, 1000, 1714, 2483, 4256, 2483, 4256, 2483, 4256},
        {"px without a page resolution", px, 0, 600, 0, 0, 15, 3, 2483, 1000, 1000, 0, 2483, 0, 2483, 0, 2483, 0},
        // Spine unset: a spread is two widths and the bleed; the spine alone is -1 plus the bleed.
        {"spine unset", px, 350, 0, 100, 200, -1, 3, 0, 0, 206, 206, 206, 206, 106, 106, 5, 5},
        {"bleed unset", px, 350, 0, 100, 200, 10, -1, 0, 0, 200, 200, 210, 210, 100, 100, 10, 10},
        // Beyond the largest side the sizes stay true, for the checks that refuse them: 364 mm at 1200 dpi
        // is 17196.9; 514 mm 24283.5 (24283.46); 257 mm 12141.7.
        {"mm past the largest side", mm, 1200, 0, 257, 364, 0, 0, 0, 0, 364, 17197, 514, 24283, 257, 12142, 0, 0},
        {"px scaled past the largest side", px, 350, 700, 10000, 1500, 0, 0, 0, 0, 1500, 3000, 20000, 40000, 10000,
         20000, 0, 0},
    };
    // An unset bleed of -1 counts as no bleed: the spread is then 2 × 100 + 10 = 210. An unset
    // spine adds nothing to a spread, so 2 × 100 + 6 gives 206, but on its own it does enter the
    // sum, and -1 + 6 gives 5. With a page resolution of 0 there is nothing to scale from, and the
    // pixel sizes become 0.
    for (const auto& c : cases) {
        // Each row gets a new comic, so no setting is carried over from the row before.
        Kesv::Comic comic(1);
        comic.setDefaultUnit(c.unit);
        comic.setDefaultDPI(c.dpi);
        comic.setDefaultDPICover(c.coverDpi);
        comic.setDefaultOuterFrameWidth(c.outerW);
        comic.setDefaultOuterFrameHeight(c.outerH);
        comic.setDefaultSpineWidth(c.spine);
        comic.setDefaultBleedWidth(c.bleed);
        comic.setDefaultWidth(c.pageW);
        comic.setDefaultHeight(c.pageH);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(comic.coverHeight(), c.coverHeight);
        EXPECT_EQ(comic.coverHeightPx(), c.coverHeightPx);
        EXPECT_EQ(comic.coverWidth(true), c.spreadWidth);
        EXPECT_EQ(comic.coverWidthPx(true), c.spreadWidthPx);
        EXPECT_EQ(comic.coverWidth(false), c.coverWidth);
        EXPECT_EQ(comic.coverWidthPx(false), c.coverWidthPx);
        EXPECT_EQ(comic.spineWidth(), c.spineWidth);
        EXPECT_EQ(comic.spineWidthPx(), c.spinePx);
    }
    // Unset and empty lengths stay as they are at any resolution.
    Kesv::Comic comic(1);
    comic.setDefaultDPICover(600);
    comic.setDefaultDPI(350);
    // The -1 must come through unscaled. At 600 over 350 it would otherwise turn into another
    // number and no longer read as "not set".
    EXPECT_EQ(comic.toCoverPixels(-1), -1);
    EXPECT_EQ(comic.toCoverPixels(0), 0);
    // The longest length kept, in thousandths of an inch at the highest resolution, is held within an int.
    EXPECT_EQ(Kesv::lengthToPixels(20000LL * 25400, 2, 10000), std::numeric_limits<int>::max());
    // 257 / 25.4 × 1200 is 12141.7, rounded up. The table has the same figure for a cover 257 mm
    // wide.
    EXPECT_EQ(Kesv::lengthToPixels(257, 3, 1200), 12142);
}
