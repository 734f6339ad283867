#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class QSettings;

// The values a window keeps between sessions, read and written by key: those of its settings file once one is
// attached, else held in memory (a window that has not opened its file yet, or has none). Canvases, panels and
// dialogs are handed this store and read it themselves rather than asking the window for each value.
class SettingsStore {
public:
    // The value under the key, or the fallback when the store holds none.
    QVariant value(const QString& key, const QVariant& fallback = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    // From now on the values are the file's; the file outlives the store.
    void attachFile(QSettings& file) { file_ = &file; }
    // The values held while no file is attached.
    QHash<QString, QVariant>& memory() { return memory_; }

private:
    QSettings* file_ = nullptr;
    QHash<QString, QVariant> memory_;
};
