/*
 * Flattens a category's items into plain values and writes those as an INI file. materialListOf is
 * the step that reads the items; everything after it needs just the TMaterialList.
 * materialListBytes formats the values directly in the order QSettings would use and gives up when
 * a text needs escapes it does not make, in which case writeMaterialList goes through QSettings
 * instead. The two forms have to stay equal in keys and conditions, so a change to one belongs in
 * the other too. A folder's number is its position in the folders vector plus one, and materials
 * refer to folders by it.
 */
#include "ui/material/material_list_file.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QSize>
#include <QStandardItem>

#include <array>
#include <vector>

#include "ui/material/material_item.h"

namespace {

// What a list's bytes come to per material and per folder, for the buffer's first size.
constexpr qsizetype listBytesPerMaterial = 112;
constexpr qsizetype listBytesPerFolder = 32;

int listKindOf(const QStandardItem* item)
{
    // A row can lack an item, so null gives -1 instead of being read.
    return item ? item->data(MaterialItem::KindRole).toInt() : -1;
}

// The list's entries in tree order: onFolder(label, folder number) for each folder, then
// onMaterial(material, its folder number or 0) for each material, a folder's own after it.
template <class OnFolder, class OnMaterial>
void forEachListEntry(const QStandardItem& category, OnFolder onFolder, OnMaterial onMaterial)
{
    // Only folders are counted. For the rows folder A, material x, folder B the calls are A with
    // 1, then A's materials with 1, x with 0, and B with 2.
    int folders = 0;
    for (int r = 0; r < category.rowCount(); ++r) {
        const QStandardItem* child = category.child(r);
        if (listKindOf(child) == MaterialItem::FolderKind) {
            const int folder = ++folders;
            onFolder(child->text(), folder);
            // One level deep: a folder inside a folder is passed over, together with what it
            // holds.
            for (int c = 0; c < child->rowCount(); ++c)
                if (listKindOf(child->child(c)) == MaterialItem::MaterialKind)
                    onMaterial(*child->child(c), folder);
        } else if (listKindOf(child) == MaterialItem::MaterialKind) {
            onMaterial(*child, 0);
        }
    }
}

// A text as QSettings writes an INI value; false when it holds what its own escapes handle.
bool listAppendText(QByteArray& out, const QString& text)
{
    if (text.startsWith(QLatin1Char('@')))
        return false;
    // The buffer already holds earlier lines, so the value's own first byte has to be remembered
    // for the quoting below.
    const qsizetype start = out.size();
    bool quoted = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Characters before the refused one stay in the buffer, so after false the caller must not
        // use it; materialListBytes then returns no bytes at all.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || c.isSurrogate())
            return false;
        if (u == ';' || u == ',' || u == '=')
            quoted = true;
        // The text a;"b comes out as "a;\"b": the semicolon asks for the outer quotes, and the
        // inner quote gets its backslash here.
        if (u == '"' || u == '\\')
            out += '\\';
        if (u < 0x80)
            out += char(u);
        else
            out += QString(c).toUtf8();
    }
    // The size test comes first because an empty text has no byte to look at; it is written as
    // nothing after the equals sign.
    if (quoted || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
    return true;
}

// Calls fn(n) for n = 1 .. count in the order of their decimal texts (1, 10, 100, 11, ..., 2, ...),
// the order QSettings gives the sections numbered by them.
template <class Fn>
void forEachInTextOrder(int count, Fn fn)
{
    // With a count of 12 the order is 1, 10, 11, 12, 2, ... 9. From 1 it goes down to 10, counts
    // up to 12, and there drops back to 1 and steps to 2.
    int n = 1;
    for (int i = 0; i < count; ++i) {
        fn(n);
        // Widened to 64 bits because ten times a large number would overflow an int.
        if (qint64(n) * 10 <= count) {
            n *= 10;
        } else {
            if (n >= count)
                n /= 10;
            ++n;
            // A step that carries, such as 19 to 20, has left its group of ten; stripping the
            // zeros gives 2, the next text in order.
            while (n % 10 == 0)
                n /= 10;
        }
    }
}

} // namespace

TMaterialListEntry materialListEntryOf(const QStandardItem& material, int folder)
{
    // One multiData call fills all five. The return below reads them by position and must follow
    // the field order of TMaterialListEntry.
    std::array<QModelRoleData, 5> roles = {QModelRoleData(Qt::DisplayRole), QModelRoleData(MaterialItem::FileNameRole),
                                           QModelRoleData(MaterialItem::CloudUuidRole),
                                           QModelRoleData(MaterialItem::ImageSizeRole),
                                           QModelRoleData(MaterialItem::CloudIdRole)};
    material.multiData(roles);
    return {roles[0].data().toString(), roles[1].data().toString(),   roles[2].data().toString(),
            roles[3].data().toSize(),   roles[4].data().toLongLong(), folder};
}

