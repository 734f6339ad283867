#pragma once

#include <QString>
#include <QUrl>

#include <span>

// Where the program finds the cloud service and how it names itself there: the default address of every
// service endpoint, the values in force during a run (read from and written to Network.ini in the data
// folder), the logged-in user's API key, the visitor id and the user-agent text.

enum class ApiFamily { auth = 1, drive, material, text, pub, webPublish, upload, account };

// The hosts of the defaults: the cloud service, the static file server, the product web site and the
// usage-event collector.
enum class ServiceHost { service, download, productSite, analytics };

// One endpoint of Network.ini: its key and its built-in address, a path on one of the hosts.
struct TServiceEndpoint {
    const char* key;
    ServiceHost host;
    const char* path;
};

// The built-in address of an endpoint, or of a URL endpoint by its key (empty for an unknown key).
QString defaultEndpointUrl(const TServiceEndpoint& endpoint);
QString defaultEndpointUrl(const QString& key);

// The twelve URL endpoints, in the file's order.
std::span<const TServiceEndpoint> urlEndpoints();
// The base URL of each API family; the family is its index plus 1.
std::span<const TServiceEndpoint> apiEndpoints();

// The base URL registered for the family; empty when none was.
QUrl apiBaseUrl(ApiFamily family);
void registerApiBaseUrl(ApiFamily family, const QUrl& url);
// The value in force of a URL endpoint by its key ("endpoints/splash"); empty before Network.ini is read
// or for an unknown key.
QString endpointUrl(const QString& key);

// Whether usage events may be sent: Network.ini "network/usage_events", on unless the file says false.
bool& usageEventsEnabled();

// The logged-in user's API key (empty when logged out) and the visitor id.
QString& currentApiKey();
QString& currentVisitorId();
// The key that names the program to the service: Network.ini "network/app_key" when it holds letters,
// digits and underscores only, else the default that comes with the service account. Sent to the
// service hosts only and never written to a log.
QString appKey();
QString defaultAppKey();

// Whether a service address may be used: https, or http to this machine only (a test service).
bool isAcceptedServiceUrl(const QUrl& url);
// Whether an address stands for no service: empty, or on a host under ".invalid", the placeholders the
// built-in addresses are until Network.ini names the service's real hosts. Nothing is sent to one.
bool isPlaceholderServiceUrl(const QUrl& url);
// Whether the cloud service is configured: the API address in force is a real, accepted one. While it is not,
// the program makes no cloud call at all.
bool isServiceConfigured();

// Reads Network.ini: every endpoint takes the file's text as written, an empty or unsafe one included
// (refused where it is used), or its default when the key is absent; the API key and the visitor id
// are read. A missing file
// gives the defaults; an empty path only sets the URL endpoints to their defaults.
void loadNetworkIni(const QString& path);
// Writes Network.ini beside its old copy and renames it over, readable by the user only (it holds the
// API key): the API key, the visitor id, the usage-event switch when off, and each loaded endpoint whose
// value differs from its default, an empty one included. False
// when the file cannot be written; the old file is then kept.
bool saveNetworkIni(const QString& path);
// Back to the state before the first load: every endpoint, base URL and service value empty.
void resetNetworkIni();

// "KestrovaRedudPro(64bit)/32.4r106 (<operating system>)", and the header that carries it.
QString userAgent();
QString userAgentHeader();
