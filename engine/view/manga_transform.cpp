/*
 * Holds the geometry of a floating selection in three forms: a rectangle with offset, scale and
 * angle, four free corners, and a grid of mesh points. Data flows one way between them:
 * cornersFromRect derives the corners from the rectangle, and meshFromCorners runs that first and
 * then spreads the grid over the result. Edits to corners or mesh points are not carried back, so
 * rebuilding either form discards them. The plain move offset is kept apart from the transform's
 * translation.
 */
#include "engine/view/manga_transform.h"

#include "engine/curve/spline_point.h"
#include "engine/geometry/polygon.h"
#include "engine/view/manga_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolv {

namespace {

constexpr double kTransformTwoPi = 2.0 * std::numbers::pi;

// Takes the cosine and sine ready made, so a caller turning many points computes them once. With y
// growing downwards a positive angle turns clockwise: (10, 0) about the origin by a quarter turn
// gives (0, 10).
TPoint2 transformTurnAbout(const TPoint2& p, double cx, double cy, double c, double s)
{
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    return TPoint2{cx + dx * c - dy * s, cy + dx * s + dy * c};
}

// Whole pixels when nothing scales or the switch asks for them.
double transformOffsetRead(const CMangaTransform& t, double v)
{
    // Halves round upwards on both sides of zero: 2.5 reads as 3 and -2.5 as -2. The stored offset
    // keeps its fraction, so small drags still add up.
    if ((t.scaleX == 1.0 && t.scaleY == 1.0) || t.isCentreScaling())
        return std::floor(v + 0.5);
    return v;
}

} // namespace

CMangaTransform::CMangaTransform(CMangaView* owner) : view(owner)
{
}

bool CMangaTransform::isChanged() const
{
    if (mode != modeNormal)
        return true;
    return translateX != 0.0 || translateY != 0.0 || angle != 0.0 || scaleX != 1.0 || scaleY != 1.0 || flip != 0;
}

double CMangaTransform::getOffsetX() const
{
    return transformOffsetRead(*this, translateX);
}

double CMangaTransform::getOffsetY() const
{
    return transformOffsetRead(*this, translateY);
}

void CMangaTransform::getTranslation(double& outX, double& outY) const
{
    outX = getOffsetX();
    outY = getOffsetY();
}

void CMangaTransform::setAngle(double radians)
{
    if (radians < 0.0)
        radians += kTransformTwoPi;
    // A separate test, not an else: a tiny negative angle plus 2 pi can round to exactly 2 pi, and
    // this brings it back to 0. One turn at most is added or taken off, so the input should lie
    // from -2 pi up to but not including 4 pi.
    if (radians >= kTransformTwoPi)
        radians -= kTransformTwoPi;
    angle = radians;
}

void CMangaTransform::toggleFlip()
{
    // Only the flag changes; the corners are not mirrored here, and cornersFromRect does not read
    // it.
    if (mode != modeMesh)
        flip = flip ? 0 : 1;
}

void CMangaTransform::moveBy(double dx, double dy)
{
    moveOffsetX += dx;
    moveOffsetY += dy;
}

// The stored offset is not altered, so letting go of Shift brings the suppressed axis back.
void CMangaTransform::getMoveOffset(bool shiftHeld, double& dx, double& dy) const
{
    dx = moveOffsetX;
    dy = moveOffsetY;
    if (!shiftHeld)
        return;
    // (5, -3) becomes (5, 0). With equal lengths neither branch runs and the diagonal move stays.
    if (std::fabs(dx) < std::fabs(dy))
        dx = 0.0;
    else if (std::fabs(dy) < std::fabs(dx))
        dy = 0.0;
}

double CMangaTransform::getMoveOffsetX(bool shiftHeld) const
{
    double dx = 0.0;
    double dy = 0.0;
    getMoveOffset(shiftHeld, dx, dy);
    return dx;
}

double CMangaTransform::getMoveOffsetY(bool shiftHeld) const
{
    double dx = 0.0;
    double dy = 0.0;
    getMoveOffset(shiftHeld, dx, dy);
    return dy;
}

