/*
 * Joins Qt's scroll bar to the engine's slider interface, so the view can drive it without knowing
 * Qt.
 */
#pragma once

#include <QScrollBar>

#include "engine/view/view_slider.h"

// A canvas scroll bar as the view drives it.
class CanvasScrollBar : public QScrollBar, public tolv::CViewSlider {
public:
    CanvasScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
    {
        setFocusPolicy(Qt::NoFocus);
    }
    // The qualified name reaches Qt's method; unqualified, the override would call itself without
    // end.
    void setRange(int32_t min, int32_t max) override { QScrollBar::setRange(min, max); }
    int32_t maximum() const override { return QScrollBar::maximum(); }
    void setPageStep(int32_t step) override { QScrollBar::setPageStep(step); }
    int32_t value() const override { return QScrollBar::value(); }
    void setValue(int32_t v) override { QScrollBar::setValue(v); }
};
