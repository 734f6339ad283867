#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"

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

    // A curve ruler's definition as kept between uses: its points, their backup, the curve as last
    // drawn and the control box.
    struct TCurveMemory {
        TPointList points;
        TPointList backup;
        TPointList sampled;
        TRect box;
    };
    // Curve forms of the curve ruler.
    enum : uint8_t { formCurve = 0, formEllipse = 1 };
    static constexpr double unsetAngle = -10000.0;

    int32_t getGridSnap() const { return gridSnap_; }
    void setGridSnap(int32_t gridSnap) { gridSnap_ = gridSnap; }

    int32_t getMode() const { return mode; }
    void setMode(int32_t m) { mode = m; }

    // Rulers kept between uses (engine/paint/manga_snap.cpp). storeRuler copies the working
    // values of the current kind into its memory (the four points only once all four are
    // placed); restoreRuler brings a kind's memory back, false when there is none (the parallel
    // ruler then points at pi/4, the centres at (0, 0), the curve lists are emptied).
    void storeRuler();
    bool restoreRuler(int32_t kind);
    // The current mode's kept ruler made the working one again, when it has one; false (and
    // nothing changed) otherwise and for modes without a ruler.
    bool restoreGuide();
    // The centres, the vanishing point and the angles (memory and working) become unset; the
    // flags and the stored points stay.
    void forgetRulers();
    // The curve ruler of the current form and its memory emptied; other kinds are left alone.
    void forgetCurveRuler();
    // The curve points mirrored within their own extent (two points at least), then backed up.
    void flipCurveHorizontal();
    void flipCurveVertical();
    // The base point a script brush takes from a Ctrl+click, and the pointer it was last handed,
    // unset: a brush applied afresh starts without one.
    void clearBasePoint();
    void resetFourPoints();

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
    // Origin of script brushes placed with Ctrl; (-1, -1) when unset.
    double scriptOriginX = -1.0;
    double scriptOriginY = -1.0;
    // The last pointer position handed to such scripts; (-1, -1) when unset.
    double scriptPointerX = -1.0;
    double scriptPointerY = -1.0;

    // The curve ruler: 0 free curve, 1 ellipse; the points as they were before a drag (Escape
    // brings them back), whether it is closed (an ellipse) with its backup.
    uint8_t curveForm = formCurve;
    TPointList curveBackup;
    uint8_t closed = 0;
    uint8_t closedBackup = 0;
    // Drags of the curve ruler: the whole curve, one point, the rotate-and-scale button with its
    // angle so far, the horizontal, vertical and two-way scale handles.
    uint8_t moveAll = 0;
    uint8_t pointDrag = 0;
    int32_t draggedIndex = -1;
    uint8_t nearCurve = 0;
    uint8_t rotateScale = 0;
    double accumulatedAngle = 0.0;
    uint8_t scaleDrag[3] = {};
    // The sampled-curve point a stroke used last (-1 none), and when a curve or ellipse was last
    // completed (milliseconds of the engine clock).
    int32_t lastNearestIndex = -1;
    int64_t lastChangeTime = 0;
    // The circle ruler's radius.
    int32_t radius = 10;
    // The axis ruler: 0 horizontal, 1 vertical; settled by each stroke.
    int32_t axis = 0;
    // The parallel ruler: 1 while strokes run at right angles to the angle.
    int32_t across = 0;
    // The perspective ruler's choice, settled by each stroke: chosen (0) or not (-1), the layer,
    // the object, its guide line, vanishing point and fixed direction (-1 none).
    int32_t perspectiveChosen = -1;
    int32_t perspectiveLayer = -1;
    int32_t perspectiveObject = -1;
    int32_t perspectiveGuide = -1;
    int32_t perspectiveVanishing = -1;
    int32_t perspectiveDirection = -1;

    // The memories of storeRuler and restoreRuler, each with its flag.
    uint8_t hasParallelMemory = 0;
    uint8_t hasFourPointMemory = 0;
    uint8_t hasRadialMemory = 0;
    uint8_t hasCircleMemory = 0;
    uint8_t hasEllipseMemory = 0;
    uint8_t hasCurveMemory = 0;
    int32_t radialMemoryX = -1;
    int32_t radialMemoryY = -1;
    int32_t circleMemoryX = -1;
    int32_t circleMemoryY = -1;
    TPoint2 fourPointMemory[4];
    int32_t fourPointMemoryCount = 0;
    int32_t vanishingMemoryX = -1;
    int32_t vanishingMemoryY = -1;
    double angleMemory = unsetAngle;
    TCurveMemory ellipseMemory;
    TCurveMemory curveMemory;

private:
    int32_t gridSnap_ = 0;
};

} // namespace tolv
