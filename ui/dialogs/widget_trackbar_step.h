#pragma once

#include "ui/common/widget_trackbar_base.h"

// A stepped track bar: the engine's row of cells in the widget tree; disabling the widget disables the
// view.
class WidgetTrackbarStep : public WidgetTrackbarOf<tolv::StepTrackbarView> {
    Q_OBJECT

public:
    explicit WidgetTrackbarStep(QWidget* parent = nullptr);

    // Minimum, maximum and value at once.
    void setRange(int minimum, int maximum, int value);
    int value() const { return view.value(); }

protected:
    void changeEvent(QEvent* event) override;
};
