#include "ui/smalldialogs/widget_histogram.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/tileops/histogram.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"

namespace {

constexpr int histogramHintHeight = 120;
// The bars as counted, not scaled up.
constexpr double histogramFullScale = 1.0;

// The active layer of the current canvas when it is a 32-bit layer.
const tolv::CMangaLayer* histogramLayer()
{
    const ICanvasHost* host = dynamic_cast<const ICanvasHost*>(AppContext::instance().mainWindow);
    const WidgetChild* canvas = host ? host->currentChild() : nullptr;
    const tolv::CMangaLayer* layer =
        canvas && canvas->canvas.document ? canvas->canvas.document->getActiveLayer() : nullptr;
    return layer && layer->kind == tolv::CMangaLayer::kind32 ? layer : nullptr;
}

} // namespace

WidgetHistogram::WidgetHistogram(QWidget* parent) : QWidget(parent), view_(8, 8)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

QSize WidgetHistogram::sizeHint() const
{
    return QSize(1, histogramHintHeight);
}

void WidgetHistogram::computeHistograms()
{
    red_.fill(0);
    green_.fill(0);
    blue_.fill(0);
    if (const tolv::CMangaLayer* layer = histogramLayer())
        tolv::countRgbHistogramsOfTiles(red_.data(), green_.data(), blue_.data(), layer->image32);
}

void WidgetHistogram::drawHistogram(int black, int white)
{
    if (!histogramLayer())
        return;
    tolv::drawRgbHistogram(red_.data(), green_.data(), blue_.data(), view_, histogramFullScale, black, white);
}

void WidgetHistogram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    view_.draw(&painter);
}

void WidgetHistogram::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const double ratio = devicePixelRatioF();
    view_.setDevicePixelRatio(ratio);
    view_.resize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
}

void WidgetHistogram::mousePressEvent(QMouseEvent*)
{
    update();
}

void WidgetHistogram::mouseReleaseEvent(QMouseEvent*)
{
    update();
}

void WidgetHistogram::mouseMoveEvent(QMouseEvent*)
{
    update();
}
