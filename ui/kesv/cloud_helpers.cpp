/*
 * Keeps the cloud client's folder paths, opens web pages in the browser and posts usage events.
 * The paths and the opener are function-local statics reached by reference, so a value set once is
 * what later calls see. Cache lookups fall back to a temporary folder under the data folder, which
 * therefore has to be set before they can give a path. An event passes the user's choice, then the
 * collector address, and only then is its form built and posted through one shared network
 * manager.
 */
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

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "text/language_table.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/web_address.h"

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
    // Permissions are narrowed only when this call finds the folder missing and makes it; a folder
    // that already exists keeps those it has. The path is returned even when creation fails, so a
    // caller learns of that on first use of the folder.
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

QString& networkTempDir()
{
    static QString folder;
    return folder;
}

QString cloudFileCacheFolder(const QUuid& uuid)
{
    // The root is looked up on each call, so the folder for one uuid moves from the temporary root
    // to the cache root once the latter is set. The fallback may create the temporary folder on
    // disk.
    QString root = Kesv::FileBase::cacheRoot();
    if (root.isEmpty())
        root = tempFolderPath();
    return root.isEmpty() ? QString() : Kesv::FileBase::cacheFolderIn(root, uuid);
}

QString cachedCloudFile(const QUuid& uuid)
{
    return Kesv::FileBase::findCachedCopy(cloudFileCacheFolder(uuid), uuid);
}

namespace {

// The collector's property of this program, and the build and release the events name.
constexpr const char* analyticsPropertyId = "UA-00000000-1";
constexpr const char* analyticsBuildNumber = "1137";
constexpr const char* analyticsRelease = "2025.07";

TExternalUrlOpener& externalUrlOpener()
{
    static TExternalUrlOpener opener;
    return opener;
}

} // namespace

bool openExternalUrl(const QUrl& url)
{
    // Checked ahead of the opener, so a replaced opener too is handed only addresses that passed.
    if (!isWebAddress(url))
        return false;
    const TExternalUrlOpener& opener = externalUrlOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

TExternalUrlOpener setExternalUrlOpener(TExternalUrlOpener opener)
{
    // Gives back the previous opener so the caller can restore it; setting an empty one returns to
    // the desktop's browser.
    return std::exchange(externalUrlOpener(), std::move(opener));
}

QString webLinkLanguageCode(int languageKind)
{
    // By kind: 1 Japanese; 2 and 3 Chinese, 4 Korean, 5 Portuguese, 6 Spanish, 9 Russian.
    constexpr int japanese = 1;
    constexpr int ownPages[] = {2, 3, 4, 5, 6, 9};
    if (languageKind == japanese)
        return QString();
    // Kind 4 is in the table and yields its own locale code; kind 7 is not, so the loop ends and
    // "en" is returned.
    for (const int kind : ownPages)
        if (kind == languageKind)
            return localeCode(kind);
    return QStringLiteral("en");
}

QUrl analyticsCollectorUrl()
{
    const QUrl url(endpointUrl(QStringLiteral("endpoints/analyticsCollector")));
    // Events are plain data about the user's use: encrypted, or to this machine for a test collector.
    if (isPlaceholderServiceUrl(url) || !isAcceptedServiceUrl(url))
        return QUrl();
    return url;
}

QNetworkAccessManager* analyticsNetworkManager()
{
    // The application object is the parent and deletes the manager, so the first call belongs
    // after that object is constructed and no call may follow its destruction.
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

QUrlQuery analyticsEventForm(const QString& category, const QString& action, const QString& label)
{
    const QString notSet = QStringLiteral("not set");
    const QString visitor = currentVisitorId();
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("v"), QStringLiteral("1"));
    form.addQueryItem(QStringLiteral("tid"), QLatin1String(analyticsPropertyId));
    // Without a visitor id each event gets a new client id, so two such events do not share one,
    // while the user id below stays empty.
    form.addQueryItem(QStringLiteral("cid"), visitor.isEmpty() ? QUuid::createUuid().toString() : visitor);
    form.addQueryItem(QStringLiteral("uid"), visitor);
    form.addQueryItem(QStringLiteral("t"), QStringLiteral("event"));
    form.addQueryItem(QStringLiteral("ec"), category.isEmpty() ? notSet : category);
    form.addQueryItem(QStringLiteral("ea"), action.isEmpty() ? notSet : action);
    form.addQueryItem(QStringLiteral("el"), label);
    form.addQueryItem(QStringLiteral("ul"), localeNameForKind(AppContext::instance().language()));
    form.addQueryItem(QStringLiteral("an"), QStringLiteral("Kestrova Redud"));
    form.addQueryItem(QStringLiteral("av"), QStringLiteral("32.4"));
    form.addQueryItem(QStringLiteral("cd1"),
                      Kesv::isLoggedIn() ? QStringLiteral("Logged in") : QStringLiteral("Not logged in"));
    form.addQueryItem(QStringLiteral("cd2"), userAgent());
    form.addQueryItem(QStringLiteral("cd3"), QLatin1String(analyticsBuildNumber));
    form.addQueryItem(QStringLiteral("cd4"), QLatin1String(analyticsRelease));
    return form;
}

void postAnalyticsEvent(const QString& category, const QString& action, const QString& label)
{
    // The user's choice comes first: with events off nothing is built at all.
    if (!usageEventsEnabled())
        return;
    const QUrl collector = analyticsCollectorUrl();
    if (collector.isEmpty())
        return;
    QNetworkRequest request(collector);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // Redirects are followed only to the same scheme, host and port, so the collector's answer
    // cannot send the request on to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    const QByteArray body = analyticsEventForm(category, action, label).query().toUtf8();
    QNetworkReply* reply = analyticsNetworkManager()->post(request, body);
    // The finished signal also comes after a network error, so the reply is freed whether or not
    // the post succeeded.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
