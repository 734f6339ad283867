#pragma once

#include "ui/dialogs/dialog_placement.h"

class QCheckBox;
class QComboBox;
class WidgetBrushGamma;

// File > Brush Environment Settings: where strokes come from, the tablet switches, the right button and
// the pen pressure curve. It owns none of them: the command loads the controls and writes them back on OK.
class DialogEnvBrush : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogEnvBrush(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    QComboBox* coordinateSource = nullptr;
    QCheckBox* nativePressure = nullptr;
    QCheckBox* tabletAndMouse = nullptr;
    QCheckBox* ignoreTablet = nullptr;
    // Index 0 erases, 1 picks a colour.
    QComboBox* rightButton = nullptr;
    QCheckBox* tabletMaker = nullptr;
    WidgetBrushGamma* pressureCurve = nullptr;

    static void resetMemory();
};
