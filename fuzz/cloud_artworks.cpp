// A reply of the service about artworks: a page of the artwork list with its related teams, the user's
// teams, a book, its items, an image's versions or one version. Whatever the bytes, every list holds
// only entries made from objects of "items", never more than its bound, a count that is not negative;
// every entry turns into the record of its kind or into nothing; an artwork's owner team is the one of
// its owner id; a book's page defaults stay within what a page may be; a content id stays within the
// site's bound; and a file (a thumbnail, a team's picture) is only ever to be fetched from a web address.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <QJsonArray>

#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_image_version_list.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

void checkFile(const Kesv::FileBase& file)
{
    const QString scheme = file.url().scheme().toLower();
    if (file.size() < 0 || (!file.isNull() && scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TApiEnvelope parsed = parseApiEnvelope(bytes);
    const QJsonArray items = parsed.body.value(QStringLiteral("items")).toArray();

    Kesv::ArtworkList list;
    list.importFromJson(parsed.body);
    if (list.items().size() > items.size() || list.items().size() > Kesv::ArtworkList::maxItems
        || list.totalItems() < 0)
        std::abort();
    for (const Kesv::Artwork& artwork : list.items()) {
        if (artwork.type() < 0 || artwork.type() > 6 || artwork.status() < 0 || artwork.status() > 7
            || artwork.annotation().requesterNumberOfUnreadAnnotations < -1)
            std::abort();
        checkFile(artwork.thumbnail());
        if (artwork.contentId().size() > 256
            || (!artwork.ownerTeam().isNull() && artwork.ownerTeam().id() != artwork.ownerId()))
            std::abort();
        const std::unique_ptr<Kesv::ResourceBase> made = artwork.create();
        if (made && (made->isLoaded() || dynamic_cast<Kesv::ArtworkBase*>(made.get())->id() != artwork.id()))
            std::abort();
    }

    Kesv::TeamList teams;
    teams.importFromJson(parsed.body);
    if (teams.size() > items.size() || teams.size() > Kesv::kMaxResourceItems || teams.totalItems() < 0)
        std::abort();
    for (const Kesv::Team& team : std::as_const(teams)) {
        if (team.name().size() > Kesv::Team::maxNameLength)
            std::abort();
        checkFile(team.thumbnail());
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
    if (versions.items().size() > items.size() || versions.totalItems() < 0)
        std::abort();
    for (const Kesv::ImageVersion& version : versions.items())
        checkFile(version.sourceFile());
    Kesv::ImageVersion version(image.path(), 3);
    version.importFromJson(parsed.body);
    if (version.versionNumber() < -1 || version.status() < 0 || version.status() > 4)
        std::abort();
    checkFile(version.sourceFile());
    return 0;
}
