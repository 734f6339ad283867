#include "engine/uiview/step_trackbar_view.h"

#include <algorithm>
#include <cmath>

#include "engine/colour/accent_colours.h"
#include "engine/pixel/blend_byte.h"

namespace tolv {

namespace {

constexpr uint32_t stepViewDisabled = 0xffc0c0c0;
constexpr uint32_t stepViewBackground = 0xff808080;
constexpr uint32_t stepViewAbove = 0xffffffff;

// The light accent blended half-way towards the accent, channel by channel.
uint32_t stepViewFilledColour()
{
    const uint32_t light = accentColorLight();
    const uint32_t dark = accentColor();
    uint32_t out = 0xff000000;
    for (int shift = 0; shift < 24; shift += 8) {
        uint8_t channel = uint8_t(light >> shift);
        blendByteNormal(channel, uint8_t(dark >> shift), 128);
        out |= uint32_t(channel) << shift;
    }
    return out;
}

} // namespace

void StepTrackbarView::resize(int32_t x, int32_t y, int32_t w, int32_t h, double dpr)
{
    rect_ = TRect(x, y, std::max(w, 1), std::max(h, 1));
    setDevicePixelRatio(dpr);
    CImageView::resize(rect_.w, rect_.h);
    render();
}

void StepTrackbarView::setRange(int32_t minimum, int32_t maximum, int32_t value)
{
    // Stored as given: callers set the value afterwards when the range may not hold it.
    min_ = minimum;
    max_ = maximum;
    value_ = value;
    render();
}

void StepTrackbarView::setValue(int32_t value)
{
    value_ = std::min(std::max(double(value), min_), max_);
    render();
}

void StepTrackbarView::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        dragging_ = false;
    render();
}

int32_t StepTrackbarView::stepCount() const
{
    return std::max(1, int32_t(max_ - min_ + 1.0));
}

void StepTrackbarView::mousePress(int32_t x, int32_t y)
{
    if (!enabled_ || !rect_.contains(x, y))
        return;
    dragging_ = true;
    mouseMove(x, y);
}

void StepTrackbarView::mouseMove(int32_t x, int32_t)
{
    if (!enabled_ || !dragging_)
        return;
    const double d = std::min(x - rect_.x, rect_.w);
    // Narrower than its cells, the bar has no cell under any point but the first.
    const int32_t cell = width / stepCount();
    const double stepped = cell > 0 ? std::trunc(d / cell + min_) : min_;
    // Below the minimum first, then above the maximum, so an inverted range gives its maximum.
    value_ = std::min(std::max(stepped, min_), max_);
    render();
}

void StepTrackbarView::mouseRelease(int32_t, int32_t)
{
    dragging_ = false;
}

void StepTrackbarView::render()
{
    if (width <= 0 || height <= 0)
        return;
    if (!enabled_) {
        fillRect(0, 0, width, height, stepViewDisabled);
        return;
    }
    fillRect(0, 0, width, height, stepViewBackground);
    const int32_t cell = width / stepCount();
    const uint32_t filled = stepViewFilledColour();
    for (int32_t v = int32_t(min_); v <= int32_t(max_); ++v)
        fillRect((v - int32_t(min_)) * cell + 1, 1, cell - 2, height - 2, v > value_ ? stepViewAbove : filled);
}

void StepTrackbarView::redud(QPainter* painter)
{
    render();
    drawAt(painter, rect_.x, rect_.y);
}

} // namespace tolv
