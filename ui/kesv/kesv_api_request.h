#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QUrl>
#include <QNetworkRequest>
#include <QString>

class KesvApiManager;
class KesvApiReply;

// One JSON POST to the service: the path relative to its API family's base URL and the object sent,
// wrapped as {"body": json} unless raw. Every request carries the service headers.
class KesvJsonApiRequest {
public:
    KesvJsonApiRequest(const QString& path, int apiId);

    QJsonObject json;
    bool raw = false;

    // The request's URL: the path resolved against the family's base URL. A base that is not a
    // service address (https, or http to this machine) gives an empty URL, which reaches nothing.
    QUrl url() const;
    const QNetworkRequest& buildRequest();
    QByteArray& jsonBody();
    // Sends the call through the manager; the new reply has no parent.
    KesvApiReply* createReply(KesvApiManager* manager);

private:
    int apiId_;
    QString path_;
    QNetworkRequest request_;
    QByteArray body_;
};

// One form POST to the service ("application/x-www-form-urlencoded"), with the service headers. A URL
// that is not a service address reaches nothing.
class KesvPostApiRequest {
public:
    KesvPostApiRequest(const QUrl& url, const QList<QPair<QString, QString>>& form);

    const QNetworkRequest& buildRequest();
    QByteArray formBody() const;
    KesvApiReply* createReply(KesvApiManager* manager);

private:
    QUrl url_;
    QList<QPair<QString, QString>> form_;
    QNetworkRequest request_;
};

// Whether the address lies on a host, port and scheme one of the service's API families is configured at.
bool isServiceHostUrl(const QUrl& url);

// The service headers of a request in their order: locale, application key, user agent, and the API
// key and visitor id when they are set.
void setServiceHeaders(QNetworkRequest& request);

// Sends the request and hands the reply to the manager as its child.
KesvApiReply* sendApiRequest(KesvApiManager* manager, KesvJsonApiRequest& request);
KesvApiReply* sendApiRequest(KesvApiManager* manager, KesvPostApiRequest& request);
