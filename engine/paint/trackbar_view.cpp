/*
 * Maps between pixels along the bar and values in its range, and redraws the image whenever the
 * value, bounds or enabled state changes. A press starts a drag and goes through the same path as
 * a move, ending in setValue, which applies the limits. setRange neither redraws nor adjusts the
 * value, so a setValue after it brings both up to date.
 */
#include "engine/paint/trackbar_view.h"

#include <algorithm>

#include "engine/colour/accent_colours.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_bytes.h"

namespace tolv {

namespace {

constexpr uint32_t trackbarDisabled = 0xffc0c0c0;
constexpr uint32_t trackbarFrame = 0xff606060;
constexpr uint32_t trackbarEmpty = 0xffffffff;

// Columns 0..x shaded from the light accent towards the accent across the whole image, the
// handle's column dark.
void drawTrackbarFill(CImage32& image, int32_t x)
{
    // At the maximum value x equals the image width, so the loop has to stop at the last column.
    const int32_t last = std::min(x, image.width - 1);
    for (int32_t j = 0; j <= last; ++j) {
        uint32_t colour = accentColorLight();
        const uint32_t over = accentColor();
        blendPixelNormal(pixelBytes(&colour), pixelBytes(&over), uint8_t(j * 255 / image.width));
        image.fillRect(j, 0, 1, image.height, j == x ? accentColorDark() : colour);
    }
}

} // namespace

void CTrackbarView::setBounds(int32_t x, int32_t y, int32_t w, int32_t h, double ratio)
{
    // A width of at least 1 keeps the division in pixelToValue valid.
    bounds_ = TRect(x, y, std::max(w, 1), std::max(h, 1));
    setDevicePixelRatio(ratio);
    resize(bounds_.w, bounds_.h);
    render();
}

void CTrackbarView::setRange(double minimum, double maximum, double upper)
{
    // Equal ends would make valueToPixel divide by zero; the former range and limits stay.
    if (minimum == maximum)
        return;
    min_ = minimum;
    max_ = maximum;
    upper_ = upper;
    // This overwrites any earlier lower limit, so setLowerLimit has to follow setRange.
    lower_ = minimum;
}

void CTrackbarView::setValue(double value)
{
    value_ = std::max(std::min(value, upper_), lower_);
    render();
}

void CTrackbarView::setEnabled(bool on)
{
    enabled_ = on;
    render();
}

double CTrackbarView::pixelToValue(double px) const
{
    return (max_ - min_) / bounds_.w * px + min_;
}

double CTrackbarView::valueToPixel(double value) const
{
    return bounds_.w / (max_ - min_) * (value - min_);
}

void CTrackbarView::pointerPress(int32_t x, int32_t y)
{
    if (!bounds_.contains(x, y))
        return;
    // Set first, because pointerMove ignores the position unless a drag is on.
    dragging_ = true;
    pointerMove(x);
}

void CTrackbarView::pointerMove(int32_t x)
{
    if (dragging_)
        setValue(pixelToValue(x - bounds_.x));
}

void CTrackbarView::render()
{
    if (width <= 0 || height <= 0)
        return;
    fillRect(0, 0, width, height, trackbarEmpty);
    drawTrackbarFill(*this, int32_t(valueToPixel(value_)));
    // The grey covers fill and handle; the frame is drawn afterwards so that it stays visible.
    if (!enabled_)
        fillRect(0, 0, width, height, trackbarDisabled);
    drawRectOutline(0, 0, bounds_.w, bounds_.h, trackbarFrame, 255);
}

} // namespace tolv
