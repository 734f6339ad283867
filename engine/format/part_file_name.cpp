/*
 * Makes the names of files a load or save has not finished with, and later removes such files when
 * their process ended early. Each name carries a tag of the process id, an underscore and a number
 * from one counter shared by both name makers. The two cleaners read that tag back and delete a
 * file only when the system reports that no such process exists, so a file still being written is
 * left alone. The infix, prefix and suffix constants tie both halves together: a changed constant
 * leaves files under the old name unrecognised.
 */
#include "engine/format/part_file_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <unistd.h>

namespace tolv {

namespace {

// Atomic, so threads making names at the same moment still get different numbers; the first tag of
// process 4711 is "4711_1".
std::atomic<uint64_t> partFileCounter{0};

constexpr char16_t kBesideInfix[] = u".saving";
constexpr char16_t kPartPrefix[] = u"_kziapp_kzi_tmp_";
constexpr char16_t kPartSuffix[] = u".kzi";
// The pixel part beside each XML part.
constexpr char16_t kPartBinSuffix[] = u".kzibin";

// The process id of a besidePath tag ("<pid>_<n>", digits only); 0 for any other text.
pid_t partFileTagProcess(const QString& tag)
{
    // Both sides of the first underscore must hold text: "4711_" and "_3" give 0, and a second
    // underscore fails the digit test below.
    const qsizetype split = tag.indexOf(u'_');
    if (split <= 0 || split == tag.size() - 1)
        return 0;
    for (qsizetype i = 0; i < tag.size(); ++i)
        if (i != split && !tag[i].isDigit())
            return 0;
    bool ok = false;
    const qlonglong pid = tag.left(split).toLongLong(&ok);
    // The range test comes before the cast, and a pid of 0 or less never reaches kill, where it
    // would stand for a process group.
    return ok && pid > 0 && pid <= qlonglong(INT32_MAX) ? pid_t(pid) : 0;
}

// Whether the process may still run: any answer but "no such process" keeps its files.
bool partFileProcessRuns(pid_t pid)
{
    // Signal 0 sends nothing and only asks whether the process exists. A refusal for lack of
    // permission still means that it does.
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

std::u16string partFileUniqueTag()
{
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++partFileCounter);
    return std::u16string(tag.begin(), tag.end());
}

} // namespace

std::u16string uniquePartFilePath(const std::u16string& folder)
{
    // The parts are joined as they stand, so folder has to end in a separator for the file to land
    // inside it.
    return folder + kPartPrefix + partFileUniqueTag() + kPartSuffix;
}

std::u16string besidePath(const std::u16string& path)
{
    return path + kBesideInfix + partFileUniqueTag();
}

int32_t removeKilledSaveLeftovers(const std::u16string& path)
{
    const QFileInfo document(QString::fromStdU16String(path));
    const QString prefix = document.fileName() + QString::fromUtf16(kBesideInfix);
    const QDir folder = document.dir();
    int32_t removed = 0;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QString name = file.fileName();
        if (!name.startsWith(prefix))
            continue;
        const pid_t pid = partFileTagProcess(name.mid(prefix.size()));
        if (pid != 0 && !partFileProcessRuns(pid) && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

int32_t removeKilledPartFiles(const std::u16string& folder)
{
    const QDir root(QString::fromStdU16String(folder));
    if (folder.empty() || !root.exists())
        return 0;
    const QString prefix = QString::fromUtf16(kPartPrefix);
    const auto removeIn = [&](const QDir& dir) {
        int32_t removed = 0;
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
            const QString name = file.fileName();
            if (!name.startsWith(prefix))
                continue;
            // What is left between prefix and suffix must be the bare tag: ".kzi" or ".kzibin" is
            // cut off first, and a name with neither ending is skipped.
            QString tag = name.mid(prefix.size());
            if (tag.endsWith(QString::fromUtf16(kPartSuffix)))
                tag.chop(qsizetype(std::char_traits<char16_t>::length(kPartSuffix)));
            else if (tag.endsWith(QString::fromUtf16(kPartBinSuffix)))
                tag.chop(qsizetype(std::char_traits<char16_t>::length(kPartBinSuffix)));
            else
                continue;
            const pid_t pid = partFileTagProcess(tag);
            if (pid != 0 && !partFileProcessRuns(pid) && QFile::remove(file.filePath()))
                ++removed;
        }
        return removed;
    };
    int32_t removed = removeIn(root);
    for (const QFileInfo& sub :
         root.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const int32_t inside = removeIn(QDir(sub.filePath()));
        // Only a folder the ended process's parts were in, and nothing else is: an empty folder of a save
        // still starting is not touched.
        if (inside > 0)
            root.rmdir(sub.fileName());
        removed += inside;
    }
    return removed;
}

} // namespace tolv
