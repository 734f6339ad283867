// Shortcut.ini, which the user may edit by hand. Whatever it holds, the table keeps its entries, gives
// no key to two commands and no key to an entry without an id, and keeps every key name short.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "app/shortcut_table.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    fuzzCheck(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Shortcut.ini"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QStringList ids{QStringLiteral("FileNew"),   QStringLiteral("FileOpen"),  QString(),
                          QStringLiteral("EditUndo"),  QStringLiteral("ToolBrush"), QStringLiteral("ViewZoomIn"),
                          QStringLiteral("LayerClear")};
    ShortcutTable table;
    table.resetToDefaults(ids);
    table.load(path);
    fuzzCheck(table.entries.size() == size_t(ids.size()));
    for (size_t i = 0; i < table.entries.size(); ++i) {
        const ShortcutEntry& entry = table.entries[i];
        fuzzCheck(entry.id == ids[qsizetype(i)]);
        fuzzCheck(entry.key.size() <= 64);
        if (entry.id.isEmpty())
            fuzzCheck(entry.key.isEmpty());
        if (entry.key.isEmpty())
            continue;
        for (size_t j = i + 1; j < table.entries.size(); ++j)
            fuzzCheck(!entry.sameBinding(table.entries[j]));
    }
    return 0;
}
