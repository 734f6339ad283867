#pragma once

#include <QString>
#include <QStringList>

// The other processes of this user that hold the file open, read from /proc: their number, with the
// path of each one's executable appended to out. 0 when none does or the file does not exist.
int findLockingProcesses(QStringList& out, const QString& path);
