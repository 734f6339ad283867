#include "ui/canvasfiles/locking_processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

int findLockingProcesses(QStringList& out, const QString& path)
{
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return 0;
    const QString self = QString::number(::getpid());
    int found = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric || pid == self)
            continue;
        struct stat owner {};
        const QString base = QStringLiteral("/proc/") + pid;
        if (::stat(QFile::encodeName(base).constData(), &owner) != 0 || owner.st_uid != ::getuid())
            continue;
        const QDir fds(base + QStringLiteral("/fd"));
        bool holds = false;
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat open {};
            // stat follows the descriptor's link to the open file itself, so renamed paths still match.
            if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &open) == 0 && open.st_dev == target.st_dev
                && open.st_ino == target.st_ino) {
                holds = true;
                break;
            }
        }
        if (!holds)
            continue;
        ++found;
        out << QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
    }
    return found;
}
