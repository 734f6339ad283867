#pragma once

#include <QDialog>

class WidgetHalftone;

// The halftone of a new halftone layer; nothing changes until the opener reads it after OK.
class DialogHalftone : public QDialog {
    Q_OBJECT

public:
    explicit DialogHalftone(QWidget* parent = nullptr);

    WidgetHalftone* halftone = nullptr;
};
