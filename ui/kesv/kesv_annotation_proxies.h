#pragma once

#include <QDateTime>

#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"

namespace Kesv {
class Annotation;
class AnnotationComment;
} // namespace Kesv

// The calls on one review annotation beyond fetch, create and delete. Each reply is the annotation as
// the service now holds it, read back into the caller's annotation with its comments.
class KesvAnnotationInactivateProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvAnnotationInactivateProxy(Kesv::Annotation* annotation, int versionNumber, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;

private:
    int versionNumber_;
};

// Makes an inactive annotation active again; the reply is read into the annotation.
using KesvAnnotationReactivateProxy = KesvResourceBareActionProxy<KesvEndpointId::annotationReactivate>;

// Marks the annotation read up to a time; a time before its creation marks it unread.
class KesvAnnotationMarkProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    explicit KesvAnnotationMarkProxy(Kesv::Annotation* annotation, QObject* parent = nullptr);
    void setReadAt(const QDateTime& at) { readAt_ = at; }
    // Read up to the annotation's newest comment.
    void setReadAtFromAnnotation();

protected:
    KesvApiReply* buildAndSend() override;

private:
    QDateTime readAt_;
};

// Adds or deletes one comment of the annotation. The comment is read only when the call is sent; the
// reply refreshes the annotation, not the comment.
class KesvAnnotationCommentProxy : public KesvResourceFetchProxy {
    Q_OBJECT

public:
    KesvAnnotationCommentProxy(const Kesv::AnnotationComment* comment, Kesv::Annotation* annotation, bool create,
                               QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;

private:
    const Kesv::AnnotationComment* comment_;
    bool create_;
};

// The two comment calls, told apart by whether they add the comment.
template <bool Create>
class KesvAnnotationCommentActionProxy : public KesvAnnotationCommentProxy {
public:
    KesvAnnotationCommentActionProxy(const Kesv::AnnotationComment* comment, Kesv::Annotation* annotation,
                                     QObject* parent = nullptr)
        : KesvAnnotationCommentProxy(comment, annotation, Create, parent)
    {
    }
};
using KesvAnnotationCommentCreateProxy = KesvAnnotationCommentActionProxy<true>;
using KesvAnnotationCommentDeleteProxy = KesvAnnotationCommentActionProxy<false>;

namespace KesvEndpoint {
using AnnotationInactivate =
    KesvEndpointOf<KesvEndpointId::annotationInactivate, KesvAnnotationInactivateProxy, Kesv::Annotation*, int>;
using AnnotationReactivate =
    KesvEndpointOf<KesvEndpointId::annotationReactivate, KesvAnnotationReactivateProxy, Kesv::Annotation*>;
using AnnotationMark = KesvEndpointOf<KesvEndpointId::annotationMark, KesvAnnotationMarkProxy, Kesv::Annotation*>;
using AnnotationCommentCreate =
    KesvEndpointOf<KesvEndpointId::annotationCommentCreate, KesvAnnotationCommentCreateProxy,
                   const Kesv::AnnotationComment*, Kesv::Annotation*>;
using AnnotationCommentDelete =
    KesvEndpointOf<KesvEndpointId::annotationCommentDelete, KesvAnnotationCommentDeleteProxy,
                   const Kesv::AnnotationComment*, Kesv::Annotation*>;
} // namespace KesvEndpoint
