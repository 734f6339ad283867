#pragma once

#include <QDialog>
#include <QJsonObject>
#include <QString>

class DialogRestoreDialogSettings;
class DialogSaveDialogSettings;
class QAbstractItemView;
class QStandardItem;
class QToolButton;

// A dialog whose settings can be saved as named presets in its own folder of the per-user data
// folder and restored from them.
class IDialogSettingRestorable {
public:
    virtual ~IDialogSettingRestorable() = default;
    // The dialog's preset folder relative to the per-user data folder, ending in "/".
    virtual QString settingsDirectory() const = 0;
    virtual bool saveSettings(const QString& fileName) = 0;
    virtual void restoreSettings(const QString& fileName) = 0;
    // The controls' values; an empty object means there is nothing to save.
    virtual QJsonObject toJson() const = 0;
    virtual void fromJson(const QJsonObject& json) = 0;
    virtual QString defaultPresetTitle() const { return QString(); }
    virtual QString defaultPresetNote() const { return QString(); }
    virtual void addIndexFields(QJsonObject&) const {}
    // Copies fields of a preset's index entry into its item of the restore list.
    virtual void applyIndexFields(const QJsonObject&, QStandardItem&) {}
    // Whether the dialog takes its last accepted settings ("default.json") when shown and writes them on OK.
    virtual bool restoresLastSettings() const { return true; }
    virtual QToolButton* saveSettingsButton() const = 0;
    virtual QToolButton* restoreSettingsButton() const = 0;
};

// The dialog's preset folder as an absolute path: the main window's data folder and settingsDirectory;
// empty without a main window.
QString settingsFolderPath(const IDialogSettingRestorable& dialog);
// The critical message of a preset that cannot be read or written: the engine's system-error text.
void showPresetSystemError(QWidget* parent);

// The QDialog side of a restorable dialog: the save-settings and restore-settings buttons (placed
// by the subclass in its layout) and the "default.json" of the last accepted settings.
class DialogSettingRestorableBase : public QDialog, public IDialogSettingRestorable {
    Q_OBJECT

public:
    explicit DialogSettingRestorableBase(QWidget* parent = nullptr);

    // "dialogSettings/" and the dialog's class name.
    QString settingsDirectory() const override;
    // Writes toJson compactly as UTF-8 into the preset folder, beside the old file and renamed over it;
    // false when there is nothing to write or the file cannot be written.
    bool saveSettings(const QString& fileName) override;
    // Reads a preset into fromJson. A missing "default.json" is a first use and skipped; a preset that
    // cannot be opened shows the system error; text that is not one JSON object changes nothing.
    void restoreSettings(const QString& fileName) override;
    // Made on the first ask, so that a dialog that offers no presets has no buttons.
    QToolButton* saveSettingsButton() const override;
    QToolButton* restoreSettingsButton() const override;

    static constexpr const char* lastSettingsFile = "default.json";

    // The list of the preset restore dialog while it runs (null otherwise); that dialog sets it.
    void setRestoreList(const QAbstractItemView* list) { restoreList_ = list; }
    const QAbstractItemView* restoreList() const { return restoreList_; }

public slots:
    void accept() override;
    // The preset dialogs, run modally on this dialog.
    void onSaveSettings();
    void onRestoreSettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DialogRestoreDialogSettings* restoreDialog_ = nullptr;
    DialogSaveDialogSettings* saveDialog_ = nullptr;
    void makePresetButtons() const;

    mutable QToolButton* saveButton_ = nullptr;
    mutable QToolButton* restoreButton_ = nullptr;
    const QAbstractItemView* restoreList_ = nullptr;
};
