/*
 * Turns pointer events and tablet samples into stroke points for the brush stroke handler.
 * Positions come in as view pixels, are converted to canvas pixels and stamped with the time, and
 * go to the brush; the document's dirty area is then redrawn in the view. tabletInput smooths its
 * own samples, while penPoint takes its position as given and leaves the smoothing of pointer
 * moves to smoothStrokeMove. Both smoothing paths share one point history and the flag for
 * sub-pixel tablet positions.
 */
#include <cmath>

#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/tool/manga_event_stroke.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// Brushes wider than this at full pressure take the pointer events' rate, not the tablet's.
constexpr double strokeTabletMaxSize = 100.0;
// Mouse-rate smoothing reaches only points this near the latest one, in view pixels.
constexpr double strokeSmoothRadius = 3.0;
// Exclusive limit: at zoom 2.0 or more, points are left as they came.
constexpr double strokeSmoothMaxZoom = 2.0;

bool strokeHasFraction(double v)
{
    return v != std::floor(v);
}

bool strokeSampleIsFinite(double x, double y, double pressure)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(pressure);
}

} // namespace

bool CMangaEventStrokeInput::routesStrokesViaMouse() const
{
    if (!state_.redudState || state_.redudState->mouseStrokes)
        return true;
    const TBrushInfo* brush = state_.redudState->getBrush();
    if (!brush)
        return true;
    // A brush of exactly 100 still takes the tablet's samples; a blur brush goes by pointer events
    // at any size.
    return brush->getSizeAtPressure(1.0) > strokeTabletMaxSize || brush->isBlur();
}

TStrokePoint CMangaEventStrokeInput::strokePointAt(double x, double y, double pressure, double aux) const
{
    TStrokePoint point;
    // Starting from the view position means that without a view the point passes through
    // unconverted.
    point.x = x;
    point.y = y;
    if (state_.view)
        state_.view->screenToCanvas(x, y, point.x, point.y);
    point.pressure = pressure;
    point.aux = aux;
    point.time = uint64_t(elapsedMsec());
    return point;
}

void CMangaEventStrokeInput::penPoint(TPaintContext* context, int32_t button, double x, double y, double pressure)
{
    if ((button != 1 && button != 2) || !strokeSampleIsFinite(x, y, pressure))
        return;
    // The pointer gives way only when the brush takes tablet samples and the tablet is active, so
    // a mouse still draws with such a brush while the tablet is idle.
    const bool tabletActive = tabletSample && tabletSample->isTabletActive();
    if (!routesStrokesViaMouse() && tabletActive)
        return;
    // Pressure has three sources, the later ones winning: the event's own, the native pressure
    // once seen, then the active tablet's sample.
    if (state_.redudState && state_.redudState->nativePressureSeen)
        pressure = state_.redudState->nativePressure;
    double aux = 0.0;
    if (tabletActive) {
        aux = tabletSample->aux;
        pressure = tabletSample->pressure;
    }
    // An aux of -1.0 marks an erasing point and replaces the tablet's aux.
    if (button == 2 || (state_.redudState && state_.redudState->penEraser))
        aux = -1.0;
    state_.brush.addPoint(context, strokePointAt(x, y, pressure, aux), false);
    showStrokeChanges();
}

void CMangaEventStrokeInput::showStrokeChanges()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.view)
        return;
    TRect& dirty = document->getDirtyRect();
    if (dirty.w <= 0 || dirty.h <= 0)
        return;
    // dirty refers to the document's own rectangle, so it is copied before being cleared; the next
    // call then redraws only newer changes.
    const TRect rect = dirty;
    dirty = TRect();
    state_.view->redrawRect(rect);
}

RefreshFlags CMangaEventStrokeInput::tabletInputFromEvent(TPaintContext* context, double x, double y, double pressure,
                                                          double aux, bool& ended)
{
    // Set before any test, so a sample that is then ignored still counts as seen.
    tabletInputSeen = 1;
    return tabletInput(context, x, y, pressure, aux, ended);
}

