#include "ui/kesv/kesv_api_request.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QUrlQuery>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "text/language_table.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_reply.h"

bool isServiceHostUrl(const QUrl& url)
{
    constexpr int firstApiFamily = int(ApiFamily::auth);
    constexpr int lastApiFamily = int(ApiFamily::account);
    for (int family = firstApiFamily; family <= lastApiFamily; ++family) {
        const QUrl base = apiBaseUrl(ApiFamily(family));
        // A base the user wrote that is not safe to use names no service host: the key never goes there.
        if (!base.isEmpty() && isAcceptedServiceUrl(base) && base.host().compare(url.host(), Qt::CaseInsensitive) == 0
            && base.port(-1) == url.port(-1) && base.scheme() == url.scheme())
            return true;
    }
    return false;
}

void setServiceHeaders(QNetworkRequest& request)
{
    request.setRawHeader("X-Kestrova-Locale", localeCode(AppContext::instance().language()).toUtf8());
    request.setRawHeader("X-Kestrova-App-Key", appKey().toUtf8());
    request.setRawHeader("User-Agent", userAgentHeader().toUtf8());
    if (!isServiceHostUrl(request.url()))
        return;
    if (!currentApiKey().isEmpty())
        request.setRawHeader("X-Kestrova-Api-Key", currentApiKey().toUtf8());
    if (!currentVisitorId().isEmpty())
        request.setRawHeader("X-Kestrova-Visitor-Key", currentVisitorId().toUtf8());
}

namespace {

QString logTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// A request to the service: the address, no redirect to another host, and the service headers. The keys
// go to the service hosts only: a refused address (left empty) gets none.
void setServiceRequest(QNetworkRequest& request, const QUrl& target)
{
    request = QNetworkRequest(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (!target.isEmpty())
        setServiceHeaders(request);
}

// The request of a GET, PUT or DELETE, and a log line naming the address without its query, which may
// carry keys or tokens.
void setPlainRequest(QNetworkRequest& request, const QUrl& target)
{
    setServiceRequest(request, target);
    qDebug().noquote() << logTimeStamp() << target.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

// A name or value as a query item holds it literally: a "%" or "+" in it is not read as an escape or a
// blank on the other side (the item delimiters are escaped by the query itself).
QString queryLiteral(QString text)
{
    return text.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('+'), QLatin1String("%2B"));
}

} // namespace

KesvGetApiRequest::KesvGetApiRequest(const QUrl& url, const KesvQueryItems& params)
    : params(params), url_(isAcceptedServiceUrl(url) ? url : QUrl())
{
}

const QNetworkRequest& KesvGetApiRequest::buildRequest()
{
    QUrl target = url_;
    if (!target.isEmpty()) {
        QUrlQuery query(target);
        for (const auto& [name, value] : params)
            query.addQueryItem(queryLiteral(name), queryLiteral(value));
        target.setQuery(query);
    }
    setPlainRequest(request_, target);
    return request_;
}

KesvApiReply* KesvGetApiRequest::createReply(KesvApiManager* manager)
{
    return new KesvGetApiReply(manager->get(buildRequest()), nullptr);
}

KesvApiReply* KesvDeleteApiRequest::createReply(KesvApiManager* manager)
{
    return new KesvDeleteApiReply(manager->deleteResource(buildRequest()), nullptr);
}

KesvPutApiRequest::KesvPutApiRequest(const QUrl& url, const QByteArray& body)
    : url_(isAcceptedServiceUrl(url) ? url : QUrl()), body_(body)
{
}

const QNetworkRequest& KesvPutApiRequest::buildRequest()
{
    setPlainRequest(request_, url_);
    return request_;
}

KesvApiReply* KesvPutApiRequest::createReply(KesvApiManager* manager)
{
    return new KesvPutApiReply(manager->put(buildRequest(), body_), nullptr);
}

KesvJsonApiRequest::KesvJsonApiRequest(const QString& path, int apiId) : apiId_(apiId), path_(path)
{
}

QUrl KesvJsonApiRequest::url() const
{
    const QUrl target = apiBaseUrl(ApiFamily(apiId_)).resolved(QUrl(path_, QUrl::TolerantMode));
    return isAcceptedServiceUrl(target) ? target : QUrl();
}

const QNetworkRequest& KesvJsonApiRequest::buildRequest()
{
    setServiceRequest(request_, url());
    request_.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    return request_;
}

QByteArray& KesvJsonApiRequest::jsonBody()
{
    QJsonObject wrapped;
    wrapped.insert(QStringLiteral("body"), json);
    body_ = QJsonDocument(raw ? json : wrapped).toJson(QJsonDocument::Compact);
    // Bodies carry passwords and tokens: the log names the call only.
    qDebug().noquote() << logTimeStamp() << apiId_ << path_;
    return body_;
}

KesvApiReply* KesvJsonApiRequest::createReply(KesvApiManager* manager)
{
    const QByteArray& body = jsonBody();
    return new KesvJsonApiReply(manager->post(buildRequest(), body), nullptr);
}

KesvPostApiRequest::KesvPostApiRequest(const QUrl& url, const QList<QPair<QString, QString>>& form)
    : url_(isAcceptedServiceUrl(url) ? url : QUrl()), form_(form)
{
}

const QNetworkRequest& KesvPostApiRequest::buildRequest()
{
    setServiceRequest(request_, url_);
    request_.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return request_;
}

QByteArray KesvPostApiRequest::formBody() const
{
    QUrlQuery query;
    query.setQueryItems(form_);
    return query.toString(QUrl::FullyEncoded).toUtf8();
}

KesvApiReply* KesvPostApiRequest::createReply(KesvApiManager* manager)
{
    const QByteArray body = formBody();
    return new KesvPostApiReply(manager->post(buildRequest(), body), nullptr);
}

KesvApiReply* sendApiRequest(KesvApiManager* manager, KesvApiRequest& request)
{
    KesvApiReply* reply = request.createReply(manager);
    reply->setParent(manager);
    QNetworkReply* transfer = reply->networkReply();
    QObject::connect(transfer, &QNetworkReply::finished, reply,
                     [reply, transfer] { reply->onNetworkManagerFinished(transfer); });
    return reply;
}
