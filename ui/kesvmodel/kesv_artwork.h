#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_artwork_summary.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"

// The entries of the service's mixed "artworks/" collection: any artwork by its kind, id and book, with
// what a browser shows of it.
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

} // namespace Kesv
