/*
 * Keeps the setup of the snap rulers so that a kind can be left and taken up again. storeRuler
 * copies the working fields of the current mode into that mode's memory and raises its flag;
 * restoreRuler copies them back, or puts in defaults when the memory is unset. Curve mode has two
 * memories, picked by curveForm, so the form has to be right before storing, restoring or
 * forgetting. The remaining methods mirror the curve points or return fields to their unset state.
 */
#include "engine/paint/manga_snap.h"

#include <algorithm>

namespace tolv {

namespace {

constexpr double kSnapQuarterPi = 0.78539816339744830962;

// Every point's x (or y) mirrored between the smallest and the largest.
void snapMirrorPoints(TPointList& points, bool horizontal)
{
    if (points.size() < 2)
        return;
    // Returning a reference lets one lambda both read the chosen coordinate and write it back.
    const auto value = [horizontal](TPoint2& p) -> double& { return horizontal ? p.x : p.y; };
    double low = value(points.front());
    double high = low;
    for (TPoint2& p : points) {
        low = std::min(low, value(p));
        high = std::max(high, value(p));
    }
    // With values 10, 20 and 50 this gives 50, 40 and 10: the order is reversed and the extent
    // stays the same. The range must be complete before the first write, hence the separate loop.
    for (TPoint2& p : points)
        value(p) = high - value(p) + low;
}

} // namespace

void CMangaSnap::storeRuler()
{
    switch (mode) {
    case modeParallel:
        angleMemory = angle;
        hasParallelMemory = 1;
        break;
    case modeFourPoint:
        // A ruler with fewer points placed leaves the four points stored earlier untouched.
        if (pointCount == 4) {
            std::copy(points, points + 4, fourPointMemory);
            fourPointMemoryCount = pointCount;
            vanishingMemoryX = vanishingX;
            vanishingMemoryY = vanishingY;
        }
        hasFourPointMemory = 1;
        break;
    case modeRadial:
        radialMemoryX = centerX;
        radialMemoryY = centerY;
        hasRadialMemory = 1;
        break;
    case modeConcentric:
        circleMemoryX = centerX;
        circleMemoryY = centerY;
        hasCircleMemory = 1;
        break;
    case modeCurve: {
        // The ellipse and the free curve are kept apart, so storing one does not overwrite the
        // other.
        TCurveMemory& memory = curveForm == formEllipse ? ellipseMemory : curveMemory;
        memory.points = controlPoints;
        memory.backup = curveBackup;
        memory.sampled = curveCache;
        memory.box = titleRect;
        (curveForm == formEllipse ? hasEllipseMemory : hasCurveMemory) = 1;
        break;
    }
    default:
        break;
    }
}

bool CMangaSnap::restoreGuide()
{
    bool kept = false;
    switch (mode) {
    case modeParallel:
        kept = hasParallelMemory != 0;
        break;
    case modeFourPoint:
        kept = hasFourPointMemory != 0;
        break;
    case modeRadial:
        kept = hasRadialMemory != 0;
        break;
    case modeConcentric:
        kept = hasCircleMemory != 0;
        break;
    case modeCurve:
        kept = (curveForm == formEllipse ? hasEllipseMemory : hasCurveMemory) != 0;
        break;
    default:
        break;
    }
    // Testing the flag first keeps restoreRuler from putting its defaults over the working ruler
    // when this kind has no memory.
    return kept && restoreRuler(mode);
}

bool CMangaSnap::restoreRuler(int32_t kind)
{
    switch (kind) {
    case modeParallel:
        // An unset memory never becomes the working angle.
        if (angle != unsetAngle && angleMemory != unsetAngle && hasParallelMemory) {
            angle = angleMemory;
            return true;
        }
        // After forgetRulers both the working and the remembered angle are unset, so the parallel
        // ruler starts again from 45 degrees.
        angle = kSnapQuarterPi;
        return false;
    case modeFourPoint:
        if (!hasFourPointMemory)
            return false;
        std::copy(fourPointMemory, fourPointMemory + 4, points);
        pointCount = fourPointMemoryCount;
        vanishingX = vanishingMemoryX;
        vanishingY = vanishingMemoryY;
        return true;
    case modeRadial:
    case modeConcentric: {
        const bool radial = kind == modeRadial;
        const int32_t mx = radial ? radialMemoryX : circleMemoryX;
        const int32_t my = radial ? radialMemoryY : circleMemoryY;
        // The flag alone is not enough, because forgetRulers sets the coordinates to -1 and leaves
        // the flag raised. A centre with -1 in either coordinate therefore counts as unset.
        if (mx != -1 && my != -1 && (radial ? hasRadialMemory : hasCircleMemory)) {
            centerX = mx;
            centerY = my;
            return true;
        }
        centerX = 0;
        centerY = 0;
        return false;
    }
    case modeCurve: {
        // The form comes from the working state, not from the argument, so a caller sets curveForm
        // before asking for a curve.
        const bool ellipse = curveForm == formEllipse;
        if (!(ellipse ? hasEllipseMemory : hasCurveMemory)) {
            controlPoints.clear();
            curveBackup.clear();
            curveCache.clear();
            return false;
        }
        const TCurveMemory& memory = ellipse ? ellipseMemory : curveMemory;
        controlPoints = memory.points;
        curveBackup = memory.backup;
        curveCache = memory.sampled;
        // The ruler comes back finished: neither being placed nor in the middle of a move of the
        // whole curve.
        editing = 0;
        moveAll = 0;
        titleRect = memory.box;
        // This replaces the stored backup copied above, so a drag that is given up returns to the
        // points just restored.
        curveBackup = controlPoints;
        closed = closedBackup = ellipse ? 1 : 0;
        return true;
    }
    default:
        return false;
    }
}

void CMangaSnap::forgetRulers()
{
    // These are the marks restoreRuler checks for. The working centres are not touched here, while
    // the working angle is.
    radialMemoryX = radialMemoryY = -1;
    circleMemoryX = circleMemoryY = -1;
    vanishingMemoryX = vanishingMemoryY = -1;
    angleMemory = unsetAngle;
    angle = unsetAngle;
}

void CMangaSnap::forgetCurveRuler()
{
    if (mode != modeCurve)
        return;
    controlPoints.clear();
    curveBackup.clear();
    TCurveMemory& memory = curveForm == formEllipse ? ellipseMemory : curveMemory;
    memory.points.clear();
    memory.backup.clear();
    memory.sampled.clear();
    (curveForm == formEllipse ? hasEllipseMemory : hasCurveMemory) = 0;
}

void CMangaSnap::flipCurveHorizontal()
{
    if (controlPoints.size() < 2)
        return;
    snapMirrorPoints(controlPoints, true);
    // The mirrored points become the new starting state, so giving up a later drag does not undo
    // the flip. curveCache is left as it was last drawn.
    curveBackup = controlPoints;
}

void CMangaSnap::flipCurveVertical()
{
    if (controlPoints.size() < 2)
        return;
    snapMirrorPoints(controlPoints, false);
    curveBackup = controlPoints;
}

void CMangaSnap::clearBasePoint()
{
    scriptOriginX = scriptOriginY = -1.0;
    scriptPointerX = scriptPointerY = -1.0;
}

void CMangaSnap::resetFourPoints()
{
    // The coordinates in points stay; pointCount is what says how many of them count.
    pointCount = 0;
    vanishingX = vanishingY = 0;
}

} // namespace tolv
