#pragma once

#include <QDateTime>
#include <QIcon>
#include <QJsonArray>
#include <QList>

#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_user.h"

namespace tolv {
class CMangaAnnotationData;
class CMangaAnnotationList;
} // namespace tolv

// Review annotations: pins that users place on a cloud image, each with a thread of comments, the
// version it was created on and, once inactivated, the version where that happened.
namespace Kesv {

class AnnotationComment : public ResourceBase, public IUserMappable {
public:
    // The longest comment text kept from a reply, in UTF-16 units; a longer one is cut there.
    static constexpr int maxCommentLength = 10000;

    AnnotationComment() = default;
    AnnotationComment(qint64 artworkId, qint64 annotationId, qint64 id);

    qint64 artworkId() const { return artworkId_; }
    qint64 annotationId() const { return annotationId_; }
    qint64 id() const { return id_; }
    const QString& comment() const { return comment_; }
    void setComment(const QString& comment) { comment_ = comment; }
    // The image version the comment was written on.
    int versionNumber() const { return versionNumber_; }
    void setVersionNumber(int version) { versionNumber_ = version; }
    qint64 authorId() const { return authorId_; }
    // The writer, from the reply's related users; empty until mapped.
    const User& author() const { return author_; }
    const QDateTime& createdAt() const { return createdAt_; }

    int apiId() const override;
    QString basePath() const override;
    QString path() const override;
    // A comment not yet stored sends its text and version; a stored one sends nothing.
    void exportToJson(QJsonObject& json) const override;
    void importFromJson(const QJsonObject& json) override;
    AnnotationComment* clone() const override { return new AnnotationComment(*this); }
    // The author when the map holds its id.
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override;

private:
    qint64 artworkId_ = -1;
    qint64 annotationId_ = -1;
    qint64 id_ = -1;
    QString comment_;
    int versionNumber_ = -1;
    qint64 authorId_ = -1;
    User author_;
    QDateTime createdAt_;
};

// The comments of a pin in the service's order; a new comment goes first.
class AnnotationCommentList : public QList<AnnotationComment>, public IUserMappable {
public:
    // More comments than a pin's thread keeps from a reply; the rest is not read.
    static constexpr int maxComments = 1000;

    // Appends every object of the array, up to maxComments; elements of another type are skipped.
    void importFromJsonArray(const QJsonArray& array);
    // Every comment takes its author from the map, in list order.
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override;
};

class Annotation : public ResourceBase, public IUserMappable {
public:
    Annotation() = default;
    Annotation(qint64 artworkId, qint64 id);

    qint64 artworkId() const { return artworkId_; }
    void setArtworkId(qint64 id) { artworkId_ = id; }
    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }
    // The position as fractions of the image's width and height; -1 when not placed.
    double x() const { return x_; }
    void setX(double x) { x_ = x; }
    double y() const { return y_; }
    void setY(double y) { y_ = y; }
    const QDateTime& createdAt() const { return createdAt_; }
    const QDateTime& inactivatedAt() const { return inactivatedAt_; }
    const QDateTime& lastCommentedAt() const { return lastCommentedAt_; }
    const QDateTime& updatedAt() const { return updatedAt_; }
    qint64 createdById() const { return createdById_; }
    qint64 inactivatedById() const { return inactivatedById_; }
    qint64 lastCommentedById() const { return lastCommentedById_; }
    qint64 updatedById() const { return updatedById_; }
    int createdVersionNumber() const { return createdVersionNumber_; }
    int inactivatedVersionNumber() const { return inactivatedVersionNumber_; }
    int lastCommentedVersionNumber() const { return lastCommentedVersionNumber_; }
    int updatedVersionNumber() const { return updatedVersionNumber_; }
    // The users behind the four ids, from the reply's related users; empty until mapped.
    const User& createdBy() const { return createdBy_; }
    const User& inactivatedBy() const { return inactivatedBy_; }
    const User& lastCommentedBy() const { return lastCommentedBy_; }
    const User& updatedBy() const { return updatedBy_; }
    // When the requesting user last read the pin.
    const QDateTime& requesterReadAt() const { return requesterReadAt_; }
    const AnnotationCommentList& comments() const { return comments_; }
    void clearComments() { comments_.clear(); }

