/*
 * Each read and write picks its target anew, so values held in memory before attachFile are not
 * copied into the file.
 */
#include "app/settings/settings_store.h"

#include <QSettings>

QVariant SettingsStore::value(const QString& key, const QVariant& fallback) const
{
    if (file_)
        return file_->value(key, fallback);
    return memory_.value(key, fallback);
}

void SettingsStore::setValue(const QString& key, const QVariant& value)
{
    if (file_)
        file_->setValue(key, value);
    else
        memory_.insert(key, value);
}
