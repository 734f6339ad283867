#pragma once

#include "engine/geometry/point2.h"
#include "engine/page/paint_context.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// The shape brush, each stroke one "Brush (Shape)" entry: the entered points by shape mode
// (polyline with the taper option, polygon closed, curve smoothed and closed by the option); the
// Shift-click line from the last stroke point to the press; the release of the line (held to 45
// degree steps while Shift is down), rectangle (on whole pixels for the dot pen) and ellipse
// drags, turned with the view; and the stroke along canvas points that they all end in.
class CMangaEventShapeStroke {
public:
    CMangaEventShapeStroke(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventShapeStroke(const CMangaEventShapeStroke&) = delete;
    CMangaEventShapeStroke& operator=(const CMangaEventShapeStroke&) = delete;

    void strokeShapePath(TPointList& points);
    void shiftLinePress(TPaintContext* target, double fromX, double fromY);
    void shapeBrushRelease(TPaintContext* target);
    // The current brush stroked along the canvas points at once on the active pixel layer, inside
    // the selection in force; spline strokes the smooth curve through them (closed as asked),
    // taper ramps the pressure over the first and last 40 % of the points (a tapered two-point
    // stroke is cut into half-pixel steps). One entry over the area the brush drew. Nothing while
    // busy, for fewer than two points, on a hidden or locked layer or without a brush. afterLayerMenu
    // when it recorded its entry, nothing otherwise.
    RefreshFlags strokePath(const TPointList& points, bool taper, bool spline, bool closed);

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
};

} // namespace tolv
