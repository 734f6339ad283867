/*
 * Declares a dialog that edits a preset item through a borrowed pointer.
 */
#pragma once

#include <QDialog>

class GradMapItem;
class QCheckBox;
class QLineEdit;

// The name and lock of one gradation-map preset.
class DialogGradMapMakerSettings : public QDialog {
    Q_OBJECT

public:
    DialogGradMapMakerSettings(GradMapItem* item, QWidget* parent);

    void loadFromItem();

    QLineEdit* nameEdit = nullptr;
    QCheckBox* lockBox = nullptr;

public slots:
    void accept() override;
    void reject() override;

private:
    // Not owned: it must be non-null and outlive the dialog.
    GradMapItem* item_;
};
