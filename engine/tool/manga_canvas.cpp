/*
 * Routes pointer input for one open document: the canvas keeps the list of pointers that are down,
 * sends a lone pointer to the event controller as a tool action, and turns two or more into a pan
 * and zoom gesture. Gesture measures compare the pointers' current positions with their start
 * positions, and the stored view transform stays at its starting value until the release applies
 * the result. The canvas also owns the document, view, history and controller, which refer to one
 * another by plain pointers, so the order of building and tearing down matters. Painting, previews
 * and undo are passed on to those parts.
 */
#include "engine/tool/manga_canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/base/elapsed_clock.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image_view.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

uint64_t canvasNow()
{
    return uint64_t(elapsedMsec());
}

} // namespace

CMangaCanvas::CMangaCanvas() : CMangaCanvas(CMangaEngine::instance())
{
}

CMangaCanvas::CMangaCanvas(CMangaEngine& engine) : engine_(&engine)
{
    // The document comes first because the view and the history take its raw pointer, and the
    // controller comes last because attach needs both of those.
    document = engine.createDocument();
    view = std::make_unique<CMangaView>();
    view->setDocument(document.get());
    history = std::make_unique<CMangaUndo>();
    history->timelapseDocument = document.get();
    event = std::make_unique<CMangaEvent>();
    event->attach(view.get(), engine.tool(), history.get(), engine.redudState());
}

CMangaCanvas::~CMangaCanvas()
{
    // release unregisters the controller from the view, so it has to run while the view exists.
    // The resets then go from borrower to owner, with the document last.
    if (event)
        event->release();
    event.reset();
    history.reset();
    view.reset();
    document.reset();
}

// The result points into the vector, so a later push_back or erase can leave it dangling; use it
// at once.
TCanvasPointer* CMangaCanvas::findPointer(int32_t id)
{
    for (TCanvasPointer& pointer : pointers)
        if (pointer.id == id)
            return &pointer;
    return nullptr;
}

// An index outside 0..pointerCount() - 1 gives a default pointer rather than reading past the
// list.
TCanvasPointer CMangaCanvas::pointerAt(int32_t index) const
{
    return index >= 0 && index < pointerCount() ? pointers[size_t(index)] : TCanvasPointer();
}

bool CMangaCanvas::hasPointer(int32_t id) const
{
    return std::any_of(pointers.begin(), pointers.end(), [id](const TCanvasPointer& p) { return p.id == id; });
}

bool CMangaCanvas::hasPointerOfKind(int32_t kind) const
{
    return std::any_of(pointers.begin(), pointers.end(), [kind](const TCanvasPointer& p) { return p.kind == kind; });
}

void CMangaCanvas::removePointer(int32_t id)
{
    const auto at =
        std::find_if(pointers.begin(), pointers.end(), [id](const TCanvasPointer& p) { return p.id == id; });
    // erase keeps the order of the rest, which matters: gestures measure the first two entries and
    // lastPointerId reads the last.
    if (at != pointers.end())
        pointers.erase(at);
}

uint64_t CMangaCanvas::pointerAge(int32_t id) const
{
    for (const TCanvasPointer& pointer : pointers)
        if (pointer.id == id)
            return canvasNow() - pointer.time;
    return 0;
}

int32_t CMangaCanvas::buttonOfPointer(int32_t id) const
{
    for (const TCanvasPointer& pointer : pointers)
        if (pointer.id == id) {
            if (pointer.kind == 3)
                return 1;
            if (pointer.kind == 4)
                return 4;
            if (pointer.kind == 5)
                return 2;
            // Touch kinds leave the loop here and take the engine's default button, the same as an
            // id that is not in the list.
            break;
        }
    return engine_->getDefaultButton();
}

