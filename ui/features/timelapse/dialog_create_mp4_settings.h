#pragma once

#include "ui/dialogs/dialog_setting_restorable.h"

class CreateMp4Settings;
class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QTimeEdit;

// Asks for the length of a video and whether its folder opens afterwards; OK writes the length into the
// job. The last choice is kept as "default.json" and restored whenever the dialog shows.
class DialogCreateMp4Settings : public DialogSettingRestorableBase {
    Q_OBJECT

public:
    explicit DialogCreateMp4Settings(QWidget* parent = nullptr);

    // The job whose length OK sets; not owned.
    void setJob(CreateMp4Settings* job) { job_ = job; }
    bool opensOutputFolder() const;

    QJsonObject toJson() const override;
    // Missing keys take 00:00:10 and an open folder; the time edit brings a time into its range.
    void fromJson(const QJsonObject& json) override;
    bool restoresLastSettings() const override { return true; }

    QLabel* labelExplain1 = nullptr;
    QLabel* labelExplain2 = nullptr;
    QTimeEdit* timeEdit = nullptr;
    QCheckBox* checkOpenFolder = nullptr;
    QDialogButtonBox* okButtonBox = nullptr;

private slots:
    void on_okButtonBox_clicked(QAbstractButton* button);

private:
    CreateMp4Settings* job_ = nullptr;
};
