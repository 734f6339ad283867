#pragma once

#include <QDateTime>
#include <QDir>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

// The recorded timelapses: one subfolder of "timelapse/" in the per-user data folder per canvas window
// or merge, each holding frames named by their capture time ("yyyyMMddhhmmsszzz.png"), so that name
// order is capture order.

// The data folder's "timelapse/" (the data folder ends with "/"), or nothing without a data folder.
QString timelapseRoot(const QString& dataFolder);
// The capture time in the first 14 characters of a frame's name; invalid when they are no time.
QDateTime timelapseFrameTime(const QString& fileName);
// The timelapse subfolders (no links), the most recently modified first.
QFileInfoList timelapseFolders(const QString& root);
// The frames of a timelapse: every regular file, in name order.
QFileInfoList timelapseFrames(const QDir& folder);

// What a merge ended with.
enum class TTimelapseMerge { merged, folderFailed, copyFailed };
// Copies the frames of the sources, in this order, into a new subfolder of root named by a fresh id (32
// hex digits): a frame of a later source replaces one of the same name from an earlier source. A failed
// copy stops the merge and leaves what was copied. The new folder's path goes to made.
TTimelapseMerge mergeTimelapses(const QString& root, const QStringList& sources, QString* made = nullptr);
