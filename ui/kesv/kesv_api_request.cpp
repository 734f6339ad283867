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
        if (!base.isEmpty() && base.host().compare(url.host(), Qt::CaseInsensitive) == 0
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
    if (!currentApiKey().isEmpty())
        request.setRawHeader("X-Kestrova-Api-Key", currentApiKey().toUtf8());
    if (!currentVisitorId().isEmpty())
        request.setRawHeader("X-Kestrova-Visitor-Key", currentVisitorId().toUtf8());
}

KesvJsonApiRequest::KesvJsonApiRequest(const QString& path, int apiId)
    : apiId_(apiId)
    , path_(path)
{
}

QUrl KesvJsonApiRequest::url() const
{
    const QUrl target = apiBaseUrl(ApiFamily(apiId_)).resolved(QUrl(path_, QUrl::TolerantMode));
    return isAcceptedServiceUrl(target) ? target : QUrl();
}

const QNetworkRequest& KesvJsonApiRequest::buildRequest()
{
    const QUrl target = url();
    request_ = QNetworkRequest(target);
    request_.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    // The keys go to the service hosts only: nothing for a refused address, and no redirect elsewhere.
    request_.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (!target.isEmpty())
        setServiceHeaders(request_);
    return request_;
}

QByteArray& KesvJsonApiRequest::jsonBody()
{
    QJsonObject wrapped;
    wrapped.insert(QStringLiteral("body"), json);
    body_ = QJsonDocument(raw ? json : wrapped).toJson(QJsonDocument::Compact);
    // Bodies carry passwords and tokens: the log names the call only.
    qDebug().noquote() << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) << apiId_
                       << path_;
    return body_;
}

KesvApiReply* KesvJsonApiRequest::createReply(KesvApiManager* manager)
{
    const QByteArray& body = jsonBody();
    return new KesvJsonApiReply(manager->post(buildRequest(), body), nullptr);
}

KesvPostApiRequest::KesvPostApiRequest(const QUrl& url, const QList<QPair<QString, QString>>& form)
    : url_(isAcceptedServiceUrl(url) ? url : QUrl())
    , form_(form)
{
}

const QNetworkRequest& KesvPostApiRequest::buildRequest()
{
    request_ = QNetworkRequest(url_);
    request_.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request_.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (!url_.isEmpty())
        setServiceHeaders(request_);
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

namespace {

KesvApiReply* adoptReply(KesvApiManager* manager, KesvApiReply* reply)
{
    reply->setParent(manager);
    QNetworkReply* transfer = reply->networkReply();
    QObject::connect(transfer, &QNetworkReply::finished, reply, [reply, transfer] {
        reply->onNetworkManagerFinished(transfer);
    });
    return reply;
}

} // namespace

KesvApiReply* sendApiRequest(KesvApiManager* manager, KesvPostApiRequest& request)
{
    return adoptReply(manager, request.createReply(manager));
}

KesvApiReply* sendApiRequest(KesvApiManager* manager, KesvJsonApiRequest& request)
{
    return adoptReply(manager, request.createReply(manager));
}
