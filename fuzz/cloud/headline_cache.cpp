// The popular works' list file, which a damaged disk or another program may have changed. Whatever it
// holds, it reads into a list, and pruning the cache for that list proposes only regular files whose
// names the list does not keep: never a link, never a folder, never a kept picture.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_check.h"
#include "ui/home/headline_cache.h"
#include "ui/kesvmodel/kesv_headline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    fuzzCheck(folder.isValid());
    const QString listPath = folder.filePath(QStringLiteral("headlinelist.json"));
    const QString cache = folder.filePath(QStringLiteral("illust"));
    static const bool prepared = [&] {
        // A cache with a listed-looking file, a stray one, a folder and a link.
        QDir().mkpath(cache + QStringLiteral("/folder"));
        QFile stray(cache + QStringLiteral("/stray.png"));
        stray.open(QIODevice::WriteOnly);
        QFile::link(cache + QStringLiteral("/stray.png"), cache + QStringLiteral("/link.png"));
        return true;
    }();
    fuzzCheck(prepared);
    {
        QFile file(listPath);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Kesv::IllustHeadlineList list;
    list.importFromJson(readHeadlineListFile(listPath));
    QSet<QString> kept = headlinePictureNames(list);
    kept.unite(headlineAvatarNames(list));
    for (const QString& name : headlineCacheLeftovers(cache, kept)) {
        const QFileInfo entry(cache + QLatin1Char('/') + name);
        fuzzCheck(entry.isFile() && !entry.isSymLink());
        fuzzCheck(!kept.contains(name.section(QLatin1Char('.'), 0, 0)));
    }
    for (int i = 0; i < list.count(); ++i)
        fuzzCheck(!popularWorkToolTip(*list.at(i)).contains(QLatin1String("<img")));
    return 0;
}
