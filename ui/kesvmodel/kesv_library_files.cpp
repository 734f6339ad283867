/*
 * Builds the names of downloaded model files and reads them back, so the name alone records page,
 * model file and time. The name writer and the search for the newest download share one prefix
 * builder, while the page id reader relies on its own on the id standing before the first
 * underscore.
 */
#include "ui/kesvmodel/kesv_library_files.h"

#include <QDir>
#include <QRegularExpression>

namespace Kesv {

namespace {

constexpr char unknownSuffix[] = "dat";
constexpr qsizetype maxSuffixLength = 8;

QString downloadPrefix(int pageId, int modelFileId)
{
    return QStringLiteral("%1_%2_").arg(pageId).arg(modelFileId);
}

} // namespace

QString libraryStamp(const QDateTime& localTime)
{
    // Fixed-width fields from year down to millisecond make text order equal time order: 5 March
    // 2024, 09:07:02.004 gives 20240305090702004.
    return localTime.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

QString libraryModelFileName(int pageId, int modelFileId, const QDateTime& localTime, const QString& suffix)
{
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z0-9]+$"));
    const bool usable = suffix.size() <= maxSuffixLength && plainWord.match(suffix).hasMatch();
    return downloadPrefix(pageId, modelFileId) + libraryStamp(localTime) + QLatin1Char('.')
        + (usable ? suffix : QString::fromLatin1(unknownSuffix));
}

QSet<QString> libraryDownloadedPageIds(const QStringList& fileNames)
{
    QSet<QString> ids;
    ids.reserve(fileNames.size());
    for (const QString& name : fileNames) {
        const qsizetype cut = name.indexOf(QLatin1Char('_'));
        ids.insert(cut < 0 ? name : name.left(cut));
    }
    return ids;
}

QString newestLibraryDownload(const QStringList& fileNames, int pageId, int modelFileId)
{
    const QString prefix = downloadPrefix(pageId, modelFileId);
    QString newest;
    for (const QString& name : fileNames) {
        // The prefix ends in an underscore, so "7_1_" does not take in the files of "7_12_". What
        // follows it is the stamp, which then decides the comparison.
        if (name.startsWith(prefix) && name > newest)
            newest = name;
    }
    return newest;
}

QStringList libraryFolderFiles(const QString& folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return {};
    return QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
}

} // namespace Kesv
