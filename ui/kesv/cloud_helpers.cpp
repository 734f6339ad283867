#include "ui/kesv/cloud_helpers.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <utility>

#include "app/service_endpoints.h"
#include "text/language_table.h"
#include "ui/kesvmodel/kesv_resources.h"

QString& cloudDataFolder()
{
    static QString folder;
    return folder;
}

QString tempFolderPath()
{
    if (cloudDataFolder().isEmpty())
        return QString();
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

QString cloudFileCacheFolder(const QUuid& uuid)
{
    QString root = networkCacheDir();
    if (root.isEmpty())
        root = tempFolderPath();
    if (root.isEmpty())
        return QString();
    const QString digits = compactUuidString(uuid);
    return root + digits.left(1) + QLatin1Char('/') + digits.mid(1, 1) + QLatin1Char('/');
}

QString cachedCloudFile(const QUuid& uuid)
{
    if (uuid.isNull())
        return QString();
    const QString folder = cloudFileCacheFolder(uuid);
    if (folder.isEmpty())
        return QString();
    const QStringList found =
        QDir(folder).entryList({compactUuidString(uuid) + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : QDir(folder).absoluteFilePath(found.first());
}

namespace {

TExternalUrlOpener& externalUrlOpener()
{
    static TExternalUrlOpener opener;
    return opener;
}

} // namespace

bool openExternalUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const TExternalUrlOpener& opener = externalUrlOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

TExternalUrlOpener setExternalUrlOpener(TExternalUrlOpener opener)
{
    return std::exchange(externalUrlOpener(), std::move(opener));
}

QString webLinkLanguageCode(int languageKind)
{
    // By kind: 1 Japanese; 2 and 3 Chinese, 4 Korean, 5 Portuguese, 6 Spanish, 9 Russian.
    constexpr int japanese = 1;
    constexpr int ownPages[] = {2, 3, 4, 5, 6, 9};
    if (languageKind == japanese)
        return QString();
    for (const int kind : ownPages)
        if (kind == languageKind)
            return localeCode(kind);
    return QStringLiteral("en");
}

QUrl& analyticsCollectorUrl()
{
    static QUrl url;
    return url;
}

QNetworkAccessManager* analyticsNetworkManager()
{
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

void postAnalyticsEvent(const QString& category, const QString& action, const QString& label)
{
    const QUrl& collector = analyticsCollectorUrl();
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
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
