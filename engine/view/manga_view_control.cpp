/*
 * Turns zoom, fit, rotation and mirror commands into changes of the view's transform, mostly
 * followed by a redraw. The zoom steps share one order: find the document point to hold while the
 * old zoom still applies, change the zoom, then pan that point back to its place.
 */
#include "engine/view/manga_view_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int32_t controlRulerBand = 20;
constexpr int32_t controlMinFitSize = 10;

} // namespace

// With the view panned off the page, the nearest page point is held instead: a centre at x -300
// becomes 0, so zooming brings the page back.
void CMangaViewControl::clampedCenter(double& cx, double& cy) const
{
    view->getCenterOnCanvas(cx, cy);
    cx = std::clamp(cx, 0.0, view->documentWidth());
    cy = std::clamp(cy, 0.0, view->documentHeight());
}

void CMangaViewControl::setZoomKeepCenter(double z)
{
    double cx = 0;
    double cy = 0;
    clampedCenter(cx, cy);
    view->transform.setZoom(z);
    scrollToCenter(cx, cy);
}

void CMangaViewControl::stepZoom(bool in)
{
    double cx = 0;
    double cy = 0;
    clampedCenter(cx, cy);
    if (in)
        view->transform.zoomIn();
    else
        view->transform.zoomOut();
    scrollToCenter(cx, cy);
}

void CMangaViewControl::zoomIn()
{
    stepZoom(true);
}

void CMangaViewControl::zoomOut()
{
    stepZoom(false);
}

void CMangaViewControl::stepZoomAt(bool in, double sx, double sy)
{
    const TMangaSettings* settings = view->document ? view->document->settings : nullptr;
    if (settings && settings->zoomAtViewCenter) {
        stepZoom(in);
        return;
    }
    double cx = 0;
    double cy = 0;
    view->screenToCanvas(sx, sy, cx, cy);
    // A pointer beside the page takes the nearest page point as its anchor, and that point then
    // moves under the pointer.
    cx = std::clamp(cx, 0.0, view->documentWidth());
    cy = std::clamp(cy, 0.0, view->documentHeight());
    if (in)
        view->transform.zoomIn();
    else
        view->transform.zoomOut();
    zoomAroundAndUpdate(cx, cy, sx, sy);
}

void CMangaViewControl::zoomInAt(double sx, double sy)
{
    stepZoomAt(true, sx, sy);
}

void CMangaViewControl::zoomOutAt(double sx, double sy)
{
    stepZoomAt(false, sx, sy);
}

void CMangaViewControl::zoomToFit()
{
    const TMangaSettings* settings = view->document ? view->document->settings : nullptr;
    const bool rulers = settings && settings->viewMarginBand;
    double aw = view->getWidth();
    double ah = view->getHeight();
    if (rulers) {
        aw -= controlRulerBand;
        ah -= controlRulerBand;
    }
    // Too small a view keeps its zoom; this also rules out a zero or negative one.
    if (aw < controlMinFitSize || ah < controlMinFitSize)
        return;
    double fw = view->documentWidth();
    double fh = view->documentHeight();
    const CMangaViewTransform& t = view->transform;
    if (t.angle != 0.0) {
        double rw = 0;
        double rh = 0;
        TRect(0, 0, int32_t(fw), int32_t(fh)).rotatedSize(t.angle, rw, rh);
        // One pixel is added before truncating, so a fractional size never rounds down: 1414.2
        // becomes 1415.
        fw = std::trunc(rw + 1);
        fh = std::trunc(rh + 1);
    }
    // The tighter axis decides, with 1% left free: a 2000 x 1000 page in a free area of 1000 x 800
    // gets 0.5 * 0.99 = 0.495.
    view->transform.setZoom(std::min(ah / fh, aw / fw) * 0.99);
    view->clearCache();
    view->centerDocument();
    // The rulers take the top and left edges, so the free area's centre lies half a band further
    // right and down. This has to follow centerDocument, which sets the pan.
    if (rulers)
        view->transform.scrollBy(controlRulerBand / 2, controlRulerBand / 2);
}

void CMangaViewControl::scrollToCenter(double cx, double cy)
{
    view->centerOn(cx, cy);
    view->update();
}

void CMangaViewControl::zoomAroundAndUpdate(double cx, double cy, double sx, double sy)
{
    view->zoomAround(cx, cy, sx, sy);
    view->update();
}

void CMangaViewControl::zoomAroundFast(double cx, double cy, double sx, double sy)
{
    view->zoomAround(cx, cy, sx, sy);
    TViewUpdateOptions options;
    options.quality = 0;
    view->invalidate(options);
}

void CMangaViewControl::setRotation(double a, bool force)
{
    constexpr double turn = 2.0 * std::numbers::pi;
    // Adds or subtracts a single turn, so the angle passed in may be at most one turn outside the
    // range from 0 to 2 pi.
    if (a < 0.0)
        a += turn;
    else if (a >= turn)
        a -= turn;
    const double old = view->transform.angle;
    view->transform.setRotation(a);
    // Only a turn between two non-zero angles takes the rotating redraw; starting from or arriving
    // at 0 gets the full update.
    if (old == 0.0 || a == 0.0 || force)
        view->update();
    else
        view->invalidateRotating();
}

void CMangaViewControl::rotateBy(double delta)
{
    setRotation(view->transform.angle + delta, false);
}

void CMangaViewControl::resetRotation()
{
    view->resetScrollMemory();
    view->transform.setRotation(0.0);
    view->transform.xFactor = 1.0;
    view->update();
}

void CMangaViewControl::toggleMirror()
{
    view->resetScrollMemory();
    view->transform.xFactor = -view->transform.xFactor;
    // xFactor is written directly, so the view has to be marked as moved here.
    view->markViewMoved(false);
    view->update();
}

void CMangaViewControl::resizeView(int32_t w, int32_t h, double ratio)
{
    view->resize(w, h, ratio);
}

void CMangaViewControl::setSnappedPointerPos(double x, double y)
{
    double sx = 0;
    double sy = 0;
    view->canvasToScreen(x, y, sx, sy);
    snappedPointerX = int32_t(sx);
    snappedPointerY = int32_t(sy);
}

} // namespace tolv
