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
#include "engine/tool/manga_event_navigation.h"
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

void CMangaEventNavigation::zoomByDrag(TPaintContext* target, double cx, double cy, double vx, double vy, double d)
{
    (void)target;
    if (!owner_.view)
        return;
    CWaitCursorScope wait;
    owner_.view->transform.setZoom(owner_.view->transform.zoom * (1.0 - d / 125.0));
    owner_.view->control.zoomAroundAndUpdate(cx, cy, vx, vy);
}

void CMangaEventNavigation::scrollView(TPaintContext* target, double x, double y)
{
    if (!owner_.view)
        return;
    CWaitCursorScope wait;
    owner_.view->control.scrollToCenter(x, y);
    owner_.view->update(target);
}

void CMangaEventNavigation::zoomStepAndScroll(TPaintContext* target, double x, double y, double d)
{
    if (!owner_.view)
        return;
    CWaitCursorScope wait;
    owner_.view->transform.setZoom(owner_.view->transform.zoom * (1.0 - d / 100.0));
    owner_.view->control.scrollToCenter(x, y);
    owner_.view->update(target);
}

RefreshFlags CMangaEventNavigation::navigationDrag(TPaintContext* target, double x, double y)
{
    const int32_t mode = owner_.eventTool.navigationMode();
    if (!owner_.view || mode == 0)
        return RefreshFlag::NONE;
    const double previousX = owner_.eventTool.lastViewX;
    const double previousY = owner_.eventTool.lastViewY;
    if (mode == 1) {
        owner_.view->transform.scrollByScreen(x - previousX, y - previousY);
        owner_.view->update(target);
        owner_.view->syncScrollBars();
        return RefreshFlag::NAVI | RefreshFlag::SCROLL;
    }
    if (elapsedMsec() - int64_t(owner_.eventTool.rotateStartTime) < navigationRotateWaitMsec)
        return RefreshFlag::NONE;
    const double cx = double(owner_.view->getWidth() / 2);
    const double cy = double(owner_.view->getHeight() / 2);
    const double a = std::atan2(previousY - cy, previousX - cx);
    const double b = std::atan2(y - cy, x - cx);
    owner_.view->control.rotateBy(owner_.view->transform.isMirrored() ? b - a : -(b - a));
    owner_.view->syncScrollBars();
    return RefreshFlag::NAVI | RefreshFlag::SCROLL;
}

RefreshFlags CMangaEventNavigation::zoomDrag(TPaintContext* target, double x, double y)
{
    const TMangaSettings* settings = navigationSettings(owner_);
    if (!owner_.view || !settings || !owner_.eventTool.pressAccepted
        || (owner_.currentKeyMode() != KeyMode::zoomIn && owner_.currentKeyMode() != KeyMode::zoomOut))
        return RefreshFlag::NONE;
    const double along = settings->zoomDirection == 1 ? x - double(owner_.eventTool.zoomOriginX)
                                                      : y - double(owner_.eventTool.zoomOriginY);
    // The reverse switch that turns the wheel's zoom direction turns the drag's too.
    const double a = settings->invertWheelZoom ? -along : along;
    bool stepped = false;
    if (settings->zoomType == 0) {
        const double threshold = owner_.eventTool.zoomStepped ? 30.0 : 60.0;
        if (a < -threshold || a > threshold) {
            CWaitCursorScope wait;
            if (a > threshold)
                owner_.view->control.zoomInAt(owner_.eventTool.pressViewX, owner_.eventTool.pressViewY);
            else
                owner_.view->control.zoomOutAt(owner_.eventTool.pressViewX, owner_.eventTool.pressViewY);
            stepped = true;
        }
    } else if (std::fabs(a) > (owner_.eventTool.zoomStepped ? 1.0 : 15.0)) {
        zoomByDrag(target, std::trunc(owner_.eventTool.pressCanvasX), std::trunc(owner_.eventTool.pressCanvasY),
                   std::trunc(owner_.eventTool.pressViewX), std::trunc(owner_.eventTool.pressViewY), -a);
        stepped = true;
    }
    if (!stepped)
        return RefreshFlag::NONE;
    owner_.eventTool.zoomStepped = 1;
    owner_.eventTool.zoomOriginX = int32_t(x);
    owner_.eventTool.zoomOriginY = int32_t(y);
    return CMangaEvent::zoomStepFlags;
}

