#pragma once

#include "ui/panels/panel_canvas.h"
#include <QWidget>

class QLabel;
class QSlider;
class QToolBar;

// The navigator's rotation slider in whole degrees with its angle label. It keeps no view state:
// moving the slider turns the current view, and updateAngle brings the slider in line with it.
class WidgetNaviRot : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    WidgetNaviRot();

    // The angle as the label shows it: padded on the left to four characters, then the unit.
    static QString angleText(int degrees);

    void onUiPixelRatioChanged();
    // The slider follows the current view's angle (negated unless mirrored), which is rounded to
    // whole degrees on the way; without a canvas the slider reads 0 and both are disabled.
    void updateAngle();
    int value() const;
    // Degrees, brought into -180 .. 180 by one turn.
    void setValue(int degrees);

    QToolBar* toolBar = nullptr;
    QSlider* slider = nullptr;
    QLabel* angleLabel = nullptr;

signals:
    // The slider turned the view: the navigator repaints and its panel follows.
    void viewTurned();

private:
    void onSliderChange(int degrees);
};
