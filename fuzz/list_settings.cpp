// The brush size and palette files, read at every start from the per-user data folder, where the
// cloud sync, an older version or any of the user's programs may have written them. Whatever the
// files hold, reading ends, every size is one a brush takes and every colour is opaque.
#include <QFile>
#include <QRgb>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "ui/panels/list_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    const QString path = folder.filePath(QStringLiteral("List.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QSettings file(path, QSettings::IniFormat);
    const std::vector<double> sizes = readBrushSizeSettings(file);
    if (sizes.empty())
        std::abort();
    for (double brushSize : sizes)
        if (!(brushSize >= 1.0 && brushSize <= 1000.0))
            std::abort();
    for (const tolv::CMangaPalette& colour : readPaletteSettings(file))
        if (qAlpha(colour.color) != 255)
            std::abort();
    return 0;
}
