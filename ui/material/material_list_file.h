#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QStandardItem;

// The list file of one category: its folders' labels, then its materials' labels, file names,
// image sizes, folders and cloud identity, numbered in tree order, in QSettings' INI format (what
// the loader reads back with QSettings).

// One material's values as the list stores them.
struct TMaterialListEntry {
    QString label;
    QString fileName;
    QString cloudUuid;
    QSize size;
    qint64 cloudId = 0;
    // The folder's number, or 0 for a material of the category itself.
    int folder = 0;
};

// A category's list as plain values, which other threads may format and write.
struct TMaterialList {
    std::vector<QString> folders;
    std::vector<TMaterialListEntry> materials;
};

// The category's folders and materials in tree order.
TMaterialList materialListOf(const QStandardItem& category);
// One material's values, in the folder numbered so (0 for none).
TMaterialListEntry materialListEntryOf(const QStandardItem& material, int folder);

// The bytes QSettings writes for the list, made directly: sections and keys in name order, a blank
// line between sections, texts in UTF-8 with '"' and '\' escaped and quoted when they hold ';', ','
// or '=' or start or end with a space. None when a text holds what QSettings escapes in ways of its
// own (control characters, surrogates, a leading '@').
std::optional<QByteArray> materialListBytes(const TMaterialList& list);

// The same list written through QSettings, for the texts the direct form leaves to it; false when
// the file could not be written.
bool writeMaterialListSettings(const QString& path, const TMaterialList& list);

// Writes the list file beside the old one and renames it over: the direct bytes where they can be
// made, else through QSettings. An empty category is an empty file. False when the write failed and
// the old file stays.
bool writeMaterialList(const QString& path, const TMaterialList& list);
