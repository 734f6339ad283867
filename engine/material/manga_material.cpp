/*
 * The setters store a placement as given, and the other methods work out points, hits, colours and
 * memory from it on demand, caching nothing. Pictures and rectangle frames go through corners()
 * for their lowest point, centre and hit test, while polygon frames use their stored points
 * directly. Picture points are mapped to the layer by materialPlacePoint, and pickColor runs that
 * mapping backwards, so the two must change together.
 */
#include "engine/material/manga_material.h"

#include <cmath>

#include "engine/base/numeric.h"
#include "engine/geometry/polygon_points.h"

namespace tolv {

namespace {

// A point given relative to an image material's centre, in picture pixels, placed on the layer.
TPoint2 materialPlacePoint(const TMaterialPlacement& p, double X, double Y)
{
    // Scaling comes before the turn, so the scales act along the picture's own axes. With centre
    // (100, 50), scales of 2 and a quarter turn, (10, 0) becomes (20, 0), then (0, 20), and lands
    // at (100, 70).
    const double c = std::cos(p.angle);
    const double s = std::sin(p.angle);
    X *= p.scaleX;
    Y *= p.scaleY;
    return {X * c - Y * s + p.x, X * s + Y * c + p.y};
}

TPoint2 materialMeanPoint(const TPoint2* points, size_t count)
{
    TPoint2 sum;
    // An empty polygon leaves here, since 0 / 0 below would give NaN.
    if (count == 0)
        return sum;
    for (size_t i = 0; i < count; ++i) {
        sum.x += points[i].x;
        sum.y += points[i].y;
    }
    return {sum.x / double(count), sum.y / double(count)};
}

TPoint2 materialLowestPoint(const TPoint2* points, size_t count)
{
    TPoint2 lowest;
    // The first point is taken whatever its y, so an outline wholly above y = 0 still yields one
    // of its own points.
    for (size_t i = 0; i < count; ++i)
        if (i == 0 || points[i].y > lowest.y)
            lowest = points[i];
    return lowest;
}

} // namespace

void CMangaMaterial::setImagePlacement(double x, double y, double scaleX, double scaleY, double angle)
{
    placement.x = x;
    placement.y = y;
    placement.scaleX = scaleX;
    placement.scaleY = scaleY;
    placement.angle = angle;
}

// The corners may come in any order and off whole pixels; normalize() is a separate step.
void CMangaMaterial::setRect(double x0, double y0, double x1, double y1, int32_t width)
{
    placement.x0 = x0;
    placement.y0 = y0;
    placement.x1 = x1;
    placement.y1 = y1;
    placement.width = width;
}

void CMangaMaterial::setPolygon(const TPointList& points, int32_t width)
{
    placement.points = points;
    placement.width = width;
}

void CMangaMaterial::normalize()
{
    TMaterialPlacement& p = placement;
    // Swapping first is enough, as rounding cannot reverse the order: x0 = 10.5 and x1 = 2.5 end
    // as 3 and 11.
    if (type == typeRectFrame) {
        if (p.x1 < p.x0)
            std::swap(p.x0, p.x1);
        if (p.y1 < p.y0)
            std::swap(p.y0, p.y1);
        p.x0 = roundHalfAwayFromZero(p.x0);
        p.y0 = roundHalfAwayFromZero(p.y0);
        p.x1 = roundHalfAwayFromZero(p.x1);
        p.y1 = roundHalfAwayFromZero(p.y1);
    } else if (type == typePolygonFrame) {
        for (TPoint2& point : p.points) {
            point.x = roundHalfAwayFromZero(point.x);
            point.y = roundHalfAwayFromZero(point.y);
        }
    }
}

// The comparison is exact: an angle of a full turn counts as transformed, so drawImageMaterial
// resamples such a picture instead of blending it directly.
bool CMangaMaterial::isUntransformed() const
{
    return placement.scaleX == 1.0 && placement.scaleY == 1.0 && placement.angle == 0.0;
}

void CMangaMaterial::corners(TPoint2 out[4]) const
{
    const TMaterialPlacement& p = placement;
    if (type == typeImage) {
        const double hw = image.width() / 2.0;
        const double hh = image.height() / 2.0;
        out[0] = materialPlacePoint(p, -hw, -hh);
        out[1] = materialPlacePoint(p, hw, -hh);
        out[2] = materialPlacePoint(p, hw, hh);
        out[3] = materialPlacePoint(p, -hw, hh);
    } else if (type == typeRectFrame) {
        out[0] = {p.x0, p.y0};
        out[1] = {p.x1, p.y0};
        out[2] = {p.x1, p.y1};
        out[3] = {p.x0, p.y1};
    } else {
        for (int32_t i = 0; i < 4; ++i)
            out[i] = TPoint2();
    }
}

TPointList CMangaMaterial::handlePoints() const
{
    // Handle i sits at (sideX[i], sideY[i]) of the half extents, -1 left or top, 1 right or bottom.
    static constexpr int32_t sideX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    static constexpr int32_t sideY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    TPointList handles;
    const TMaterialPlacement& p = placement;
    if (type == typeImage) {
        const double hw = image.width() / 2.0;
        const double hh = image.height() / 2.0;
        for (int32_t i = 0; i < 8; ++i)
            handles.push_back(materialPlacePoint(p, sideX[i] * hw, sideY[i] * hh));
    } else if (type == typeRectFrame) {
        // Adding 1 turns a side of -1, 0 or 1 into an index: handle 3 has sides (1, 0) and gets x1
        // with the middle y.
        const double xs[3] = {p.x0, (p.x0 + p.x1) / 2, p.x1};
        const double ys[3] = {p.y0, (p.y0 + p.y1) / 2, p.y1};
        for (int32_t i = 0; i < 8; ++i)
            handles.push_back({xs[sideX[i] + 1], ys[sideY[i] + 1]});
    }
    return handles;
}

TPoint2 CMangaMaterial::bottomPoint() const
{
    if (type == typePolygonFrame)
        return materialLowestPoint(placement.points.data(), placement.points.size());
    if (type != typeImage && type != typeRectFrame)
        return TPoint2();
    TPoint2 four[4];
    corners(four);
    return materialLowestPoint(four, 4);
}

TPoint2 CMangaMaterial::center() const
{
    if (type == typePolygonFrame)
        return materialMeanPoint(placement.points.data(), placement.points.size());
    TPoint2 four[4];
    corners(four);
    return materialMeanPoint(four, 4);
}

void CMangaMaterial::stretchFactors(double x, double y, double& fx, double& fy) const
{
    // With x = 130, a centre at 100 and a picture 40 wide, fx is 30 / 20 = 1.5. Distances are
    // absolute, so a factor never comes out negative.
    const double hw = image.width() / 2.0;
    const double hh = image.height() / 2.0;
    fx = hw > 0 ? std::fabs(x - placement.x) / hw : 1.0;
    fy = hh > 0 ? std::fabs(y - placement.y) / hh : 1.0;
}

uint32_t CMangaMaterial::pickColor(double x, double y) const
{
    const TMaterialPlacement& p = placement;
    if (type != typeImage || p.scaleX == 0.0 || p.scaleY == 0.0)
        return 0;
    // The inverse of the placement: undo the turn, then the scale.
    const double dx = x - p.x;
    const double dy = y - p.y;
    const double c = std::cos(p.angle);
    const double s = std::sin(p.angle);
    const double u = (dx * c + dy * s) / p.scaleX;
    const double v = (dy * c - dx * s) / p.scaleY;
    const double column = std::trunc(u) + double(image.width() / 2);
    const double row = std::trunc(v) + double(image.height() / 2);
    // Tested as doubles, before the casts, because converting an out-of-range double to int32_t is
    // undefined. The negated form also turns NaN away.
    if (!(column >= 0 && column < image.width() && row >= 0 && row < image.height()))
        return 0;
    return image.getPixel32(int32_t(column), int32_t(row));
}

bool CMangaMaterial::hitTest(double x, double y) const
{
    if (type == typePolygonFrame)
        return pointInConvexPolygon(placement.points, x, y) == 1;
    if (type != typeImage && type != typeRectFrame)
        return false;
    TPoint2 four[4];
    corners(four);
    return pointInConvexPolygon(TPointList(four, four + 4), x, y) == 1;
}

int64_t CMangaMaterial::tileMemory() const
{
    constexpr int64_t tileBytes = 128 * 128 * 4;
    int64_t tiles = image.allocatedTileCount();
    // Starts at 1 because level 0 is image, already counted; a level that is null adds nothing.
    // Three tiles in all make 3 * 65536 = 196608 bytes.
    for (int32_t k = 1; k < CMipmapTile::levelCount; ++k)
        if (const auto* level = pyramid.levelAt(k))
            tiles += level->allocatedTileCount();
    return tiles * tileBytes;
}

} // namespace tolv