    // A new comment of this pin, not yet stored, put first; the reference is to the stored copy.
    AnnotationComment& addComment(int versionNumber, const QString& text);
    // Active from the version it was created on up to, not including, the one that inactivated it;
    // a negative version asks whether it is active now.
    bool isActiveAt(int versionNumber) const;
    bool isActive() const { return inactivatedVersionNumber_ < 0; }
    // Read when the user's last reading is not earlier than the newest comment.
    bool isRead() const;
    // 2 inactive at the version, 3 active and read, 4 active with unread comments.
    int displayState(int versionNumber) const;
    QIcon icon(int versionNumber) const { return iconForState(displayState(versionNumber)); }
    // The list icon of a display state; none for a value outside 2..4.
    static QIcon iconForState(int state);
    // Fills the canvas's record of this pin for the version; returns the display state.
    int toEngineAnnotation(tolv::CMangaAnnotationData& record, int versionNumber);

    int apiId() const override;
    QString basePath() const override;
    QString path() const override;
    // Always the position; a pin not yet stored with exactly one comment also sends that comment.
    void exportToJson(QJsonObject& json) const override;
    void importFromJson(const QJsonObject& json) override;
    Annotation* clone() const override { return new Annotation(*this); }
    // Each of the four users whose positive id the map holds, then the comments' authors.
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override;

private:
    qint64 artworkId_ = -1;
    qint64 id_ = -1;
    double x_ = -1.0;
    double y_ = -1.0;
    QDateTime createdAt_;
    QDateTime inactivatedAt_;
    QDateTime lastCommentedAt_;
    QDateTime updatedAt_;
    qint64 createdById_ = -1;
    qint64 inactivatedById_ = -1;
    qint64 lastCommentedById_ = -1;
    qint64 updatedById_ = -1;
    int createdVersionNumber_ = -1;
    int inactivatedVersionNumber_ = -1;
    int lastCommentedVersionNumber_ = -1;
    int updatedVersionNumber_ = -1;
    User createdBy_;
    User inactivatedBy_;
    User lastCommentedBy_;
    User updatedBy_;
    QDateTime requesterReadAt_;
    AnnotationCommentList comments_;
};

// The pins of one image, fetched whole for one version (or every version when it is not positive).
class AnnotationList : public ResourceListTemplate<Annotation>, public IUserMappable {
public:
    // More pins than an image's list keeps from a reply; the rest is not read.
    static constexpr int maxItems = 10000;

    AnnotationList() = default;
    AnnotationList(qint64 artworkId, int versionNumber);

    qint64 artworkId() const { return artworkId_; }
    void setArtworkId(qint64 id) { artworkId_ = id; }
    int versionNumber() const { return versionNumber_; }
    void setVersionNumber(int version) { versionNumber_ = version; }

    // A new pin of this list's image at the position, appended; the reference is to the stored pin.
    Annotation& newAnnotation(double x, double y);
    // The first pin with the id, or null.
    Annotation* findById(qint64 id);
    // Removes the first pin with the id.
    void removeById(qint64 id);
    // The newest comment time of the list; null for a list without comments.
    QDateTime latestCommentedAt() const;
    // Replaces the records by the pins the filter shows at the version (a negative version means the
    // list's own when that is positive); the kept pin shows under every filter but 1.
    void toEngineAnnotations(tolv::CMangaAnnotationList& records, int versionNumber, int filter, qint64 keepId);

    // A new pin of the list's image, not stored yet.
    Annotation* newItem() const override { return new Annotation(artworkId_, -1); }
    int itemLimit() const override { return maxItems; }
    // "annotations/" and the image's id, also while the list has no pin.
    QString basePath() const override;
    // The paging keys, then the version only when positive; the list is fetched whole, never by pages.
    void exportToJson(QJsonObject& json) const override;
    // Every pin takes its users from the map, in list order.
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override;

private:
    qint64 artworkId_ = -1;
    int versionNumber_ = -1;
};

// A comment text of a reply within maxCommentLength, cut between whole characters.
QString boundedCommentText(const QString& text);
// A comment cut short for a title or a list row: at an early line break, or after length characters.
QString commentShortForm(const QString& comment, int length);

} // namespace Kesv
