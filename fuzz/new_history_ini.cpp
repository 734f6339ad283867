// NewHistory.ini, which the user or another program may have written. Whatever it holds, the history
// keeps at most 20 sizes, each a number in a known unit, and writes back what it read.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/settings/new_history.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    fuzzCheck(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("NewHistory.ini"));
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    NewHistory history;
    history.load(path);
    fuzzCheck(history.entries.size() <= NewHistory::maxEntries);
    for (const NewHistoryEntry& e : history.entries) {
        fuzzCheck(std::isfinite(e.width) && std::isfinite(e.height));
        fuzzCheck(e.widthUnit >= 0 && e.widthUnit <= 2 && e.heightUnit >= 0 && e.heightUnit <= 2);
    }
    fuzzCheck(history.lines().size() == qsizetype(history.entries.size()));
    const QString copy = folder.filePath(QStringLiteral("Copy.ini"));
    QFile::remove(copy);
    fuzzCheck(history.save(copy));
    NewHistory again;
    fuzzCheck(again.load(copy));
    fuzzCheck(again.entries == history.entries);
    return 0;
}
