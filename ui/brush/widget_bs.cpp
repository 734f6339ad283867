#include "ui/brush/widget_bs.h"

#include <QPainter>

#include <cmath>

WidgetBS::WidgetBS(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    setContentsMargins(0, 0, 0, 0);
}

void WidgetBS::updateImageSize()
{
    const double ratio = devicePixelRatioF();
    image.setDevicePixelRatio(ratio);
    image.resize(int32_t(std::ceil(width() * ratio)), int32_t(std::ceil(height() * ratio)));
    repaint();
}

void WidgetBS::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    image.drawAt(&painter, 0, 0);
}

void WidgetBS::resizeEvent(QResizeEvent*)
{
    updateImageSize();
}
