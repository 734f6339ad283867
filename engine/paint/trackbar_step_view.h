#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

// A row of discrete cells, one per whole value from the minimum to the maximum: the engine side of
// a stepped track bar. The owner sets the range and value together and reads the value back; the
// widget hands it presses, moves and releases in device pixels and paints its image.
class CTrackbarStepView : public CImageView {
public:
    CTrackbarStepView() = default;

    // The view's place and size in device pixels at the ratio; the image is redrawn.
    void setBounds(int32_t x, int32_t y, int32_t w, int32_t h, double ratio);
    const TRect& bounds() const { return bounds_; }
    // Minimum, maximum and value at once; the value is kept within the range.
    void setRange(int32_t minimum, int32_t maximum, int32_t value);
    int32_t value() const { return int32_t(value_); }
    int32_t minimum() const { return int32_t(min_); }
    int32_t maximum() const { return int32_t(max_); }
    // A disabled view ignores presses and is drawn grey.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isDragging() const { return dragging_; }

    // A press inside an enabled view starts a drag and takes the value under the point.
    void pointerPress(int32_t x, int32_t y);
    // While dragging: the cell under x, the last cell past the right edge, the first before the left.
    void pointerMove(int32_t x);
    void pointerRelease() { dragging_ = false; }

    // Redraws the cells into the image.
    void render();
    // The image at the view's top-left.
    void redud(QPainter* painter) { drawAt(painter, bounds_.x, bounds_.y); }

private:
    // Cells in the range, at least one.
    int32_t stepCount() const;

    TRect bounds_;
    double min_ = 0.0;
    double max_ = 0.0;
    double value_ = 0.0;
    double thumb_ = 0.0;
    bool enabled_ = true;
    bool dragging_ = false;
};

} // namespace tolv
