#pragma once

#include <QDialog>
#include <QJsonObject>
#include <QString>

class QToolButton;

// A dialog whose settings can be saved as named presets in its own folder of the per-user data
// folder and restored from them.
class IDialogSettingRestorable {
public:
    virtual ~IDialogSettingRestorable() = default;
    // The dialog's preset folder, ending in "/".
    virtual QString settingsDirectory() const = 0;
    virtual bool saveSettings(const QString& fileName) = 0;
    virtual void restoreSettings(const QString& fileName) = 0;
    // The controls' values; an empty object means there is nothing to save.
    virtual QJsonObject toJson() const = 0;
    virtual void fromJson(const QJsonObject& json) = 0;
    virtual QString defaultPresetTitle() const { return QString(); }
    virtual QString defaultPresetNote() const { return QString(); }
    virtual void addIndexFields(QJsonObject&) const {}
    virtual void applyIndexFields(const QJsonObject&) {}
    // Whether the dialog takes its last accepted settings ("default.json") when shown.
    virtual bool restoresLastSettings() const { return false; }
    virtual QToolButton* saveSettingsButton() const = 0;
    virtual QToolButton* restoreSettingsButton() const = 0;
};

// The QDialog side of a restorable dialog: the save-settings and restore-settings buttons (placed
// by the subclass in its layout) and the "default.json" of the last accepted settings.
class DialogSettingRestorableBase : public QDialog, public IDialogSettingRestorable {
    Q_OBJECT

public:
    explicit DialogSettingRestorableBase(QWidget* parent = nullptr);

    QString settingsDirectory() const override;
    // Writes toJson compactly as UTF-8 into the preset folder; false when there is nothing to write
    // or the file cannot be written.
    bool saveSettings(const QString& fileName) override;
    // Reads a preset into fromJson; a missing "default.json" is skipped, an unreadable or malformed
    // preset is reported and changes nothing.
    void restoreSettings(const QString& fileName) override;
    QToolButton* saveSettingsButton() const override { return saveButton_; }
    QToolButton* restoreSettingsButton() const override { return restoreButton_; }

    static constexpr const char* lastSettingsFile = "default.json";

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* saveButton_ = nullptr;
    QToolButton* restoreButton_ = nullptr;
};