TPoint2 CMangaTransform::getCorner(int32_t i) const
{
    return corners[std::clamp(i, 0, 3)];
}

void CMangaTransform::getFramePoints(TPointList& out) const
{
    out.clear();
    // Even entries are corners and odd ones edge middles, so entry 1 is the middle of the top
    // edge, as in the list from getOutline.
    for (int32_t i = 0; i < 4; ++i) {
        const TPoint2 a = getCorner(i);
        const TPoint2 b = getCorner((i + 1) % 4);
        out.push_back(a);
        out.push_back(midPoint(a, b));
    }
}

void CMangaTransform::cornerCentroid(double& cx, double& cy) const
{
    pointsCentroid(TPointList(corners, corners + 4), cx, cy);
}

void CMangaTransform::meshCentroid(double& cx, double& cy) const
{
    pointsCentroid(meshPoints, cx, cy);
}

// Turns the corners alone: unlike offsetCorners it leaves the mesh where it is, and angle is not
// updated.
void CMangaTransform::rotateCorners(double cx, double cy, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    for (TPoint2& p : corners)
        p = transformTurnAbout(p, cx, cy, c, s);
}

void CMangaTransform::offsetCorners(double dx, double dy)
{
    for (TPoint2& p : corners) {
        p.x += dx;
        p.y += dy;
    }
    offsetMesh(dx, dy);
}

double CMangaTransform::cornerScale() const
{
    const double diagonal = std::hypot(double(w), double(h));
    if (diagonal == 0.0)
        return 1.0;
    const double a = std::hypot(corners[0].x - corners[2].x, corners[0].y - corners[2].y);
    const double b = std::hypot(corners[1].x - corners[3].x, corners[1].y - corners[3].y);
    // For a 30 x 40 rectangle the diagonal is 50; corner diagonals of 100 and 50 average 75 and
    // give 1.5. The early return above keeps an empty rectangle from dividing by zero.
    const double result = (a + b) * 0.5 / diagonal;
    return result == 0.0 ? 1.0 : result;
}

// Works from the centre: half extents are scaled, turned, then moved to the middle of the offset
// rectangle. With x = 10, w = 20, no offset or angle and scaleX 2, the centre is 20 and the left
// corners land at 0. The offset is the raw one, so the result can differ by a fraction of a pixel
// from getOutline, which reads it rounded in some cases.
void CMangaTransform::cornersFromRect()
{
    const double b = w * 0.5;
    const double c = h * 0.5;
    const double mx = translateX + x + b;
    const double my = translateY + y + c;
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    const double u[4] = {-b, b, b, -b};
    const double v[4] = {-c, -c, c, c};
    for (int32_t k = 0; k < 4; ++k) {
        const double px = u[k] * scaleX;
        const double py = v[k] * scaleY;
        corners[k] = TPoint2{mx + px * cs - py * sn, my + px * sn + py * cs};
    }
}

