#include "ui/panels/widget_brush_preview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

WidgetBrushPreview::WidgetBrushPreview(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(24);
}

void WidgetBrushPreview::updatePreview()
{
    const WidgetChild* child = panelCanvas();
    previewResolution = child ? child->canvas.document->getDpi() : 0;
    const double ratio = devicePixelRatioF();
    const int w = std::max(1, int(std::ceil(width() * ratio)));
    const int h = std::max(1, int(std::ceil(height() * ratio)));
    image_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::white);
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    const tolv::TBrushInfo* brush = state ? state->getBrush() : nullptr;
    if (brush) {
        // One wave across the panel, as wide as the brush but never wider than the panel.
        const double lw = std::min(brush->size, height() * 0.8);
        QColor colour = QColor::fromRgba(state->getForeColor());
        colour.setAlphaF(float(std::clamp(brush->alpha, 0.0, 1.0)));
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, std::max(1.0, lw), Qt::SolidLine, Qt::RoundCap));
        const double y = height() * 0.5;
        const double x0 = lw * 0.5 + 2.0;
        const double x1 = std::max(x0, width() - lw * 0.5 - 2.0);
        QPainterPath path(QPointF(x0, y));
        path.cubicTo(QPointF((x0 + x1) * 0.35, y - height() * 0.3), QPointF((x0 + x1) * 0.65, y + height() * 0.3),
                     QPointF(x1, y));
        painter.drawPath(path);
    }
    update();
}

void WidgetBrushPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image_);
}

void WidgetBrushPreview::resizeEvent(QResizeEvent*)
{
    updatePreview();
}
