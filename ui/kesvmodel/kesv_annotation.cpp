/*
 * Turns the service's JSON for pins and their comments into objects, builds their request paths
 * and bodies, and hands the canvas its records. An import overwrites the whole object and blanks
 * its users, so mapUsers has to run after it to fill them from the ids. Items made locally carry
 * the id -1 until stored, and exportToJson relies on that to decide what to send. For display,
 * toEngineAnnotations picks pins by filter and version, and displayState reduces each to one state
 * number that the icons share.
 */
#include "ui/kesvmodel/kesv_annotation.h"

#include <QJsonValue>

#include <algorithm>

#include "app/service_endpoints.h"
#include "engine/page/annotation_data.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace Kesv {

namespace {

// A missing key or an unreadable text gives an invalid time, which isRead takes as never read.
QDateTime annotationTime(const QJsonObject& json, const QString& key)
{
    return QDateTime::fromString(json.value(key).toString(), Qt::ISODate);
}

// Ends with a slash because the paths are built by appending: comment 9 of pin 5 on artwork 12
// becomes "annotations/12/5/comments/9/".
QString annotationCollection(qint64 artworkId)
{
    return QStringLiteral("annotations/%1/").arg(artworkId);
}

} // namespace

AnnotationComment::AnnotationComment(qint64 artworkId, qint64 annotationId, qint64 id)
    : artworkId_(artworkId), annotationId_(annotationId), id_(id)
{
}

int AnnotationComment::apiId() const
{
    return int(ApiFamily::drive);
}

QString AnnotationComment::basePath() const
{
    return annotationCollection(artworkId_) + QStringLiteral("%1/comments/").arg(annotationId_);
}

QString AnnotationComment::path() const
{
    return basePath() + QStringLiteral("%1/").arg(id_);
}

void AnnotationComment::exportToJson(QJsonObject& json) const
{
    if (id_ > 0)
        return;
    json.insert(QStringLiteral("comment"), comment_);
    json.insert(QStringLiteral("versionNumber"), versionNumber_);
}

