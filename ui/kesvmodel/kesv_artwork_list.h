#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvmodel/kesv_user.h"

// Paged lists of artworks and the query they send: the sort order, the owners and the kinds wanted. The
// generic "artworks/" list, the item lists of a book and the material lists all build on it.
namespace Kesv {

// The sort orders of an artwork query: 1 title, 2 title descending, 3 and 4 created, 5 and 6 updated,
// 7 and 8 updater, 9 and 10 applied, 11 and 12 applier, 13 and 14 last annotated; 0 none.
QString orderingToString(int ordering);

// The query every artwork list sends beside its paging, and the related users and teams it hands to its
// items. A list sends only the orderings it supports.
class ArtworkListBase : public virtual ResourceListBase, public ITeamMappable, public IUserMappable {
public:
    // Title and title descending; a list that may ask for more says so.
    virtual QList<int> supportedOrderings() const;

    int ordering() const { return ordering_; }
    // Any value is kept; only a supported one is sent.
    void setOrdering(int ordering) { ordering_ = ordering; }
    const QList<qint64>& ownerFilters() const { return ownerFilters_; }
    // Duplicates are not checked.
    void addOwnerFilter(qint64 id) { ownerFilters_.append(id); }
    void clearOwnerFilters() { ownerFilters_.clear(); }
    bool hasOwnerFilter(qint64 id) const { return ownerFilters_.contains(id); }
    const QList<int>& typeFilters() const { return typeFilters_; }
    void addTypeFilter(int type) { typeFilters_.append(type); }
    void clearTypeFilters() { typeFilters_.clear(); }
    bool hasTypeFilter(int type) const { return typeFilters_.contains(type); }

    // The paging keys, then "ordering" when supported, "ownerFilters" as numbers and "typeFilters" by
    // their names (unnamed kinds left out, the key written even when every kind was), each list only when
    // not empty.
    void exportToJson(QJsonObject& json) const override;

private:
    int ordering_ = 0;
    QList<qint64> ownerFilters_;
    QList<int> typeFilters_;
};

// A list of artworks of one class with the artwork query; each item takes its users and teams from the
// maps handed to the list.
template <class T>
class ArtworkListTemplate : public ResourceListTemplate<T>, public ArtworkListBase {
public:
    // Each item maps its own, walked by index so that an item may read the list while it maps.
    void mapTeams(const ResourceMapTemplate<qint64, Team>& teams) override
    {
        for (int i = 0; i < this->count(); ++i)
            this->at(i)->mapTeams(teams);
    }
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override
    {
        for (int i = 0; i < this->count(); ++i)
            this->at(i)->mapUsers(users);
    }
};

// One page of the signed-in user's artworks of the "artworks/" collection, asked by owner, kind, keyword
// and unread annotations.
class ArtworkList : public ArtworkListTemplate<Artwork> {
public:
    // More items than any page the program asks for; the rest of a longer reply is not read.
    static constexpr int maxItems = 1000;

    int itemLimit() const override { return maxItems; }
    // Every order but the creation time.
    QList<int> supportedOrderings() const override;
    // The artwork query, then "hasUnreadAnnotations" when set and "keyword" when not empty.
    void exportToJson(QJsonObject& json) const override;

    bool hasUnreadAnnotations() const { return hasUnreadAnnotations_; }
    void setHasUnreadAnnotations(bool on) { hasUnreadAnnotations_ = on; }
    const QString& keyword() const { return keyword_; }
    void setKeyword(const QString& keyword) { keyword_ = keyword; }

private:
    bool hasUnreadAnnotations_ = false;
    QString keyword_;
};

} // namespace Kesv