RefreshFlags CMangaEventStrokeInput::tabletInput(TPaintContext* context, double x, double y, double pressure,
                                                 double aux, bool& ended)
{
    ended = false;
    if (!state_.redudState || routesStrokesViaMouse() || !strokeSampleIsFinite(x, y, pressure))
        return RefreshFlag::NONE;
    if (strokeHasFraction(x) || strokeHasFraction(y))
        subPixelSeen = 1;
    if ((state_.tool && state_.tool->isBrushGroup() && state_.redudState->shapeMode != 0)
        || (state_.view && state_.view->floatingTransform.isActive()))
        return RefreshFlag::NONE;
    // Points already held mean a stroke is in progress. This is read before the sample is added,
    // so it tells a first point from a later one.
    const bool started = state_.redudState->strokeInput.pointCount() > 0;
    TPointHistory& history = state_.eventTool.history;
    const bool subPixelTablet = state_.redudState->tabletSmoothingAlways && subPixelSeen;
    if (!subPixelTablet) {
        const double zoom = state_.view ? state_.view->transform.zoom : 1.0;
        if (state_.redudState->strokeInput.pointCount() >= 2 && history.distanceTo(x, y) <= strokeSmoothRadius
            && zoom < strokeSmoothMaxZoom)
            history.average3(x, y);
    }
    // The smoothed position is remembered, not the raw one, and hovering samples are remembered
    // too. A negative pressure goes no further than this.
    history.push(x, y);
    if (pressure == 0.0) {
        if (!started)
            return RefreshFlag::NONE;
        ended = true;
        const RefreshFlags flags = penUp(context, strokePointAt(x, y, pressure, aux));
        // The flag belongs to one stroke, so the next one has to see a fractional position again.
        subPixelSeen = 0;
        return flags;
    }
    if (pressure > 0.0) {
        state_.brush.addPoint(context, strokePointAt(x, y, started ? pressure : 0.0, aux), false);
        showStrokeChanges();
    }
    return RefreshFlag::NONE;
}

bool CMangaEventStrokeInput::takesStrokePoints() const
{
    // Navigation, zoom, eyedropper and the other key modes own the drag; Shift alone still draws.
    // The selection pen and eraser draw into the selection like a brush.
    return state_.tool && state_.redudState && (state_.tool->isBrushGroup() || owner_.selectionPaintingOn())
        && state_.redudState->shapeMode == 0
        && (state_.keyGesture.mode() == KeyMode::none || state_.keyGesture.mode() == KeyMode::straightLine)
        && state_.eventTool.navigationMode() == 0;
}

// Needs a non-null redudState, which takesStrokePoints tests for. Both coordinates are changed in
// place.
void CMangaEventStrokeInput::smoothStrokeMove(double& x, double& y)
{
    TPointHistory& history = state_.eventTool.history;
    const int32_t held = state_.redudState->strokeInput.pointCount();
    const double zoom = state_.view ? state_.view->transform.zoom : 1.0;
    const bool subPixelTablet = state_.redudState->tabletSmoothingAlways && subPixelSeen;
    if (!subPixelTablet && zoom < strokeSmoothMaxZoom && history.distanceTo(x, y) <= strokeSmoothRadius) {
        // Pointer strokes average from the first held point on; tablet-routed ones wait until two
        // points are held.
        if (routesStrokesViaMouse() && held >= 1)
            history.average2(x, y);
        else if (held > 1)
            history.average3(x, y);
    }
    history.push(x, y);
}

RefreshFlags CMangaEventStrokeInput::penUp(TPaintContext* context, const TStrokePoint& point)
{
    const RefreshFlags flags = state_.brush.penUp(context, point.x, point.y, point.pressure);
    // The release can still change pixels, so the dirty area is shown once more before the flags
    // are returned.
    showStrokeChanges();
    return flags;
}

} // namespace tolv
