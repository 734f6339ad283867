/*
 * Builds the requests that change one annotation: inactivating it, marking it read, and adding or
 * deleting a comment. The annotation goes to the base class at construction, while the other
 * values wait in fields until buildAndSend turns them into JSON, so a read time must be set before
 * sending.
 */
#include "ui/kesv/kesv_annotation_proxies.h"

#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesvmodel/kesv_annotation.h"

KesvAnnotationInactivateProxy::KesvAnnotationInactivateProxy(Kesv::Annotation* annotation, int versionNumber,
                                                             QObject* parent)
    : KesvResourceFetchProxy(annotation, parent), versionNumber_(versionNumber)
{
}

KesvApiReply* KesvAnnotationInactivateProxy::buildAndSend()
{
    QJsonObject json;
    json.insert(QStringLiteral("versionNumber"), versionNumber_);
    return sendPathAction(kesvSuffix(KesvEndpointId::annotationInactivate), json);
}

KesvAnnotationMarkProxy::KesvAnnotationMarkProxy(Kesv::Annotation* annotation, QObject* parent)
    : KesvResourceFetchProxy(annotation, parent)
{
}

void KesvAnnotationMarkProxy::setReadAtFromAnnotation()
{
    // The time is copied now, so a comment added later does not move it; without an annotation the
    // earlier time stays.
    if (auto* annotation = static_cast<Kesv::Annotation*>(resource()))
        readAt_ = annotation->lastCommentedAt();
}

KesvApiReply* KesvAnnotationMarkProxy::buildAndSend()
{
    QJsonObject json;
    if (readAt_.isValid())
        json.insert(QStringLiteral("readAt"), readAt_.toString(Qt::ISODate));
    return sendPathAction(kesvSuffix(KesvEndpointId::annotationMark), json);
}

KesvAnnotationCommentProxy::KesvAnnotationCommentProxy(const Kesv::AnnotationComment* comment,
                                                       Kesv::Annotation* annotation, bool create, QObject* parent)
    : KesvResourceFetchProxy(annotation, parent), comment_(comment), create_(create)
{
}

KesvApiReply* KesvAnnotationCommentProxy::buildAndSend()
{
    // The comment is held by plain pointer and must still exist at this point.
    if (!resource() || !comment_)
        return nullptr;
    // Deleting addresses the comment's own path with an empty body; creating uses the base path
    // and sends the exported comment.
    if (!create_)
        return sendResourceRequest(comment_->path() + kesvSuffix(KesvEndpointId::annotationCommentDelete),
                                   QJsonObject());
    QJsonObject json;
    comment_->exportToJson(json);
    return sendResourceRequest(comment_->basePath() + kesvSuffix(KesvEndpointId::annotationCommentCreate), json);
}
