#pragma once

#include <QWidget>

class QLabel;
class QSlider;

// The navigator's rotation slider with its degree label; moving it turns the current view.
class WidgetNaviRot : public QWidget {
    Q_OBJECT

public:
    WidgetNaviRot();

    void updateIcons();
    // The current view's rotation in whole degrees; disabled and 0 without a canvas.
    void syncWithCanvas();

    QSlider* slider = nullptr;
    QLabel* degreeLabel = nullptr;

private:
    void onSliderMoved(int degrees);
};
