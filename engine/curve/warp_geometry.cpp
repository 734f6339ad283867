/*
 * Prepares sample grids for two kinds of warp. For a perspective quad, buildPerspectiveGrid checks
 * convexity and then halves cells level by level, taking each new point from perspectiveMidpoints;
 * gridCellQuad reads one cell back out. For a mesh, meshCellGrid evaluates a Catmull-Rom surface
 * over one cell from the 4 x 4 points around it, with meshControlPoint continuing the mesh past
 * its edges. The corners of a TQuad run round it from top left through top right and bottom right
 * to bottom left, while grids are stored row by row.
 */
#include "engine/curve/warp_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/numeric.h"
#include "engine/base/unit_conversion.h"
#include "engine/curve/spline_point.h"
#include "engine/geometry/line2.h"

namespace tolv {

namespace {

// Directions closer than this many degrees count as the same.
constexpr double warpParallelDegrees = 0.05;

// The direction of the line from its second point to its first, in degrees in [0, 360).
double warpLineDegrees(const TLine& line)
{
    double a = safeAtan2(line.y0 - line.y1, line.x0 - line.x1);
    // A negative angle is lifted by a full turn, so -90 degrees reads as 270, the second vertical
    // that warpSnappedLine tests for.
    if (a < 0)
        a += 2 * std::numbers::pi;
    else if (a >= 2 * std::numbers::pi)
        a -= 2 * std::numbers::pi;
    return radToDeg(a);
}

// The line through a and b, made exactly vertical when it is within the tolerance of vertical.
TLine warpSnappedLine(const TPoint2& a, const TPoint2& b)
{
    TLine line(a, b);
    const double d = warpLineDegrees(line);
    if (std::fabs(d - 90) < warpParallelDegrees || std::fabs(d - 270) < warpParallelDegrees)
        line.x0 = line.x1;
    return line;
}

// The vanishing point of two edges (a0 to a1 and b0 to b1), or a point along their common
// direction from the centre when they are parallel.
bool warpVanishingPoint(const TPoint2& centre, const TPoint2& a0, const TPoint2& a1, const TPoint2& b0,
                        const TPoint2& b1, TPoint2& out)
{
    const TLine a = warpSnappedLine(a0, a1);
    const TLine b = warpSnappedLine(b0, b1);
    // Directions are compared, not undirected lines, so both edges must be passed in the same
    // sense; parallel edges given opposite ways would differ by 180 degrees.
    if (std::fabs(warpLineDegrees(a) - warpLineDegrees(b)) < warpParallelDegrees) {
        // The caller uses only the line from centre through this point, so its distance does not
        // matter. With centre (5, 5) and both differences (0, -10) it is (5, -15).
        out = TPoint2{centre.x + (a0.x - a1.x) + (b0.x - b1.x), centre.y + (a0.y - a1.y) + (b0.y - b1.y)};
        return true;
    }
    return a.intersectPoint(b, out);
}

TPoint2 warpMid(const TPoint2& a, const TPoint2& b)
{
    return TPoint2{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

int32_t polygonConvexity(const TPointList& points)
{
    const size_t n = points.size();
    if (n < 3)
        return 0;
    bool negative = false;
    bool positive = false;
    for (size_t k = 0; k < n; ++k) {
        const TPoint2& a = points[k];
        const TPoint2& b = points[(k + 1) % n];
        const TPoint2& c = points[(k + 2) % n];
        // The cross product of the edges into and out of b: its sign tells which way the outline
        // turns there. Corners in line give 0 and count for neither side. The result is -1 for
        // turns both ways, 1 for turns one way, and 0 for no turn at all.
        const double turn = (c.y - b.y) * (b.x - a.x) - (b.y - a.y) * (c.x - b.x);
        if (turn < 0)
            negative = true;
        else if (turn > 0)
            positive = true;
        if (negative && positive)
            return -1;
    }
    return negative || positive ? 1 : 0;
}

bool isQuadConvex(const TQuad& quad)
{
    if (quad.count != 4)
        return false;
    TPointList points;
    for (const TQuad::TVertex& v : quad.vertices) {
        // A NaN turn is neither below nor above 0 and would go unnoticed by polygonConvexity, so
        // such corners are rejected here.
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return false;
        points.push_back(TPoint2{v.x, v.y});
    }
    return polygonConvexity(points) == 1;
}

bool perspectiveMidpoints(const TPoint2& tl, const TPoint2& tr, const TPoint2& bl, const TPoint2& br, TPoint2& centre,
                          TPoint2& top, TPoint2& bottom, TPoint2& left, TPoint2& right)
{
    // Perspective keeps straight lines straight, so the diagonals still cross at the image of the
    // cell's centre. Lines from there to the two vanishing points then cut the sides at the images
    // of their midpoints. The outputs are meaningful only when the result is true.
    if (!warpSnappedLine(tl, br).intersectPoint(warpSnappedLine(tr, bl), centre))
        return false;
    TPoint2 v1;
    if (!warpVanishingPoint(centre, tl, bl, tr, br, v1))
        return false;
    const TLine down(centre, v1);
    if (!down.intersectPoint(warpSnappedLine(tl, tr), top) || !down.intersectPoint(warpSnappedLine(bl, br), bottom))
        return false;
    TPoint2 v2;
    if (!warpVanishingPoint(centre, tl, tr, bl, br, v2))
        return false;
    const TLine across(centre, v2);
    return across.intersectPoint(warpSnappedLine(tl, bl), left)
        && across.intersectPoint(warpSnappedLine(tr, br), right);
}

TQuad::TVertex bilinearQuadPoint(const TQuad& corners, double u, double v)
{
    const TQuad::TVertex* p = corners.vertices;
    auto blend = [u, v](double p0, double p1, double p2, double p3) {
        // The corners go round the quad, so p3 lies below p0 and p2 below p1; that is why p3 takes
        // the weight 1 - u. u = v = 1 gives p2, and u = v = 0.5 the mean of all four.
        return ((1 - u) * p0 + u * p1) * (1 - v) + ((1 - u) * p3 + u * p2) * v;
    };
    return TQuad::TVertex{blend(p[0].x, p[1].x, p[2].x, p[3].x), blend(p[0].y, p[1].y, p[2].y, p[3].y),
                          blend(p[0].s, p[1].s, p[2].s, p[3].s), blend(p[0].t, p[1].t, p[2].t, p[3].t)};
}

TQuad gridCellQuad(const std::vector<TQuad::TVertex>& grid, int32_t side, int32_t row, int32_t column)
{
    // side counts points, one more than the cells in a row, so row and column must stay below side
    // - 1; nothing checks this. With side 5, row 1 and column 2 read the indices 7, 8, 13 and 12.
    const size_t s = size_t(side);
    const TQuad::TVertex* corners[4] = {
        &grid[size_t(row) * s + size_t(column)], &grid[size_t(row) * s + size_t(column) + 1],
        &grid[size_t(row + 1) * s + size_t(column) + 1], &grid[size_t(row + 1) * s + size_t(column)]};
    TQuad q;
    for (const TQuad::TVertex* v : corners)
        q.addVertex(v->x, v->y, v->s, v->t);
    return q;
}

bool buildPerspectiveGrid(int32_t levels, const TQuad& corners, std::vector<TQuad::TVertex>& grid)
{
    grid.clear();
    if (levels < 0 || levels > perspectiveMaxLevels || !isQuadConvex(corners))
        return false;
    // Each level doubles the cells per side: 2 levels give n = 4 and 5 x 5 points.
    const int32_t n = 1 << levels;
    const size_t side = size_t(n) + 1;
    // The full size is allocated at once, so the corner references taken in the loops stay valid
    // while midpoints are written.
    grid.assign(side * side, TQuad::TVertex{});
    auto at = [&grid, side](int32_t r, int32_t c) -> TQuad::TVertex& { return grid[size_t(r) * side + size_t(c)]; };
    at(0, 0) = corners.vertices[0];
    at(0, n) = corners.vertices[1];
    at(n, n) = corners.vertices[2];
    at(n, 0) = corners.vertices[3];
    for (int32_t l = 0; l < levels; ++l) {
        // The corners of this level's cells were filled by the levels before it, so the levels
        // must run in order. For n = 4, level 1 has half = 1 and count = 2, with centres at rows
        // and columns 1 and 3.
        const int32_t half = n >> (l + 1);
        const int32_t count = 1 << l;
        for (int32_t cr = 0; cr < count; ++cr)
            for (int32_t cc = 0; cc < count; ++cc) {
                const int32_t R = (2 * cr + 1) * half;
                const int32_t C = (2 * cc + 1) * half;
                const TQuad::TVertex& tl = at(R - half, C - half);
                const TQuad::TVertex& tr = at(R - half, C + half);
                const TQuad::TVertex& bl = at(R + half, C - half);
                const TQuad::TVertex& br = at(R + half, C + half);
                TPoint2 centre;
                TPoint2 top;
                TPoint2 bottom;
                TPoint2 left;
                TPoint2 right;
                if (!perspectiveMidpoints(TPoint2{tl.x, tl.y}, TPoint2{tr.x, tr.y}, TPoint2{bl.x, bl.y},
                                          TPoint2{br.x, br.y}, centre, top, bottom, left, right)) {
                    // An empty grid goes with a false result, so a partly filled one is not left
                    // behind.
                    grid.clear();
                    return false;
                }
                // s and t are halved evenly while x and y take the perspective midpoints; this
                // difference produces the foreshortening.
                const TPoint2 sTop = warpMid(TPoint2{tl.s, tl.t}, TPoint2{tr.s, tr.t});
                const TPoint2 sBottom = warpMid(TPoint2{bl.s, bl.t}, TPoint2{br.s, br.t});
                const TPoint2 sLeft = warpMid(TPoint2{tl.s, tl.t}, TPoint2{bl.s, bl.t});
                const TPoint2 sRight = warpMid(TPoint2{tr.s, tr.t}, TPoint2{br.s, br.t});
                const TPoint2 sCentre{(tl.s + tr.s) / 2, (tl.t + bl.t) / 2};
                // An edge shared by two cells gets its midpoint from both, and the later cell's
                // value stays.
                at(R - half, C) = TQuad::TVertex{top.x, top.y, sTop.x, sTop.y};
                at(R + half, C) = TQuad::TVertex{bottom.x, bottom.y, sBottom.x, sBottom.y};
                at(R, C - half) = TQuad::TVertex{left.x, left.y, sLeft.x, sLeft.y};
                at(R, C + half) = TQuad::TVertex{right.x, right.y, sRight.x, sRight.y};
                at(R, C) = TQuad::TVertex{centre.x, centre.y, sCentre.x, sCentre.y};
            }
    }
    return true;
}

bool isMeshRectangular(const TMeshRows& mesh)
{
    // meshControlPoint reads the second and second-last row and column, so it relies on at least
    // two of each and on rows of equal length.
    if (mesh.size() < 2 || mesh[0].size() < 2)
        return false;
    for (const std::vector<TMeshVertex>& row : mesh)
        if (row.size() != mesh[0].size())
            return false;
    return true;
}

TPoint2 meshControlPoint(const TMeshRows& mesh, int32_t column, int32_t row)
{
    const int32_t rows = int32_t(mesh.size());
    const int32_t columns = int32_t(mesh[0].size());
    const int32_t rc = std::min(std::max(row, 0), rows - 1);
    const int32_t cc = std::min(std::max(column, 0), columns - 1);
    const TMeshVertex& q = mesh[size_t(rc)][size_t(cc)];
    // Outside the mesh, the nearest edge point is moved outward by the spacing next to it: with x
    // values 0 and 10 in a row, column -1 gives 0 + (0 - 10) = -10. Past a corner the row and
    // column steps add up.
    TPoint2 p{q.x, q.y};
    auto step = [&p, &q](const TMeshVertex& inner) {
        p.x += q.x - inner.x;
        p.y += q.y - inner.y;
    };
    if (column < 0)
        step(mesh[size_t(rc)][1]);
    else if (column >= columns)
        step(mesh[size_t(rc)][size_t(columns - 2)]);
    if (row < 0)
        step(mesh[1][size_t(cc)]);
    else if (row >= rows)
        step(mesh[size_t(rows - 2)][size_t(cc)]);
    return p;
}

void meshCellGrid(int32_t n, std::vector<TPoint2>& grid, const TMeshRows& mesh, int32_t column, int32_t row)
{
    grid.clear();
    if (n < 1 || !isMeshRectangular(mesh))
        return;
    // The cell's own corners are the inner four, p[1][1] to p[2][2]; the outer ring only shapes
    // the tangents.
    TPoint2 p[4][4];
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            p[r][c] = meshControlPoint(mesh, column - 1 + c, row - 1 + r);
    grid.reserve(size_t(n + 1) * size_t(n + 1));
    const double step = 1.0 / n;
    // Both ends are included, giving (n + 1) x (n + 1) points, so adjoining cells repeat their
    // common edge.
    for (int32_t gi = 0; gi <= n; ++gi)
        for (int32_t gj = 0; gj <= n; ++gj) {
            const double u = gj * step;
            const double v = gi * step;
            TPoint2 q[4];
            // The four rows are splined at u first, then their results at v. At u = v = 0 this
            // returns p[1][1], as a Catmull-Rom curve passes through its inner points.
            for (int32_t r = 0; r < 4; ++r)
                q[r] = splinePoint(p[r][0], p[r][1], p[r][2], p[r][3], u);
            grid.push_back(splinePoint(q[0], q[1], q[2], q[3], v));
        }
}

} // namespace tolv
