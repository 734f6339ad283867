/*
 * Keeps the popular works cache in order: it names cached pictures, judges the list's age, reads
 * and writes the list file, and clears out files that a new list no longer uses. headlineCacheName
 * ties these together, since the names collected from a list are the ones pruning compares with
 * the folder's files. No state is held between calls, so the caller passes in paths, the time and
 * the names to keep.
 */
#include "ui/home/headline_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "ui/kesvmodel/kesv_headline.h"

namespace {

// A work without a title: the card and the tool tip say so in every language.
constexpr char untitledWork[] = "Untitled";

} // namespace

QString headlineCacheName(const QString& url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool isHeadlineListStale(const QString& stamp, const QDateTime& now)
{
    if (stamp.isEmpty())
        return true;
    // A stamp 86399 seconds old is still fresh, one of 86400 is stale.
    const QDateTime fetched = QDateTime::fromString(stamp, Qt::ISODate);
    // An invalid stamp counts no seconds at all.
    return fetched.isValid() && fetched.secsTo(now) >= headlineListStaleSecs;
}

QJsonObject readHeadlineListFile(const QString& path)
{
    QFile file(path);
    // A missing file has size 0 and passes the size test; the failed open then gives the empty
    // object.
    if (file.size() > maxHeadlineListFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.read(maxHeadlineListFileBytes)).object();
}

bool writeHeadlineListFile(const QString& path, const QJsonObject& list)
{
    QSaveFile file(path);
    // If a step fails, commit is not reached and an earlier file at the path stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(list).toJson(QJsonDocument::Indented)) >= 0
        && file.commit();
}

QSet<QString> headlinePictureNames(const Kesv::IllustHeadlineList& list)
{
    QSet<QString> names;
    for (int i = 0; i < list.count(); ++i)
        names.insert(headlineCacheName(list.at(i)->mobileUrl()));
    return names;
}

QSet<QString> headlineAvatarNames(const Kesv::IllustHeadlineList& list)
{
    QSet<QString> names;
    for (int i = 0; i < list.count(); ++i)
        names.insert(headlineCacheName(list.at(i)->authorAvatarUrl()));
    return names;
}

QStringList headlineCacheLeftovers(const QString& folder, const QSet<QString>& kept)
{
    QStringList leftovers;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // A link is left alone, whatever it points at.
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QString name = entry.fileName();
        // Cache names are hexadecimal and hold no dot, so cutting at the first one removes just a
        // suffix: "ab12.png" is compared as "ab12".
        if (!kept.contains(name.section(QLatin1Char('.'), 0, 0)))
            leftovers << name;
    }
    return leftovers;
}

// An empty kept set deletes every file headlineCacheLeftovers lists. Failed removals are ignored;
// such a file turns up again at the next pruning.
void pruneHeadlineCache(const QString& folder, const QSet<QString>& kept)
{
    const QDir dir(folder);
    for (const QString& name : headlineCacheLeftovers(folder, kept))
        QFile::remove(dir.filePath(name));
}

QString popularWorkToolTip(const Kesv::IllustHeadlineItem& item)
{
    const QString title = item.title().isEmpty() ? QString::fromLatin1(untitledWork) : item.title();
    return QStringLiteral("<P style=\"background-color:#2F3135\"><FONT>") + title.toHtmlEscaped()
        + QStringLiteral("<BR>") + item.authorName().toHtmlEscaped() + QStringLiteral("<HR>")
        + item.description().toHtmlEscaped() + QStringLiteral("</FONT></P>");
}
