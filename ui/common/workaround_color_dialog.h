#pragma once

#include <QColorDialog>

// The colour dialog every colour picker of the program opens: Qt's own, under the one name the
// pickers share, so that a fix for the platform's dialog has one place to go. Callers either set the
// colour, run it and read selectedColor() after it was accepted, or follow currentColorChanged.
class workaroundColorDialog : public QColorDialog {
public:
    using QColorDialog::QColorDialog;
    ~workaroundColorDialog() override = default;
};
