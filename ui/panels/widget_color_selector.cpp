#include "ui/panels/widget_color_selector.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"

WidgetColorSelector::WidgetColorSelector(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(32, 32);
}

void WidgetColorSelector::rebuildImage()
{
    const double ratio = devicePixelRatioF();
    const int w = std::max(1, int(std::ceil(width() * ratio)));
    const int h = std::max(1, int(std::ceil(height() * ratio)));
    image_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    const QColor fore = QColor::fromRgb(state ? state->getForeColor() : 0xff000000);
    const int hue = std::max(0, fore.hsvHue());
    // White to the full hue across, then darkened to black downwards.
    QPainter painter(&image_);
    const QRectF area(0, 0, w / ratio, h / ratio);
    QLinearGradient across(area.topLeft(), area.topRight());
    across.setColorAt(0.0, Qt::white);
    across.setColorAt(1.0, QColor::fromHsv(hue, 255, 255));
    painter.fillRect(area, across);
    QLinearGradient down(area.topLeft(), area.bottomLeft());
    down.setColorAt(0.0, QColor(0, 0, 0, 0));
    down.setColorAt(1.0, Qt::black);
    painter.fillRect(area, down);
    update();
}

void WidgetColorSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image_);
}

void WidgetColorSelector::resizeEvent(QResizeEvent*)
{
    rebuildImage();
}
