#pragma once

#include <QString>
#include <QStringList>

// The other processes of this user that hold a lock (flock, POSIX or lease) on the file, read from /proc:
// their number, 0 to 3, with the executable path of each one that is still the process found appended to
// out. A file that is only open is not locked on Linux (a save renames over it and loses nothing), so its
// readers are not counted. 0 when the file does not exist; -1, with nothing appended, when more than
// three processes lock it or /proc cannot tell.
int findLockingProcesses(QStringList& out, const QString& path);
