// A dialog's preset index ("files.json") and its settings files live in the per-user data folder, where
// a sync, an older version or any program may have written them. Whatever they hold, reading ends, every
// file name an entry yields is a bare name inside the folder, a settings file is one object or none, and
// the handles a levels preset gives lie on the trackbars.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

#include "ui/dialogs/dialog_preset_index.h"
#include "ui/filters/level_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bool valid = false;
    for (const QJsonValue& value : parsePresetIndex(bytes, valid)) {
        for (const char* key : {"fileName", "preview"}) {
            const QString name = presetEntryFile(value.toObject(), key);
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.'))
                || name == QLatin1String(presetIndexFile))
                std::abort();
        }
    }
    QJsonObject object;
    if (!parsePresetObject(bytes, object))
        return 0;
    if (object.isEmpty())
        std::abort();
    if (const auto input = levelInputFromJson(object))
        for (const double v : *input)
            if (!(v >= 0.0 && v <= 255.0))
                std::abort();
    if (const auto output = levelOutputFromJson(object))
        for (const double v : *output)
            if (!(v >= 0.0 && v <= 255.0))
                std::abort();
    return 0;
}
