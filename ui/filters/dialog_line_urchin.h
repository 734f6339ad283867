#pragma once

#include <QPointF>

#include "ui/filters/dialog_line_effect.h"

// Filter > Sea Urchin Flash: spindles radiating around the middle of the area, widest at an
// adjustable point along each.
class DialogLineUrchin : public DialogLineEffect {
    Q_OBJECT

public:
    enum Row { length, lengthRandom, lineWidth, density, densityRandom, offsetRandom, fadePosition };

    explicit DialogLineUrchin(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();

protected:
    void initExtras(bool reset) override;
    void drawLines(const TLineDraw& draw) override;

private:
    QPointF centre_;
};
