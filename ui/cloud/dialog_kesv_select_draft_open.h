#pragma once

#include <QDialog>

class QButtonGroup;
class QDialogButtonBox;
class QLabel;
class QRadioButton;

// Asks how a draft comic chosen in the cloud list opens: copied into a new comic project, opened as it
// is in the project window, or looked at in the book preview. It only records the choice.
class DialogKesvSelectDraftOpen : public QDialog {
    Q_OBJECT

public:
    enum OpenMode { fork = 1, open = 2, preview = 3 };

    explicit DialogKesvSelectDraftOpen(QWidget* parent = nullptr);

    // Disabling the copy moves its check to the preview; enabling it again moves nothing back.
    void setForkDisabled(bool disabled);
    // Read after OK.
    int openMode() const { return openMode_; }

    QLabel* label = nullptr;
    QRadioButton* radioButton_fork = nullptr;
    QRadioButton* radioButton_open = nullptr;
    QRadioButton* radioButton_preview = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void accept() override;

private:
    int openMode_ = fork;
};
