#include "ui/material/material_list_file.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QSize>
#include <QStandardItem>

#include <algorithm>
#include <vector>

#include "ui/material/material_item.h"

namespace {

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

// One section's bytes with the section name it sorts by.
struct TListSection {
    QByteArray name;
    QByteArray body;
};

} // namespace

std::optional<QByteArray> materialListBytes(const QStandardItem& category)
{
    std::vector<TListSection> sections;
    bool plain = true;
    int materials = 0;
    const auto line = [&plain](QByteArray& body, const char* key, const QString& text) {
        body += key;
        body += '=';
        plain = listAppendText(body, text) && plain;
        body += '\n';
    };
    const auto number = [](QByteArray& body, const char* key, qint64 value) {
        body += key;
        body += '=';
        body += QByteArray::number(value);
        body += '\n';
    };
    forEachListEntry(
        category,
        [&](const QString& label, int folder) {
            TListSection section{"folder_" + QByteArray::number(folder), {}};
            line(section.body, "label", label);
            sections.push_back(std::move(section));
        },
        [&](const QStandardItem& material, int folder) {
            TListSection section{"material_" + QByteArray::number(++materials), {}};
            QByteArray& body = section.body;
            // The keys in name order, as QSettings sorts them.
            const qint64 cloudId = material.data(MaterialItem::CloudIdRole).toLongLong();
            if (cloudId > 0) {
                number(body, "cloud_id", cloudId);
                line(body, "cloud_uuid", material.data(MaterialItem::CloudUuidRole).toString());
            }
            line(body, "filename", material.data(MaterialItem::FileNameRole).toString());
            if (folder > 0)
                number(body, "folder", folder);
            const QSize size = material.data(MaterialItem::ImageSizeRole).toSize();
            number(body, "height", size.height());
            line(body, "label", material.text());
            number(body, "width", size.width());
            sections.push_back(std::move(section));
        });
    if (!plain)
        return std::nullopt;
    std::sort(sections.begin(), sections.end(),
              [](const TListSection& a, const TListSection& b) { return a.name < b.name; });
    QByteArray bytes;
    qsizetype total = 0;
    for (const TListSection& section : sections)
        total += section.name.size() + section.body.size() + 4;
    bytes.reserve(total);
    for (const TListSection& section : sections) {
        if (!bytes.isEmpty())
            bytes += '\n';
        bytes += '[';
        bytes += section.name;
        bytes += "]\n";
        bytes += section.body;
    }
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
