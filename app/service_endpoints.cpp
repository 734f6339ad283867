#include "app/service_endpoints.h"

#include "app/application_revision.h"

#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {

constexpr std::array<TServiceEndpoint, 8> apiEndpointTable{{
    {"endpoints/auth_api", ServiceHost::service, "/auth-api/v1/"},
    {"endpoints/drive_api", ServiceHost::service, "/drive-api/v1/"},
    {"endpoints/material_api", ServiceHost::service, "/material-api/v1/"},
    {"endpoints/text_api", ServiceHost::service, "/text-api/v1/"},
    {"endpoints/pub_api", ServiceHost::service, "/pub-api/v1/"},
    {"endpoints/web_publish_api", ServiceHost::service, "/web-publish-api/v1/"},
    {"endpoints/upload_api", ServiceHost::service, "/upload-api/v1/"},
    {"endpoints/account_api", ServiceHost::service, "/account-api/v1/"},
}};

constexpr std::array<TServiceEndpoint, 12> urlEndpointTable{{
    {"endpoints/adsUrlBase", ServiceHost::download, "/kestrovapaint/pro/ads/"},
    {"endpoints/ads", ServiceHost::service, "/ads/KestrovaRedudPro/"},
    {"endpoints/ads_print", ServiceHost::service, "/ads/KestrovaRedudPro_Print/rotator/"},
    {"endpoints/splash", ServiceHost::service, "/appsplash/cloudlamora/"},
    {"endpoints/loginForm", ServiceHost::service, "/auth/login/"},
    {"endpoints/userEntryForm", ServiceHost::service, "/auth/user/entry/"},
    {"endpoints/kesvUrl", ServiceHost::service, "/"},
    {"endpoints/redudSiteUrl", ServiceHost::productSite, "/"},
    {"endpoints/contestJsonUrl", ServiceHost::download,
     "/kestrovapaint/pro/dialognetwork/headline/contests/contests.json"},
    {"endpoints/dialogNew2FactoryJsonUrl", ServiceHost::download, "/kestrovapaint/pro/dialognew2/data.json"},
    {"endpoints/versionCheckUrl", ServiceHost::download, "/download/KestrovaRedudPro/carevision.json"},
    {"endpoints/analyticsCollector", ServiceHost::analytics, "/collect"},
}};

const char* const networkApiTokenKey = "network/api_token";
const char* const networkVisitorIdKey = "network/visitor_id";
const char* const networkAppKeyKey = "network/app_key";
const char* const networkUsageEventsKey = "network/usage_events";
// The service account's key for this program; a placeholder until the real one is configured.
const char* const serviceDefaultAppKey = "kestrova_redud_placeholder_00";

bool isAppKeyText(const QString& text)
{
    if (text.isEmpty() || text.size() > 128)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    });
}

struct TServiceState {
    std::map<int, QUrl> apiBaseUrls;
    QHash<QString, QString> endpoints;
    QString apiKey;
    QString visitorId;
    QString appKey = QString::fromLatin1(serviceDefaultAppKey);
    bool usageEvents = true;
};

TServiceState& serviceState()
{
    static TServiceState state;
    return state;
}

// The reserved top-level domain of names that resolve nowhere (RFC 2606).
const char* const placeholderDomain = "invalid";

// The hosts come with the service account; these stand for them until one is configured, and resolve
// nowhere.
const char* const serviceHostUrls[] = {"https://service.kestrova.invalid", "https://download.kestrova.invalid",
                                       "https://www.kestrova.invalid", "https://analytics.kestrova.invalid"};

// The file's text of an endpoint as the user wrote it, an empty one included, else the default. An
// address that is not safe to use stays in the file but is refused where it would be used: requests go
// only to accepted addresses, web pages open only over http and https.
QString endpointSetting(const QSettings& file, const TServiceEndpoint& endpoint)
{
    const QString key = QString::fromLatin1(endpoint.key);
    if (!file.contains(key))
        return defaultEndpointUrl(endpoint);
    const QVariant value = file.value(key);
    // An unquoted comma makes the INI reader hand back a list: the text comes back joined.
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                    : value.toString();
}

} // namespace

QString defaultEndpointUrl(const TServiceEndpoint& endpoint)
{
    return QString::fromLatin1(serviceHostUrls[int(endpoint.host)]) + QString::fromLatin1(endpoint.path);
}

std::span<const TServiceEndpoint> urlEndpoints()
{
    return urlEndpointTable;
}

QString defaultEndpointUrl(const QString& key)
{
    for (const TServiceEndpoint& endpoint : urlEndpointTable) {
        if (key == QLatin1String(endpoint.key))
            return defaultEndpointUrl(endpoint);
    }
    return QString();
}

std::span<const TServiceEndpoint> apiEndpoints()
{
    return apiEndpointTable;
}

QUrl apiBaseUrl(ApiFamily family)
{
    // Looking up adds no entry: only a loaded or registered base is written back.
    const auto& bases = serviceState().apiBaseUrls;
    const auto found = bases.find(int(family));
    return found == bases.end() ? QUrl() : found->second;
}

