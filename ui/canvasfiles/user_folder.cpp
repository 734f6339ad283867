/*
 * Creates the whole folder path, then narrows the last folder to its owner.
 */
#include "ui/canvasfiles/user_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool makeUserFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(path).isDir();
}
