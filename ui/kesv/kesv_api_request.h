#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>
#include <QUrl>

class KesvApiManager;
class KesvApiReply;

// One call to the service, described: it builds its network request and sends it through the manager.
// A request is a value that is built, sent once by sendApiRequest and dropped; only the reply lives on.
class KesvApiRequest {
public:
    virtual ~KesvApiRequest() = default;
    // Fills the request's URL and headers and returns it.
    virtual const QNetworkRequest& buildRequest() = 0;
    // Sends the call through the manager; the new reply has no parent. Only sendApiRequest calls it.
    virtual KesvApiReply* createReply(KesvApiManager* manager) = 0;
};

// The query items of a GET or DELETE, sent in this order after the URL's own.
using KesvQueryItems = QList<QPair<QString, QString>>;

// One GET of a service address, with the service headers. An address that is not a service address
// (https, or http to this machine) reaches nothing.
class KesvGetApiRequest : public KesvApiRequest {
public:
    explicit KesvGetApiRequest(const QUrl& url, const KesvQueryItems& params = {});

    KesvQueryItems params;

    const QNetworkRequest& buildRequest() override;
    KesvApiReply* createReply(KesvApiManager* manager) override;

protected:
    QUrl url_;
    QNetworkRequest request_;
};

// One DELETE of a service address, built as a GET is.
class KesvDeleteApiRequest : public KesvGetApiRequest {
public:
    using KesvGetApiRequest::KesvGetApiRequest;

    KesvApiReply* createReply(KesvApiManager* manager) override;
};

// One PUT of bytes to a service address, with the service headers and no content type; the URL's
// query goes as it is. Without a body it sends none.
class KesvPutApiRequest : public KesvApiRequest {
public:
    explicit KesvPutApiRequest(const QUrl& url, const QByteArray& body = {});

    const QNetworkRequest& buildRequest() override;
    KesvApiReply* createReply(KesvApiManager* manager) override;

private:
    QUrl url_;
    QByteArray body_;
    QNetworkRequest request_;
};

// One JSON POST to the service: the path relative to its API family's base URL and the object sent,
// wrapped as {"body": json} unless raw. Every request carries the service headers.
class KesvJsonApiRequest : public KesvApiRequest {
public:
    KesvJsonApiRequest(const QString& path, int apiId);

    QJsonObject json;
    bool raw = false;

    // The request's URL: the path resolved against the family's base URL. A base that is not a
    // service address (https, or http to this machine) gives an empty URL, which reaches nothing.
    QUrl url() const;
    const QNetworkRequest& buildRequest() override;
    QByteArray& jsonBody();
    KesvApiReply* createReply(KesvApiManager* manager) override;

private:
    int apiId_;
    QString path_;
    QNetworkRequest request_;
    QByteArray body_;
};

// One form POST to the service ("application/x-www-form-urlencoded"), with the service headers. A URL
// that is not a service address reaches nothing.
class KesvPostApiRequest : public KesvApiRequest {
public:
    KesvPostApiRequest(const QUrl& url, const QList<QPair<QString, QString>>& form);

    const QNetworkRequest& buildRequest() override;
    QByteArray formBody() const;
    KesvApiReply* createReply(KesvApiManager* manager) override;

private:
    QUrl url_;
    QList<QPair<QString, QString>> form_;
    QNetworkRequest request_;
};

// Whether the address lies on a host, port and scheme one of the service's API families is configured at.
bool isServiceHostUrl(const QUrl& url);

// The service headers of a request in their order: locale, application key, user agent, and the API
// key and visitor id when they are set. The user's key and visitor id go only to the hosts the service
// is configured at (isServiceHostUrl of the request's URL), whatever the verb.
void setServiceHeaders(QNetworkRequest& request);

// Sends the request and hands the reply to the manager as its child. The reply reacts to its own
// transfer only.
KesvApiReply* sendApiRequest(KesvApiManager* manager, KesvApiRequest& request);
