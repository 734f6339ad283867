#pragma once

#include <QColorDialog>

// The colour dialog every colour picker of the program opens: Qt's own, under the one name the
// pickers share, so that a fix for the platform's dialog has one place to go.
class workaroundColorDialog : public QColorDialog {
    Q_OBJECT

public:
    using QColorDialog::QColorDialog;
};
