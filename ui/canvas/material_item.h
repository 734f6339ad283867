#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// An entry of the material list as its item data roles carry it, in the list or in a drag.
namespace MaterialItem {

constexpr int kindRole = 267;
constexpr int fileNameRole = 268;
constexpr int pathRole = 270;
// 0 and 1 partner images, 2 tile, 3 tone, 4 item.
constexpr int kindCount = 5;
constexpr int kindTile = 2;
constexpr int kindItem = 4;

// The folder of a kind's files below the library; empty outside 0..4.
QString kindFolderName(int kind);
// The material library of the data folder (ending with "/"): its "material2/" folder.
QString libraryFolder(const QString& dataFolder);
// The file an entry names. A path that another program put into a drag is taken only when it
// lies inside the library; otherwise the bare file name inside the kind's folder. Empty when the
// entry names no file.
QString filePath(const QMap<int, QVariant>& item, const QString& dataFolder);
// An entry as a drag of the material item format carries it, and back; false when the bytes hold
// no entry.
QByteArray toByteArray(const QMap<int, QVariant>& item);
bool fromByteArray(const QByteArray& bytes, QMap<int, QVariant>& item);

} // namespace MaterialItem