TMaterialList materialListOf(const QStandardItem& category)
{
    TMaterialList list;
    forEachListEntry(
        category, [&list](const QString& label, int) { list.folders.push_back(label); },
        [&list](const QStandardItem& material, int folder) {
            list.materials.push_back(materialListEntryOf(material, folder));
        });
    return list;
}

std::optional<QByteArray> materialListBytes(const TMaterialList& list)
{
    const std::vector<QString>& folders = list.folders;
    const std::vector<TMaterialListEntry>& materials = list.materials;
    QByteArray bytes;
    bytes.reserve(qsizetype(materials.size()) * listBytesPerMaterial + qsizetype(folders.size()) * listBytesPerFolder);
    bool plain = true;
    const auto section = [&bytes](const char* name, int n) {
        // The blank line goes before each section but the first, so the file neither starts nor
        // ends with one.
        if (!bytes.isEmpty())
            bytes += '\n';
        bytes += '[';
        bytes += name;
        bytes += QByteArray::number(n);
        bytes += "]\n";
    };
    const auto line = [&bytes, &plain](const char* key, const QString& text) {
        bytes += key;
        bytes += '=';
        plain = listAppendText(bytes, text) && plain;
        bytes += '\n';
    };
    const auto number = [&bytes](const char* key, qint64 value) {
        bytes += key;
        bytes += '=';
        bytes += QByteArray::number(value);
        bytes += '\n';
    };
    // Sections in name order and each one's keys in name order, as QSettings sorts them.
    forEachInTextOrder(int(folders.size()), [&](int n) {
        // Folder sections come first because folder_ sorts before material_.
        section("folder_", n);
        line("label", folders[size_t(n - 1)]);
    });
    forEachInTextOrder(int(materials.size()), [&](int n) {
        const TMaterialListEntry& material = materials[size_t(n - 1)];
        section("material_", n);
        // The keys of this section are written alphabetically from cloud_id to width. A new key
        // must go to its place in that order, or the bytes differ from what QSettings writes.
        if (material.cloudId > 0) {
            number("cloud_id", material.cloudId);
            line("cloud_uuid", material.cloudUuid);
        }
        line("filename", material.fileName);
        if (material.folder > 0)
            number("folder", material.folder);
        number("height", material.size.height());
        line("label", material.label);
        number("width", material.size.width());
    });
    if (!plain)
        return std::nullopt;
    return bytes;
}

bool writeMaterialListSettings(const QString& path, const TMaterialList& list)
{
    QSettings settings(path, QSettings::IniFormat);
    // Drops what an existing file held, so that a shorter list does not keep old sections with
    // higher numbers.
    settings.clear();
    for (size_t n = 1; n <= list.folders.size(); ++n)
        settings.setValue(QStringLiteral("folder_%1/label").arg(n), list.folders[n - 1]);
    for (size_t n = 1; n <= list.materials.size(); ++n) {
        const TMaterialListEntry& material = list.materials[n - 1];
        settings.beginGroup(QStringLiteral("material_%1").arg(n));
        settings.setValue(QStringLiteral("label"), material.label);
        settings.setValue(QStringLiteral("filename"), material.fileName);
        settings.setValue(QStringLiteral("width"), material.size.width());
        settings.setValue(QStringLiteral("height"), material.size.height());
        if (material.folder > 0)
            settings.setValue(QStringLiteral("folder"), material.folder);
        if (material.cloudId > 0) {
            settings.setValue(QStringLiteral("cloud_id"), material.cloudId);
            settings.setValue(QStringLiteral("cloud_uuid"), material.cloudUuid);
        }
        settings.endGroup();
    }
    // Writes now, so that the status read next covers the write itself.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return false;
    // An empty category is still an empty list file.
    return QFile::exists(path) || QFile(path).open(QIODevice::WriteOnly);
}

bool writeMaterialList(const QString& path, const TMaterialList& list)
{
    const std::optional<QByteArray> bytes = materialListBytes(list);
    if (!bytes)
        return writeMaterialListSettings(path, list);
    // The data goes to a temporary file that commit renames into place; a failed open or a short
    // write skips the commit and the old file stays. An empty list writes 0 bytes, which equals
    // its size, and still commits.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit();
}
