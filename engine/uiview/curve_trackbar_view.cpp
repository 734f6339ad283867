/*
 * Keeps a value and its marker in step through a slider curve and draws the bar into an image of
 * its own size. setValue goes from value to marker and a drag from marker to value, both with the
 * bar's width as track length. A resize leaves the marker as it was, so refresh has to follow it.
 */
#include "engine/uiview/curve_trackbar_view.h"

#include <algorithm>

#include "engine/uiview/trackbar_view.h"

namespace tolv {

namespace {

constexpr uint32_t curveTrackbarFrame = 0xff606060;
constexpr uint32_t curveTrackbarBackground = 0xffffffff;

} // namespace

void CurveTrackbarView::resize(int32_t x, int32_t y, int32_t w, int32_t h, double dpr)
{
    rect_ = TRect(x, y, w, h);
    setDevicePixelRatio(dpr);
    CImageView::resize(std::max(w, 1), std::max(h, 1));
    background_.resize(std::max(w, 1), std::max(h, 1));
    background_.fill(curveTrackbarBackground);
}

void CurveTrackbarView::setValue(double x)
{
    value_ = std::max(floor_, x);
    marker_ = curve_.valueToPosition(value_, rect_.w);
}

void CurveTrackbarView::mousePress(int32_t x, int32_t y)
{
    if (!rect_.contains(x, y))
        return;
    // Must be set before the call below, which ignores moves outside a drag.
    dragging_ = true;
    mouseMove(x, y);
}

void CurveTrackbarView::mouseMove(int32_t x, int32_t)
{
    if (!dragging_)
        return;
    marker_ = std::max(0, x - rect_.x);
    value_ = curve_.positionToValue(marker_, rect_.w);
    render();
}

void CurveTrackbarView::mouseRelease(int32_t, int32_t)
{
    dragging_ = false;
}

void CurveTrackbarView::render()
{
    // Wipes the marker drawn by the previous render.
    copyRect(0, 0, background_, 0, 0, background_.width, background_.height);
    drawGradientBar(*this, int32_t(marker_));
    drawRectOutline(0, 0, rect_.w, rect_.h, curveTrackbarFrame, 255);
}

void CurveTrackbarView::redud(QPainter* painter)
{
    render();
    drawAt(painter, rect_.x, rect_.y);
}

} // namespace tolv
