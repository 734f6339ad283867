#pragma once

#include "ui/common/widget_trackbar_base.h"

// A one-handle track bar: the engine's value bar in the widget tree, reporting the value on every move
// and at the release.
class WidgetTrackbarSimple : public WidgetTrackbarOf<tolv::TrackbarView> {
    Q_OBJECT

public:
    explicit WidgetTrackbarSimple(QWidget* parent = nullptr);

signals:
    void valueChanged(double value);

protected:
    void viewChanged() override { emit valueChanged(view.value(0)); }
};
