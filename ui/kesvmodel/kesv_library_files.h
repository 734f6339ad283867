#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

// The files the tutorial library keeps in its folder: each lesson's model document downloaded under a
// name that leads with the page id, so that the folder itself tells which pages were downloaded and which
// download of a page is the newest.
namespace Kesv {

// The local time of a download as the 17 digits of a library file name.
QString libraryStamp(const QDateTime& localTime);
// "<page id>_<model file id>_<stamp>.<suffix>"; a suffix that is empty or not a plain word of letters and
// digits (at most 8) becomes "dat", so no name the service influences can leave the folder.
QString libraryModelFileName(int pageId, int modelFileId, const QDateTime& localTime, const QString& suffix);
// The page ids the names mark as downloaded: each name's text before its first "_" (a name without one
// marks nothing it could match, its whole text).
QSet<QString> libraryDownloadedPageIds(const QStringList& fileNames);
// The newest download of the page's model file among the names: the greatest name that starts with
// "<page id>_<model file id>_"; empty when none does.
QString newestLibraryDownload(const QStringList& fileNames, int pageId, int modelFileId);
// The names of the plain files directly in the folder (no folders, no hidden files, no links); none when
// the folder is empty text or missing.
QStringList libraryFolderFiles(const QString& folder);

} // namespace Kesv
