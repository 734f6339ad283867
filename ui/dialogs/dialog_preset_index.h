#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUuid>

// The index of a dialog's named presets ("files.json" in its preset folder) and the preset files it
// names. Both come from a folder anyone may edit, so every read is bounded and every name it gives is
// checked before a file is opened or deleted.

// Settings files and indexes are small; anything larger is not one of ours.
inline constexpr qint64 maxPresetFileBytes = 1 << 20;

inline constexpr const char* presetIndexFile = "files.json";

enum class PresetIndexState { missing, unreadable, invalid, ok };

// The index's entries; a document that is not an array (an object, say) reads as no entries. With the
// state the caller learns whether the file was missing, unreadable (or too large) or not JSON.
QJsonArray readPresetIndex(const QString& folder, PresetIndexState& state);
QJsonArray parsePresetIndex(const QByteArray& bytes, bool& valid);
// Writes the whole index, indented, beside the old one and renamed over it; false when that fails.
bool writePresetIndex(const QString& folder, const QJsonArray& entries);

// A settings file's object; false for anything that is not one non-empty JSON object.
bool parsePresetObject(const QByteArray& bytes, QJsonObject& object);

// 32 lowercase hexadecimal digits of the id, "_yyyyMMddhhmmss" of the time and ".json".
QString presetFileName(const QUuid& id, const QDateTime& time);
// The bare file name an index entry gives under key ("fileName", "preview"), or empty when it is missing
// or would reach outside the preset folder (a path, "." or "..", a hidden name, a control character)
// or at the index itself.
QString presetEntryFile(const QJsonObject& entry, const char* key);
