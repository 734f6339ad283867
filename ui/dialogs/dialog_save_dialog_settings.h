#pragma once

#include <QDialog>

class IDialogSettingRestorable;
class QLineEdit;
class QPlainTextEdit;

// Asks for a preset's name and note; OK has the owner write its inputs to a new preset file and adds the
// preset at the end of the folder's index.
class DialogSaveDialogSettings : public QDialog {
    Q_OBJECT

public:
    DialogSaveDialogSettings(IDialogSettingRestorable* owner, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    IDialogSettingRestorable* owner_;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
};
