#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

// A value bar with one handle, drawn filled from the left end to the handle: the engine side of
// the simple track bar. Positions are device pixels of the host widget; the value is held by an
// upper and a lower limit inside the range.
class CTrackbarView : public CImageView {
public:
    CTrackbarView() = default;

    // The bar's place and track length in device pixels at the ratio; the image is redrawn.
    void setBounds(int32_t x, int32_t y, int32_t w, int32_t h, double ratio);
    const TRect& bounds() const { return bounds_; }
    // The values at the two ends and the upper limit; the lower limit becomes the minimum. A range
    // whose ends are equal is refused.
    void setRange(double minimum, double maximum, double upper);
    void setLowerLimit(double value) { lower_ = value; }
    double value() const { return value_; }
    // Held by the limits, the lower one last.
    void setValue(double value);
    // A disabled bar is drawn flat grey; it still answers the pointer.
    void setEnabled(bool on);
    bool isDragging() const { return dragging_; }

    double pixelToValue(double px) const;
    double valueToPixel(double value) const;

    // A press inside the bar starts a drag and takes the value under the point.
    void pointerPress(int32_t x, int32_t y);
    // While dragging: the value under x, held by the limits.
    void pointerMove(int32_t x);
    void pointerRelease() { dragging_ = false; }

    void render();
    // The image at the bar's top-left.
    void redud(QPainter* painter) { drawAt(painter, bounds_.x, bounds_.y); }

private:
    TRect bounds_ = TRect(0, 0, 100, 10);
    double min_ = 0.0;
    double max_ = 100.0;
    double upper_ = 100.0;
    double lower_ = 0.0;
    double value_ = 0.0;
    bool enabled_ = true;
    bool dragging_ = false;
};

} // namespace tolv
