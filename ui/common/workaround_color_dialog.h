#pragma once

#include <QColorDialog>

// Qt's colour dialog as the program shows it everywhere: every colour pick goes through this class, so
// that a fix to how the dialog behaves is made once. Callers either set the colour, run it and read
// selectedColor() after it was accepted, or construct it with a colour and follow currentColorChanged.
class workaroundColorDialog : public QColorDialog {
public:
    explicit workaroundColorDialog(QWidget* parent = nullptr);
    workaroundColorDialog(const QColor& initial, QWidget* parent);
    ~workaroundColorDialog() override;
};
