#include "engine/files/regular_files.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace tolv {

void deleteRegularFilesIn(const QString& folder, const std::function<bool(const QString& name)>& keep)
{
    const QByteArray native = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (keep && keep(name))
            continue;
        const QString path = dir.filePath(name);
        struct stat entry {};
        if (::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISREG(entry.st_mode))
            QFile::remove(path);
    }
}

void removeEmptySubfolders(const QString& folder)
{
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time);
    for (const QString& name : names)
        dir.rmdir(name);
}

} // namespace tolv
