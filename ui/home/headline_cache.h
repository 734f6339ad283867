#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Kesv {
class IllustHeadlineItem;
class IllustHeadlineList;
} // namespace Kesv

// The cache of the popular works the home dialog shows, read and decided without a window: the list
// file kept for a day, the pictures and avatars named by the SHA-1 of their address, which of them a
// new list leaves over, and the tool tip of a work.

// The list is fetched again once its stamp is a day old.
inline constexpr qint64 headlineListStaleSecs = 86400;
// A list file larger than this is not read: the service sends ten works.
inline constexpr qint64 maxHeadlineListFileBytes = qint64(4) << 20;

// The cache name of an address: the SHA-1 of its UTF-8 bytes as 40 lower-case hexadecimal digits.
QString headlineCacheName(const QString& url);

// Whether the list must be fetched: no stamp, or one at least a day before now. A stamp that does not
// parse, or lies in the future, counts as fresh.
bool isHeadlineListStale(const QString& stamp, const QDateTime& now);

// The list file's object; an empty object for a missing, oversized or corrupt file.
QJsonObject readHeadlineListFile(const QString& path);
// Writes the object as indented JSON beside the file and renames it over; false when that fails.
bool writeHeadlineListFile(const QString& path, const QJsonObject& list);

// The cache names of the list's pictures ("mobile" rendition) and of its authors' avatars.
QSet<QString> headlinePictureNames(const Kesv::IllustHeadlineList& list);
QSet<QString> headlineAvatarNames(const Kesv::IllustHeadlineList& list);

// The files of a cache folder a new list leaves over: regular files only, links and folders neither
// listed nor followed, whose name up to its first "." is none of the kept names. Sorted by name.
QStringList headlineCacheLeftovers(const QString& folder, const QSet<QString>& kept);
// Deletes those files.
void pruneHeadlineCache(const QString& folder, const QSet<QString>& kept);

// The work's tool tip: title ("Untitled" when empty), author and description, each shown as plain text.
QString popularWorkToolTip(const Kesv::IllustHeadlineItem& item);
