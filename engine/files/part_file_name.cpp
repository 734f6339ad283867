#include "engine/files/part_file_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <unistd.h>

namespace tolv {

namespace {

std::atomic<uint64_t> partFileCounter{0};

constexpr char16_t kBesideInfix[] = u".saving";
constexpr char16_t kWriterInfix[] = u".part";
constexpr char16_t kPartPrefix[] = u"_kziapp_kzi_tmp_";
constexpr char16_t kPartSuffix[] = u".kzi";
constexpr char16_t kPixelPartSuffix[] = u".kzibin";

std::u16string partFileProcessText()
{
    const std::string pid = std::to_string(::getpid());
    return std::u16string(pid.begin(), pid.end());
}

// "<pid>_<n>": no other call of this process gets the same tag.
std::u16string partFileUniqueTag()
{
    const std::string count = "_" + std::to_string(++partFileCounter);
    return partFileProcessText() + std::u16string(count.begin(), count.end());
}

bool partFileDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The process id of text made of digits alone; 0 for any other text.
pid_t partFileProcess(QStringView text)
{
    if (!partFileDigits(text) || text.size() > 10)
        return 0;
    const qlonglong pid = text.toLongLong();
    return pid > 0 && pid <= qlonglong(INT32_MAX) ? pid_t(pid) : 0;
}

// The process id of a unique tag ("<pid>_<n>", digits only); 0 for any other text.
pid_t partFileTagProcess(QStringView tag)
{
    const qsizetype split = tag.indexOf(u'_');
    return split > 0 && partFileDigits(tag.mid(split + 1)) ? partFileProcess(tag.left(split)) : 0;
}

// The process id a writer's part name ends with (".part<pid>"), taking it off name; 0 and name as it
// was where it has none.
pid_t takeWriterPart(QStringView& name)
{
    const qsizetype at = name.lastIndexOf(QStringView(kWriterInfix));
    if (at < 0)
        return 0;
    const pid_t pid = partFileProcess(name.mid(at + qsizetype(std::char_traits<char16_t>::length(kWriterInfix))));
    if (pid != 0)
        name = name.left(at);
    return pid;
}

// The process that writes the file called name, when it is named as a temporary part (or a writer's
// part of one, of the same process); 0 for any other name.
pid_t temporaryPartProcess(QStringView name)
{
    const pid_t writer = takeWriterPart(name);
    if (!name.startsWith(QStringView(kPartPrefix)))
        return 0;
    QStringView tag = name.mid(qsizetype(std::char_traits<char16_t>::length(kPartPrefix)));
    if (tag.endsWith(QStringView(kPartSuffix)))
        tag.chop(qsizetype(std::char_traits<char16_t>::length(kPartSuffix)));
    else if (tag.endsWith(QStringView(kPixelPartSuffix)))
        tag.chop(qsizetype(std::char_traits<char16_t>::length(kPixelPartSuffix)));
    else
        return 0;
    const pid_t pid = partFileTagProcess(tag);
    return writer == 0 || writer == pid ? pid : 0;
}

// The process that writes the file called name beside the document called document, when it is named
// as besidePath or writerPartPath name them; 0 for any other name.
pid_t besidePartProcess(QStringView name, QStringView document)
{
    if (!name.startsWith(document))
        return 0;
    const QStringView rest = name.mid(document.size());
    if (rest.startsWith(QStringView(kBesideInfix)))
        return partFileTagProcess(rest.mid(qsizetype(std::char_traits<char16_t>::length(kBesideInfix))));
    if (rest.startsWith(QStringView(kWriterInfix)))
        return partFileProcess(rest.mid(qsizetype(std::char_traits<char16_t>::length(kWriterInfix))));
    return 0;
}

// Whether the process may still run: any answer but "no such process" keeps its files.
bool partFileProcessRuns(pid_t pid)
{
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Removes the regular files of dir (no link) that name an ended process as process(name) reads it.
template <class Process>
int32_t removeEndedProcessFiles(const QDir& dir, const Process& process)
{
    int32_t removed = 0;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const pid_t pid = process(file.fileName());
        if (pid != 0 && !partFileProcessRuns(pid) && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace

std::u16string uniquePartFilePath(const std::u16string& folder)
{
    return folder + kPartPrefix + partFileUniqueTag() + kPartSuffix;
}

std::u16string pixelPartPath(const std::u16string& xmlPartPath)
{
    std::u16string path = xmlPartPath;
    const size_t suffix = std::char_traits<char16_t>::length(kPartSuffix);
    if (path.size() >= suffix && path.compare(path.size() - suffix, suffix, kPartSuffix) == 0)
        path.resize(path.size() - suffix);
    return path + kPixelPartSuffix;
}

std::u16string writerPartPath(const std::u16string& path)
{
    return path + kWriterInfix + partFileProcessText();
}

std::u16string besidePath(const std::u16string& path)
{
    return path + kBesideInfix + partFileUniqueTag();
}

int32_t removeKilledSaveLeftovers(const std::u16string& path)
{
    const QFileInfo document(QString::fromStdU16String(path));
    const QString name = document.fileName();
    return removeEndedProcessFiles(document.dir(), [&](const QString& file) { return besidePartProcess(file, name); });
}

int32_t removeKilledPartFiles(const std::u16string& folder)
{
    const QDir root(QString::fromStdU16String(folder));
    if (folder.empty() || !root.exists())
        return 0;
    const auto removeIn = [](const QDir& dir) { return removeEndedProcessFiles(dir, temporaryPartProcess); };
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
