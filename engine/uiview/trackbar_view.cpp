/*
 * Turns pointer positions into handle values and draws the bar from those values. A press picks
 * the nearest handle and feeds the same point to the move code, which goes through setValue, so
 * pointer and program changes obey the same order and limit rules. pixelToValue and valueToPixel
 * are inverses over the inset track and rely on setRange keeping the two ends apart. Drawing
 * starts again from a stored white background and picks its style by the number of handles.
 */
#include "engine/uiview/trackbar_view.h"

#include <algorithm>

#include "engine/colour/accent_colours.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/fill_param.h"
#include "engine/pixel/pixel_bytes.h"

namespace tolv {

namespace {

constexpr uint32_t trackbarDisabled = 0xffc0c0c0;
constexpr uint32_t trackbarFrame = 0xff606060;
constexpr uint32_t trackbarBackground = 0xffffffff;
constexpr uint32_t trackbarHandle = 0xff000000;
// Half width and height of a level handle's triangle, in logical pixels.
constexpr double trackbarHandleHalfWidth = 3.0;
constexpr double trackbarHandleHeight = 7.0;
// Device pixels between an end handle's side and the bar's end: the frame's column and one more.
constexpr int32_t trackbarHandleClearance = 2;

} // namespace

void drawGradientBar(CImage32& image, int32_t x)
{
    // A handle right of the image fills the full width without a dark column; a negative x draws
    // nothing.
    const int32_t last = std::min(x, image.width - 1);
    for (int32_t j = 0; j <= last; ++j) {
        uint32_t colour = accentColorLight();
        const uint32_t over = accentColor();
        // The blend weight grows with the column: in a 200 pixel image column 100 gets 100 * 255 /
        // 200 = 127, about half accent.
        blendPixelNormal(pixelBytes(&colour), pixelBytes(&over), uint8_t(j * 255 / image.width));
        image.fillRect(j, 0, 1, image.height, j == x ? accentColorDark() : colour);
    }
}

void TrackbarView::resize(int32_t x, int32_t y, int32_t w, int32_t h, double dpr)
{
    rect_ = TRect(x, y, w, h);
    setDevicePixelRatio(dpr);
    // The images hold at least one pixel each way, while rect_ keeps the size as given.
    CImageView::resize(std::max(w, 1), std::max(h, 1));
    background_.resize(std::max(w, 1), std::max(h, 1));
    background_.fill(trackbarBackground);
}

void TrackbarView::setRange(double minimum, double maximum, double upper)
{
    // valueToPixel divides by max_ - min_, so equal ends must not be stored.
    if (minimum == maximum)
        return;
    min_ = minimum;
    max_ = maximum;
    upper_ = upper;
    // This overwrites an earlier lower limit, so setLowerLimit belongs after setRange.
    lower_ = minimum;
}

void TrackbarView::addHandle(double value)
{
    handles_.push_back(std::max(std::min(value, upper_), lower_));
}

double TrackbarView::value(int32_t i) const
{
    return i >= 0 && i < handleCount() ? handles_[size_t(i)] : 0.0;
}

void TrackbarView::setValue(int32_t i, double value)
{
    if (i < 0 || i >= handleCount())
        return;
    // The gap comes in when the value reaches or passes a neighbour: between 0 and 100 with a gap
    // of 1, 100 becomes 99, while 99.5 stays.
    if (ordered_) {
        if (i > 0 && value <= handles_[size_t(i) - 1])
            value = handles_[size_t(i) - 1] + gap_;
        if (i + 1 < handleCount() && value >= handles_[size_t(i) + 1])
            value = handles_[size_t(i) + 1] - gap_;
    }
    handles_[size_t(i)] = std::max(std::min(value, upper_), lower_);
}

void TrackbarView::centreHandle(int32_t i)
{
    if (i > 0 && i + 1 < handleCount())
        setValue(i, (value(i + 1) + value(i - 1)) * 0.5);
}

int32_t TrackbarView::levelTrackInset(double dpr)
{
    // Truncates as render does for the triangle: at a ratio of 1.5, int(4.5) + 2 = 6.
    return int32_t(trackbarHandleHalfWidth * dpr) + trackbarHandleClearance;
}

double TrackbarView::pixelToValue(double px) const
{
    // With a range of 0..255, a bar of 110 and an inset of 5, pixel 55 gives 255 / 100 * 50 =
    // 127.5.
    return (max_ - min_) / trackLength() * (px - inset_) + min_;
}

double TrackbarView::valueToPixel(double value) const
{
    return inset_ + trackLength() / (max_ - min_) * (value - min_);
}

int32_t TrackbarView::nearestHandle(int32_t px) const
{
    const double at = pixelToValue(px);
    int32_t best = -1;
    double bestDistance = 0;
    for (int32_t i = 0; i < handleCount(); ++i) {
        const double distance = std::abs(handles_[size_t(i)] - at);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TrackbarView::mousePress(int32_t x, int32_t y)
{
    if (handles_.empty() || !rect_.contains(x, y))
        return;
    dragging_ = true;
    active_ = nearestHandle(x - rect_.x);
    // mouseMove takes off rect_.x itself, so it gets the unshifted x.
    mouseMove(x, y);
}

void TrackbarView::mouseMove(int32_t x, int32_t)
{
    if (!handles_.empty() && dragging_ && active_ != -1)
        setValue(active_, pixelToValue(x - rect_.x));
}

void TrackbarView::mouseRelease(int32_t, int32_t)
{
    // active_ stays, so activeHandle still tells which handle was dragged last.
    dragging_ = false;
}

void TrackbarView::render()
{
    copyRect(0, 0, background_, 0, 0, background_.width, background_.height);
    if (handles_.size() == 1) {
        drawGradientBar(*this, int32_t(valueToPixel(handles_[0])));
    } else if (handles_.size() > 1) {
        const double dpr = devicePixelRatio();
        const double s3 = int32_t(trackbarHandleHalfWidth * dpr);
        const double s7 = int32_t(trackbarHandleHeight * dpr);
        for (const double handle : handles_) {
            const double px = valueToPixel(handle);
            TFillParam param;
            param.antialias = 1;
            param.supersample = 1;
            fillPolygon({{px, 0}, {px + s3, s7}, {px - s3, s7}}, trackbarHandle, 255, param);
        }
    }
    // Comes after the handles to cover them and before the outline, which stays visible.
    if (!enabled_)
        fillRect(0, 0, width, height, trackbarDisabled);
    drawRectOutline(0, 0, rect_.w, rect_.h, trackbarFrame, 255);
}

void TrackbarView::redud(QPainter* painter)
{
    render();
    drawAt(painter, rect_.x, rect_.y);
}

} // namespace tolv
