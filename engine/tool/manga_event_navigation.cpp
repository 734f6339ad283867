/*
 * Applies pan, rotation and zoom gestures to the view, and the size drag to the current brush.
 * Each move is measured from a position kept in state_.eventTool: the last pointer position for
 * pan and rotation, a separate origin for zoom and for brush size. navigationDrag must therefore
 * run before the last position is overwritten with the new one. The zoom and brush-size drags move
 * their own origins. A zoom made during a drag sets zoomStepped, which keeps zoomByClick from
 * adding another step at the release.
 */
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
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// A rotation drag waits this long after the view was put upright by a double click.
constexpr int64_t navigationRotateWaitMsec = 500;

// Gives null without a document, in which case zoomDrag does nothing.
const TMangaSettings* navigationSettings(const CMangaEvent& event)
{
    const CMangaDocument* document = event.getDocument();
    return document ? document->settings : nullptr;
}

} // namespace

void CMangaEventNavigation::zoomByDrag(TPaintContext* target, double cx, double cy, double vx, double vy, double d)
{
    (void)target;
    if (!state_.view)
        return;
    CWaitCursorScope wait;
    // A positive d shrinks the view and a negative one enlarges it: at zoom 2, d = 25 asks for 1.6
    // and d = -25 for 2.4. The zoom is set first, so that the next call can bring the fixed point
    // back into place at the new scale.
    state_.view->transform.setZoom(state_.view->transform.zoom * (1.0 - d / 125.0));
    state_.view->control.zoomAroundAndUpdate(cx, cy, vx, vy);
}

void CMangaEventNavigation::scrollView(TPaintContext* target, double x, double y)
{
    if (!state_.view)
        return;
    CWaitCursorScope wait;
    state_.view->control.scrollToCenter(x, y);
    state_.view->update(target);
}

void CMangaEventNavigation::zoomStepAndScroll(TPaintContext* target, double x, double y, double d)
{
    if (!state_.view)
        return;
    CWaitCursorScope wait;
    // At zoom 1.5, d = 20 asks for 1.2. Centring follows, so that it works with the new zoom.
    state_.view->transform.setZoom(state_.view->transform.zoom * (1.0 - d / 100.0));
    state_.view->control.scrollToCenter(x, y);
    state_.view->update(target);
}

RefreshFlags CMangaEventNavigation::navigationDrag(TPaintContext* target, double x, double y)
{
    const int32_t mode = state_.eventTool.navigationMode();
    if (!state_.view || mode == 0)
        return RefreshFlag::NONE;
    const double previousX = state_.eventTool.lastViewX;
    const double previousY = state_.eventTool.lastViewY;
    if (mode == 1) {
        state_.view->transform.scrollByScreen(x - previousX, y - previousY);
        state_.view->update(target);
        state_.view->syncScrollBars();
        return RefreshFlag::NAVI | RefreshFlag::SCROLL;
    }
    // Moves during the wait are dropped, not saved up for a later turn.
    if (elapsedMsec() - int64_t(state_.eventTool.rotateStartTime) < navigationRotateWaitMsec)
        return RefreshFlag::NONE;
    const double cx = double(state_.view->getWidth() / 2);
    const double cy = double(state_.view->getHeight() / 2);
    // Both angles are taken about the view centre, and their difference is the turn. With the
    // centre at (400, 300), a move from (500, 300) to (400, 400) goes from 0 to a quarter turn. A
    // mirrored view needs the opposite sign.
    const double a = std::atan2(previousY - cy, previousX - cx);
    const double b = std::atan2(y - cy, x - cx);
    state_.view->control.rotateBy(state_.view->transform.isMirrored() ? b - a : -(b - a));
    state_.view->syncScrollBars();
    return RefreshFlag::NAVI | RefreshFlag::SCROLL;
}

RefreshFlags CMangaEventNavigation::zoomDrag(TPaintContext* target, double x, double y)
{
    const TMangaSettings* settings = navigationSettings(owner_);
    if (!state_.view || !settings || !state_.eventTool.pressAccepted
        || (owner_.currentKeyMode() != KeyMode::zoomIn && owner_.currentKeyMode() != KeyMode::zoomOut))
        return RefreshFlag::NONE;
    const double along = settings->zoomDirection == 1 ? x - double(state_.eventTool.zoomOriginX)
                                                      : y - double(state_.eventTool.zoomOriginY);
    // The reverse switch that turns the wheel's zoom direction turns the drag's too.
    const double a = settings->invertWheelZoom ? -along : along;
    bool stepped = false;
    if (settings->zoomType == 0) {
        // The first step needs more than 60 pixels and later ones more than 30: from an origin of
        // 100, a move to 161 steps, and the next step comes at 192. One move makes at most one
        // step, however far it goes.
        const double threshold = state_.eventTool.zoomStepped ? 30.0 : 60.0;
        if (a < -threshold || a > threshold) {
            CWaitCursorScope wait;
            // Steps are made about the press position, not the current pointer, so the zoom keeps
            // one centre for the whole drag.
            if (a > threshold)
                state_.view->control.zoomInAt(state_.eventTool.pressViewX, state_.eventTool.pressViewY);
            else
                state_.view->control.zoomOutAt(state_.eventTool.pressViewX, state_.eventTool.pressViewY);
            stepped = true;
        }
    } else if (std::fabs(a) > (state_.eventTool.zoomStepped ? 1.0 : 15.0)) {
        // The sign is turned because zoomByDrag shrinks for positive values: a = 25 gives a factor
        // of 1 + 25 / 125 = 1.2.
        zoomByDrag(target, std::trunc(state_.eventTool.pressCanvasX), std::trunc(state_.eventTool.pressCanvasY),
                   std::trunc(state_.eventTool.pressViewX), std::trunc(state_.eventTool.pressViewY), -a);
        stepped = true;
    }
    if (!stepped)
        return RefreshFlag::NONE;
    // The origin moves only after a zoom, so slow moves below the threshold add up until they pass
    // it.
    state_.eventTool.zoomStepped = 1;
    state_.eventTool.zoomOriginX = int32_t(x);
    state_.eventTool.zoomOriginY = int32_t(y);
    return TMangaEventState::zoomStepFlags;
}

