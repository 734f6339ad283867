#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

#include "ui/material/material_item.h"

// A per-user data folder of the run's own for the material library, so that what a target writes never
// reaches the user's materials. Made at the first call; the path without a trailing separator.
inline QString fuzzMaterialDataFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    MaterialItem::setDataFolder(folder.path() + QLatin1Char('/'));
    return folder.path();
}
