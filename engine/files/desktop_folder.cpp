#include "engine/files/desktop_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace tolv {

QString desktopFolder()
{
    // A fresh home folder often has no Desktop: a file dialog shown in a folder that does not exist
    // opens its parent with the folder's name as a file name. The first of the usual folders that
    // exists is taken instead, the home folder at the end.
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::DesktopLocation, QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::standardLocations(location).value(0);
        if (!folder.isEmpty() && QDir(folder).exists())
            return folder;
    }
    return QDir::homePath();
}

} // namespace tolv
