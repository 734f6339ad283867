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
    return item ? item->data(MaterialItem::KindRole).toInt() : -1;
}

// The list's entries in tree order: onFolder(label, folder number) for each folder, then
// onMaterial(material, its folder number or 0) for each material, a folder's own after it.
template <class OnFolder, class OnMaterial>
void forEachListEntry(const QStandardItem& category, OnFolder onFolder, OnMaterial onMaterial)
{
    int folders = 0;
    for (int r = 0; r < category.rowCount(); ++r) {
        const QStandardItem* child = category.child(r);
        if (listKindOf(child) == MaterialItem::FolderKind) {
            const int folder = ++folders;
            onFolder(child->text(), folder);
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
    const qsizetype start = out.size();
    bool quoted = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || c.isSurrogate())
            return false;
        if (u == ';' || u == ',' || u == '=')
            quoted = true;
        if (u == '"' || u == '\\')
            out += '\\';
        if (u < 0x80)
            out += char(u);
        else
            out += QString(c).toUtf8();
    }
    if (quoted || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
    return true;
}

// One material's values as the list stores them.
struct TListMaterial {
    QString label;
    QString fileName;
    QString cloudUuid;
    QSize size;
    qint64 cloudId = 0;
    int folder = 0;
};

// Calls fn(n) for n = 1 .. count in the order of their decimal texts (1, 10, 100, 11, ..., 2, ...),
// the order QSettings gives the sections numbered by them.
template <class Fn>
void forEachInTextOrder(int count, Fn fn)
{
    int n = 1;
    for (int i = 0; i < count; ++i) {
        fn(n);
        if (qint64(n) * 10 <= count) {
            n *= 10;
        } else {
            if (n >= count)
                n /= 10;
            ++n;
            while (n % 10 == 0)
                n /= 10;
        }
    }
}

} // namespace

std::optional<QByteArray> materialListBytes(const QStandardItem& category)
{
    std::vector<QString> folders;
    std::vector<TListMaterial> materials;
    forEachListEntry(
        category, [&folders](const QString& label, int) { folders.push_back(label); },
        [&materials](const QStandardItem& material, int folder) {
            std::array<QModelRoleData, 5> roles = {
                QModelRoleData(Qt::DisplayRole), QModelRoleData(MaterialItem::FileNameRole),
                QModelRoleData(MaterialItem::CloudUuidRole), QModelRoleData(MaterialItem::ImageSizeRole),
                QModelRoleData(MaterialItem::CloudIdRole)};
            material.multiData(roles);
            materials.push_back({roles[0].data().toString(), roles[1].data().toString(), roles[2].data().toString(),
                                 roles[3].data().toSize(), roles[4].data().toLongLong(), folder});
        });
    QByteArray bytes;
    bytes.reserve(qsizetype(materials.size()) * listBytesPerMaterial + qsizetype(folders.size()) * listBytesPerFolder);
    bool plain = true;
    const auto section = [&bytes](const char* name, int n) {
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
        section("folder_", n);
        line("label", folders[size_t(n - 1)]);
    });
    forEachInTextOrder(int(materials.size()), [&](int n) {
        const TListMaterial& material = materials[size_t(n - 1)];
        section("material_", n);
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

void writeMaterialListSettings(const QString& path, const QStandardItem& category)
{
    QSettings list(path, QSettings::IniFormat);
    list.clear();
    int materials = 0;
    forEachListEntry(
        category,
        [&list](const QString& label, int folder) {
            list.setValue(QStringLiteral("folder_%1/label").arg(folder), label);
        },
        [&list, &materials](const QStandardItem& material, int folder) {
            list.beginGroup(QStringLiteral("material_%1").arg(++materials));
            list.setValue(QStringLiteral("label"), material.text());
            list.setValue(QStringLiteral("filename"), material.data(MaterialItem::FileNameRole).toString());
            const QSize size = material.data(MaterialItem::ImageSizeRole).toSize();
            list.setValue(QStringLiteral("width"), size.width());
            list.setValue(QStringLiteral("height"), size.height());
            if (folder > 0)
                list.setValue(QStringLiteral("folder"), folder);
            const qint64 cloudId = material.data(MaterialItem::CloudIdRole).toLongLong();
            if (cloudId > 0) {
                list.setValue(QStringLiteral("cloud_id"), cloudId);
                list.setValue(QStringLiteral("cloud_uuid"), material.data(MaterialItem::CloudUuidRole).toString());
            }
            list.endGroup();
        });
    list.sync();
    // An empty category is still an empty list file.
    if (!QFile::exists(path))
        QFile(path).open(QIODevice::WriteOnly);
}

void writeMaterialList(const QString& path, const QStandardItem& category)
{
    const std::optional<QByteArray> bytes = materialListBytes(category);
    if (!bytes) {
        writeMaterialListSettings(path, category);
        return;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size())
        file.commit();
}
