#pragma once

#include <cstdint>

#include "engine/gesture/point_history.h"
#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// What the tool pointer handlers of one canvas keep between a press, its moves and the
// release: the pointer in view pixels, canvas and snapped canvas coordinates at the press and
// at the last move, the move-tool operations pending until release, the drags in progress, the
// navigation modes a held key turned on and the clone-brush source.
class CMangaEventTool {
public:
    CMangaEventTool(CMangaEvent* owner, TMangaEventState& state);
    CMangaEventTool(const CMangaEventTool&) = delete;
    CMangaEventTool& operator=(const CMangaEventTool&) = delete;

    // Drops the pending operations, navigation modes and handle drags; returns 0.
    RefreshFlags reset();
    // Back to no button held and no accepted press; forgets the clone source.
    void resetPointer();
    // No move, rotation or selection move pending and no selection outline being dragged.
    bool isIdle() const;
    // 0 none, 1 scroll, 2 rotate: what a drag does to the view now.
    int32_t navigationMode() const;
    // The box of the shape brush's rectangle and ellipse from the press to the last move; on a
    // turned view it is measured on screen and centred on the screen midpoint, for the caller
    // to turn it by the view angle about its centre.
    void shapeRect(double& x, double& y, double& w, double& h) const;
    // The box of the fill and selection rectangle and ellipse tools between the snapped press
    // and move points, with its size on screen.
    void dragRect(double& x, double& y, double& w, double& h, double& viewW, double& viewH, bool square,
                  bool fromCentre) const;
    // Drops a pending layer move or floating selection move of the active layer: 0x2A0, or 0
    // with no active layer (nothing changes then).
    RefreshFlags cancelPendingMove();
    // Commits what the move tool left pending: the layer move with its entry ("Move Layer" and
    // its variants), the floating selected pixels ("Move Selected", "Copy Selected") and the
    // turn of the rotate tool ("Rotate Layer"). The pending flags are
    // cleared; the commands' refresh flags.
    RefreshFlags commitPendingMove();
    // Enter or a double click: completes the shape entered click by click, clears the lasso's
    // selection, or puts a turned view upright.
    RefreshFlags finishPath(TPaintContext* target);

    uint8_t movePending = 0;
    uint8_t rotatePending = 0;
    uint8_t selectionMovePending = 0;
    uint8_t pathFinished = 0;
    TPointHistory history;
    CMangaEvent* owner = nullptr;
    uint8_t pointerDown = 0;
    uint8_t pressAccepted = 0;
    // 1 left, 2 right, 4 middle; 1 when idle.
    uint32_t button = 1;
    uint8_t hadPathPoints = 0;
    uint8_t spaceAtPress = 0;
    uint64_t pressTime = 0;
    // When finishPath last put the view upright; rotation drags wait 500 ms after it.
    uint64_t rotateStartTime = 0;
    uint8_t zoomStepped = 0;
    double lastStrokePointX = 0.0;
    double lastStrokePointY = 0.0;
    double rotateCenterX = 0.0;
    double rotateCenterY = 0.0;
    uint8_t materialMoveDrag = 0;
    uint8_t materialRotateDrag = 0;
    uint8_t materialFlipped = 0;
    int32_t zoomOriginX = 0;
    int32_t zoomOriginY = 0;
    double lastViewX = 0.0;
    double lastViewY = 0.0;
    double moveCanvasX = 0.0;
    double moveCanvasY = 0.0;
    double pressViewX = 0.0;
    double pressViewY = 0.0;
    double pressCanvasX = 0.0;
    double pressCanvasY = 0.0;
    double moveSnappedViewX = 0.0;
    double moveSnappedViewY = 0.0;
    double moveSnappedX = 0.0;
    double moveSnappedY = 0.0;
    double pressSnappedViewX = 0.0;
    double pressSnappedViewY = 0.0;
    double pressSnappedX = 0.0;
    double pressSnappedY = 0.0;
    uint8_t brushSizeDrag = 0;
    uint8_t brushSizeChanged = 0;
    int32_t brushSizeDragX = 0;
    uint8_t selectionOutlineDrag = 0;
    uint8_t scrollMode = 0;
    uint8_t rotateMode = 0;
    uint8_t cloneSourceSet = 0;
    int32_t cloneSourceX = 0;
    int32_t cloneSourceY = 0;
    int32_t cloneTargetX = 0;
    int32_t cloneTargetY = 0;
    uint8_t cloneAwaitingTarget = 0;
    double pathPressPointX = 0.0;
    double pathPressPointY = 0.0;
    // The frame handle under the pointer for the resize cursors: 0 top-left, then round the frame
    // clockwise; -1 for none.
    int32_t handleIndex = -1;

private:
    // The controller's handlers, for the curve ruler a finished path also ends.
    TMangaEventState& ownerState;
};

// One drag step of the free transform while a press holds it: by the controller's transform hit
// record the floating image moves with the pointer, turns by the change of the pointer's
// direction seen from its centre, or follows the dragged handle (a corner keeps the box's aspect
// about the opposite corner, an edge scales one side; with centre scaling both about the centre;
// four-corner handles move their corners; a mesh point moves alone, or with its whole column or
// row). (x, y) is the pointer in view pixels, (previousX, previousY) the one before, (dx, dy)
// their difference. The view redraws the transform after a change.
void transformToolPointer(CMangaEventTool& state, TPaintContext* target, double x, double y, double previousX,
                          double previousY, double dx, double dy);

} // namespace tolv
