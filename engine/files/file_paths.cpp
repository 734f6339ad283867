#include "engine/files/file_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>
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

// The open(2) flags of an fopen mode ("rb", "wb", "ab", with or without "+"); -1 for any other.
int filePathsOpenFlags(const std::string& mode)
{
    if (mode.empty())
        return -1;
    const bool update = mode.find('+') != std::string::npos;
    switch (mode[0]) {
    case 'r':
        return update ? O_RDWR : O_RDONLY;
    case 'w':
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a':
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default:
        return -1;
    }
}

// Opens the path with the flags without waiting and keeps the descriptor only when it is a regular file,
// then blocking as a file read or written is: opening a FIFO waits for a writer for ever, and a device or
// a folder is never a file to read or write. -1 on any failure.
int filePathsOpenRegular(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.contains('\0'))
        return -1;
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat info {};
    const int blocking = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && blocking >= 0
        && ::fcntl(fd, F_SETFL, blocking & ~O_NONBLOCK) == 0)
        return fd;
    ::close(fd);
    return -1;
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
    return copyRegularFile(filePathsToQt(source), to);
}

FILE* openFileW(std::u16string path, std::u16string_view mode)
{
    std::string narrowMode;
    for (char16_t unit : mode) {
        if (unit == 0 || unit > 0x7F)
            return nullptr;
        narrowMode += static_cast<char>(unit);
    }
    const int flags = filePathsOpenFlags(narrowMode);
    if (flags < 0)
        return nullptr;
    const int fd = filePathsOpenRegular(filePathsToQt(path), flags);
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, narrowMode.c_str());
    if (!file)
        ::close(fd);
    return file;
}

bool isRegularFile(const QString& path)
{
    // A resource built into the program is a file of its own, never a FIFO.
    if (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:")))
        return QFileInfo(path).isFile();
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    return !name.isEmpty() && !name.contains('\0') && ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool openRegularFileRead(QFile& file)
{
    if (file.isOpen())
        return false;
    const QString path = file.fileName();
    // A resource built into the program is opened by its name: it is a file of its own, never a FIFO.
    if (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:")))
        return isRegularFile(path) && file.open(QIODevice::ReadOnly);
    // The name is looked up once: a check by name and then an open by name would open whatever the name
    // came to stand for in between, a FIFO too.
    const int fd = filePathsOpenRegular(path, O_RDONLY);
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool copyRegularFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (target.isEmpty() || QFileInfo::exists(target) || !openRegularFileRead(in))
        return false;
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.copy-XXXXXX"));
    if (!out.open())
        return false;
    constexpr qint64 piece = qint64(1) << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(piece);
        if (bytes.isEmpty() || out.write(bytes) != bytes.size())
            return false;
    }
    if (in.error() != QFileDevice::NoError || !out.flush())
        return false;
    out.setPermissions(in.permissions());
    // The rename refuses a target made meanwhile; the part file then goes with out.
    if (!out.rename(target))
        return false;
    out.setAutoRemove(false);
    return true;
}

std::u16string systemTempFolderPath()
{
    const QByteArray folder = filePathsMakePrivateTempDir();
    if (folder.isEmpty())
        return {};
    return (QFile::decodeName(folder) + QLatin1Char('/')).toStdU16String();
}

} // namespace tolv
