/*
 * Turns a material entry, a map from item roles to values, into a file path, and into bytes and
 * back for a drag. A path given in the entry counts only after its resolved form is found below
 * the library; otherwise the path is built from the kind's folder and a bare file name.
 */
#include "ui/canvas/material_item.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

#include <utility>

#include "app/builtin_tables.h"

namespace MaterialItem {

QString kindFolderName(int kind)
{
    static const char* const folders[kindCount] = {"zuvoItem", "orletItem", "tile", "tone", "item"};
    return kind >= 0 && kind < kindCount ? QLatin1String(folders[kind]) : QString();
}

QString libraryFolder(const QString& dataFolder)
{
    return dataFolder + materialLibraryFolderName + QLatin1Char('/');
}

QString filePath(const QMap<int, QVariant>& item, const QString& dataFolder)
{
    const QString library = QDir::cleanPath(QFileInfo(libraryFolder(dataFolder)).absoluteFilePath());
    const QString path = item.value(pathRole).toString();
    if (!path.isEmpty()) {
        // The canonical form resolves links and "..", so that nothing outside the library passes.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString canonicalLibrary = QFileInfo(library).canonicalFilePath();
        // The added slash keeps out a sibling folder that merely begins alike:
        // "/d/material2x/a.png" does not start with "/d/material2/". A file that does not exist
        // has an empty canonical path and falls through to the name.
        if (!canonical.isEmpty() && !canonicalLibrary.isEmpty()
            && canonical.startsWith(canonicalLibrary + QLatin1Char('/')))
            return canonical;
    }
    // A missing kind becomes -1, which has no folder, so the result is empty.
    const QString folder = kindFolderName(item.value(kindRole, -1).toInt());
    const QString name = QFileInfo(item.value(fileNameRole).toString()).fileName();
    if (folder.isEmpty() || name.isEmpty() || name == QStringLiteral("..") || name == QStringLiteral("."))
        return QString();
    return library + QLatin1Char('/') + folder + QLatin1Char('/') + name;
}

QByteArray toByteArray(const QMap<int, QVariant>& item)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << item;
    return bytes;
}

bool fromByteArray(const QByteArray& bytes, QMap<int, QVariant>& item)
{
    QDataStream stream(bytes);
    // Read aside first, so that the caller's item keeps its content when the bytes are damaged or
    // hold an empty map.
    QMap<int, QVariant> read;
    stream >> read;
    if (stream.status() != QDataStream::Ok || read.isEmpty())
        return false;
    item = std::move(read);
    return true;
}

} // namespace MaterialItem
