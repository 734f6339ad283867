/*
 * Holds the shown page of an artwork list, the chosen artwork and the position in the paging, and
 * derives queries and permitted actions from them. A round starts with newQuery, which reads the
 * current page and owner, and ends with showList, which takes the answer and forgets the choice.
 * After that choose copies a row into current_, and actions judges that copy. When the owner
 * changes, restart must come before newQuery, or the query still asks for the old page and owner.
 */
#include "ui/kesv/artwork_list_model.h"

#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

// "(All Types)" asks for the three kinds a user opens.
constexpr int allTypes[] = {ArtworkListModel::illustrationType, ArtworkListModel::comicType,
                            ArtworkListModel::draftComicType};

} // namespace

std::unique_ptr<Kesv::ArtworkList> ArtworkListModel::newQuery(const ArtworkListFilter& filter) const
{
    auto list = std::make_unique<Kesv::ArtworkList>();
    list->setPage(page());
    list->setItemsPerPage(itemsPerPage);
    // The owner set by restart wins over the filter's: with 7 there and 9 in the filter, the query
    // asks for 7. Ids of 0 or less mean no owner.
    if (ownerFilterId_ > 0)
        list->addOwnerFilter(ownerFilterId_);
    else if (filter.chosenOwnerId > 0)
        list->addOwnerFilter(filter.chosenOwnerId);
    if (filter.type == 0) {
        for (int each : allTypes)
            list->addTypeFilter(each);
    } else {
        list->addTypeFilter(filter.type);
    }
    list->setHasUnreadAnnotations(filter.hasUnread);
    list->setOrdering(filter.ordering);
    list->setKeyword(filter.keyword);
    return list;
}

// The page goes back together with the change of owner, since a page number of one owner's list
// means nothing in another's. An id of 0 lets the filter's own choice count again.
void ArtworkListModel::restart(qint64 chosenOwnerId)
{
    pages_.rewind();
    ownerFilterId_ = chosenOwnerId;
}

QString ArtworkListModel::pageRangeText() const
{
    const TPageRange range = listPageRange(page(), itemsPerPage, pages_.totalItems());
    return QStringLiteral("%1-%2").arg(range.first).arg(range.last);
}

// The chosen artwork belonged to the previous rows, so the choice is cleared with them.
void ArtworkListModel::showList(const Kesv::ArtworkList& list)
{
    artworks_ = list;
    pages_.show(page(), artworks_.totalItems());
    current_ = Kesv::Artwork();
}

// A missing thumbnail alone is not enough: an artwork in another status is left out, so nobody
// keeps waiting for its picture.
QList<int> ArtworkListModel::rowsAwaitingThumbnail() const
{
    QList<int> rows;
    for (int i = 0; i < artworks_.size(); ++i) {
        const Kesv::Artwork& artwork = artworks_[i];
        if (artwork.thumbnail().isNull()
            && (artwork.status() == reservedStatus || artwork.status() == processingStatus))
            rows.append(i);
    }
    return rows;
}

// With no permission required, every existing row can be selected; a row outside the list never
// can.
bool ArtworkListModel::rowSelectable(int row) const
{
    if (row < 0 || row >= artworks_.size())
        return false;
    return requiredRowPermission_ <= int(Kesv::PermissionRole::none)
        || artworks_[row].hasPermission(requiredRowPermission_);
}

// Any row outside the list, such as -1, clears the choice.
void ArtworkListModel::choose(int row)
{
    current_ = row >= 0 && row < artworks_.size() ? artworks_[row] : Kesv::Artwork();
}

ArtworkListActions ArtworkListModel::actions(qint64 primaryTeamId) const
{
    ArtworkListActions actions;
    const bool chosen = !current_.isNull();
    // With nothing chosen the type is 0, the value that the filter uses for no particular type.
    const int type = chosen ? current_.type() : 0;
    const bool owner = chosen && current_.hasPermission(Kesv::PermissionRole::owner);
    actions.locked = current_.status() == Kesv::Artwork::lockedStatus;
    // Locking asks for the moderator role, while transferring and removing ask for the owner's.
    actions.lock =
        (type == illustrationType || type == comicType) && current_.hasPermission(Kesv::PermissionRole::moderator);
    actions.clone = canBeCloned(current_);
    actions.transferOwner = owner && (type == illustrationType || type == comicType || type == draftComicType);
    actions.shareWith = inPrimaryTeam(current_, primaryTeamId);
    actions.detail = chosen;
    actions.versions = type == illustrationType;
    actions.remove = owner;
    actions.preview = isBookType(type);
    actions.openAsReference = chosen && type == illustrationType;
    actions.publish = mayPublish(current_);
    actions.send = maySend(current_);
    return actions;
}

// Tells whether the title is new and remembers it: "a", "a", "b" after some other title gives
// true, false, true.
bool ArtworkListModel::takeTitleFilter(const QString& title)
{
    if (title == lastTitleFilter_)
        return false;
    lastTitleFilter_ = title;
    return true;
}

// Compares the role itself with owner, where the neighbouring checks ask hasPermission.
bool ArtworkListModel::canBeCloned(const Kesv::Artwork& artwork)
{
    const bool copiable = artwork.type() == illustrationType || artwork.type() == comicType;
    return !artwork.isNull() && copiable && artwork.requesterPermission() == int(Kesv::PermissionRole::owner);
}

bool ArtworkListModel::mayPublish(const Kesv::Artwork& artwork)
{
    const int type = artwork.type();
    return !artwork.isNull() && artwork.hasPermission(Kesv::PermissionRole::owner)
        && (type == illustrationType || type == comicType || type == draftComicType);
}

bool ArtworkListModel::maySend(const Kesv::Artwork& artwork)
{
    return !artwork.isNull() && artwork.hasPermission(Kesv::PermissionRole::owner) && artwork.type() == comicType;
}

// The check for a positive id keeps a missing primary team from matching an artwork whose owner id
// is 0.
bool ArtworkListModel::inPrimaryTeam(const Kesv::Artwork& artwork, qint64 primaryTeamId)
{
    return !artwork.isNull() && primaryTeamId > 0 && artwork.ownerId() == primaryTeamId;
}

// Exceeded is tested first, so a team with both flags reports the graver state; with neither the
// text is empty.
QString ArtworkListModel::storageState(const Kesv::Team& team)
{
    if (team.isStorageQuotaExceeded())
        return QStringLiteral("exceeded");
    if (team.isStorageQuotaWarning())
        return QStringLiteral("warning");
    return QString();
}
