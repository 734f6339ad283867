#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

// A linear value bar with one or more handles, drawn by the engine: with one handle a bar filled
// from the left end to the handle (opacity, size and the like), with two or three the level bar of
// black, grey and white points. Positions are device pixels of the host widget; handle values are
// held by an upper and a lower limit inside the range and, while ordered, apart by a minimum gap.
class TrackbarView : public CImageView {
public:
    TrackbarView() = default;

    using CImageView::resize;

    // The bar's place and track length in device pixels at the ratio; the background turns white.
    void resize(int32_t x, int32_t y, int32_t w, int32_t h, double dpr);
    const TRect& bounds() const { return rect_; }
    // The values at the two ends and the upper limit; the lower limit becomes the minimum. A range
    // whose ends are equal changes nothing. The handles are left alone.
    void setRange(double minimum, double maximum, double upper);
    void setLowerLimit(double value) { lower_ = value; }
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    double upperLimit() const { return upper_; }
    double lowerLimit() const { return lower_; }

    // Appended after being held by the limits.
    void addHandle(double value);
    int32_t handleCount() const { return int32_t(handles_.size()); }
    // 0 for an index that is no handle.
    double value(int32_t i) const;
    // Kept apart from the neighbours while ordered, then held by the limits, the lower one last.
    void setValue(int32_t i, double value);
    // Handle i half-way between its two neighbours, when it has both.
    void centreHandle(int32_t i);
    void setOrdered(bool on) { ordered_ = on; }
    void setMinimumGap(double gap) { gap_ = gap; }
    // A disabled bar is drawn flat grey; it still answers the pointer.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isDragging() const { return dragging_; }
    int32_t activeHandle() const { return active_; }

    // The track's ends stand inset device pixels in from the bar's two ends, so that the handles at
    // the range's ends are drawn whole; 0, the default, puts them on the bar's ends. Positions stay
    // relative to the bar's left end.
    void setTrackInset(int32_t inset) { inset_ = std::max(inset, 0); }
    int32_t trackInset() const { return inset_; }
    // The bar's width less the inset at both ends, at least 1.
    int32_t trackLength() const { return std::max(rect_.w - 2 * inset_, 1); }
    // The inset that keeps a level bar's end handles whole at the ratio: their half width and a pixel
    // clear of the frame.
    static int32_t levelTrackInset(double dpr);

    double pixelToValue(double px) const;
    double valueToPixel(double value) const;
    // The handle whose value is nearest to the value at px, the lowest index on ties; -1 without
    // handles.
    int32_t nearestHandle(int32_t px) const;

    // A press inside the bar drags the nearest handle to the point.
    void mousePress(int32_t x, int32_t y);
    // While dragging, the dragged handle follows x wherever the pointer is.
    void mouseMove(int32_t x, int32_t y);
    void mouseRelease(int32_t x, int32_t y);

    void render();
    // Renders, then draws the image at the bar's top-left.
    void redud(QPainter* painter);

private:
    CImage32 background_;
    bool enabled_ = true;
    TRect rect_ = TRect(0, 0, 100, 10);
    double min_ = 0.0;
    double max_ = 100.0;
    double upper_ = 100.0;
    double lower_ = 0.0;
    std::vector<double> handles_;
    bool dragging_ = false;
    int32_t active_ = -1;
    bool ordered_ = true;
    double gap_ = 1.0;
    int32_t inset_ = 0;
};

// Columns 0..x of every row shaded from the light accent at the left towards the accent across the
// image's width, column x itself the dark accent; columns outside the image are skipped.
void drawGradientBar(CImage32& image, int32_t x);

} // namespace tolv
