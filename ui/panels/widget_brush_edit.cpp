/*
 * Keeps a sample stroke of a brush in an image sized in device pixels; painting shows the stroke
 * last rendered.
 */
#include "ui/panels/widget_brush_edit.h"

#include <QPainter>

#include <cmath>

#include "engine/brush/brush_sample.h"

namespace {

// 0: the sample's default wave, a quarter of the image height.
constexpr int32_t brushEditWaveHeight = 0;

} // namespace

WidgetBrushEdit::WidgetBrushEdit(QWidget* parent) : QWidget(parent)
{
    const double r = devicePixelRatioF();
    image.setDevicePixelRatio(r);
    // Rounded up so that a fractional ratio leaves no uncovered edge: at 1.25 the image is 563 by
    // 188 pixels.
    image.resize(int32_t(std::ceil(canvasWidth * r)), int32_t(std::ceil(canvasHeight * r)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
}

void WidgetBrushEdit::updateBrushPreview(const tolv::TBrushInfo& brush)
{
    tolv::renderBrushSample(brush, image, 0, true, brushEditWaveHeight, false, image.devicePixelRatio());
    repaint();
}

void WidgetBrushEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    image.draw(&painter);
}