void registerApiBaseUrl(ApiFamily family, const QUrl& url)
{
    serviceState().apiBaseUrls[int(family)] = url;
}

QString endpointUrl(const QString& key)
{
    return serviceState().endpoints.value(key);
}

QString& currentApiKey()
{
    return serviceState().apiKey;
}

bool& usageEventsEnabled()
{
    return serviceState().usageEvents;
}

QString& currentVisitorId()
{
    return serviceState().visitorId;
}

QString appKey()
{
    return serviceState().appKey;
}

QString defaultAppKey()
{
    return QString::fromLatin1(serviceDefaultAppKey);
}

bool isAcceptedServiceUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    // This machine only: its name, the IPv4 loopback network or the IPv6 loopback address.
    const QString host = url.host().toLower();
    if (host == QStringLiteral("localhost") || host == QStringLiteral("::1"))
        return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts.front() != QStringLiteral("127"))
        return false;
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0 || value > 255)
            return false;
    }
    return true;
}

bool isPlaceholderServiceUrl(const QUrl& url)
{
    const QString host = url.host().toLower();
    return host.isEmpty() || host == QLatin1String(placeholderDomain)
        || host.endsWith(QLatin1Char('.') + QLatin1String(placeholderDomain));
}

bool isServiceConfigured()
{
    const QUrl auth = apiBaseUrl(ApiFamily::auth);
    return !isPlaceholderServiceUrl(auth) && isAcceptedServiceUrl(auth);
}

void loadNetworkIni(const QString& path)
{
    TServiceState& state = serviceState();
    if (path.isEmpty()) {
        for (const TServiceEndpoint& endpoint : urlEndpointTable)
            state.endpoints.insert(QString::fromLatin1(endpoint.key), defaultEndpointUrl(endpoint));
        return;
    }
    const QSettings file(path, QSettings::IniFormat);
    for (const TServiceEndpoint& endpoint : urlEndpointTable)
        state.endpoints.insert(QString::fromLatin1(endpoint.key), endpointSetting(file, endpoint));
    for (size_t i = 0; i < apiEndpointTable.size(); ++i)
        registerApiBaseUrl(ApiFamily(i + 1), QUrl(endpointSetting(file, apiEndpointTable[i]), QUrl::TolerantMode));
    state.apiKey = file.value(QString::fromLatin1(networkApiTokenKey)).toString();
    state.visitorId = file.value(QString::fromLatin1(networkVisitorIdKey)).toString();
    const QString key = file.value(QString::fromLatin1(networkAppKeyKey)).toString();
    state.appKey = isAppKeyText(key) ? key : defaultAppKey();
    state.usageEvents = file.value(QString::fromLatin1(networkUsageEventsKey), true).toBool();
}

bool saveNetworkIni(const QString& path)
{
    // The new file is made user-only before anything is written into it, then renamed over the old one.
    const QString partial = path + QStringLiteral(".new");
    QFile::remove(partial);
    {
        QFile create(partial);
        if (!create.open(QIODevice::WriteOnly))
            return false;
        create.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    {
        QSettings file(partial, QSettings::IniFormat);
        const TServiceState& state = serviceState();
        file.setValue(QString::fromLatin1(networkApiTokenKey), state.apiKey);
        file.setValue(QString::fromLatin1(networkVisitorIdKey), state.visitorId);
        if (state.appKey != defaultAppKey())
            file.setValue(QString::fromLatin1(networkAppKeyKey), state.appKey);
        if (!state.usageEvents)
            file.setValue(QString::fromLatin1(networkUsageEventsKey), false);
        for (const TServiceEndpoint& endpoint : urlEndpointTable) {
            const QString key = QString::fromLatin1(endpoint.key);
            // A value never loaded is not written; a loaded empty one is, since it differs from the default.
            const auto value = state.endpoints.constFind(key);
            if (value != state.endpoints.constEnd() && *value != defaultEndpointUrl(endpoint))
                file.setValue(key, *value);
        }
        for (size_t i = 0; i < apiEndpointTable.size(); ++i) {
            const auto found = state.apiBaseUrls.find(int(i + 1));
            if (found == state.apiBaseUrls.end())
                continue;
            const QString value = found->second.toString();
            if (value != defaultEndpointUrl(apiEndpointTable[i]))
                file.setValue(QString::fromLatin1(apiEndpointTable[i].key), value);
        }
        file.sync();
        if (file.status() != QSettings::NoError) {
            QFile::remove(partial);
            return false;
        }
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

void resetNetworkIni()
{
    serviceState() = TServiceState();
}

QString userAgent()
{
    // Made once: the system's name is read from files, and every service call sends it.
    static const QString agent =
        QStringLiteral("KestrovaRedudPro(64bit)/%1r%2 (%3)")
            .arg(QStringLiteral("32.4"), QString::number(applicationRevision), QSysInfo::prettyProductName());
    return agent;
}

QString userAgentHeader()
{
    return QStringLiteral("Mozilla/5.0/") + userAgent();
}
