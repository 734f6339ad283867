// The tutorial library's folder as the user's disk holds it: any names, made by the program or not. The
// names the scan reads mark at most one page each, never a page whose whole id does not lead the name,
// and the newest download of a page is one of its names; a model file name made from any suffix stays a
// plain name inside the folder.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_check.h"
#include "ui/kesvmodel/kesv_library_files.h"

namespace {

constexpr int pageId = 42;
constexpr int modelFileId = 7;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList names = text.split(QLatin1Char('\n'));
    const QSet<QString> ids = Kesv::libraryDownloadedPageIds(names);
    fuzzCheck(ids.size() <= names.size());
    for (const QString& id : ids)
        fuzzCheck(!id.contains(QLatin1Char('_')));
    if (ids.contains(QString::number(pageId))) {
        bool led = false;
        for (const QString& name : names)
            led = led || name == QString::number(pageId) || name.startsWith(QStringLiteral("42_"));
        fuzzCheck(led);
    }
    const QString newest = Kesv::newestLibraryDownload(names, pageId, modelFileId);
    fuzzCheck(newest.isEmpty() || (names.contains(newest) && newest.startsWith(QStringLiteral("42_7_"))));
    for (const QString& name : names) {
        if (name.startsWith(QStringLiteral("42_7_")))
            fuzzCheck(newest >= name);
    }
    const QString made =
        Kesv::libraryModelFileName(pageId, modelFileId, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6)), names.first());
    fuzzCheck(!made.contains(QLatin1Char('/')) && !made.contains(QLatin1Char('\\')) && made.count(QLatin1Char('.')) == 1
              && made.startsWith(QStringLiteral("42_7_20240102030405006.")));
    return 0;
}