// The member pointers choose between current and start positions, so both centroids share this
// sum. Pointers at x 100 and 300 add 50 and 150 to give 200; with none down the loop does not run
// and nothing is divided by zero.
TPoint2 CMangaCanvas::gestureCentroid(double TCanvasPointer::*x, double TCanvasPointer::*y) const
{
    const size_t n = std::min<size_t>(pointers.size(), 2);
    TPoint2 c;
    for (size_t i = 0; i < n; ++i) {
        c.x += pointers[i].*x / double(n);
        c.y += pointers[i].*y / double(n);
    }
    return c;
}

TPoint2 CMangaCanvas::currentCentroid() const
{
    return gestureCentroid(&TCanvasPointer::x, &TCanvasPointer::y);
}

TPoint2 CMangaCanvas::startCentroid() const
{
    return gestureCentroid(&TCanvasPointer::startX, &TCanvasPointer::startY);
}

TPoint2 CMangaCanvas::gesturePan() const
{
    const TPoint2 c = currentCentroid();
    const TPoint2 s = startCentroid();
    return TPoint2{c.x - s.x, c.y - s.y};
}

// Fingers that started 200 apart and are now 300 apart give 1.5. Coinciding pointers have distance
// 0 and would otherwise yield a zero or infinite zoom.
double CMangaCanvas::gestureRatio() const
{
    if (pointers.size() < 2)
        return 1.0;
    const TCanvasPointer& a = pointers[0];
    const TCanvasPointer& b = pointers[1];
    const double now = std::hypot(a.x - b.x, a.y - b.y);
    const double start = std::hypot(a.startX - b.startX, a.startY - b.startY);
    if (now <= 0.0 || start <= 0.0)
        return 1.0;
    return now / start;
}

void CMangaCanvas::measureGesture()
{
    const TPoint2 pan = gesturePan();
    gesturePanX = pan.x;
    gesturePanY = pan.y;
    gestureScale = gestureRatio();
}

void CMangaCanvas::applyGesture(double zoom)
{
    const TPoint2 s = startCentroid();
    const TPoint2 c = currentCentroid();
    double ux = 0.0;
    double uy = 0.0;
    // The canvas point under the start centroid must be found before setZoom changes the transform
    // that screenToCanvas uses.
    view->screenToCanvas(s.x, s.y, ux, uy);
    view->transform.setZoom(zoom);
    view->zoomAround(ux, uy, std::trunc(c.x), std::trunc(c.y));
    view->update();
}

RefreshFlags CMangaCanvas::press(TPaintContext* context, double x, double y, double pressure, int32_t id, int32_t kind)
{
    // A repeated press of a known id refreshes its entry instead of adding a second one, which
    // would make one finger count as two.
    TCanvasPointer* known = findPointer(id);
    if (known) {
        known->x = x;
        known->y = y;
        known->pressure = pressure;
        known->time = canvasNow();
    }
    // A press refused here is not added to the list. The blocking pointer itself gets in, because
    // the list is tested before it is appended; a pen or mouse is turned away while a touch is
    // down.
    if (hasPointerOfKind(kindTouchBlocking) || (hasTouchPointer() && isPenOrMouseKind(kind)))
        return RefreshFlag::NONE;
    // A stroke begun by the first pointer must end before a second one turns the input into a
    // gesture.
    if (event->strokeHandler().strokeActive)
        event->endStroke(context);
    if (!known) {
        TCanvasPointer pointer;
        pointer.x = pointer.startX = x;
        pointer.y = pointer.startY = y;
        pointer.pressure = pointer.startPressure = pressure;
        pointer.time = canvasNow();
        pointer.id = id;
        pointer.kind = kind;
        pointers.push_back(pointer);
    }
    if (isSinglePointer())
        return event->toolPointerDown(context, buttonOfPointer(id), x, y, pressure);
    // When the second pointer joins, both starts move to the present positions, so the gesture
    // opens with pan 0 and ratio 1 however far the first pointer had travelled. Further pointers
    // leave the starts alone.
    if (pointers.size() == 2)
        for (TCanvasPointer& pointer : pointers) {
            pointer.startX = pointer.x;
            pointer.startY = pointer.y;
            pointer.startPressure = pointer.pressure;
        }
    measureGesture();
    gestureActive = 1;
    return RefreshFlag::NONE;
}

