#include "ui/canvasfiles/locking_processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// More holders than this are not told apart: the answer is then "unknown".
constexpr int lockHolderLimit = 3;
// The start time is the 22nd field of /proc/<pid>/stat, the 20th after the command name.
constexpr int statStartTimeField = 19;

struct TLockHolder {
    QString procFolder;
    QByteArray startTime;
};

// When the process started, in clock ticks after boot, as /proc/<pid>/stat gives it; empty when it cannot be
// read (the process has ended). The command name is skipped up to its last ')', as it may hold blanks.
QByteArray processStartTime(const QString& procFolder)
{
    QFile stat(procFolder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const qsizetype nameEnd = text.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = text.mid(nameEnd + 1).simplified().split(' ');
    return fields.size() > statStartTimeField ? fields[statStartTimeField] : QByteArray();
}

// Whether one of the process's descriptors of the target holds a lock on it: the kernel lists a descriptor's
// own flock, POSIX and lease locks as "lock:" lines of its fdinfo.
bool processLocks(const QString& procFolder, const struct stat& target)
{
    const QDir fds(procFolder + QStringLiteral("/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat open {};
        // stat follows the descriptor's link to the open file itself, so renamed paths still match.
        if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &open) != 0 || open.st_dev != target.st_dev
            || open.st_ino != target.st_ino)
            continue;
        QFile info(procFolder + QStringLiteral("/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("lock:"))
                return true;
    }
    return false;
}

} // namespace

int findLockingProcesses(QStringList& out, const QString& path)
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fdinfo")))
        return -1;
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return 0;
    const QString self = QString::number(::getpid());
    std::vector<TLockHolder> holders;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric || pid == self)
            continue;
        struct stat owner {};
        const QString base = QStringLiteral("/proc/") + pid;
        if (::stat(QFile::encodeName(base).constData(), &owner) != 0 || owner.st_uid != ::getuid()
            || !processLocks(base, target))
            continue;
        if (int(holders.size()) == lockHolderLimit)
            return -1;
        holders.push_back({base, processStartTime(base)});
    }
    for (const TLockHolder& holder : holders) {
        // A holder that has ended since, or whose id a newer process took, is counted but not named.
        const QString program = QFileInfo(holder.procFolder + QStringLiteral("/exe")).symLinkTarget();
        if (!program.isEmpty() && !holder.startTime.isEmpty()
            && processStartTime(holder.procFolder) == holder.startTime)
            out << program;
    }
    return int(holders.size());
}
