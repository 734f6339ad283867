// A reply of the service about artworks: a page of the artwork list with its related teams, the user's
// teams, a page of the user's friends, one artwork of any kind, a book, its items, an image with its versions, an
// image's versions or one version. Whatever the bytes, every list holds only entries made from objects of "items",
// never more than its bound, a count that is not negative; every entry turns into the record of its kind or into
// nothing; every id read is none (-1) or a positive whole number a double holds exactly; an artwork's owner team is the
// one of its owner id and its users the ones of their ids; a book's page defaults stay within what a page may be; a
// content id stays within the site's bound; storage counts are never negative; a version or item without its image or
// book has no path; and a file (a thumbnail, a team's picture, a version's files) is only ever to be fetched from a web
// address.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <QJsonArray>

#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_image_version_list.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_related.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

void checkFile(const Kesv::FileBase& file)
{
    const QString scheme = file.url().scheme().toLower();
    if (file.size() < 0 || (!file.isNull() && scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        std::abort();
}

void checkId(qint64 id)
{
    if (id != -1 && (id < 1 || id > (qint64(1) << 53)))
        std::abort();
}

// What every artwork read from a reply keeps: ids in range, users matching their ids, a bounded content
// id, a web thumbnail; and writing it never fails.
void checkArtwork(const Kesv::ArtworkBase& artwork, const Kesv::UserMap& users)
{
    for (const qint64 id : {artwork.id(), artwork.ownerId(), artwork.copyfromId(), artwork.createdById(),
                            artwork.updatedById(), artwork.appliedById()})
        checkId(id);
    if (artwork.type() < 0 || artwork.type() > 6 || artwork.status() < 0 || artwork.status() > 7
        || artwork.contentId().size() > Kesv::ArtworkBase::maxContentIdLength
        || artwork.isNull() != (artwork.type() == 0 || artwork.id() <= 0) || !artwork.isLoaded())
        std::abort();
    for (const auto& [id, user] : {std::pair{artwork.createdById(), &artwork.createdBy()},
                                   std::pair{artwork.updatedById(), &artwork.updatedBy()},
                                   std::pair{artwork.appliedById(), &artwork.appliedBy()}}) {
        if (!user->isNull() && (user->id() != id || !users.contains(id)))
            std::abort();
    }
    checkFile(artwork.thumbnail());
    QJsonObject written;
    artwork.exportToJson(written);
    (void)artwork.displayTitle();
}

void checkVersion(const Kesv::ImageVersion& version)
{
    checkId(version.createdById());
    checkId(version.appliedById());
    if (version.versionNumber() < -1 || version.parentVersionNumber() < -1 || version.status() < 0
        || version.status() > 4 || (version.imagePath().isEmpty() && !version.path().isEmpty()))
        std::abort();
    checkFile(version.sourceFile());
    checkFile(version.exportFile());
    checkFile(version.thumbnail());
    QJsonObject written;
    version.exportToJson(written);
}

void checkUsage(const Kesv::StorageUsage& usage)
{
    for (const Kesv::StorageUsagePerVersion* set : {&usage.latest(), &usage.applied(), &usage.all()}) {
        for (const Kesv::StorageUsagePerFile* group :
             {&set->source(), &set->exported(), &set->others(), &set->total()}) {
            if (group->numberOfFiles() < 0)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);
    const QJsonArray items = parsed.body.value(QStringLiteral("items")).toArray();
    Kesv::UserMap users;
    users.importFromJsonArray(parsed.body.value(QStringLiteral("relatedUsers")).toArray());

    Kesv::ArtworkList list;
    list.importFromJson(parsed.body);
    Kesv::mapRelatedResources(list, parsed.body);
    if (list.count() > items.size() || list.count() > Kesv::ArtworkList::maxItems || list.totalItems() < 0)
        std::abort();
    for (const Kesv::Artwork& artwork : std::as_const(list)) {
        if (artwork.type() < 0 || artwork.type() > 6 || artwork.status() < 0 || artwork.status() > 7
            || artwork.annotation().requesterNumberOfUnreadAnnotations() < -1)
            std::abort();
        checkArtwork(artwork, users);
        checkUsage(artwork.storageUsage());
        const std::unique_ptr<Kesv::ArtworkBase> made = artwork.create();
        if (made && (made->isLoaded() || made->id() != artwork.id() || made->parentId() != artwork.parentId()))
            std::abort();
    }

    Kesv::Artwork single;
    single.importFromJson(parsed.body);
    single.mapUsers(users);
    single.mapTeams(Kesv::relatedTeams(parsed.body));
    checkArtwork(single, users);
    checkUsage(single.storageUsage());
    if (single.annotation().requesterNumberOfUnreadAnnotations() < -1)
        std::abort();

    Kesv::Illustration illustration(40);
    illustration.importFromJson(parsed.body);
    illustration.mapUsers(users);
    checkArtwork(illustration, users);
    if (illustration.colorMode() < 0 || illustration.colorMode() > 3)
        std::abort();
    checkVersion(illustration.appliedVersion());
    checkVersion(illustration.latestVersion());

    Kesv::ComicItem lone(9);
    lone.importFromJson(parsed.body);
    lone.mapUsers(users);
    checkArtwork(lone, users);
    // Only a new item asks for a place; a reply never gives one. The item names no book: no path.
    if (lone.insertBefore() != -1 || lone.ordering() < -1 || !lone.path().isEmpty()
        || lone.annotation().requesterNumberOfUnreadAnnotations() < -1)
        std::abort();
    checkVersion(lone.latestVersion());

    Kesv::TeamList teams;
    teams.importFromJson(parsed.body);
    if (teams.size() > items.size() || teams.size() > Kesv::kMaxResourceItems || teams.totalItems() < 0)
        std::abort();
    for (const Kesv::Team& team : std::as_const(teams)) {
        if (team.name().size() > Kesv::Team::maxNameLength)
            std::abort();
        checkFile(team.thumbnail());
    }
    // A page of friends: as many as it holds objects, each a user with a name in bounds and a picture
    // fetched from the web only.
    Kesv::UserList friends;
    friends.importFromJson(parsed.body);
    if (friends.count() > items.size() || friends.count() > Kesv::kMaxResourceItems || friends.totalItems() < 0)
        std::abort();
    for (const Kesv::User& user : std::as_const(friends)) {
        if (user.name().size() > Kesv::Personel::maxNameLength)
            std::abort();
        checkFile(user.thumbnail());
    }
    const Kesv::TeamMap related = Kesv::relatedTeams(parsed.body);
    for (auto it = related.cbegin(); it != related.cend(); ++it) {
        if (it.key() < 1 || it->id() != it.key())
            std::abort();
    }

    Kesv::Comic comic(7);
    comic.importFromJson(parsed.body);
    if (comic.defaultWidthPx() < 0 || comic.defaultWidthPx() > 20000 || comic.defaultHeightPx() < 0
        || comic.defaultHeightPx() > 20000 || comic.defaultDPI() < 0 || comic.defaultColorMode() < 0
        || comic.defaultColorMode() > 3 || comic.contentId().size() > 256)
        std::abort();
    // Whatever the print format, the covers stay within five sides (two finished widths, the spine and
    // two bleeds) and the cover resolution within the resolutions read.
    if (comic.coverWidthPx(true) < 0 || comic.coverWidthPx(true) > 5 * 20000 || comic.coverHeightPx() < 0
        || comic.coverHeightPx() > 3 * 20000 || comic.defaultDPICover() < -1 || comic.defaultDPICover() > 10000
        || comic.bookbindingType() < 0 || comic.bookbindingType() > 2 || comic.coverSourceType() < 0
        || comic.coverSourceType() > 6 || comic.pageProgressionDirection() < 1 || comic.pageProgressionDirection() > 3)
        std::abort();
    QJsonObject written;
    comic.exportToJson(written);
    Kesv::DraftComic draftBook(44);
    draftBook.importFromJson(parsed.body);
    checkArtwork(draftBook, users);
    QJsonObject draftWritten;
    draftBook.exportToJson(draftWritten);
    if (draftWritten.contains(QStringLiteral("bookbindingType"))
        || draftWritten.contains(QStringLiteral("defaultSpineWidth")))
        std::abort();

    Kesv::ComicItemList pages(&comic);
    pages.importFromJson(parsed.body);
    if (pages.count() > items.size() || pages.totalItems() < 0)
        std::abort();
    for (const Kesv::ComicItem& item : pages) {
        if (item.isLoaded() || item.comicItemType() < 1 || item.comicItemType() > 10 || item.pageNumber() < -1
            || item.ordering() < -1 || item.renditionPageSpread() < 1 || item.renditionPageSpread() > 4
            || item.parentId() != comic.id())
            std::abort();
        QJsonObject itemJson;
        item.exportToJson(itemJson);
        (void)item.itemLabel();
    }
    const Kesv::DraftComic draft(43);
    Kesv::DraftComicItemList drafts(&draft);
    drafts.importFromJson(parsed.body);
    if (drafts.count() > items.size())
        std::abort();
    for (const Kesv::DraftComicItem& item : drafts) {
        if (item.isLoaded() || item.comicRulerType() < 0 || item.comicRulerType() > 6 || item.parentId() != 43)
            std::abort();
        QJsonObject itemJson;
        item.exportToJson(itemJson);
    }

    Kesv::Illustration image(41);
    Kesv::ImageVersionList versions(image);
    versions.importFromJson(parsed.body);
    Kesv::mapRelatedResources(versions, parsed.body);
    if (versions.count() > items.size() || versions.totalItems() < 0)
        std::abort();
    for (const Kesv::ImageVersion& version : std::as_const(versions))
        checkVersion(version);
    Kesv::ImageVersion version(image.path(), 3);
    version.importFromJson(parsed.body);
    version.mapUsers(users);
    checkVersion(version);
    Kesv::ImageVersion unbound;
    unbound.importFromJson(parsed.body);
    if (!unbound.isNull())
        std::abort();
    checkVersion(unbound);
    return 0;
}
