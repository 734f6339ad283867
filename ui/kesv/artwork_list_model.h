#pragma once

#include <QList>
#include <QString>

#include <array>
#include <memory>

#include "ui/kesv/list_fetch.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_permission_role.h"

namespace Kesv {
class Team;
}

// What the artwork browser's filters ask for, as plain values.
struct ArtworkListFilter {
    // One kind, or 0 for every kind a user opens.
    int type = 0;
    // The team chosen in the owner filter; none when 0 or less.
    qint64 chosenOwnerId = -1;
    bool hasUnread = false;
    int ordering = 0;
    QString keyword;
};

// What the selected artwork allows, by its kind, the user's role on it and its team.
struct ArtworkListActions {
    bool locked = false;
    bool lock = false;
    bool clone = false;
    bool transferOwner = false;
    bool shareWith = false;
    bool detail = false;
    bool versions = false;
    bool remove = false;
    bool preview = false;
    bool openAsReference = false;
    bool publish = false;
    bool send = false;
};

// The artwork browser's list state without widgets: the query each fetch sends, its pages (the paged-list
// model, which the page asked for and shown, the total and the moves are read from), the owner and title
// it was asked with, the rows that may be chosen and the artwork chosen among them.
class ArtworkListModel {
public:
    // The kinds of artwork the list shows.
    static constexpr int illustrationType = int(Kesv::ArtworkType::illustration);
    static constexpr int comicType = int(Kesv::ArtworkType::comic);
    static constexpr int draftComicType = int(Kesv::ArtworkType::draftComic);
    static constexpr int itemsPerPage = 25;
    // The artwork states in which the service has not finished what was uploaded.
    static constexpr int reservedStatus = 1;
    static constexpr int processingStatus = 2;

    // An ordering the list offers, with the gallery text that names it.
    struct Ordering {
        int ordering;
        int text;
    };
    static constexpr std::array<Ordering, 8> orderings{
        {{1, 3000}, {2, 3001}, {5, 3008}, {6, 3009}, {9, 3012}, {10, 3013}, {13, 3016}, {14, 3017}}};
    // The ordering at first: last updated, newest first.
    static constexpr int initialOrderingIndex = 3;

    // The page fetches' calls live below `owner`; below the pages when none is named. After a failed
    // page, the reloads that follow an action ask for it again.
    explicit ArtworkListModel(QObject* owner = nullptr) : pages_(owner, itemsPerPage)
    {
        pages_.setRules({.retryFailedPage = true});
    }

    // The pages, which the browser fetches and whose buttons it enables through.
    KesvPagedListModel<Kesv::ArtworkList>& pages() { return pages_; }
    const KesvPagedListModel<Kesv::ArtworkList>& pages() const { return pages_; }

    // The next fetch's list: the filter's query at the page asked for. The remembered owner wins over
    // the one chosen.
    std::unique_ptr<Kesv::ArtworkList> newQuery(const ArtworkListFilter& filter) const;

    // A fresh query from the first page, for the owner now chosen.
    void restart(qint64 chosenOwnerId);
    // Prepares the page a step leads to; false (nothing to fetch) before a list has come, where only the
    // first page may be asked for.
    bool requestStep(PageStep step) { return pages_.aim(step); }
    // The page asked for.
    int page() const { return pages_.requestedPage(); }
    // -1 before the first reply.
    int totalItems() const { return pages_.hasShownPage() ? pages_.totalItems() : -1; }
    int lastPage() const { return pages_.pageCount(); }
    // "first-last" of the page shown.
    QString pageRangeText() const;

    qint64 ownerFilterId() const { return ownerFilterId_; }
    void setOwnerFilterId(qint64 ownerId) { ownerFilterId_ = ownerId; }

    // A reply shown at the page asked for: its artworks and total; the choice goes.
    void showList(const Kesv::ArtworkList& list);
    const Kesv::ArtworkList& artworks() const { return artworks_; }
    // The shown rows whose artwork has no thumbnail yet because the service is still making it.
    QList<int> rowsAwaitingThumbnail() const;

    // Rows whose artwork the user's role is below this cannot be chosen; 0 lets every row be chosen.
    int requiredRowPermission() const { return requiredRowPermission_; }
    void setRequiredRowPermission(int role) { requiredRowPermission_ = role; }
    bool rowSelectable(int row) const;

    // The artwork of a shown row becomes the current one; a row outside the page leaves none.
    void choose(int row);
    const Kesv::Artwork& current() const { return current_; }
    // The current artwork's actions, for a user whose own team is `primaryTeamId` (0 or less: none).
    ArtworkListActions actions(qint64 primaryTeamId) const;

    // The title a fetch was last started with from the title field; an edit that leaves it asks nothing.
    const QString& lastTitleFilter() const { return lastTitleFilter_; }
    // Remembers the title; false when it is the one remembered.
    bool takeTitleFilter(const QString& title);

    // An illustration or comic its owner asks for: the kinds the service copies.
    static bool canBeCloned(const Kesv::Artwork& artwork);
    // Its owner may post an illustration, comic or draft comic, and send a comic to publishers.
    static bool mayPublish(const Kesv::Artwork& artwork);
    static bool maySend(const Kesv::Artwork& artwork);
    static bool isBookType(int type) { return type == comicType || type == draftComicType; }
    // Only what the user keeps in their own team is shared with a friend.
    static bool inPrimaryTeam(const Kesv::Artwork& artwork, qint64 primaryTeamId);
    // "exceeded" or "warning" when the team's storage is full or nearly so, else empty.
    static QString storageState(const Kesv::Team& team);

private:
    KesvPagedListModel<Kesv::ArtworkList> pages_;
    qint64 ownerFilterId_ = -1;
    int requiredRowPermission_ = int(Kesv::PermissionRole::none);
    Kesv::ArtworkList artworks_;
    Kesv::Artwork current_;
    QString lastTitleFilter_;
};
