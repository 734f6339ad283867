/*
 * Keeps the cloud client's folders and collector address as statics that callers set through the
 * returned references, and posts usage events. cloudDataFolder has to be set first, as
 * tempFolderPath returns an empty string without it.
 */
#include "ui/cloud/cloud_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "app/service_endpoints.h"

QString& cloudDataFolder()
{
    static QString folder;
    return folder;
}

QString tempFolderPath()
{
    if (cloudDataFolder().isEmpty())
        return QString();
    // The data folder has to end in a slash: "data/" gives "data/tmp/", while "data" would give
    // "datatmp/".
    const QString folder = cloudDataFolder() + QStringLiteral("tmp/");
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

QString& networkCacheDir()
{
    static QString folder;
    return folder;
}

QString& networkTempDir()
{
    static QString folder;
    return folder;
}

QUrl& analyticsCollectorUrl()
{
    static QUrl url;
    return url;
}

QNetworkAccessManager* analyticsNetworkManager()
{
    // The first call has to come after the application object exists, which as parent deletes the
    // manager.
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

void postAnalyticsEvent(const QString& category, const QString& action, const QString& label)
{
    const QUrl& collector = analyticsCollectorUrl();
    // An empty collector address turns the events off.
    if (collector.isEmpty() || !isAcceptedServiceUrl(collector))
        return;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("t"), QStringLiteral("event"));
    form.addQueryItem(QStringLiteral("ec"), category);
    form.addQueryItem(QStringLiteral("ea"), action);
    form.addQueryItem(QStringLiteral("el"), label);
    form.addQueryItem(QStringLiteral("uid"), currentVisitorId());
    form.addQueryItem(QStringLiteral("av"), QStringLiteral("32.4"));
    form.addQueryItem(QStringLiteral("cd2"), userAgent());
    QNetworkRequest request(collector);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = analyticsNetworkManager()->post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    // Nobody waits for the answer, so the reply deletes itself when finished.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
