#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <functional>

class QNetworkAccessManager;

// The per-user data folder the cloud client keeps its files in (ending in "/"); the main window sets
// it once it has made the folder.
QString& cloudDataFolder();
// "tmp/" in the data folder, created user-only when missing; empty while no data folder is set.
QString tempFolderPath();

// The data folder's "network_temp/", set by the home dialog when it makes it (the file cache root is
// `Kesv::FileBase::cacheRoot`).
QString& networkTempDir();
// Where a cloud file is kept while it is used: the cache folder, a folder per first and second hex digit
// of its uuid; a private temporary folder while the home dialog has made no cache folder yet; empty when
// neither is known.
QString cloudFileCacheFolder(const QUuid& uuid);
// The file of that uuid already in its cache folder (its compact uuid, a dot and any suffix), or empty.
QString cachedCloudFile(const QUuid& uuid);

// Opens a web page in the user's browser. Only http and https addresses are opened; anything else
// (a file, a program's scheme) is refused with false. Tests replace the opener.
using TExternalUrlOpener = std::function<bool(const QUrl& url)>;
bool openExternalUrl(const QUrl& url);
TExternalUrlOpener setExternalUrlOpener(TExternalUrlOpener opener);

// The language part of links to the product and service web sites for a language kind: nothing for
// Japanese, the kind's own code for both Chinese scripts, Korean, Portuguese, Spanish and Russian, and
// "en" for every other language, whose pages the sites keep in English.
QString webLinkLanguageCode(int languageKind);

// Where usage events go: Network.ini's collector endpoint when it is a real host reached over https
// (or http to this machine); empty otherwise, and then nothing is sent.
QUrl analyticsCollectorUrl();
// The manager of the usage events, created on first use.
QNetworkAccessManager* analyticsNetworkManager();
// The form of one event hit, its items in the collector's order: "not set" for an empty category or
// action, the visitor id as client and user id (a fresh braced uuid as client when there is none).
QUrlQuery analyticsEventForm(const QString& category, const QString& action, const QString& label);
// Posts one usage event (category, action, label) to the collector, unless the user turned usage
// events off or no collector is configured. Nothing waits for or reads the answer.
void postAnalyticsEvent(const QString& category, const QString& action, const QString& label);
