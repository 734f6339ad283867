/*
 * Reads and writes a folder's JSON index of presets, and checks preset contents and file names.
 * readPresetIndex() reports a state beside the list, so a missing, an unreadable and a malformed
 * index can be told apart. Folder and file name are joined as they stand, so the folder must end
 * with a separator.
 */
#include "ui/dialogs/dialog_preset_index.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

QJsonArray parsePresetIndex(const QByteArray& bytes, bool& valid)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    valid = error.error == QJsonParseError::NoError;
    // Valid JSON that is not an array, such as {}, gives an empty list with valid still true.
    return valid && document.isArray() ? document.array() : QJsonArray();
}

QJsonArray readPresetIndex(const QString& folder, PresetIndexState& state)
{
    QFile file(folder + QLatin1String(presetIndexFile));
    if (!file.exists()) {
        state = PresetIndexState::missing;
        return QJsonArray();
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > maxPresetFileBytes) {
        state = PresetIndexState::unreadable;
        return QJsonArray();
    }
    bool valid = false;
    const QJsonArray entries = parsePresetIndex(file.read(maxPresetFileBytes), valid);
    state = valid ? PresetIndexState::ok : PresetIndexState::invalid;
    return entries;
}

bool writePresetIndex(const QString& folder, const QJsonArray& entries)
{
    QSaveFile file(folder + QLatin1String(presetIndexFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // The result is not tested here because QSaveFile remembers a write error: commit() then
    // returns false and the old index stays in place.
    file.write(QJsonDocument(entries).toJson(QJsonDocument::Indented));
    return file.commit();
}

bool parsePresetObject(const QByteArray& bytes, QJsonObject& object)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The caller's object is assigned after these tests, so a failure leaves it unchanged; {}
    // counts as a failure.
    if (error.error != QJsonParseError::NoError || !document.isObject() || document.object().isEmpty())
        return false;
    object = document.object();
    return true;
}

QString presetFileName(const QUuid& id, const QDateTime& time)
{
    return id.toString(QUuid::Id128) + time.toString(QStringLiteral("_yyyyMMddhhmmss")) + QStringLiteral(".json");
}

QString presetEntryFile(const QJsonObject& entry, const char* key)
{
    const QString name = entry.value(QLatin1String(key)).toString();
    // A missing key or a non-string value arrives here as an empty name. "../a.json" is refused
    // for its leading dot, "a/b.json" by the loop below.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name == QLatin1String(presetIndexFile))
        return QString();
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    return name;
}
