#pragma once

#include <QDialog>

// Filter > Radial Blur: a dialog without parameters whose OK applies nothing; the command is never
// offered in the menu.
class DialogRadialBlur : public QDialog {
    Q_OBJECT

public:
    explicit DialogRadialBlur(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
