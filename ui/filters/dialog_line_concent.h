#pragma once

#include <QPointF>

#include "ui/filters/dialog_line_effect.h"

class WidgetLineConcentCenter;

// Filter > Concentrated Line: wedges from outside the area toward a centre picked on a thumbnail,
// with an aspect ratio from portrait to landscape.
class DialogLineConcent : public DialogLineEffect {
    Q_OBJECT

public:
    enum Row { length, lengthRandom, lineWidth, density, densityRandom, aspect };

    explicit DialogLineConcent(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();
    ~DialogLineConcent() override;

    // The open dialog, for its centre widget.
    static DialogLineConcent* current();
    // The centre as fractions of the area, kept for the run.
    static QPointF& relativeCentre();
    // The centre in document pixels the last drawing used.
    QPointF centre() const { return centre_; }

    WidgetLineConcentCenter* centreWidget = nullptr;

protected:
    void initExtras(bool reset) override;
    void resetExtras() override;
    void drawLines(const TLineDraw& draw) override;

private:
    QPointF centre_;
};

// The area's middle in whole pixels: the selection's content bounds, else the document; (0, 0) without a canvas.
QPointF lineEffectAreaCentre(const WidgetChild* canvas);