RefreshFlags CMangaEventNavigation::zoomByClick(TPaintContext* target)
{
    (void)target;
    if (!owner_.view || owner_.eventTool.zoomStepped)
        return RefreshFlag::NONE;
    const bool keyZoom = owner_.currentKeyMode() == KeyMode::zoomIn || owner_.currentKeyMode() == KeyMode::zoomOut;
    const bool toolZoom = owner_.tool && (owner_.tool->isZoomInTool() || owner_.tool->isZoomOutTool())
        && owner_.eventTool.button == 1 && owner_.keyTable().isNoKeyHeld()
        && !owner_.view->floatingTransform.isActive();
    if (!keyZoom && !toolZoom)
        return RefreshFlag::NONE;
    {
        CWaitCursorScope wait;
        if (keyZoom && owner_.currentKeyMode() == KeyMode::zoomIn)
            owner_.view->control.zoomInAt(owner_.eventTool.lastViewX, owner_.eventTool.lastViewY);
        else if (keyZoom)
            owner_.view->control.zoomOutAt(owner_.eventTool.lastViewX, owner_.eventTool.lastViewY);
        else if (owner_.tool->isZoomInTool())
            owner_.view->control.zoomIn();
        else
            owner_.view->control.zoomOut();
    }
    owner_.eventTool.zoomOriginX = int32_t(owner_.eventTool.lastViewX);
    owner_.eventTool.zoomOriginY = int32_t(owner_.eventTool.lastViewY);
    owner_.eventTool.zoomStepped = 0;
    return CMangaEvent::zoomStepFlags;
}

void CMangaEventNavigation::beginBrushSizeDrag(double x)
{
    owner_.eventTool.brushSizeDrag = 1;
    owner_.eventTool.brushSizeChanged = 0;
    owner_.eventTool.brushSizeDragX = int32_t(x);
}

RefreshFlags CMangaEventNavigation::brushSizeDragMove(double x)
{
    TBrushInfo* current = owner_.redudState ? owner_.redudState->getBrush() : nullptr;
    if (!owner_.eventTool.brushSizeDrag || !current)
        return RefreshFlag::NONE;
    const double dx = x - double(owner_.eventTool.brushSizeDragX);
    if (dx != 0.0)
        owner_.eventTool.brushSizeChanged = 1;
    const double zoom = owner_.view ? owner_.view->transform.zoom : 1.0;
    const double s = current->getSizeAtPressure(1.0);
    current->setSize(s + dx * (s > 100.0 ? 0.5 : 0.25) / zoom);
    owner_.eventTool.brushSizeDragX = int32_t(x);
    return RefreshFlag::BRUSH;
}

RefreshFlags CMangaEventNavigation::endBrushSizeDrag(TPaintContext* target)
{
    if (!owner_.eventTool.brushSizeDrag)
        return RefreshFlag::NONE;
    owner_.eventTool.brushSizeDrag = 0;
    TBrushInfo* current = owner_.redudState ? owner_.redudState->getBrush() : nullptr;
    if (current && !owner_.eventTool.brushSizeChanged)
        current->setSize(current->storedSize);
    if (owner_.view)
        owner_.view->update(target);
    return RefreshFlag::BRUSHLIST | RefreshFlag::BRUSH;
}

void CMangaEventNavigation::beginNavigation(TPaintContext*)
{
    if (navigating || !owner_.view)
        return;
    CWaitCursorScope wait;
    TViewUpdateOptions options;
    options.fast = options.rotating = options.refreshScrollBuffer = options.quality = options.overlays = 1;
    owner_.view->invalidate(options);
    navigating = 1;
}

void CMangaEventNavigation::endNavigation(TPaintContext* target)
{
    if (owner_.view) {
        CWaitCursorScope wait;
        CMangaViewTransform& t = owner_.view->transform;
        if (t.zoom < 1.0)
            t.setPan(std::floor(t.panX + 0.5), std::floor(t.panY + 0.5));
        owner_.view->update(target);
    }
    navigating = 0;
}

} // namespace tolv