RefreshFlags CMangaCanvas::move(TPaintContext* context, double x, double y, double pressure, int32_t id)
{
    if (TCanvasPointer* pointer = findPointer(id)) {
        pointer->x = x;
        pointer->y = y;
        pointer->pressure = pressure;
        pointer->time = canvasNow();
    }
    // An empty list also comes here, so moves with nothing pressed still reach the tool as
    // hovering.
    if (pointers.size() <= 1)
        return event->toolPointerMove(context, buttonOfPointer(id), x, y, pressure);
    measureGesture();
    const uint64_t now = canvasNow();
    // Fingers report their moves separately, so waiting for the pointer added last gives one
    // redraw per round, at most one in 30 ms. When the update is skipped, the measures just taken
    // still serve previewPlacement and the release.
    if (engine_->getMode() != 0 || now - lastGestureUpdate < gestureIntervalMsec || id != lastPointerId())
        return RefreshFlag::NONE;
    // The screen shows the gesture, while the stored transform keeps its values from the start,
    // so that every live update is made from the start again.
    const double zoom = view->transform.zoom;
    const double panX = view->transform.panX;
    const double panY = view->transform.panY;
    applyGesture(zoom * gestureScale);
    view->transform.setPan(panX, panY);
    view->transform.setZoom(zoom);
    lastGestureUpdate = now;
    return RefreshFlag::NONE;
}

RefreshFlags CMangaCanvas::release(TPaintContext* context, double x, double y, double pressure, int32_t id)
{
    RefreshFlags result;
    if (pointers.size() <= 1)
        result = event->toolPointerUp(context, buttonOfPointer(id), x, y, pressure);
    // With three pointers down the gesture goes on; it ends when this release leaves at most one.
    // The stored zoom is still the starting one, so a zoom of 2 with a ratio of 1.5 becomes 3
    // exactly once.
    if (gestureActive && pointers.size() <= 2) {
        applyGesture(view->transform.zoom * gestureScale);
        gestureActive = 0;
    }
    // Removal comes last because buttonOfPointer and the centroids above still look this pointer
    // up.
    removePointer(id);
    return result;
}

RefreshFlags CMangaCanvas::undo(TPaintContext* context, int32_t option)
{
    (void)option;
    return history->execute(0, context, *document, *view, nullptr);
}

RefreshFlags CMangaCanvas::redo(TPaintContext* context, int32_t option)
{
    (void)option;
    return history->execute(1, context, *document, *view, nullptr);
}

bool CMangaCanvas::canUndo() const
{
    return history->canUndo();
}

bool CMangaCanvas::canRedo() const
{
    return history->canRedo();
}

int32_t CMangaCanvas::viewWidth() const
{
    return view->screenImage.width;
}

int32_t CMangaCanvas::viewHeight() const
{
    return view->screenImage.height;
}

void CMangaCanvas::resizeView(TPaintContext* context, int32_t w, int32_t h, double ratio)
{
    (void)context;
    view->control.resizeView(w, h, ratio);
    view->update();
}

RefreshFlags CMangaCanvas::zoomStep(TPaintContext* context, int32_t direction)
{
    if (direction < 0)
        return event->zoomInStep(context);
    if (direction > 0)
        return event->zoomOutStep(context);
    return RefreshFlag::NONE;
}

bool CMangaCanvas::pendingUpdateBounds(TRect& bounds) const
{
    if (view->presentList.empty())
        return false;
    // The union starts from a real entry, since starting from an empty rectangle could pull the
    // origin into the bounds.
    const TPresentEntry& first = view->presentList.front();
    bounds = TRect(first.x, first.y, first.w, first.h);
    for (const TPresentEntry& entry : view->presentList)
        bounds.unite(TRect(entry.x, entry.y, entry.w, entry.h));
    return true;
}