RefreshFlags CMangaEventNavigation::zoomByClick(TPaintContext* target)
{
    (void)target;
    if (!state_.view || state_.eventTool.zoomStepped)
        return RefreshFlag::NONE;
    // A zoom key mode takes precedence over the tool: with the zoom-in tool chosen, the zoom-out
    // key mode still zooms out.
    const bool keyZoom = owner_.currentKeyMode() == KeyMode::zoomIn || owner_.currentKeyMode() == KeyMode::zoomOut;
    const bool toolZoom = state_.tool && (state_.tool->isZoomInTool() || state_.tool->isZoomOutTool())
        && state_.eventTool.button == 1 && owner_.keyTable().isNoKeyHeld()
        && !state_.view->floatingTransform.isActive();
    if (!keyZoom && !toolZoom)
        return RefreshFlag::NONE;
    {
        CWaitCursorScope wait;
        if (keyZoom && owner_.currentKeyMode() == KeyMode::zoomIn)
            state_.view->control.zoomInAt(state_.eventTool.lastViewX, state_.eventTool.lastViewY);
        else if (keyZoom)
            state_.view->control.zoomOutAt(state_.eventTool.lastViewX, state_.eventTool.lastViewY);
        else if (state_.tool->isZoomInTool())
            state_.view->control.zoomIn();
        else
            state_.view->control.zoomOut();
    }
    state_.eventTool.zoomOriginX = int32_t(state_.eventTool.lastViewX);
    state_.eventTool.zoomOriginY = int32_t(state_.eventTool.lastViewY);
    state_.eventTool.zoomStepped = 0;
    return TMangaEventState::zoomStepFlags;
}

void CMangaEventNavigation::beginBrushSizeDrag(double x)
{
    state_.eventTool.brushSizeDrag = 1;
    state_.eventTool.brushSizeChanged = 0;
    state_.eventTool.brushSizeDragX = int32_t(x);
}

RefreshFlags CMangaEventNavigation::brushSizeDragMove(double x)
{
    TBrushInfo* current = state_.redudState ? state_.redudState->getBrush() : nullptr;
    if (!state_.eventTool.brushSizeDrag || !current)
        return RefreshFlag::NONE;
    const double dx = x - double(state_.eventTool.brushSizeDragX);
    // Once set, the flag stays for the rest of the drag, so dragging back to the start still
    // counts as a change.
    if (dx != 0.0)
        state_.eventTool.brushSizeChanged = 1;
    const double zoom = state_.view ? state_.view->transform.zoom : 1.0;
    const double s = current->getSizeAtPressure(1.0);
    // At zoom 2, a drag of 8 pixels takes size 40 to 41, and size 120 to 122. A size of exactly
    // 100 still uses the slower rate.
    current->setSize(s + dx * (s > 100.0 ? 0.5 : 0.25) / zoom);
    // The origin follows the pointer, so dx covers one move and the rate is chosen anew each time;
    // it can change mid-drag as the size passes 100.
    state_.eventTool.brushSizeDragX = int32_t(x);
    return RefreshFlag::BRUSH;
}

RefreshFlags CMangaEventNavigation::endBrushSizeDrag(TPaintContext* target)
{
    if (!state_.eventTool.brushSizeDrag)
        return RefreshFlag::NONE;
    state_.eventTool.brushSizeDrag = 0;
    TBrushInfo* current = state_.redudState ? state_.redudState->getBrush() : nullptr;
    if (current && !state_.eventTool.brushSizeChanged)
        current->setSize(current->storedSize);
    if (state_.view)
        state_.view->update(target);
    return RefreshFlag::BRUSHLIST | RefreshFlag::BRUSH;
}

void CMangaEventNavigation::beginNavigation(TPaintContext*)
{
    // Repeated calls do nothing until endNavigation clears the flag.
    if (navigating || !state_.view)
        return;
    CWaitCursorScope wait;
    TViewUpdateOptions options;
    options.fast = options.rotating = options.refreshScrollBuffer = options.quality = options.overlays = 1;
    state_.view->invalidate(options);
    navigating = 1;
}

void CMangaEventNavigation::endNavigation(TPaintContext* target)
{
    if (state_.view) {
        CWaitCursorScope wait;
        CMangaViewTransform& t = state_.view->transform;
        // Adding 0.5 before floor rounds negative pans to the nearest pixel too: 12.6 becomes 13
        // and -12.6 becomes -13.
        if (t.zoom < 1.0)
            t.setPan(std::floor(t.panX + 0.5), std::floor(t.panY + 0.5));
        state_.view->update(target);
    }
    // Cleared even without a view, so that a later gesture can begin.
    navigating = 0;
}

} // namespace tolv
