#pragma once

#include <cstdint>

#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// The event controller's view gestures, in view pixels: panning and turning the view by a held
// key, the zoom key modes and zoom tools, and the brush-size drag of Ctrl+Alt.
class CMangaEventNavigation {
public:
    CMangaEventNavigation(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventNavigation(const CMangaEventNavigation&) = delete;
    CMangaEventNavigation& operator=(const CMangaEventNavigation&) = delete;

    // The zoom becomes zoom x (1 - d / 125), held to the zoom steps, with the document point
    // (cx, cy) kept under the view point (vx, vy).
    void zoomByDrag(TPaintContext* target, double cx, double cy, double vx, double vy, double d);
    // The view centred on the canvas point; zoomStepAndScroll first makes the zoom
    // zoom x (1 - d / 100), held to the zoom steps.
    void scrollView(TPaintContext* target, double x, double y);
    void zoomStepAndScroll(TPaintContext* target, double x, double y, double d);
    // A move while the tool state's navigation mode scrolls (pans by the move) or rotates (turns
    // by the angle the move sweeps about the view centre, not within 500 ms of putting the view
    // upright): 0x200010, or 0 when the mode is none.
    RefreshFlags navigationDrag(TPaintContext* target, double x, double y);
    // A move in the zoom key modes (6 in, 7 out): by the drag along the settings' direction from
    // the zoom origin, a step once past 60 pixels and again every 30, or (continuous style) a
    // zoom by the drag once past 15 pixels and then every pixel: 0x200014 after a zoom, else 0.
    RefreshFlags zoomDrag(TPaintContext* target, double x, double y);
    // A release without a zoom step in the drag: the zoom key modes step at the pointer, the
    // zoom-in and zoom-out tools about the view centre (left button, no key, no transform):
    // 0x200014, else 0.
    RefreshFlags zoomByClick(TPaintContext* target);
    // The brush-size drag of Ctrl+Alt: a quarter pixel of size per view pixel dragged, half a
    // pixel above size 100, divided by the zoom (4 per move); an end without any change puts the
    // stored size back (0x404).
    void beginBrushSizeDrag(double x);
    RefreshFlags brushSizeDragMove(double x);
    RefreshFlags endBrushSizeDrag(TPaintContext* target);
    // Space or a scroll or rotate key mode prepares the view for the gesture (once); the end
    // rounds a zoomed-out pan to whole pixels and updates the view.
    void beginNavigation(TPaintContext* target);
    void endNavigation(TPaintContext* target);

    bool isNavigating() const { return navigating != 0; }
    // The pointer's view position when the scroll or rotate key mode began.
    void setOrigin(int32_t x, int32_t y)
    {
        originX = x;
        originY = y;
    }
    int32_t getOriginX() const { return originX; }
    int32_t getOriginY() const { return originY; }

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
    uint8_t navigating = 0;
    int32_t originX = 0;
    int32_t originY = 0;
};

} // namespace tolv
