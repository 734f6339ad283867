#include "engine/files/desktop_folder.h"

#include <QStandardPaths>

namespace tolv {

QString desktopFolder()
{
    return QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0);
}

} // namespace tolv
