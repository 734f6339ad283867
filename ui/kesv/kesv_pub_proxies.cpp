/*
 * Sends the publishing calls and feeds their replies to the targets. Lists and records go out
 * through one GET helper, the watch-later mark through a helper that takes the request type as a
 * parameter; without a target no request is made and the result is null. When a GET reply arrives,
 * its text is unpacked and the body is passed to a reader given as a member function pointer, so
 * lists and records share one path.
 */
#include "ui/kesv/kesv_pub_proxies.h"

#include <QJsonDocument>
#include <QRandomGenerator64>

#include "app/service_endpoints.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_headline.h"
#include "ui/kesvmodel/kesv_library.h"

namespace {

// The family's base address with the path appended as text: nothing is resolved.
QUrl publishingUrl(int apiId, const QString& path)
{
    return QUrl(apiBaseUrl(ApiFamily(apiId)).toString() + path);
}

KesvApiReply* sendGet(int apiId, const QString& path, const KesvQueryItems& params = {})
{
    KesvGetApiRequest request(publishingUrl(apiId, path), params);
    return sendApiRequest(apiManager(), request);
}

// The request of the given verb to the resource's own path; none for a resource without one.
template <class Request>
KesvApiReply* sendToPath(const Kesv::ResourceBase* resource)
{
    // The null test must come first, since the path is asked of the resource itself.
    if (!resource || resource->path().isEmpty())
        return nullptr;
    Request request(publishingUrl(resource->apiId(), resource->path()));
    return sendApiRequest(apiManager(), request);
}

// The reply's body member handed to the target's reader when there is one.
template <class T, class Read>
void readReplyBody(KesvApiReply* reply, T* target, Read read)
{
    auto* raw = qobject_cast<KesvBodyApiReply*>(reply);
    QJsonObject body;
    // The reader runs only if the reply has the raw body type, a target exists and a body was
    // found.
    if (raw && target && pubReplyBody(raw->readAll(), body))
        (target->*read)(body);
}

void importReplyBody(KesvApiReply* reply, Kesv::ResourceListBase* list)
{
    readReplyBody(reply, list, &Kesv::ResourceListBase::importFromJson);
}

} // namespace

// Text that does not parse yields an empty object and so fails the member test. A "body" that is
// present but no object, as in {"body": []}, still returns true and hands over an empty object.
bool pubReplyBody(const QByteArray& text, QJsonObject& body)
{
    const QJsonObject top = QJsonDocument::fromJson(text).object();
    if (!top.contains(QStringLiteral("body")))
        return false;
    body = top.value(QStringLiteral("body")).toObject();
    return true;
}

KesvPubListProxy::KesvPubListProxy(Kesv::ResourceListBase* list, QObject* parent)
    : KesvResourceListFetchProxy(list, parent)
{
}

KesvQueryItems KesvPubListProxy::query() const
{
    return {};
}

KesvApiReply* KesvPubListProxy::buildAndSend()
{
    // query() is virtual, so a derived list changes its parameters without repeating the sending.
    return list() ? sendGet(list()->apiId(), list()->basePath(), query()) : nullptr;
}

KesvApiError* KesvPubListProxy::parseReply(KesvApiReply* reply)
{
    // Null means no error, and it is returned even when the reply had no body to import.
    importReplyBody(reply, list());
    return nullptr;
}

template <KesvEndpointId Id>
KesvContestWatchLaterProxy<Id>::KesvContestWatchLaterProxy(Kesv::Contest* contest, QObject* parent)
    : KesvResourceProxyBase(contest, parent)
{
}

template <KesvEndpointId Id>
KesvApiReply* KesvContestWatchLaterProxy<Id>::buildAndSend()
{
    // The verb comes from the endpoint table at compile time, so each instantiation contains just
    // one of the two requests.
    if constexpr (kesvEndpointRow(Id).verb == KesvVerb::put)
        return sendToPath<KesvPutApiRequest>(resource());
    else
        return sendToPath<KesvDeleteApiRequest>(resource());
}

// The member definitions are visible only in this source, so another endpoint id needs its own
// line here or it will not link.
template class KesvContestWatchLaterProxy<KesvEndpointId::contestWatchLaterPut>;
template class KesvContestWatchLaterProxy<KesvEndpointId::contestWatchLaterDelete>;

KesvQueryItems KesvHeadlineIllustListProxy::query() const
{
    // The mask keeps the low four bits: a number ending in hex 2B gives 0xB, sent as "11". A new
    // number is drawn each time the query is built.
    const quint64 shuffle = QRandomGenerator64::global()->generate64() & shuffleMask;
    return {{QStringLiteral("shuffle"), QString::number(shuffle)},
            {QStringLiteral("limit"), QString::number(headlineLimit)}};
}

template <auto Read>
KesvPubRecordProxy<Read>::KesvPubRecordProxy(Record* record, QObject* parent) : KesvResourceProxyBase(record, parent)
{
}

template <auto Read>
KesvApiReply* KesvPubRecordProxy<Read>::buildAndSend()
{
    return resource() ? sendGet(resource()->apiId(), resource()->path()) : nullptr;
}

template <auto Read>
KesvApiError* KesvPubRecordProxy<Read>::parseReply(KesvApiReply* reply)
{
    // The downcast relies on the resource being the Record that the constructor took.
    readReplyBody(reply, static_cast<Record*>(resource()), Read);
    return nullptr;
}

// One line for each reader in use; a further reader needs one here too, as the template's bodies
// are not in the header.
template class KesvPubRecordProxy<&Kesv::KesvLibraries::importFromJson>;
template class KesvPubRecordProxy<&Kesv::KesvLibraryPage::importModelFileJson>;
