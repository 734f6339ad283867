#include "ui/smalldialogs/widget_histogram.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/selection/manga_selection.h"
#include "engine/tileops/histogram.h"
#include "engine/uiview/trackbar_view.h"
#include "ui/canvas/widget_child.h"

namespace {

constexpr int histogramHintHeight = 120;
// The bars as counted, not scaled up.
constexpr double histogramFullScale = 1.0;
constexpr double histogramBins = 256.0;
// A level bar's track runs from value 0 to value 255.
constexpr double histogramTrackValues = 255.0;

const tolv::CMangaDocument* histogramDocument(const WidgetChild* canvas)
{
    return canvas ? &canvas->document() : nullptr;
}

// The active layer of the current canvas when it is a 32-bit or an 8-bit layer, the kinds levels change.
const tolv::CMangaLayer* histogramLayer(const tolv::CMangaDocument* document)
{
    const tolv::CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    return layer && (layer->kind == tolv::CMangaLayer::kind32 || layer->kind == tolv::CMangaLayer::kind8) ? layer
                                                                                                          : nullptr;
}

} // namespace

WidgetHistogram::WidgetHistogram(TCanvasSource canvas, QWidget* parent)
    : QWidget(parent), canvas_(std::move(canvas)), view_(8, 8)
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
    const tolv::CMangaDocument* document = histogramDocument(canvas_());
    const tolv::CMangaLayer* layer = histogramLayer(document);
    if (!layer)
        return;
    // The pixels the filter will change: the selection's when there is one, as the run takes it.
    tolv::CMangaSelection* selection = document->activeSelectionMask();
    tolv::CImageTile<tolv::CImage8>* mask = selection ? &selection->mask : nullptr;
    tolv::CFilterApplier applier;
    if (layer->kind == tolv::CMangaLayer::kind8) {
        applier.setup(layer->image8, layer->attributes.ofsx, layer->attributes.ofsy, mask, nullptr);
        applier.countHistogram8(layer->image8, red_.data());
        // A grey layer shows its one histogram in all three colours.
        green_ = red_;
        blue_ = red_;
        return;
    }
    applier.setup(layer->image32, layer->attributes.ofsx, layer->attributes.ofsy, mask, nullptr);
    applier.countRgbHistograms(layer->image32, red_.data(), green_.data(), blue_.data());
}

void WidgetHistogram::drawHistogram(int black, int white)
{
    marks_ = TMarks{black, white};
    if (!histogramLayer(histogramDocument(canvas_())))
        return;
    if (!underLevelBar_) {
        tolv::drawRgbHistogram(red_.data(), green_.data(), blue_.data(), view_, histogramFullScale, black, white);
        return;
    }
    // Bin v is centred where a level bar of this width puts value v, so a handle stands over its
    // bin: the bins run from half a bin before the bar's track to half a bin past its end.
    const int32_t inset = tolv::TrackbarView::levelTrackInset(devicePixelRatioF());
    const double perValue = double(std::max(view_.width - 2 * inset, 1)) / histogramTrackValues;
    tolv::CImage32 bins(std::max(int32_t(std::lround(perValue * histogramBins)), 1), view_.height);
    tolv::drawRgbHistogram(red_.data(), green_.data(), blue_.data(), bins, histogramFullScale, black, white);
    view_.fill(tolv::histogramBackground);
    view_.copy(int32_t(std::lround(inset - perValue / 2)), 0, bins);
}

void WidgetHistogram::setUnderLevelBar(bool on)
{
    underLevelBar_ = on;
    if (marks_)
        drawHistogram(marks_->black, marks_->white);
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
    // A new view's pixels are uninitialised memory: they are never shown, whether or not a layer draws.
    view_.fill(tolv::histogramBackground);
    if (marks_)
        drawHistogram(marks_->black, marks_->white);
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
