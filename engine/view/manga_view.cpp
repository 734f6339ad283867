/*
 * Keeps the view's image buffers in step with the window size and converts between screen and
 * canvas positions. Both directions work from the centres of the view and the document: canvas to
 * screen applies zoom, then pan, then rotation and mirroring, and screen to canvas undoes these in
 * reverse. Centring, zooming and line snapping rest on the same formulas, so a change to one
 * direction has to be matched in the other and in zoomAround. Changed areas are queued in a
 * bounded present list, and view changes are recorded as marks.
 */
#include "engine/view/manga_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/pixel/paste_op.h"
#include "engine/view/manga_view_overlay.h"

namespace tolv {

// The overlay gets a pointer back to this view. The two work images start at 1 by 1.
CMangaView::CMangaView() : overlay(std::make_unique<CMangaViewOverlay>(this))
{
    stretchImage.resize(1, 1);
    composeImage.resize(1, 1);
}

// Defined here, where the overlay's header is included, because unique_ptr needs the complete type
// to delete it.
CMangaView::~CMangaView() = default;

// Sizes the buffers for a new window size. Without a document or its settings the optional buffers
// count as switched off.
void CMangaView::resize(int32_t w, int32_t h, double ratio)
{
    const TMangaSettings* settings = document ? document->settings : nullptr;
    screenImage.setDevicePixelRatio(ratio);
    screenImage.resize(w, h);
    scrollImage.setDevicePixelRatio(ratio);
    if (settings && settings->viewScrollBuffer)
        scrollImage.resize(w + scrollMargin, h + scrollMargin);
    else
        scrollImage.resize(1, 1);
    if (settings && settings->viewTileCache) {
        // Six times the tiles that cover the scroll image.
        const int32_t side = CMangaRenderCache::tileSide;
        // The division rounds down, so 2 is added for the partial tiles at the edges. With a side
        // of 256 and 1000 by 800 pixels including the margin, this is (3 + 2) * (3 + 2) * 6 = 150
        // tiles.
        renderCache.resize(((h + scrollMargin) / side + 2) * ((w + scrollMargin) / side + 2) * 6);
    }
    devicePixelRatio = ratio;
    width = w;
    height = h;
    overlay->resizeRulers(w, h, ratio);
    if (settings && settings->viewOverlayBuffer) {
        cleanImage.setDevicePixelRatio(ratio);
        cleanImage.resize(w, h);
    }
    markViewMoved(false);
}

// Shrinks the images to 1 by 1 and hands out the current size. The width and height members keep
// their values, so the caller can pass the size to resize to get the buffers back.
void CMangaView::releaseBuffers(int32_t& outW, int32_t& outH)
{
    outW = width;
    outH = height;
    clearCache();
    scrollImage.resize(1, 1);
    cleanImage.resize(1, 1);
    stretchImage.resize(1, 1);
    composeImage.resize(1, 1);
    screenImage.resize(1, 1);
}

void CMangaView::resetScrollMemory()
{
    scrollPanX = noScrollPan;
    scrollPanY = noScrollPan;
}

void CMangaView::present(CImage32* image)
{
    // The null test is needed before the size is read from the image.
    if (image)
        presentRect(image, 0, 0, image->width, image->height);
}

void CMangaView::presentRect(CImage32* image, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (presentList.size() < size_t(maxPresentEntries)) {
        presentList.push_back(TPresentEntry{image, x, y, w, h});
        return;
    }
    // The window repaints the union of the entries: folding the rectangle into the last entry
    // keeps it inside that union instead of losing it.
    TPresentEntry& last = presentList.back();
    // A last entry of 10 by 10 at (0, 0) joined with 10 by 10 at (20, 0) becomes 30 by 10, so the
    // gap is repainted too.
    TRect bounds(last.x, last.y, last.w, last.h);
    bounds.unite(TRect(x, y, w, h));
    last.x = bounds.x;
    last.y = bounds.y;
    last.w = bounds.w;
    last.h = bounds.h;
}

void CMangaView::saveCleanImage()
{
    // Tests the same setting under which resize gives cleanImage the screen's size.
    if (document && document->settings && document->settings->viewOverlayBuffer)
        cleanImage.copyRect(0, 0, screenImage, 0, 0, screenImage.width, screenImage.height);
}

// The first enabled button in list order that contains the point wins. The pointer stays owned by
// overlayButtons and is valid only while the button is in it.
TOverlayButton* CMangaView::findOverlayButtonAt(int32_t x, int32_t y)
{
    for (const std::unique_ptr<TOverlayButton>& button : overlayButtons)
        if (button->enabled && button->rect.contains(x, y))
            return button.get();
    return nullptr;
}

void CMangaView::drawOverlayButtons()
{
    TLayerBlend blend;
    blend.op = PASTE_NORMAL;
    for (const std::unique_ptr<TOverlayButton>& button : overlayButtons)
        if (button->enabled)
            screenImage.blitAll(blend, button->rect.x, button->rect.y, button->image);
}

double CMangaView::documentWidth() const
{
    return document ? double(document->width) : 0.0;
}

double CMangaView::documentHeight() const
{
    return document ? double(document->height) : 0.0;
}

void CMangaView::viewAndDocumentSize(double& w, double& h, double& docW, double& docH) const
{
    w = double(width);
    h = double(height);
    docW = documentWidth();
    docH = documentHeight();
}

// Marks are set here and not taken back: passing false leaves an earlier zoom mark standing.
void CMangaView::markViewMoved(bool zoomChanged)
{
    viewMovedMark = 1;
    if (zoomChanged)
        zoomChangedMark = 1;
}

// Inverse of canvasToScreen. Multiplying by the mirror factors undoes them only because a factor
// is 1 or -1. With a view width of 800, a document width of 1000, zoom 2, no pan or angle and
// xFactor -1, screen x 500 gives a = -100 and canvas x 450. The zoom must not be zero.
void CMangaView::screenToCanvas(double x, double y, double& outX, double& outY) const
{
    if (!transform.isRotatedOrMirrored()) {
        transform.screenToCanvasPlain(x, y, outX, outY);
        return;
    }
    const double c = std::cos(transform.angle);
    const double s = std::sin(transform.angle);
    const double a = (x - width * 0.5) * transform.xFactor;
    const double b = (y - height * 0.5) * transform.yFactor;
    outX = (a * c - b * s - transform.panX) / transform.zoom + documentWidth() * 0.5;
    outY = (b * c + a * s - transform.panY) / transform.zoom + documentHeight() * 0.5;
}

void CMangaView::canvasToScreen(double x, double y, double& outX, double& outY) const
{
    if (!transform.isRotatedOrMirrored()) {
        transform.canvasToScreenPlain(x, y, outX, outY);
        return;
    }
    const double c = std::cos(transform.angle);
    const double s = std::sin(transform.angle);
    // Pan is added after the zoom and before the rotation, so it is counted in zoomed pixels along
    // the document's own axes.
    const double a = (x - documentWidth() * 0.5) * transform.zoom + transform.panX;
    const double b = (y - documentHeight() * 0.5) * transform.zoom + transform.panY;
    outX = (a * c + b * s) * transform.xFactor + width * 0.5;
    outY = (b * c - a * s) * transform.yFactor + height * 0.5;
}

// Overwrites the canvas position with the screen position and also returns the new x.
double CMangaView::canvasToScreenInPlace(double& x, double& y) const
{
    double sx = 0.0;
    double sy = 0.0;
    canvasToScreen(x, y, sx, sy);
    x = sx;
    y = sy;
    return sx;
}

void CMangaView::getCenterOnCanvas(double& outX, double& outY) const
{
    screenToCanvas(width * 0.5, height * 0.5, outX, outY);
}

// Maps the view's corner without rotation, widens the result for the angle, then limits it to the
// document's size. Without a document the size is 0.
TRect CMangaView::getVisibleRect() const
{
    double left = 0;
    double top = 0;
    transform.screenToCanvasPlain(0, 0, left, top);
    TRect r(int32_t(left), int32_t(top), int32_t(width * (1.0 / transform.zoom)),
            int32_t(height * (1.0 / transform.zoom)));
    if (transform.angle != 0.0) {
        double rw = 0;
        double rh = 0;
        r.rotatedSize(transform.angle, rw, rh);
        // The larger box keeps the same centre: 800 by 600 at (0, 0) turned by 90 degrees becomes
        // 600 by 800 at (100, -100).
        r.set(int32_t(r.x + r.w * 0.5 - rw * 0.5), int32_t(r.y + r.h * 0.5 - rh * 0.5), int32_t(rw), int32_t(rh));
    }
    if (r.x < 0) {
        // Moving the left edge to 0 must shorten the width too: x -50 with width 400 becomes x 0
        // with width 350.
        r.w += r.x;
        r.x = 0;
    }
    if (r.y < 0) {
        r.h += r.y;
        r.y = 0;
    }
    r.w = std::min(r.w, document ? document->width : 0);
    r.h = std::min(r.h, document ? document->height : 0);
    return r;
}

// Built around the mapped centre, so rotation and mirroring of the view need no corner mapping.
// The sizes are rounded down, and the 2 extra pixels make up for it.
TRect CMangaView::screenRectOfCanvasRect(double x, double y, double w, double h, bool rotated, double scale) const
{
    double sx = 0;
    double sy = 0;
    canvasToScreen(x + w * 0.5, y + h * 0.5, sx, sy);
    if (rotated) {
        // A square with the diagonal of the longer side holds the content at any angle: 100 by 40
        // at scale 1 gives a side of 143.
        const int32_t side = int32_t(std::sqrt(2.0) * std::max(w, h) * scale + 2);
        return TRect(int32_t(sx - side / 2), int32_t(sy - side / 2), side, side);
    }
    return TRect(int32_t(sx - int32_t(w * scale * 0.5) - 1), int32_t(sy - int32_t(h * scale * 0.5) - 1),
                 int32_t(w * scale) + 2, int32_t(h * scale) + 2);
}

void CMangaView::centerOn(double cx, double cy)
{
    // This pan cancels the point's zoomed distance from the document centre. For a width of 1000,
    // cx 600 and zoom 2 it is -200.
    transform.setPan((documentWidth() * 0.5 - cx) * transform.zoom, (documentHeight() * 0.5 - cy) * transform.zoom);
}

// Places canvas point (cx, cy) under screen point (sx, sy). It uses the zoom already in the
// transform, so a new zoom has to be set before the call.
void CMangaView::zoomAround(double cx, double cy, double sx, double sy)
{
    centerDocument();
    transform.scrollBy((documentWidth() * 0.5 - cx) * transform.zoom, (documentHeight() * 0.5 - cy) * transform.zoom);
    // Pan is applied before mirroring, so the target is mirrored first: 500 in a view 800 wide
    // becomes 300.
    if (transform.isMirrored())
        sx = width - sx;
    const double c = std::cos(transform.angle);
    const double s = std::sin(transform.angle);
    const double f = sx - width * 0.5;
    const double g = sy - height * 0.5;
    // The distance from the view centre is turned back by the angle, as in screenToCanvas, since
    // pan follows the document's axes.
    transform.scrollBy(c * f - s * g, c * g + s * f);
}

// Snaps in screen space, so the 45 degree steps hold as seen on screen even when the view is
// rotated.
void CMangaView::snapLineEnd(double startX, double startY, double& endX, double& endY) const
{
    double ax = 0;
    double ay = 0;
    double px = 0;
    double py = 0;
    canvasToScreen(startX, startY, ax, ay);
    canvasToScreen(endX, endY, px, py);
    snapAngle45(ax, ay, px, py);
    screenToCanvas(px, py, endX, endY);
}

// Moves the end point to the nearest multiple of 45 degrees if it is less than 5 degrees away,
// keeping the length. A line at 47 degrees goes to 45, one at 52 stays as it is. With equal points
// the length is 0 and the end stays on the start.
void snapAngle45(double ax, double ay, double& px, double& py)
{
    const double d = std::hypot(px - ax, py - ay);
    const double t = std::atan2(py - ay, px - ax) * 180.0 / std::numbers::pi;
    for (int32_t o = -360; o <= 360; o += 45) {
        if (std::fabs(t - o) < 5.0) {
            const double r = o * std::numbers::pi / 180.0;
            px = ax + d * std::cos(r);
            py = ay + d * std::sin(r);
            return;
        }
    }
}

} // namespace tolv
