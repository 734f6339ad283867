/*
 * Shows the active brush as a dab panel on the left and a sample stroke beside it. Both are drawn
 * into images of their own and joined in viewImage, which is what painting puts on the widget.
 * resizeEvent sizes the three images before anything is drawn. updateSample renders the stroke but
 * does not show it; updatePreview draws the dab, copies both parts and repaints, so it has to come
 * second.
 */
#include "ui/panels/widget_brush_preview.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/base/unit_conversion.h"
#include "engine/brush/brush_sample.h"
#include "engine/document/manga_document.h"
#include "engine/draw/brush_circle.h"
#include "engine/draw/soft_frame.h"
#include "engine/paint/brush_info.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_brush_control.h"

namespace {

constexpr uint32_t previewBackground = 0xff808080;
constexpr uint32_t previewDabBackground = 0xffffffff;
constexpr uint32_t previewDab = 0xff404040;
constexpr uint32_t previewMinimumDab = 0xff000000;
constexpr uint32_t previewFrame = 0xff000000;
constexpr uint8_t previewFrameOpacity = 96;
const QColor previewTextColour(QStringLiteral("#589DD0"));
// The widest sample and dab panel, in logical pixels.
constexpr double previewSampleWidest = 512.0;
// The sample's wave height in logical pixels.
constexpr double previewWaveHeight = 13.0;
constexpr int previewTextLeft = 4;
constexpr int previewTextGap = 8;

// A disc of the radius centred in the image; a radius past the image's larger side fills it.
void drawPreviewDab(tolv::CImage32& image, double radius, uint32_t colour)
{
    // The farthest corner is at most about 0.71 of the larger side from the centre, so such a disc
    // covers the whole image: at 100 by 60 the corner is 58.3 away.
    if (radius > std::max(image.width, image.height))
        image.fill(colour);
    else
        tolv::drawBrushCircle(image, image.width * 0.5, image.height * 0.5, radius, tolv::widgetDabStyle(colour));
}

} // namespace

QString brushPreviewMillimetres(double size, uint32_t dpi)
{
    constexpr double millimetresPerCm = 10.0;
    return QString::number(tolv::pixelToCm(size, int32_t(dpi)) * millimetresPerCm, 'f', 2) + QStringLiteral("mm");
}

WidgetBrushPreview::WidgetBrushPreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void WidgetBrushPreview::onUiPixelRatioChanged()
{
    updateSample();
}

void WidgetBrushPreview::resizeEvent(QResizeEvent*)
{
    const double r = devicePixelRatioF();
    const int w = int(std::ceil(width() * r));
    const int h = int(std::ceil(height() * r));
    const int widest = int(std::ceil(previewSampleWidest * r));
    viewImage.setDevicePixelRatio(r);
    viewImage.resize(w, h);
    dabImage.setDevicePixelRatio(r);
    // Two fifths of the width, but no wider than high: 300 by 100 gives a dab panel of 100 and a
    // sample of 200. The lower bound of 1 keeps a width in a very narrow widget.
    const int d = std::clamp(std::min(h, 2 * (w / 5)), 1, widest);
    dabImage.resize(d, h);
    sampleImage.resize(std::min(widest, std::max(w - d, 1)), h);
    // The old stroke does not fit the new size, so the next render is taken even if its script
    // reports an error.
    sampleDrawn_ = false;
    updateSample();
    updatePreview();
}

void WidgetBrushPreview::updateSample()
{
    const tolv::TBrushInfo* brush = panelActiveBrush();
    if (!brush || sampleImage.width <= 0 || sampleImage.height <= 0)
        return;
    const double r = viewImage.devicePixelRatio();
    // A separate image, so a failed render leaves the shown sample untouched.
    tolv::CImage32 drawn;
    drawn.resize(sampleImage.width, sampleImage.height);
    const std::string error = tolv::renderBrushSample(*brush, drawn, 0, true, int32_t(previewWaveHeight * r), false, r);
    // A script that failed or ran out of time keeps the sample drawn before it.
    if (!error.empty() && sampleDrawn_)
        return;
    sampleImage.copyRect(0, 0, drawn, 0, 0, drawn.width, drawn.height);
    sampleDrawn_ = true;
}

void WidgetBrushPreview::updatePreview()
{
    viewImage.fill(previewBackground);
    dabImage.fill(previewDabBackground);
    const WidgetChild* child = panelCanvas();
    previewResolution = child ? child->document().getDpi() : 0;
    if (const tolv::TBrushInfo* brush = panelActiveBrush()) {
        double radius = brush->size * 0.5;
        // Size 40 at zoom 0.5 gives a radius of 10; without a canvas it stays 20.
        if (child)
            radius *= child->view().transform.zoom;
        drawPreviewDab(dabImage, radius, previewDab);
        // Drawn second, as the larger dab would cover it. minR is a fraction of the radius: 0.25
        // of 20 gives 5.
        drawPreviewDab(dabImage, radius * brush->minR, previewMinimumDab);
        if (QImage* image = dabImage.image()) {
            QPainter painter(image);
            painter.setPen(previewTextColour);
            const QFontMetrics metrics(painter.font());
            const QString mark = QStringLiteral("*");
            if (brush->storedSize != brush->size)
                painter.drawText(previewTextLeft, metrics.height(), mark);
            // The star's width is left free even when no star is drawn, so the text does not
            // shift.
            if (child)
                painter.drawText(metrics.horizontalAdvance(mark) + previewTextGap, metrics.height(),
                                 brushPreviewMillimetres(brush->size, previewResolution));
        }
        tolv::drawSoftFrame(dabImage, previewFrame, previewFrameOpacity);
    }
    viewImage.copyRect(0, 0, dabImage, 0, 0, dabImage.width, dabImage.height);
    // A view wider than both parts keeps the background colour at its right end.
    viewImage.copyRect(dabImage.width, 0, sampleImage, 0, 0, sampleImage.width, sampleImage.height);
    repaint();
}

void WidgetBrushPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    viewImage.drawAt(&painter, 0, 0);
}

void WidgetBrushPreview::mousePressEvent(QMouseEvent*)
{
    // Restored before the refreshes below, which read the size from this same record.
    if (tolv::TBrushInfo* brush = panelActiveBrush())
        brush->setSize(brush->storedSize);
    panelRepaintBrushList();
    if (WidgetBrushControl* control = panelServices().brushControl)
        control->updateControl();
    updateSample();
    updatePreview();
}
