#pragma once

#include "ui/common/widget_trackbar_base.h"

// A track bar whose place maps to a value through the view's curve (the brush size): the engine's
// curve bar in the widget tree. A resize keeps the value and moves the marker to its new place.
class WidgetTrackbarSimple2 : public WidgetTrackbarOf<tolv::CurveTrackbarView> {
    Q_OBJECT

public:
    explicit WidgetTrackbarSimple2(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
