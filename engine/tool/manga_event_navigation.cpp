#include <cmath>
#include <cstdint>

#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// A rotation drag waits this long after the view was put upright by a double click.
constexpr int64_t navigationRotateWaitMsec = 500;

const TMangaSettings* navigationSettings(const CMangaEvent& event)
{
    const CMangaDocument* document = event.getDocument();
    return document ? document->settings : nullptr;
}

} // namespace

void CMangaEvent::zoomByDrag(TPaintContext* target, double cx, double cy, double vx, double vy, double d)
{
    (void)target;
    if (!view)
        return;
    CWaitCursorScope wait;
    view->transform.setZoom(view->transform.zoom * (1.0 - d / 125.0));
    view->control.zoomAroundAndUpdate(cx, cy, vx, vy);
}

void CMangaEvent::scrollView(TPaintContext* target, double x, double y)
{
    if (!view)
        return;
    CWaitCursorScope wait;
    view->control.scrollToCenter(x, y);
    view->update(target);
}

void CMangaEvent::zoomStepAndScroll(TPaintContext* target, double x, double y, double d)
{
    if (!view)
        return;
    CWaitCursorScope wait;
    view->transform.setZoom(view->transform.zoom * (1.0 - d / 100.0));
    view->control.scrollToCenter(x, y);
    view->update(target);
}

uint32_t CMangaEvent::navigationDrag(TPaintContext* target, double x, double y)
{
    const int32_t mode = eventTool.navigationMode();
    if (!view || mode == 0)
        return 0;
    const double previousX = eventTool.lastViewX;
    const double previousY = eventTool.lastViewY;
    if (mode == 1) {
        view->transform.scrollByScreen(x - previousX, y - previousY);
        view->update(target);
        view->syncScrollBars();
        return RefreshFlag::NAVI | RefreshFlag::SCROLL;
    }
    if (elapsedMsec() - int64_t(eventTool.rotateStartTime) < navigationRotateWaitMsec)
        return 0;
    const double cx = double(view->getWidth() / 2);
    const double cy = double(view->getHeight() / 2);
    const double a = std::atan2(previousY - cy, previousX - cx);
    const double b = std::atan2(y - cy, x - cx);
    view->control.rotateBy(view->transform.isMirrored() ? b - a : -(b - a));
    view->syncScrollBars();
    return RefreshFlag::NAVI | RefreshFlag::SCROLL;
}

uint32_t CMangaEvent::zoomDrag(TPaintContext* target, double x, double y)
{
    const TMangaSettings* settings = navigationSettings(*this);
    if (!view || !settings || !eventTool.pressAccepted || (keyMode != KeyMode::zoomIn && keyMode != KeyMode::zoomOut))
        return 0;
    const double along = settings->zoomDirection == 1 ? x - double(eventTool.zoomOriginX)
                                                      : y - double(eventTool.zoomOriginY);
    // The reverse switch that turns the wheel's zoom direction turns the drag's too.
    const double a = settings->invertWheelZoom ? -along : along;
    bool stepped = false;
    if (settings->zoomType == 0) {
        const double threshold = eventTool.zoomStepped ? 30.0 : 60.0;
        if (a < -threshold || a > threshold) {
            CWaitCursorScope wait;
            if (a > threshold)
                view->control.zoomInAt(eventTool.pressViewX, eventTool.pressViewY);
            else
                view->control.zoomOutAt(eventTool.pressViewX, eventTool.pressViewY);
            stepped = true;
        }
    } else if (std::fabs(a) > (eventTool.zoomStepped ? 1.0 : 15.0)) {
        zoomByDrag(target, std::trunc(eventTool.pressCanvasX), std::trunc(eventTool.pressCanvasY),
                   std::trunc(eventTool.pressViewX), std::trunc(eventTool.pressViewY), -a);
        stepped = true;
    }
    if (!stepped)
        return 0;
    eventTool.zoomStepped = 1;
    eventTool.zoomOriginX = int32_t(x);
    eventTool.zoomOriginY = int32_t(y);
    return zoomStepFlags;
}

uint32_t CMangaEvent::zoomByClick(TPaintContext* target)
{
    (void)target;
    if (!view || eventTool.zoomStepped)
        return 0;
    const bool keyZoom = keyMode == KeyMode::zoomIn || keyMode == KeyMode::zoomOut;
    const bool toolZoom = tool && (tool->isZoomInTool() || tool->isZoomOutTool()) && eventTool.button == 1 &&
                          keyState.isNoKeyHeld() && !view->floatingTransform.isActive();
    if (!keyZoom && !toolZoom)
        return 0;
    {
        CWaitCursorScope wait;
        if (keyZoom && keyMode == KeyMode::zoomIn)
            view->control.zoomInAt(eventTool.lastViewX, eventTool.lastViewY);
        else if (keyZoom)
            view->control.zoomOutAt(eventTool.lastViewX, eventTool.lastViewY);
        else if (tool->isZoomInTool())
            view->control.zoomIn();
        else
            view->control.zoomOut();
    }
    eventTool.zoomOriginX = int32_t(eventTool.lastViewX);
    eventTool.zoomOriginY = int32_t(eventTool.lastViewY);
    eventTool.zoomStepped = 0;
    return zoomStepFlags;
}

void CMangaEvent::beginBrushSizeDrag(double x)
{
    eventTool.brushSizeDrag = 1;
    eventTool.brushSizeChanged = 0;
    eventTool.brushSizeDragX = int32_t(x);
}

uint32_t CMangaEvent::brushSizeDragMove(double x)
{
    TBrushInfo* current = redudState ? redudState->getBrush() : nullptr;
    if (!eventTool.brushSizeDrag || !current)
        return 0;
    const double dx = x - double(eventTool.brushSizeDragX);
    if (dx != 0.0)
        eventTool.brushSizeChanged = 1;
    const double zoom = view ? view->transform.zoom : 1.0;
    const double s = current->getSizeAtPressure(1.0);
    current->setSize(s + dx * (s > 100.0 ? 0.5 : 0.25) / zoom);
    eventTool.brushSizeDragX = int32_t(x);
    return RefreshFlag::BRUSH;
}

uint32_t CMangaEvent::endBrushSizeDrag(TPaintContext* target)
{
    if (!eventTool.brushSizeDrag)
        return 0;
    eventTool.brushSizeDrag = 0;
    TBrushInfo* current = redudState ? redudState->getBrush() : nullptr;
    if (current && !eventTool.brushSizeChanged)
        current->setSize(current->storedSize);
    if (view)
        view->update(target);
    return RefreshFlag::BRUSHLIST | RefreshFlag::BRUSH;
}

} // namespace tolv
