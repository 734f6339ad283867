#pragma once

#include "ui/dialogs/dialog_placement.h"

class QComboBox;
class QLineEdit;
class QTabWidget;
class WidgetGridCm;
class WidgetGridPixel;

// The canvas grid's spacing: tab 0 in pixels (x, y and the subdivisions, 1 to 10), tab 1 in
// centimetres (x, y). The tab current on OK is the grid's unit. The caller fills the fields and
// reads them back as text, bringing them into range.
class DialogGrid : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogGrid(QWidget* parent = nullptr);

    // 0 pixels, 1 centimetres; other values change nothing.
    void setUnitTab(int unit);
    int unitTab() const;
    static void resetMemory();

    QTabWidget* tabs = nullptr;
    WidgetGridPixel* pixelPage = nullptr;
    WidgetGridCm* cmPage = nullptr;
    QLineEdit* pixelX = nullptr;
    QLineEdit* pixelY = nullptr;
    QComboBox* subdivisions = nullptr;
    QLineEdit* cmX = nullptr;
    QLineEdit* cmY = nullptr;
};
