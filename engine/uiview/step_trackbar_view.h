#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

// A row of discrete cells, one per whole value from the minimum to the maximum: the engine side of
// a stepped track bar. The owner sets the range and value together and reads the value back; the
// widget hands it presses, moves and releases in device pixels and paints its image.
class StepTrackbarView : public CImageView {
public:
    StepTrackbarView() = default;

    using CImageView::resize;
    // The view's place and size in device pixels at the ratio.
    void resize(int32_t x, int32_t y, int32_t w, int32_t h, double dpr);
    const TRect& bounds() const { return rect_; }
    // Minimum, maximum and value at once; the value is kept within the range.
    void setRange(int32_t minimum, int32_t maximum, int32_t value);
    // Held by the range, the maximum last.
    void setValue(int32_t value);
    int32_t value() const { return int32_t(value_); }
    int32_t minimum() const { return int32_t(min_); }
    int32_t maximum() const { return int32_t(max_); }
    // Cells in the range, at least one.
    int32_t stepCount() const;
    // A disabled view ignores presses and is drawn grey.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isDragging() const { return dragging_; }

    // A press inside an enabled view starts a drag and takes the value under the point.
    void mousePress(int32_t x, int32_t y);
    // While dragging: the cell under x, the last cell past the right edge, the first before the left.
    void mouseMove(int32_t x, int32_t y);
    void mouseRelease(int32_t x, int32_t y);

    // Redraws the cells into the image.
    void render();
    // Renders, then draws the image at the view's top-left.
    void redud(QPainter* painter);

private:
    TRect rect_ = TRect(0, 0, 100, 10);
    bool enabled_ = true;
    bool dragging_ = false;
    double value_ = 0.0;
    double min_ = 0.0;
    double max_ = 0.0;
};

} // namespace tolv
