#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QStandardItem;

// The list file of one category: its folders' labels, then its materials' labels, file names,
// image sizes, folders and cloud identity, numbered in tree order, in QSettings' INI format (what
// the loader reads back with QSettings).

// The bytes QSettings writes for the category's list, made directly: sections and keys in name
// order, a blank line between sections, texts in UTF-8 with '"' and '\' escaped and quoted when
// they hold ';', ',' or '=' or start or end with a space. None when a text holds what QSettings
// escapes in ways of its own (control characters, surrogates, a leading '@').
std::optional<QByteArray> materialListBytes(const QStandardItem& category);

// The same list written through QSettings, for the texts the direct form leaves to it.
void writeMaterialListSettings(const QString& path, const QStandardItem& category);

// Writes the category's list file beside the old one and renames it over: the direct bytes where
// they can be made, else through QSettings. An empty category is an empty file.
void writeMaterialList(const QString& path, const QStandardItem& category);
