#pragma once

#include <cstdint>

#include "engine/base/slider_curve.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

// One value whose place along the bar follows a slider curve, so that a short bar covers a wide,
// uneven range (the brush size bar). Positions are device pixels of the host widget; dragging past
// the right end continues along the curve up to its last value.
class CurveTrackbarView : public CImageView {
public:
    CurveTrackbarView() = default;

    using CImageView::resize;
    // The bar's place and track length in device pixels at the ratio; the background turns white.
    void resize(int32_t x, int32_t y, int32_t w, int32_t h, double dpr);
    const TRect& bounds() const { return rect_; }

    void addPoint(double position, double value) { curve_.addPoint(position, value); }
    void clearPoints() { curve_.clear(); }
    // The smallest value setValue accepts. Until the host sets it, every value set is raised to
    // 999999.
    void setLowerLimit(double floor) { floor_ = floor; }
    // Raised to the floor; the marker moves to the value's place on the curve.
    void setValue(double x);
    double value() const { return value_; }
    // The marker from the value again, after a resize.
    void refresh() { setValue(value_); }
    // Device pixels from the track's left end.
    double marker() const { return marker_; }
    bool isDragging() const { return dragging_; }

    // A press inside the bar starts a drag and takes the value under the point.
    void mousePress(int32_t x, int32_t y);
    // While dragging: the marker follows x (never left of the track) and the value the curve there.
    void mouseMove(int32_t x, int32_t y);
    void mouseRelease(int32_t x, int32_t y);

    void render();
    // Renders, then draws the image at the bar's top-left.
    void redud(QPainter* painter);

private:
    CImage32 background_;
    bool dragging_ = false;
    SliderCurve curve_;
    double floor_ = 999999.0;
    double value_ = 0.0;
    double marker_ = 0.0;
    TRect rect_ = TRect(0, 0, 100, 10);
};

} // namespace tolv
