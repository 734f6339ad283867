/*
 * Keeps a dialog's settings as JSON files, either under a preset's name or in default.json for the
 * last accepted values. Saving goes from toJson() through a folder check to a file that is
 * replaced as a whole; restoring goes from the file through a size and parse check to fromJson().
 * Where restoresLastSettings() allows it, showing the dialog restores default.json and accepting
 * the dialog writes it. The two preset buttons are made together on the first request, and each
 * opens a modal dialog that works on this one.
 */
#include "ui/dialogs/dialog_setting_restorable.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLayout>
#include <QMessageBox>
#include <QSaveFile>
#include <QToolButton>

#include "app/app_context.h"
#include "ui/canvas/canvas_host.h"
#include "ui/common/window_services.h"
#include "ui/dialogs/dialog_preset_index.h"
#include "ui/dialogs/dialog_restore_dialog_settings.h"
#include "ui/dialogs/dialog_save_dialog_settings.h"

namespace {

// The engine's "A system error has occurred." text.
constexpr int systemErrorEngineText = 38;

// The save-settings and restore-settings buttons' texts in the text tool catalog.
constexpr int saveSettingsTextId = 26;
constexpr int restoreSettingsTextId = 29;

// Descends into nested layouts, since a widget added to an inner row is held by that row's layout
// and not by the outer one. An item that is no layout gives null from layout(), which the first
// test turns into false and so ends the recursion.
bool layoutHolds(const QLayout* layout, const QWidget& widget)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == &widget || layoutHolds(item->layout(), widget))
            return true;
    }
    return false;
}

// Whether a layout of the widget's parent places it.
bool isLaidOut(const QWidget& widget)
{
    // A widget without a parent, or whose parent has no layout, counts as not laid out.
    const QWidget* parent = widget.parentWidget();
    return parent && layoutHolds(parent->layout(), widget);
}

} // namespace

QString settingsFolderPath(const IDialogSettingRestorable& dialog)
{
    // The parts are simply joined, so the path ends in the slash of settingsDirectory() and
    // callers append a bare file name. They must test for the empty string first, or the name
    // alone would be taken relative to the working directory.
    const IHostSettings* host = windowServices().settings;
    return host ? host->dataFolder() + dialog.settingsDirectory() : QString();
}

void showPresetSystemError(QWidget* parent)
{
    QMessageBox::critical(parent, QString(),
                          QString::fromStdU16String(AppContext::instance().engineText(systemErrorEngineText)),
                          QMessageBox::Ok);
}

DialogSettingRestorableBase::DialogSettingRestorableBase(QWidget* parent) : QDialog(parent)
{
}

void DialogSettingRestorableBase::makePresetButtons() const
{
    // The buttons are made as a pair, so testing one of them covers both.
    if (saveButton_)
        return;
    // The buttons are children of the dialog; the getters that make them are const by the interface.
    auto* self = const_cast<DialogSettingRestorableBase*>(this);
    const AppContext& context = AppContext::instance();
    saveButton_ = new QToolButton(self);
    saveButton_->setText(context.textToolText(saveSettingsTextId));
    restoreButton_ = new QToolButton(self);
    restoreButton_->setText(context.textToolText(restoreSettingsTextId));
    connect(saveButton_, &QToolButton::clicked, self, &DialogSettingRestorableBase::onSaveSettings);
    connect(restoreButton_, &QToolButton::clicked, self, &DialogSettingRestorableBase::onRestoreSettings);
}

QToolButton* DialogSettingRestorableBase::saveSettingsButton() const
{
    makePresetButtons();
    return saveButton_;
}

QToolButton* DialogSettingRestorableBase::restoreSettingsButton() const
{
    makePresetButtons();
    return restoreButton_;
}

QString DialogSettingRestorableBase::settingsDirectory() const
{
    // metaObject() is virtual, so each subclass with its own Q_OBJECT gets its own folder.
    // Renaming such a class changes the folder, and presets saved under the old name are no longer
    // found.
    return QStringLiteral("dialogSettings/") + QString::fromLatin1(metaObject()->className()) + QLatin1Char('/');
}

bool DialogSettingRestorableBase::saveSettings(const QString& fileName)
{
    const QString folder = settingsFolderPath(*this);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // Tested before the file is opened, so an existing preset stays as it was when there is
    // nothing to save.
    const QJsonObject json = toJson();
    if (json.isEmpty())
        return false;
    QSaveFile file(folder + fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write() needs no test: QSaveFile remembers a write error, and commit() then
    // returns false and leaves the old file in place.
    file.write(QJsonDocument(json).toJson(QJsonDocument::Compact));
    return file.commit();
}

void DialogSettingRestorableBase::restoreSettings(const QString& fileName)
{
    const QString folder = settingsFolderPath(*this);
    if (folder.isEmpty())
        return;
    QFile file(folder + fileName);
    if (!file.exists() && fileName == QLatin1String(lastSettingsFile))
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        showPresetSystemError(this);
        return;
    }
    QJsonObject object;
    // The size test comes first so that an oversized file is refused whole instead of being cut at
    // the limit and parsed as a fragment.
    if (file.size() > maxPresetFileBytes || !parsePresetObject(file.read(maxPresetFileBytes), object))
        return;
    fromJson(object);
}

void DialogSettingRestorableBase::onSaveSettings()
{
    // exec() returns only when the preset dialog closes, so the member is non-null just while it
    // runs.
    saveDialog_ = new DialogSaveDialogSettings(this);
    saveDialog_->exec();
    saveDialog_->deleteLater();
    saveDialog_ = nullptr;
}

void DialogSettingRestorableBase::onRestoreSettings()
{
    restoreDialog_ = new DialogRestoreDialogSettings(this);
    restoreDialog_->exec();
    restoreDialog_->deleteLater();
    restoreDialog_ = nullptr;
}

void DialogSettingRestorableBase::accept()
{
    QDialog::accept();
    if (restoresLastSettings())
        saveSettings(QLatin1String(lastSettingsFile));
}

void DialogSettingRestorableBase::showEvent(QShowEvent* event)
{
    // A dialog without named presets never lays the preset buttons out: left where they were made,
    // they would be drawn over its first row.
    for (QToolButton* button : {saveButton_, restoreButton_})
        if (button && !isLaidOut(*button))
            button->hide();
    // The restore runs at each show, so values put into the controls beforehand can be replaced by
    // those of default.json.
    QDialog::showEvent(event);
    if (restoresLastSettings())
        restoreSettings(QLatin1String(lastSettingsFile));
}
