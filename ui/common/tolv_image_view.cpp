#include "ui/common/tolv_image_view.h"

#include <QPainter>
#include <QTimerEvent>

#include <cmath>

namespace {

constexpr uint32_t checkerGrey = 0xFFF0F0F0u;
constexpr uint32_t checkerWhite = 0xFFFFFFFFu;
constexpr double checkerPeriod = 8.0;
constexpr uint8_t opaque = 255;

} // namespace

TolvImageView::TolvImageView(QWidget* parent) : QWidget(parent)
{
}

TolvImageView::~TolvImageView()
{
    if (timerId != 0)
        killTimer(timerId);
}

void TolvImageView::relayout()
{
    const double ratio = devicePixelRatioF();
    screen.setDevicePixelRatio(ratio);
    const auto w = int32_t(std::ceil(width() * ratio));
    const auto h = int32_t(std::ceil(height() * ratio));
    if (!screen.resize(w, h) || !background.resize(w, h))
        return;
    drawBackground(false);
    if (!content.resize(w, h))
        return;
    content.fill(0);
    drawContent(false);
    if (!overlay.resize(w, h))
        return;
    overlay.fill(0);
    drawOverlay(false);
    dirtyRect.set(0, 0, w, h);
    compose();
}

void TolvImageView::compose()
{
    const tolv::TRect& r = dirtyRect;
    screen.copyRect(r, background);
    screen.blendImage(r.x, r.y, content, r.x, r.y, r.w, r.h, opaque);
    screen.blendImage(r.x, r.y, overlay, r.x, r.y, r.w, r.h, opaque);
    const double ratio = screen.devicePixelRatio();
    update(QRectF(r.x / ratio, r.y / ratio, r.w / ratio, r.h / ratio).toAlignedRect());
}

void TolvImageView::drawBackground(bool)
{
    background.fillChecker(checkerGrey, checkerWhite, int32_t(checkerPeriod * screen.devicePixelRatio()));
}

void TolvImageView::drawContent(bool)
{
}

void TolvImageView::drawOverlay(bool)
{
}

void TolvImageView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId) {
        QWidget::timerEvent(event);
        return;
    }
    if (resized) {
        relayout();
        resized = false;
    }
}

void TolvImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    screen.draw(&painter);
}

void TolvImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resized = true;
}

void TolvImageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!needsFirstLayout)
        return;
    relayout();
    timerId = startTimer(relayoutTimerMsec, Qt::CoarseTimer);
    needsFirstLayout = false;
}

void PreparedTolvImageView::setSource(tolv::CImage32* image)
{
    source = image;
    sourceChanged();
}

void PreparedTolvImageView::sourceChanged()
{
    drawContent(true);
    drawOverlay(true);
    compose();
}

void PreparedTolvImageView::drawContent(bool force)
{
    if (placement.w > 0 && placement.h > 0) {
        content.fillRect(placement.x, placement.y, placement.w, placement.h, 0u);
        dirtyRect.unite(placement);
    }
    if (!source) {
        placement.clear();
        preparedSize = QSize();
        return;
    }
    const QSize size(content.width, content.height);
    const bool otherBuckets = size.width() / prepareBucket != preparedSize.width() / prepareBucket
        && size.height() / prepareBucket != preparedSize.height() / prepareBucket;
    if (force || !preparedSize.isValid() || otherBuckets) {
        prepareImage(force);
        preparedSize = size;
    }
    placement.x = (content.width - placement.w) / 2;
    placement.y = (content.height - placement.h) / 2;
    content.copy(placement.x, placement.y, prepared);
    dirtyRect.unite(placement);
}
