#pragma once

#include <QDialog>

#include "app/shortcut_table.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;

// Captures one key combination for one command. It shows who holds the combination already and can
// take it over from them (Overwrite writes to the table itself); Ok hands back a free combination.
// Reserved combinations (Ctrl+W) are refused without a word.
class DialogShortcutInput : public QDialog {
    Q_OBJECT

public:
    explicit DialogShortcutInput(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The command being edited: the opener copies its table row in; key and flags hold the capture.
    ShortcutEntry edited;

    QLabel* picture = nullptr;
    QLabel* prompt = nullptr;
    QLabel* combination = nullptr;
    QLabel* status = nullptr;
    QLabel* owner = nullptr;
    QPushButton* overwrite = nullptr;
    QDialogButtonBox* buttons = nullptr;

public slots:
    void onOverwirte();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void startCombination();
    void showCapture();

    int heldKeys = 0;
};
