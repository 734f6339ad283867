#pragma once

#include "ui/dialogs/dialog_placement.h"

class QLabel;
class QLineEdit;

// One palette entry: its name and its colour as decimal red, green and blue or as a six-digit
// hexadecimal code, the colour at opening shown beside the one being edited. The opener fills the
// name and the R, G, B fields and reads them back after OK; the hexadecimal field decides the colour.
class DialogPaletteName : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogPaletteName(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // RRGGBB, upper case, of the R, G and B fields.
    QString colorCode() const;
    static void resetMemory();

    QLineEdit* name = nullptr;
    QLineEdit* red = nullptr;
    QLineEdit* green = nullptr;
    QLineEdit* blue = nullptr;
    QLineEdit* hex = nullptr;
    QLabel* previousCode = nullptr;
    QWidget* previousSwatch = nullptr;
    QLabel* currentCode = nullptr;
    QWidget* currentSwatch = nullptr;

public slots:
    void accept() override;
    void onTextEdited(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeColourFromHex();
    void showColour(QLabel* code, QWidget* swatch);
};
