#include "engine/files/file_paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tolv {

namespace {

QString filePathsToQt(const std::u16string& path)
{
    return QString::fromStdU16String(path);
}

// A descriptor that keeps the file alive after its name goes; -1 when it cannot be opened.
int filePathsHold(const std::u16string& path)
{
    const QByteArray name = QFile::encodeName(filePathsToQt(path));
    if (name.isEmpty() || name.contains('\0'))
        return -1;
    return ::open(name.constData(), O_RDONLY | O_CLOEXEC);
}

void filePathsCloseLater(int descriptor)
{
    if (descriptor < 0)
        return;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr) {
        ::close(descriptor);
        return;
    }
    pool->start([descriptor] { ::close(descriptor); });
}

// A folder we may trust with temporary files: a real folder (not a link), ours, closed to everyone else.
bool filePathsIsPrivateDir(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 077) == 0;
}

QByteArray filePathsMakePrivateTempDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        return {};
    // Made again whenever it has gone, for instance when a cleaner emptied the temporary location.
    const QByteArray fixed = QFile::encodeName(base + QStringLiteral("/kestrova-redud-%1").arg(::getuid()));
    ::mkdir(fixed.constData(), 0700);
    if (filePathsIsPrivateDir(fixed))
        return fixed;
    // Someone else holds the usual name: take a fresh folder with an unguessable one, once per process.
    static QByteArray fallback;
    if (fallback.isEmpty() || !filePathsIsPrivateDir(fallback)) {
        QByteArray pattern = QFile::encodeName(base + QStringLiteral("/kestrova-redud-XXXXXX"));
        fallback = ::mkdtemp(pattern.data()) ? pattern : QByteArray();
    }
    return fallback;
}

} // namespace

bool fileExists(std::u16string path)
{
    return QFile::exists(filePathsToQt(path));
}

bool dirExists(std::u16string path)
{
    return QDir(filePathsToQt(path)).exists();
}

int64_t fileSize(std::u16string path)
{
    return QFile(filePathsToQt(path)).size();
}

void removeFile(std::u16string path)
{
    QFile::remove(filePathsToQt(path));
}

void removeDir(std::u16string path)
{
    QDir().rmdir(filePathsToQt(path));
}

void makePath(std::u16string path)
{
    QDir().mkpath(filePathsToQt(path));
}

bool renameReplacing(std::u16string source, std::u16string target)
{
    const QByteArray from = QFile::encodeName(filePathsToQt(source));
    const QByteArray to = QFile::encodeName(filePathsToQt(target));
    if (from.isEmpty() || to.isEmpty() || from.contains('\0') || to.contains('\0'))
        return false;
    const int held = filePathsHold(target);
    const bool renamed = std::rename(from.constData(), to.constData()) == 0;
    filePathsCloseLater(held);
    return renamed;
}

void removeFileReleasing(std::u16string path)
{
    const int held = filePathsHold(path);
    removeFile(path);
    filePathsCloseLater(held);
}

bool copyFileReplacing(std::u16string source, std::u16string target)
{
    const QString to = filePathsToQt(target);
    if (QFile::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(filePathsToQt(source), to);
}

FILE* openFileW(std::u16string path, std::u16string_view mode)
{
    std::string narrowMode;
    for (char16_t unit : mode) {
        if (unit == 0 || unit > 0x7F)
            return nullptr;
        narrowMode += static_cast<char>(unit);
    }
    narrowMode += 'e';
    const QByteArray name = QFile::encodeName(filePathsToQt(path));
    if (name.isEmpty() || name.contains('\0'))
        return nullptr;
    FILE* file = std::fopen(name.constData(), narrowMode.c_str());
    // Linux lets a folder be opened for reading; it is never a file to read or write.
    struct stat info {};
    if (file && (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

std::u16string systemTempFolderPath()
{
    const QByteArray folder = filePathsMakePrivateTempDir();
    if (folder.isEmpty())
        return {};
    return (QFile::decodeName(folder) + QLatin1Char('/')).toStdU16String();
}

} // namespace tolv
