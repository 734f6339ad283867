/*
 * Finds timelapse folders and their frames on disk and merges several into one; nothing is cached,
 * so each listing reads the disk anew, and a missing folder simply lists as empty.
 */
#include "ui/features/timelapse/timelapse_folders.h"

#include <QFile>
#include <QUuid>

namespace {

// "yyyyMMddhhmmss" at the start of a frame's name; the milliseconds after it are not shown.
constexpr qsizetype frameTimeLength = 14;

} // namespace

QString timelapseRoot(const QString& dataFolder)
{
    return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("timelapse/");
}

QDateTime timelapseFrameTime(const QString& fileName)
{
    if (fileName.size() < frameTimeLength)
        return QDateTime();
    return QDateTime::fromString(fileName.left(frameTimeLength), QStringLiteral("yyyyMMddHHmmss"));
}

QFileInfoList timelapseFolders(const QString& root)
{
    if (root.isEmpty())
        return {};
    return QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time);
}

QFileInfoList timelapseFrames(const QDir& folder)
{
    return folder.entryInfoList(QDir::Files, QDir::Name);
}

TTimelapseMerge mergeTimelapses(const QString& root, const QStringList& sources, QString* made)
{
    const QString name = QUuid::createUuid().toString(QUuid::Id128);
    QDir rootDir(root);
    // An empty root is refused before mkpath, because QDir takes an empty path as the current
    // directory and the folder would be made there.
    if (root.isEmpty() || !rootDir.mkpath(name))
        return TTimelapseMerge::folderFailed;
    const QString target = rootDir.filePath(name);
    // Set before copying, so the caller learns the folder even when a copy fails.
    if (made)
        *made = target;
    for (const QString& source : sources) {
        const QFileInfoList frames = QDir(source).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& frame : frames) {
            const QString to = target + QLatin1Char('/') + frame.fileName();
            // QFile::copy does not overwrite, so a frame of the same name has to go first.
            if (QFile::exists(to))
                QFile::remove(to);
            if (!QFile::copy(frame.absoluteFilePath(), to))
                return TTimelapseMerge::copyFailed;
        }
    }
    return TTimelapseMerge::merged;
}