void CMangaCanvas::redud(QPainter* painter, const QPaintEvent* paintEvent)
{
    if (!view->presentList.empty()) {
        // Each entry from its own image: the view may present from more than one.
        for (const TPresentEntry& entry : view->presentList) {
            // An entry whose image is not a CImageView makes the cast null and is drawn from the
            // screen image.
            auto* image = dynamic_cast<CImageView*>(entry.image);
            (image ? image : &view->screenImage)->drawRegion(painter, TRect(entry.x, entry.y, entry.w, entry.h));
        }
        view->presentList.clear();
        return;
    }
    if (!paintEvent)
        return;
    // The paint event's rectangle is in logical pixels, the screen image in device pixels.
    const double ratio = view->screenImage.devicePixelRatio();
    const QRect r = paintEvent->rect();
    // Rounding outwards keeps partly covered pixels: at ratio 1.5, logical x 5 with width 5 spans
    // 7.5 to 15, drawn as 7 to 15. The far edge uses x + width because QRect::right() is one less.
    const int32_t x = int32_t(std::floor(r.x() * ratio));
    const int32_t y = int32_t(std::floor(r.y() * ratio));
    const int32_t right = int32_t(std::ceil((r.x() + r.width()) * ratio));
    const int32_t bottom = int32_t(std::ceil((r.y() + r.height()) * ratio));
    view->screenImage.drawRegion(painter, TRect(x, y, right - x, bottom - y));
}

void CMangaCanvas::replaceDocument(std::unique_ptr<CMangaDocument> replacement)
{
    document = std::move(replacement);
    // The assignment above deleted the old document, so the view's and the history's borrowed
    // pointers must both be renewed here.
    view->setDocument(document.get());
    history->timelapseDocument = document.get();
}

bool CMangaCanvas::resetDocument(int32_t w, int32_t h, int32_t dpi)
{
    return resetDocument(w, h, CMangaLayer::kind32, dpi);
}

bool CMangaCanvas::resetDocument(int32_t w, int32_t h, int32_t kind, int32_t dpi)
{
    const bool done = document->reset(w, h, kind);
    // The resolution is set whether or not the reset succeeded; the result speaks for the reset
    // alone.
    document->setDpi(dpi);
    return done;
}

// Halves the scale until both sides fit: 4000 x 3000 into 500 x 500 goes through 1/2 and 1/4 to
// 1/8, giving 500 x 375.
void CMangaCanvas::renderPreview(int32_t w, int32_t h)
{
    double scale = 1.0;
    // 2^-12 takes the largest canvas side below 8 pixels.
    while (scale > 1.0 / 4096.0 && (document->width * scale > w || document->height * scale > h))
        scale *= 0.5;
    // A very long, thin document could scale to 0 pixels on its short side, so each side keeps at
    // least 1.
    const int32_t pw = std::max(1, int32_t(document->width * scale));
    const int32_t ph = std::max(1, int32_t(document->height * scale));
    // On failure previewScale keeps its former value.
    if (!previewImage.resize(pw, ph))
        return;
    compositeLayers(*document, previewImage, scale, document->background.value());
    previewScale = scale;
}

void CMangaCanvas::previewPlacement(double& scale, double& x, double& y) const
{
    // View pixels per preview pixel: a preview at 1/8 under a zoom of 0.5 is drawn 4 times its
    // size.
    const double a = view->transform.zoom / previewScale;
    const TPoint2 pan = gesturePan();
    scale = a * gestureScale;
    x = view->getWidth() / 2.0 + view->transform.panX - previewImage.width / 2.0 * a + pan.x;
    y = view->getHeight() / 2.0 + view->transform.panY - previewImage.height / 2.0 * a + pan.y;
}

} // namespace tolv
