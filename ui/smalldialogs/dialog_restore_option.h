#pragma once

#include <QDialog>

class QRadioButton;

// Asks how restored user data meets what the user has now: replace it (full sync) or join it (append).
class DialogRestoreOption : public QDialog {
    Q_OBJECT

public:
    enum Options { FullSync = 100, Append = 101 };

    // The name of what is restored, shown in the question.
    explicit DialogRestoreOption(const QString& name, QWidget* parent = nullptr);
    ~DialogRestoreOption() override;

    Options option() const;

    QRadioButton* fullSync = nullptr;
    QRadioButton* append = nullptr;
};
