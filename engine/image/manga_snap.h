#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"

namespace tolv {

// Snap and ruler state shared by the documents of the main window: whether points snap to the grid,
// and the one snap ruler that may be switched on, with what the view last drew of it. Lengths are
// document pixels unless a field says otherwise.
class CMangaSnap {
public:
    // Snap ruler modes.
    enum : int32_t {
        modeOff = 0,
        modeParallel = 1,
        modeVerticalHorizontal = 2,
        modeFourPoint = 3,
        modeRadial = 4,
        modeConcentric = 5,
        modeCurve = 6,
        mode3D = 7
    };
    // Indices of buttonIcons.
    enum : int32_t { iconClose = 0, iconFlipUpDown = 1, iconMirror = 2, iconRotate = 3 };

    int32_t getGridSnap() const { return gridSnap_; }
    void setGridSnap(int32_t gridSnap) { gridSnap_ = gridSnap; }

    int32_t getMode() const { return mode; }
    void setMode(int32_t m) { mode = m; }

    int32_t mode = modeOff;
    // The ruler is being placed or adjusted.
    uint8_t editing = 0;
    // Direction of the parallel lines, radians.
    double angle = 0.78539816339744830962;
    int32_t handleX = 0;
    int32_t handleY = 0;
    // Centre of the radial and concentric rulers.
    int32_t centerX = 10;
    int32_t centerY = 10;
    // The current setup point of the four-point and curve rulers.
    double cursorX = 0.0;
    double cursorY = 0.0;
    // The four-point ruler: pointCount of the points are placed; the view writes the vanishing point
    // where line 0-1 meets line 2-3.
    TPoint2 points[4];
    int32_t pointCount = 0;
    int32_t vanishingX = 0;
    int32_t vanishingY = 0;
    // The curve ruler's control points, and the curve through them as last drawn, in view pixels.
    TPointList controlPoints;
    TPointList curveCache;
    // The curve ruler's box as last drawn, in view pixels; the event controller hit-tests them.
    TRect titleRect;
    TRect closeRect;
    TRect rotateRect;
    TRect flipRect;
    TRect mirrorRect;
    TRect rightHandleRect;
    TRect bottomHandleRect;
    TRect cornerHandleRect;
    CImage32 buttonIcons[4];
    // The curve ruler marks its centre: the explicit point when that option is on and the point set,
    // else the mean of pivotPoints.
    uint8_t markPivot = 0;
    uint8_t explicitPivot = 0;
    uint8_t explicitPivotSet = 0;
    double pivotX = 0.0;
    double pivotY = 0.0;
    TPointList pivotPoints;
    // Origin of script brushes; (-1, -1) when unset.
    double scriptOriginX = -1.0;
    double scriptOriginY = -1.0;

private:
    int32_t gridSnap_ = 0;
};

} // namespace tolv
