/*
 * Plays the document's animation one frame per advance, in two separate halves. Advancing steps
 * the counter and leaves a finished picture in frameImage, either copied from the cache or
 * composed as tiles, scaled to the view and flattened. Painting only centres that picture over the
 * gradient, so a paint never renders a frame. Advancing requests no repaint itself; the caller has
 * to do that. The view needs its size from a resize event before a frame can be fitted.
 */
#include "ui/dialogs/widget_onion_frame.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

#include "engine/document/composite_targets.h"
#include "engine/document/manga_document.h"
#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/image_tile_stretch.h"

namespace {

constexpr int onionHintSide = 512;
constexpr uint32_t onionPaper = 0xFFFFFFFFu;
constexpr uint32_t onionShade = 0xFF808080u;
constexpr uint32_t onionOutline = 0xFF000000u;
constexpr uint8_t onionOutlineOpacity = 64;
constexpr int32_t onionNearest = 0;
constexpr int32_t onionAreaAverage = 1;
constexpr double onionSmoothBelowMagnification = 2.0;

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

// Cached frames are looked up by index alone, so call this whenever size, quality or document
// content changes. frameImage is kept and stays on show until the next advance.
void WidgetOnionFrame::clearCache()
{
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
    // The counter keeps growing and wraps here: with 5 frames, counter 7 shows frame 2. The first
    // advance therefore shows frame 1, not 0, when there are several.
    const int32_t i = counter % n;
    fromCache = false;
    const bool cacheable = n <= TOnionFrameCache::frameLimit;
    if (cacheable) {
        if (const tolv::CImage32* held = cache.find(i)) {
            frameImage = *held;
            fromCache = true;
            return;
        }
    }
    tolv::CImageTile<tolv::CImage32> tiled;
    if (!composer_.render(tiled, *document, frames, i, background))
        return;
    tolv::TRect fitted;
    tolv::fitAspect(view.width, view.height, tiled.width(), tiled.height(), fitted);
    if (fitted.w <= 0 || fitted.h <= 0 || !frameImage.resize(fitted.w, fitted.h))
        return;
    // Averaging needs both sides below double size: 300 pixels fitted to 512 is about 1.7 and is
    // smoothed, 256 to 512 is exactly 2 and stays nearest.
    const bool smooth = highQuality && double(fitted.w) / tiled.width() < onionSmoothBelowMagnification
        && double(fitted.h) / tiled.height() < onionSmoothBelowMagnification;
    tolv::stretchRectFromParallel(frameImage, tiled, 0, 0, fitted.w, fitted.h, smooth ? onionAreaAverage : onionNearest,
                                  nullptr);
    frameImage.flattenOnColour(onionPaper);
    frameImage.drawBorder(onionOutline, onionOutlineOpacity);
    ++rendered;
    if (cacheable)
        cache.store(i, frameImage);
}

void WidgetOnionFrame::redraw()
{
    view.fillVerticalGradient(onionPaper, onionShade);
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
    // The view is held in device pixels, rounded up to cover the edge: width 101 at ratio 1.5
    // gives 152.
    const double r = devicePixelRatioF();
    view.setDevicePixelRatio(r);
    view.resize(int(std::ceil(width() * r)), int(std::ceil(height() * r)));
    // Frames of the old size would show at the wrong scale; their memory goes at once.
    clearCache();
}
