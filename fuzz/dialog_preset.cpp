// A dialog's preset index ("files.json") and its settings files live in the per-user data folder, where
// a sync, an older version or any program may have written them. Whatever they hold, reading ends, every
// file name an entry yields is a bare name inside the folder, and a settings file is one object or none.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

#include "ui/dialogs/dialog_preset_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bool valid = false;
    for (const QJsonValue& value : parsePresetIndex(bytes, valid)) {
        for (const char* key : {"fileName", "preview"}) {
            const QString name = presetEntryFile(value.toObject(), key);
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')) ||
                name == QLatin1String(presetIndexFile))
                std::abort();
        }
    }
    QJsonObject object;
    if (parsePresetObject(bytes, object) && object.isEmpty())
        std::abort();
    return 0;
}
