#pragma once

#include <QPointF>

#include "ui/filters/dialog_line_effect.h"

class QLineEdit;
class WidgetLineRyusenDir;

// Filter > Parallel Lines: speed lines across the area in a direction picked on a dial or typed as
// an angle.
class DialogLineRyusen : public DialogLineEffect {
    Q_OBJECT

public:
    enum Row { length, lengthRandom, lineWidth, density, densityRandom };

    explicit DialogLineRyusen(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();
    ~DialogLineRyusen() override;

    static DialogLineRyusen* current();
    // The direction as a point in the dial's square (0..1 each), kept for the run.
    static QPointF& directionPoint();
    void setAngle(int degrees);

    WidgetLineRyusenDir* directionWidget = nullptr;
    QSlider* angleSlider = nullptr;
    QLineEdit* angleEdit = nullptr;

public slots:
    void onChangedAngleText(const QString& text);

protected:
    void initExtras(bool reset) override;
    void resetExtras() override;
    void onMoved() override;
    void updateExtraLabels() override;
    void drawLines(const TLineDraw& draw) override;
};
