#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_artwork_summary.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"

// The entries of the service's mixed "artworks/" collection: any artwork by its kind, id and book, with
// what a browser shows of it, and the paged query that lists them.
namespace Kesv {

// A generic entry: any artwork by its kind, id and book, with its storage figures and the user's
// annotation summary.
class Artwork : public ArtworkBase {
public:
    // The artwork status of a locked artwork.
    static constexpr int lockedStatus = 5;

    Artwork(int type = 0, qint64 id = -1, qint64 parentId = -1);

    const StorageUsage& storageUsage() const { return storageUsage_; }
    const ArtworkAnnotation& annotation() const { return annotation_; }

    // "artworks/".
    QString basePath() const override;
    // The keys of every artwork, "storageUsage" (an empty object when missing) and the annotation
    // summary, whose keys stand beside the artwork's own.
    void importFromJson(const QJsonObject& json) override;
    Artwork* clone() const override { return new Artwork(*this); }

    // A new record of the concrete class of the type, carrying this entry's artwork part (ids, book,
    // texts, dates, users, owner, role and flags) but not loaded, so that the caller fetches it whole
    // from its own collection; null for a type outside 1 to 6. A material's type comes with its fetch.
    std::unique_ptr<ArtworkBase> create() const;

private:
    StorageUsage storageUsage_;
    ArtworkAnnotation annotation_;
};

// The sort orders of an artwork query: 1 title, 2 title descending, 3 and 4 created, 5 and 6 updated,
// 7 and 8 updater, 9 and 10 applied, 11 and 12 applier, 13 and 14 last annotated; 0 none.
QString orderingToString(int ordering);

// One page of artworks of the signed-in user, asked by owner, kind, keyword and unread annotations.
class ArtworkList : public ResourceListBase, public ITeamMappable {
public:
    // More items than any page the program asks for; the rest of a longer reply is not read.
    static constexpr int maxItems = 1000;

    int apiId() const override;
    QString basePath() const override;
    // The paging keys, then "ordering" when supported, "ownerFilters", "typeFilters" (by their names,
    // unnamed kinds left out), "hasUnreadAnnotations" when set and "keyword" when not empty.
    void exportToJson(QJsonObject& json) const override;
    // "totalItems", then the object entries of "items" appended as artworks, each given its owner team
    // from the reply's related teams.
    void importFromJson(const QJsonObject& json) override;
    // Each artwork takes its owner team from the map.
    void mapTeams(const TeamMap& teams) override;

    int ordering() const { return ordering_; }
    // Any value is kept; only a supported one is sent.
    void setOrdering(int ordering) { ordering_ = ordering; }
    static bool isSupportedOrdering(int ordering);
    const QList<qint64>& ownerFilters() const { return ownerFilters_; }
    void addOwnerFilter(qint64 id) { ownerFilters_.append(id); }
    void clearOwnerFilters() { ownerFilters_.clear(); }
    const QList<int>& typeFilters() const { return typeFilters_; }
    void addTypeFilter(int type) { typeFilters_.append(type); }
    void clearTypeFilters() { typeFilters_.clear(); }
    bool hasUnreadAnnotations() const { return hasUnreadAnnotations_; }
    void setHasUnreadAnnotations(bool on) { hasUnreadAnnotations_ = on; }
    const QString& keyword() const { return keyword_; }
    void setKeyword(const QString& keyword) { keyword_ = keyword; }

    const QList<Artwork>& items() const { return items_; }

private:
    int ordering_ = 0;
    QList<qint64> ownerFilters_;
    QList<int> typeFilters_;
    bool hasUnreadAnnotations_ = false;
    QString keyword_;
    QList<Artwork> items_;
};

} // namespace Kesv
