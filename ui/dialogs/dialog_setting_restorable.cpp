#include "ui/dialogs/dialog_setting_restorable.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMessageBox>
#include <QSaveFile>
#include <QToolButton>

#include "app/app_context.h"
#include "ui/canvas/canvas_host.h"

namespace {

// Presets are small; anything larger is not one of ours.
constexpr qint64 maxPresetBytes = 1 << 20;

// The save-settings and restore-settings buttons' texts in the text tool catalog.
constexpr int saveSettingsTextId = 26;
constexpr int restoreSettingsTextId = 29;

} // namespace

DialogSettingRestorableBase::DialogSettingRestorableBase(QWidget* parent) : QDialog(parent)
{
    const AppContext& context = AppContext::instance();
    saveButton_ = new QToolButton(this);
    saveButton_->setText(context.textToolText(saveSettingsTextId));
    restoreButton_ = new QToolButton(this);
    restoreButton_->setText(context.textToolText(restoreSettingsTextId));
}

QString DialogSettingRestorableBase::settingsDirectory() const
{
    const ICanvasHost* host = dynamic_cast<const ICanvasHost*>(AppContext::instance().mainWindow);
    if (!host)
        return QString();
    return host->dataFolder() + QStringLiteral("dialogSettings/") + QString::fromLatin1(metaObject()->className()) +
           QLatin1Char('/');
}

bool DialogSettingRestorableBase::saveSettings(const QString& fileName)
{
    const QString folder = settingsDirectory();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QJsonObject json = toJson();
    if (json.isEmpty())
        return false;
    QSaveFile file(folder + fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(json).toJson(QJsonDocument::Compact));
    return file.commit();
}

void DialogSettingRestorableBase::restoreSettings(const QString& fileName)
{
    const QString folder = settingsDirectory();
    if (folder.isEmpty())
        return;
    QFile file(folder + fileName);
    if (!file.exists() && fileName == QLatin1String(lastSettingsFile))
        return;
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxPresetBytes) {
        QMessageBox::critical(this, QString(), file.errorString());
        return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(maxPresetBytes), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        QMessageBox::critical(this, QString(), error.errorString());
        return;
    }
    fromJson(document.object());
}

void DialogSettingRestorableBase::accept()
{
    QDialog::accept();
    if (restoresLastSettings())
        saveSettings(QLatin1String(lastSettingsFile));
}

void DialogSettingRestorableBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (restoresLastSettings())
        restoreSettings(QLatin1String(lastSettingsFile));
}
