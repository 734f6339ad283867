// The JSON sidecar of an autosave copy, read back at the next start from a folder anyone of the user's
// programs may write into. Whatever the file holds, the reader gives an object (empty when it is not
// one), and the two values recovery takes read as a number and a text without failing.
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "ui/canvas/widget_auto_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    const QString copy = folder.filePath(QStringLiteral("copy.kzp"));
    {
        QFile sidecar(copy + QStringLiteral(".json"));
        if (!sidecar.open(QIODevice::WriteOnly))
            std::abort();
        sidecar.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QJsonObject object = WidgetAutoSave::readSidecar(QFileInfo(copy));
    const qint64 id = object.value(QStringLiteral("ArtworkId")).toInteger(0);
    const QString path = object.value(QStringLiteral("FilePath")).toString();
    if (!object.contains(QStringLiteral("ArtworkId")) && id != 0)
        std::abort();
    (void)path;
    return 0;
}