QString boundedCommentText(const QString& text)
{
    if (text.size() <= AnnotationComment::maxCommentLength)
        return text;
    // Never half a surrogate pair at the cut.
    qsizetype length = AnnotationComment::maxCommentLength;
    // A pair that starts at index 9999 would be split by a cut at 10000, so the text then ends at
    // 9999 units.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

void AnnotationComment::importFromJson(const QJsonObject& json)
{
    markLoaded();
    artworkId_ = jsonInteger(json, QStringLiteral("artworkId"));
    annotationId_ = jsonInteger(json, QStringLiteral("annotationId"));
    id_ = jsonInteger(json, QStringLiteral("id"));
    comment_ = boundedCommentText(json.value(QStringLiteral("comment")).toString());
    versionNumber_ = json.value(QStringLiteral("versionNumber")).toInt(0);
    authorId_ = jsonInteger(json, QStringLiteral("authorId"));
    // The author of an earlier reply must not stay beside the new authorId; mapUsers leaves the
    // field alone when the map lacks the id.
    author_ = User();
    createdAt_ = annotationTime(json, QStringLiteral("createdAt"));
}

void AnnotationComment::mapUsers(const ResourceMapTemplate<qint64, User>& users)
{
    if (const auto found = users.constFind(authorId_); found != users.constEnd())
        author_ = *found;
}

void AnnotationCommentList::importFromJsonArray(const QJsonArray& array)
{
    for (const QJsonValue& element : array) {
        // The limit counts what the list already holds, not the elements read, so skipped elements
        // do not use it up.
        if (size() >= maxComments)
            return;
        if (!element.isObject())
            continue;
        AnnotationComment comment;
        comment.importFromJson(element.toObject());
        append(comment);
    }
}

void AnnotationCommentList::mapUsers(const ResourceMapTemplate<qint64, User>& users)
{
    for (AnnotationComment& comment : *this)
        comment.mapUsers(users);
}

Annotation::Annotation(qint64 artworkId, qint64 id) : artworkId_(artworkId), id_(id)
{
}

AnnotationComment& Annotation::addComment(int versionNumber, const QString& text)
{
    AnnotationComment comment(artworkId_, id_, -1);
    comment.setVersionNumber(versionNumber);
    comment.setComment(text);
    // The list stores a copy, so the reference returned is to that copy and holds only until the
    // comments change again.
    comments_.prepend(comment);
    return comments_.first();
}

bool Annotation::isActiveAt(int versionNumber) const
{
    if (versionNumber < 0)
        return isActive();
    // A pin created on version 3 and inactivated on 5 is active at 3 and 4, but not at 2 or 5. A
    // creation version of -1, the default for a missing one, passes for every version asked here.
    return createdVersionNumber_ <= versionNumber
        && (inactivatedVersionNumber_ <= 0 || versionNumber < inactivatedVersionNumber_);
}

bool Annotation::isRead() const
{
    // A reading at the very time of the newest comment counts as read.
    return requesterReadAt_.isValid() && !(requesterReadAt_ < lastCommentedAt_);
}

int Annotation::displayState(int versionNumber) const
{
    // Inactive is tested first, so an inactive pin with unread comments still gives 2.
    if (!isActiveAt(versionNumber))
        return 2;
    return isRead() ? 3 : 4;
}

QIcon Annotation::iconForState(int state)
{
    switch (state) {
    case 2:
        return QIcon(QStringLiteral(":/images/annotation_inactive.png"));
    case 3:
        return QIcon(QStringLiteral(":/images/annotation_active.png"));
    case 4:
        return QIcon(QStringLiteral(":/images/annotation_hasunread.png"));
    default:
        return QIcon();
    }
}

int Annotation::toEngineAnnotation(tolv::CMangaAnnotationData& record, int versionNumber)
{
    record.id = id_;
    record.setPosition(x_, y_);
    // The record refers back to this pin by address, so it must not be used once the pin is
    // removed or moved.
    record.source = this;
    const int state = displayState(versionNumber);
    record.state = uint64_t(state);
    return state;
}

int Annotation::apiId() const
{
    return int(ApiFamily::drive);
}

QString Annotation::basePath() const
{
    return annotationCollection(artworkId_);
}

QString Annotation::path() const
{
    return basePath() + QStringLiteral("%1/").arg(id_);
}

void Annotation::exportToJson(QJsonObject& json) const
{
    json.insert(QStringLiteral("x"), x_);
    json.insert(QStringLiteral("y"), y_);
    // A new pin and its opening comment go out in one request; with no comment or several, only
    // the position is sent.
    if (id_ < 1 && comments_.size() == 1) {
        json.insert(QStringLiteral("versionNumber"), comments_.first().versionNumber());
        json.insert(QStringLiteral("comment"), comments_.first().comment());
    }
}

void Annotation::importFromJson(const QJsonObject& json)
{
    markLoaded();
    artworkId_ = jsonInteger(json, QStringLiteral("artworkId"));
    id_ = jsonInteger(json, QStringLiteral("id"));
    x_ = json.value(QStringLiteral("x")).toDouble(0.0);
    y_ = json.value(QStringLiteral("y")).toDouble(0.0);
    createdAt_ = annotationTime(json, QStringLiteral("createdAt"));
    inactivatedAt_ = annotationTime(json, QStringLiteral("inactivatedAt"));
    lastCommentedAt_ = annotationTime(json, QStringLiteral("lastCommentedAt"));
    updatedAt_ = annotationTime(json, QStringLiteral("updatedAt"));
    // A missing id becomes -1, which mapUsers skips.
    createdById_ = jsonIntegerOr(json, QStringLiteral("createdById"), -1);
    inactivatedById_ = jsonIntegerOr(json, QStringLiteral("inactivatedById"), -1);
    lastCommentedById_ = jsonIntegerOr(json, QStringLiteral("lastCommentedById"), -1);
    updatedById_ = jsonIntegerOr(json, QStringLiteral("updatedById"), -1);
    // The users of an earlier reply do not stay beside the ids of this one.
    createdBy_ = User();
    inactivatedBy_ = User();
    lastCommentedBy_ = User();
    updatedBy_ = User();
    createdVersionNumber_ = json.value(QStringLiteral("createdVersionNumber")).toInt(-1);
    // The -1 for a missing number is what makes isActive true, so the default must stay negative.
    inactivatedVersionNumber_ = json.value(QStringLiteral("inactivatedVersionNumber")).toInt(-1);
    lastCommentedVersionNumber_ = json.value(QStringLiteral("lastCommentedVersionNumber")).toInt(-1);
    updatedVersionNumber_ = json.value(QStringLiteral("updatedVersionNumber")).toInt(-1);
    requesterReadAt_ = annotationTime(json, QStringLiteral("requesterReadAt"));
    // importFromJsonArray appends, so without this a second import would double the thread.
    comments_.clear();
    comments_.importFromJsonArray(json.value(QStringLiteral("comments")).toArray());
}

AnnotationList::AnnotationList(qint64 artworkId, int versionNumber)
    : artworkId_(artworkId), versionNumber_(versionNumber)
{
}

Annotation& AnnotationList::newAnnotation(double x, double y)
{
    Annotation annotation(artworkId_, -1);
    annotation.setX(x);
    annotation.setY(y);
    append(annotation);
    return last();
}

Annotation* AnnotationList::findById(qint64 id)
{
    // Pins not yet stored all have the id -1, so a search for -1 finds just the first of them.
    for (Annotation& annotation : *this) {
        if (annotation.id() == id)
            return &annotation;
    }
    return nullptr;
}

void AnnotationList::removeById(qint64 id)
{
    for (int i = 0; i < count(); ++i) {
        if (at(i)->id() == id) {
            removeAt(i);
            return;
        }
    }
}

QDateTime AnnotationList::latestCommentedAt() const
{
    QDateTime latest;
    for (const Annotation& annotation : *this) {
        // The null test lets the first pin set the start value, and lets a later pin replace a
        // null time.
        if (latest.isNull() || latest < annotation.lastCommentedAt())
            latest = annotation.lastCommentedAt();
    }
    return latest;
}

void AnnotationList::toEngineAnnotations(tolv::CMangaAnnotationList& records, int versionNumber, int filter,
                                         qint64 keepId)
{
    // Asked for -1, a list fetched for version 7 uses 7; if the list has no positive version
    // either, the value stays negative and isActiveAt answers for the present.
    const int version = versionNumber < 0 && versionNumber_ > 0 ? versionNumber_ : versionNumber;
    records.items.clear();
    // Leaves before the kept pin is looked at, so this filter empties the canvas completely.
    if (filter == 1)
        return;
    for (Annotation& annotation : *this) {
        // The positive test keeps a keepId of -1 from matching every unstored pin.
        bool taken = keepId > 0 && annotation.id() == keepId;
        if (!taken) {
            // Filter 2 takes unread pins even when inactive, 3 or a negative one takes those
            // active at the version, and 4 takes all. Any other value, such as 0, leaves just the
            // kept pin.
            if (filter == 2)
                taken = !annotation.isRead();
            else if (filter < 0 || filter == 3)
                taken = annotation.isActiveAt(version);
            else
                taken = filter == 4;
        }
        if (!taken)
            continue;
        tolv::CMangaAnnotationData record;
        annotation.toEngineAnnotation(record, version);
        records.items.push_back(record);
    }
}

QString commentShortForm(const QString& comment, int length)
{
    const qsizetype lineBreak = comment.indexOf(QLatin1Char('\n'));
    // A break at index 0 or 1 would leave almost nothing to show, so the length rule decides
    // there. With length 10, "Fix\nthe hand" becomes "Fix...", while a first break at 30 still
    // cuts at 10. The dots come on top of length.
    if (lineBreak >= 2)
        return comment.left(std::min<qsizetype>(lineBreak, length)) + QStringLiteral("...");
    if (comment.size() > length)
        return comment.left(length) + QStringLiteral("...");
    return comment;
}

QString AnnotationList::basePath() const
{
    return annotationCollection(artworkId_);
}

void AnnotationList::exportToJson(QJsonObject& json) const
{
    ResourceListBase::exportToJson(json);
    if (versionNumber_ > 0)
        json.insert(QStringLiteral("versionNumber"), versionNumber_);
}

void Annotation::mapUsers(const ResourceMapTemplate<qint64, User>& users)
{
    // The user members are references, so an assignment through the const table still writes into
    // this pin.
    const struct {
        qint64 id;
        User& user;
    } pairs[] = {{createdById_, createdBy_},
                 {inactivatedById_, inactivatedBy_},
                 {lastCommentedById_, lastCommentedBy_},
                 {updatedById_, updatedBy_}};
    for (const auto& pair : pairs) {
        if (pair.id <= 0)
            continue;
        if (const auto found = users.constFind(pair.id); found != users.constEnd())
            pair.user = *found;
    }
    comments_.mapUsers(users);
}

void AnnotationList::mapUsers(const ResourceMapTemplate<qint64, User>& users)
{
    for (int i = 0; i < count(); ++i)
        at(i)->mapUsers(users);
}

} // namespace Kesv
