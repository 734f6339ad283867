#include "ui/features/onionplay/widget_onion_frame.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "engine/document/manga_document.h"
#include "engine/tile/image_tile.h"

namespace {

constexpr int onionHintSide = 512;
constexpr uint32_t onionBackdropTop = 0xFFFFFFFFu;
constexpr uint32_t onionShade = 0xFF808080u;
// Frames finished ahead at most: enough to keep the pool busy between two ticks, each holding one
// frame image and the tiles its composite does not share with the background.
constexpr int32_t onionFramesAhead = 2;

} // namespace

WidgetOnionFrame::WidgetOnionFrame(TDocumentSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    frameImage.resize(0, 0);
}

QSize WidgetOnionFrame::sizeHint() const
{
    return QSize(onionHintSide, onionHintSide);
}

void WidgetOnionFrame::clearCache()
{
    ahead_.cancel();
    cache.clear();
    composer_.clear();
    fromCache = false;
}

void WidgetOnionFrame::advance(bool highQuality)
{
    ++counter;
    renderFrame(highQuality);
}

void WidgetOnionFrame::renderFrame(bool highQuality)
{
    tolv::CMangaDocument* document = source_ ? source_() : nullptr;
    if (!document)
        return;
    int32_t background = 0;
    const std::vector<int32_t> frames = document->getAnimation().getFrames(background);
    const int32_t n = int32_t(frames.size());
    if (n == 0)
        return;
    const int32_t i = counter % n;
    fromCache = false;
    if (highQuality != aheadQuality_) {
        ahead_.cancel();
        aheadQuality_ = highQuality;
    }
    const bool cacheable = n <= TOnionFrameCache::frameLimit;
    if (const tolv::CImage32* held = cacheable ? cache.find(i) : nullptr) {
        frameImage = *held;
        fromCache = true;
    } else if (ahead_.holds(i) || startFrame(*document, frames, i, background, highQuality)) {
        if (std::unique_ptr<tolv::CImage32> finished = ahead_.take(i)) {
            frameImage = *finished;
            ++rendered;
            if (cacheable)
                cache.store(i, std::move(finished));
        }
    }
    // The frames the next ticks will not find in the cache are composited now and finished on the
    // pool while this one shows.
    for (int32_t k = 1; k <= std::min(onionFramesAhead, n - 1); ++k) {
        const int32_t next = (i + k) % n;
        if ((cacheable && cache.find(next)) || ahead_.holds(next))
            continue;
        if (ahead_.pending() >= onionFramesAhead || !startFrame(*document, frames, next, background, highQuality))
            break;
    }
}

bool WidgetOnionFrame::startFrame(tolv::CMangaDocument& document, const std::vector<int32_t>& frames, int32_t i,
                                  int32_t background, bool highQuality)
{
    tolv::CImageTile<tolv::CImage32> tiled;
    if (!composer_.render(tiled, document.layerStack(), frames, i, background))
        return false;
    ahead_.start(i, tiled, view.width, view.height, highQuality);
    return ahead_.holds(i);
}

void WidgetOnionFrame::redraw()
{
    view.fillVerticalGradient(onionBackdropTop, onionShade);
    if (frameImage.width > 0 && frameImage.height > 0)
        view.blendImage(view.width / 2 - frameImage.width / 2, view.height / 2 - frameImage.height / 2, frameImage,
                        255);
}

void WidgetOnionFrame::paintEvent(QPaintEvent*)
{
    redraw();
    QPainter painter(this);
    view.drawAt(&painter, 0, 0);
}

void WidgetOnionFrame::resizeEvent(QResizeEvent*)
{
    const double r = devicePixelRatioF();
    view.setDevicePixelRatio(r);
    view.resize(int(std::ceil(width() * r)), int(std::ceil(height() * r)));
    // Frames of the old size would show at the wrong scale; their memory goes at once.
    clearCache();
}