void CMangaTransform::meshFromCorners()
{
    // Overwrites the corners, so a shape dragged in the four-corner mode is lost here.
    cornersFromRect();
    // At least two each way, since the fractions below divide by the count less one. The corrected
    // counts are stored back so that they match the size of meshPoints, which getMeshPoint checks.
    const int32_t columns = std::max(meshColumns, 2);
    const int32_t rows = std::max(meshRows, 2);
    meshColumns = columns;
    meshRows = rows;
    meshPoints.assign(size_t(columns) * size_t(rows), TPoint2());
    const auto lerp = [](const TPoint2& a, const TPoint2& b, double f) {
        return TPoint2{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    };
    for (int32_t r = 0; r < rows; ++r) {
        const double fr = double(r) / double(rows - 1);
        const TPoint2 left = lerp(corners[0], corners[3], fr);
        const TPoint2 right = lerp(corners[1], corners[2], fr);
        for (int32_t c = 0; c < columns; ++c) {
            const double fc = double(c) / double(columns - 1);
            TPoint2 p;
            // The outer rows are taken straight from the corners, free of the rounding of the
            // vertical step; inner rows run between points on the left and right edges. Five
            // columns give the fractions 0, 0.25, 0.5, 0.75 and 1.
            if (r == 0)
                p = lerp(corners[0], corners[1], fc);
            else if (r == rows - 1)
                p = lerp(corners[3], corners[2], fc);
            else
                p = lerp(left, right, fc);
            meshPoints[size_t(r) * size_t(columns) + size_t(c)] = p;
        }
    }
}

void CMangaTransform::setMeshSize(int32_t columns, int32_t rows)
{
    meshColumns = std::max(columns, 2);
    meshRows = std::max(rows, 2);
    mode = modeMesh;
    meshFromCorners();
}

TPoint2 CMangaTransform::getMeshPoint(int32_t column, int32_t row) const
{
    // Also catches counts that were changed without rebuilding the points, where the row-by-row
    // index could run past the list.
    if (meshColumns <= 0 || meshRows <= 0 || meshPoints.size() != size_t(meshColumns) * size_t(meshRows))
        return TPoint2();
    column = std::clamp(column, 0, meshColumns - 1);
    row = std::clamp(row, 0, meshRows - 1);
    return meshPoints[size_t(row) * size_t(meshColumns) + size_t(column)];
}

void CMangaTransform::offsetMesh(double dx, double dy)
{
    for (TPoint2& p : meshPoints) {
        p.x += dx;
        p.y += dy;
    }
}

void CMangaTransform::rotateMesh(double cx, double cy, double radians)
{
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    for (TPoint2& p : meshPoints)
        p = transformTurnAbout(p, cx, cy, c, s);
}

// Truncation goes towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
void CMangaTransform::truncateMeshPoint(int32_t index)
{
    if (index < 0 || size_t(index) >= meshPoints.size())
        return;
    meshPoints[size_t(index)].x = std::trunc(meshPoints[size_t(index)].x);
    meshPoints[size_t(index)].y = std::trunc(meshPoints[size_t(index)].y);
}

void CMangaTransform::getOutline(TPointList& out) const
{
    TPolygon frame;
    frame.setRectHandlesRotated(getOffsetX() + x + w * 0.5, getOffsetY() + y + h * 0.5, w * scaleX, h * scaleY, angle);
    out = frame.points;
}

bool CMangaTransform::getRotateHandle(TPoint2& top, TPoint2& handle) const
{
    if (!active || !view)
        return false;
    TPoint2 p;
    if (mode == modeNormal) {
        TPointList outline;
        getOutline(outline);
        if (outline.size() < 2)
            return false;
        // Entry 1 of the outline is the middle of the top edge.
        p = outline[1];
    } else if (mode == modeFree) {
        p = midPoint(corners[0], corners[1]);
    } else {
        // An odd count has a point in the middle of the top row: column 2 of 5. A larger even
        // count takes the spline at 0.5 through the four points about the middle, columns 0 to 3
        // of 4; two columns have too few points for that and use the straight middle.
        const int32_t half = meshColumns / 2;
        if (meshColumns % 2 == 1)
            p = getMeshPoint(half, 0);
        else if (meshColumns == 2)
            p = midPoint(getMeshPoint(0, 0), getMeshPoint(1, 0));
        else
            p = splinePoint(getMeshPoint(half - 2, 0), getMeshPoint(half - 1, 0), getMeshPoint(half, 0),
                            getMeshPoint(half + 1, 0), 0.5);
    }
    // The conversion comes before the handle's distance is added, so the distance stays in view
    // pixels whatever the zoom. At angle 0 the direction is straight up, which puts the handle 40
    // pixels above top by default. Both outputs are left untouched when the method returns false.
    view->canvasToScreen(p.x, p.y, top.x, top.y);
    const double direction = angle - std::numbers::pi / 2.0;
    handle =
        TPoint2{top.x + rotateHandleDistance * std::cos(direction), top.y + rotateHandleDistance * std::sin(direction)};
    return true;
}

} // namespace tolv
