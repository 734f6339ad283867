#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvmodel/kesv_user.h"

// What every artwork of the cloud shares, whatever its kind: the record the service keeps of an
// illustration, a book, a book's page or cover, or a material, with its owner, its dates and the users
// behind them. Each kind adds its own keys after these.
namespace Kesv {

// The artwork types: 1 illustration, 2 comic, 3 comic item, 4 draft comic, 5 draft comic item, 6 material.
enum class ArtworkType : int { none = 0, illustration, comic, comicItem, draftComic, draftComicItem, material };

// An id of the service as a JSON number: a whole number from 1 up to 2^53 (the largest a JSON double
// holds exactly), truncated toward zero; anything else (missing, another type, 0, negative, beyond
// 2^53, not finite) reads as the fallback.
qint64 jsonId(const QJsonObject& object, const QString& key, qint64 fallback = -1);
// An ISO 8601 date; invalid when missing, of another type or malformed.
QDateTime jsonDate(const QJsonObject& object, const QString& key);

class ArtworkBase : public ResourceBase, public PermissionMixin, public ITeamMappable, public IUserMappable {
public:
    // A content id longer than this is none of the posting site's.
    static constexpr qsizetype maxContentIdLength = 256;

    ArtworkBase(int type = 0, qint64 id = -1, qint64 parentId = -1);

    // 1 illustration ... 6 material (ArtworkType); 0 none.
    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    // The owning user or team; setting it forgets the owner's record, which no longer matches.
    qint64 ownerId() const { return ownerId_; }
    void setOwnerId(qint64 id);
    // The book that holds an item; -1 none.
    qint64 parentId() const { return parentId_; }
    void setParentId(qint64 id) { parentId_ = id; }
    // The artwork a new one is made as a copy of; -1 none.
    qint64 copyfromId() const { return copyfromId_; }
    void setCopyfromId(qint64 id) { copyfromId_ = id; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& description() const { return description_; }
    void setDescription(const QString& text) { description_ = text; }
    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }
    // The artwork's content on the posting site, empty when it has none.
    const QString& contentId() const { return contentId_; }
    void setContentId(const QString& id) { contentId_ = id; }
    // The picture the service made of the artwork; null until it has made one.
    const Thumbnail& thumbnail() const { return thumbnail_; }
    Thumbnail& thumbnail() { return thumbnail_; }
    void setThumbnail(const Thumbnail& file) { thumbnail_ = file; }
    const QDateTime& createdAt() const { return createdAt_; }
    void setCreatedAt(const QDateTime& at) { createdAt_ = at; }
    const QDateTime& updatedAt() const { return updatedAt_; }
    void setUpdatedAt(const QDateTime& at) { updatedAt_ = at; }
    // When the current version was applied; invalid for none.
    const QDateTime& appliedAt() const { return appliedAt_; }
    void setAppliedAt(const QDateTime& at) { appliedAt_ = at; }
    qint64 createdById() const { return createdById_; }
    void setCreatedById(qint64 id) { createdById_ = id; }
    qint64 updatedById() const { return updatedById_; }
    void setUpdatedById(qint64 id) { updatedById_ = id; }
    qint64 appliedById() const { return appliedById_; }
    void setAppliedById(qint64 id) { appliedById_ = id; }
    // The owning team as the reply or its related teams describe it; empty when none did.
    const Team& ownerTeam() const { return ownerTeam_; }
    Team& ownerTeam() { return ownerTeam_; }
    void setOwnerTeam(const Team& team) { ownerTeam_ = team; }
    const User& createdBy() const { return createdBy_; }
    User& createdBy() { return createdBy_; }
    void setCreatedBy(const User& user) { createdBy_ = user; }
    const User& updatedBy() const { return updatedBy_; }
    User& updatedBy() { return updatedBy_; }
    void setUpdatedBy(const User& user) { updatedBy_ = user; }
    const User& appliedBy() const { return appliedBy_; }
    User& appliedBy() { return appliedBy_; }
    void setAppliedBy(const User& user) { appliedBy_ = user; }
    // 1 reserved, 2 processing, 3 rejected, 4 ready, 5 locked, 6 deleted, 7 physical deleting; 0 none.
    int status() const { return status_; }

    // The title part of a canvas caption: "[cloud] " and the title, or "Untitled" without one.
    virtual QString displayTitle() const;

    int apiId() const override;
    // The collection path, the id and "/" (the id is not checked: -1 gives "-1/").
    QString path() const override;
    // "title" and "description" always; while the artwork is not on the service (id 0 or less) also
    // "ownerId", and "copyfromId" when it is above 0. Keys of the object that are not these stay.
    void exportToJson(QJsonObject& json) const override;
    // The keys every artwork carries. Never fails: whatever is missing or of another type gives its
    // default, and the users are emptied for the mapping that follows.
    void importFromJson(const QJsonObject& json) override;
    ArtworkBase* clone() const override = 0;
    // Null by the flag, or without a known type or an id above 0.
    bool isNull() const override;
    // Making the artwork null forgets its type, id and book as well.
    bool setNull(bool null) override;
    // The owner team, when the map holds the owner id; otherwise it stays.
    void mapTeams(const ResourceMapTemplate<qint64, Team>& teams) override;
    // The creator, updater and applier, each when the map holds its id; otherwise each stays.
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override;

private:
    int type_ = 0;
    qint64 ownerId_ = -1;
    qint64 parentId_ = -1;
    qint64 copyfromId_ = -1;
    QString title_;
    QString description_;
    qint64 id_ = -1;
    QString contentId_;
    Thumbnail thumbnail_;
    QDateTime createdAt_;
    QDateTime updatedAt_;
    QDateTime appliedAt_;
    qint64 createdById_ = -1;
    qint64 updatedById_ = -1;
    qint64 appliedById_ = -1;
    Team ownerTeam_;
    User createdBy_;
    User updatedBy_;
    User appliedBy_;
    int status_ = 0;
};

} // namespace Kesv
