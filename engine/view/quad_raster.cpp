#include "engine/view/quad_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "engine/geometry/point2.h"
#include "engine/geometry/quad_scan.h"
#include "engine/geometry/spline_point.h"

namespace tolv {

namespace {

constexpr int32_t perspectiveMaxDepth = 10;

// The value painted for the source sample at the 16.16 position (S, T).
template <class TileImage>
uint32_t quadRasterSample(const CImageTile<TileImage>& source, uint32_t mode, int64_t S, int64_t T, uint32_t colour)
{
    uint32_t value = 0;
    if (quadScanFitsInt32(S) && quadScanFitsInt32(T)) {
        const int32_t x = int32_t(S);
        const int32_t y = int32_t(T);
        if constexpr (std::is_same_v<TileImage, CImage1>) {
            uint8_t bit = 0;
            if (mode == TResampleParam::nearest)
                bit = source.getPixel1(x >> 16, y >> 16);
            else if (mode == TResampleParam::bilinear)
                source.sampleNearest(x, y, bit);
            else if (mode == TResampleParam::bicubic)
                bit = sampleNearest1(source, x, y);
            value = bit ? 255 : 0;
        } else if constexpr (std::is_same_v<TileImage, CImage8>) {
            uint8_t v = 0;
            if (mode == TResampleParam::nearest)
                v = source.getPixel8(x >> 16, y >> 16);
            else if (mode == TResampleParam::bilinear)
                source.sampleBilinear(x, y, v);
            else if (mode == TResampleParam::bicubic)
                source.sampleBicubic(x, y, v, false);
            value = v;
        } else {
            if (mode == TResampleParam::nearest)
                value = source.getPixel32(x >> 16, y >> 16);
            else if (mode == TResampleParam::bilinear)
                source.sampleBilinear(x, y, value);
            else if (mode == TResampleParam::bicubic)
                source.sampleBicubic(x, y, value, false);
            return value;
        }
    }
    if constexpr (std::is_same_v<TileImage, CImage32>)
        return value;
    else
        return (colour & 0x00ffffff) | (value << 24);
}

struct TQuadCorner {
    double x = 0;
    double y = 0;
};

double quadCross(const TQuadCorner& a, const TQuadCorner& b)
{
    return a.x * b.y - a.y * b.x;
}

TQuadCorner quadSub(const TQuadCorner& a, const TQuadCorner& b)
{
    return TQuadCorner{a.x - b.x, a.y - b.y};
}

// Where the line through p with direction d meets the line through a and b; false when they are
// parallel.
bool quadLineMeet(const TQuadCorner& p, const TQuadCorner& d, const TQuadCorner& a, const TQuadCorner& b,
                  TQuadCorner& out)
{
    const TQuadCorner e = quadSub(b, a);
    const double den = quadCross(d, e);
    if (den == 0.0 || !std::isfinite(den))
        return false;
    const double t = quadCross(quadSub(a, p), e) / den;
    out = TQuadCorner{p.x + d.x * t, p.y + d.y * t};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// The line through the cell centre that cuts the other two edges at their perspective midpoints:
// towards the vanishing point of the edge pair a0-a1 and b0-b1, or along their summed direction
// when they are parallel (within 0.05 degrees).
bool quadMidLine(const TQuadCorner& centre, const TQuadCorner& a0, const TQuadCorner& a1, const TQuadCorner& b0,
                 const TQuadCorner& b1, TQuadCorner& direction)
{
    const TQuadCorner ea = quadSub(a1, a0);
    const TQuadCorner eb = quadSub(b1, b0);
    const double degrees = std::fabs(std::atan2(quadCross(ea, eb), ea.x * eb.x + ea.y * eb.y)) * 180.0 / std::numbers::pi;
    if (degrees < 0.05) {
        direction = TQuadCorner{ea.x + eb.x, ea.y + eb.y};
        return true;
    }
    TQuadCorner vanishing;
    if (!quadLineMeet(a0, ea, b0, b1, vanishing))
        return false;
    direction = quadSub(vanishing, centre);
    return true;
}

bool quadIsConvex(const TQuad& quad)
{
    const int32_t n = quad.count;
    if (n < 3)
        return false;
    int32_t sign = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TQuad::TVertex& a = quad.vertices[i];
        const TQuad::TVertex& b = quad.vertices[(i + 1) % n];
        const TQuad::TVertex& c = quad.vertices[(i + 2) % n];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (!std::isfinite(cross))
            return false;
        const int32_t s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign)
            return false;
        if (s != 0)
            sign = s;
    }
    return true;
}

TQuad quadOf(const TQuad::TVertex& a, const TQuad::TVertex& b, const TQuad::TVertex& c, const TQuad::TVertex& d)
{
    TQuad q;
    q.addVertex(a.x, a.y, a.s, a.t);
    q.addVertex(b.x, b.y, b.s, b.t);
    q.addVertex(c.x, c.y, c.s, c.t);
    q.addVertex(d.x, d.y, d.s, d.t);
    return q;
}

TQuad::TVertex quadBilinear(const TQuad& quad, double u, double v)
{
    const TQuad::TVertex* p = quad.vertices;
    const double w0 = (1 - u) * (1 - v);
    const double w1 = u * (1 - v);
    const double w2 = u * v;
    const double w3 = (1 - u) * v;
    return TQuad::TVertex{w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x,
                          w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y,
                          w0 * p[0].s + w1 * p[1].s + w2 * p[2].s + w3 * p[3].s,
                          w0 * p[0].t + w1 * p[1].t + w2 * p[2].t + w3 * p[3].t};
}

// A mesh point for indices at most one step outside the mesh, reflected through the edge point.
TPoint2 meshPoint(const TMeshGrid& mesh, int32_t c, int32_t r)
{
    if (c < 0 || c >= mesh.columns) {
        const int32_t edge = c < 0 ? 0 : mesh.columns - 1;
        const int32_t inner = c < 0 ? 1 : mesh.columns - 2;
        const TPoint2 e = meshPoint(mesh, edge, r);
        const TPoint2 i = meshPoint(mesh, inner, r);
        return TPoint2{2 * e.x - i.x, 2 * e.y - i.y};
    }
    if (r < 0 || r >= mesh.rows) {
        const int32_t edge = r < 0 ? 0 : mesh.rows - 1;
        const int32_t inner = r < 0 ? 1 : mesh.rows - 2;
        const TPoint2 e = meshPoint(mesh, c, edge);
        const TPoint2 i = meshPoint(mesh, c, inner);
        return TPoint2{2 * e.x - i.x, 2 * e.y - i.y};
    }
    const TQuad::TVertex& v = mesh.at(c, r);
    return TPoint2{v.x, v.y};
}

} // namespace

template <class TileImage>
bool mapQuad(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad, const TQuadRedud& paint)
{
    const uint32_t mode = paint.interpolation;
    const int64_t centre = mode == TResampleParam::nearest ? 0 : 0x8000;
    return scanQuad(quad, target.width, target.height, centre, [&](int32_t x, int32_t y, int64_t S, int64_t T) {
        target.blendPixel(x, y, quadRasterSample(source, mode, S, T, paint.colour), paint.opacity);
    });
}

template <class TileImage>
void drawTransformed(CImage32& target, double cx, double cy, double angle, double scaleX, double scaleY, bool flip,
                     const CImageTile<TileImage>& source, const TQuadRedud& paint)
{
    drawTransformedRect(target, cx, cy, angle, scaleX, scaleY, flip, source, 0, 0, source.width(), source.height(),
                        paint);
}

template <class TileImage>
void drawTransformedRect(CImage32& target, double cx, double cy, double angle, double scaleX, double scaleY,
                         bool flip, const CImageTile<TileImage>& source, double x0, double y0, double w, double h,
                         const TQuadRedud& paint)
{
    const double hw = w / 2 * scaleX;
    const double hh = h / 2 * scaleY;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    double left = x0;
    double right = x0 + w;
    if (flip)
        std::swap(left, right);
    const double uv[4][2] = {{left, y0}, {right, y0}, {right, y0 + h}, {left, y0 + h}};
    TQuad quad;
    for (int32_t i = 0; i < 4; ++i) {
        const double x = corners[i][0];
        const double y = corners[i][1];
        quad.addVertex(x * c - y * s + cx, y * c + x * s + cy, uv[i][0], uv[i][1]);
    }
    mapQuad(target, source, quad, paint);
}

template <class TileImage>
bool drawPerspective(CImage32& target, int32_t depth, const CImageTile<TileImage>& source, const TQuad& quad,
                     const TQuadRedud& paint)
{
    if (quad.count != 4 || !quadIsConvex(quad) || depth < 0)
        return false;
    // The point grids grow with 4^depth: past 1024 x 1024 cells they would reach gigabytes, for
    // cells far below a pixel of any preview.
    const int32_t n = 1 << std::min(depth, perspectiveMaxDepth);
    const int32_t side = n + 1;
    std::vector<TQuadCorner> dst(size_t(side) * size_t(side));
    std::vector<TQuadCorner> src(size_t(side) * size_t(side));
    auto at = [side](std::vector<TQuadCorner>& g, int32_t row, int32_t col) -> TQuadCorner& {
        return g[size_t(row) * size_t(side) + size_t(col)];
    };
    const int32_t cornerRow[4] = {0, 0, n, n};
    const int32_t cornerCol[4] = {0, n, n, 0};
    for (int32_t i = 0; i < 4; ++i) {
        const TQuad::TVertex& v = quad.vertices[i];
        at(dst, cornerRow[i], cornerCol[i]) = TQuadCorner{v.x, v.y};
        at(src, cornerRow[i], cornerCol[i]) = TQuadCorner{v.s, v.t};
    }
    auto mid = [](const TQuadCorner& a, const TQuadCorner& b) { return TQuadCorner{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; };
    for (int32_t size = n; size > 1; size /= 2) {
        const int32_t half = size / 2;
        for (int32_t r = 0; r < n; r += size)
            for (int32_t c = 0; c < n; c += size) {
                const TQuadCorner p00 = at(dst, r, c);
                const TQuadCorner p01 = at(dst, r, c + size);
                const TQuadCorner p11 = at(dst, r + size, c + size);
                const TQuadCorner p10 = at(dst, r + size, c);
                TQuadCorner centre;
                if (!quadLineMeet(p00, quadSub(p11, p00), p01, p10, centre))
                    return false;
                TQuadCorner across;
                TQuadCorner down;
                TQuadCorner left;
                TQuadCorner right;
                TQuadCorner top;
                TQuadCorner bottom;
                if (!quadMidLine(centre, p00, p01, p10, p11, across)
                    || !quadLineMeet(centre, across, p00, p10, left) || !quadLineMeet(centre, across, p01, p11, right)
                    || !quadMidLine(centre, p00, p10, p01, p11, down)
                    || !quadLineMeet(centre, down, p00, p01, top) || !quadLineMeet(centre, down, p10, p11, bottom))
                    return false;
                at(dst, r + half, c + half) = centre;
                at(dst, r + half, c) = left;
                at(dst, r + half, c + size) = right;
                at(dst, r, c + half) = top;
                at(dst, r + size, c + half) = bottom;
                const TQuadCorner s00 = at(src, r, c);
                const TQuadCorner s01 = at(src, r, c + size);
                const TQuadCorner s11 = at(src, r + size, c + size);
                const TQuadCorner s10 = at(src, r + size, c);
                at(src, r + half, c + half) = mid(mid(s00, s01), mid(s10, s11));
                at(src, r + half, c) = mid(s00, s10);
                at(src, r + half, c + size) = mid(s01, s11);
                at(src, r, c + half) = mid(s00, s01);
                at(src, r + size, c + half) = mid(s10, s11);
            }
    }
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c < n; ++c) {
            TQuad cell;
            const int32_t rows[4] = {r, r, r + 1, r + 1};
            const int32_t cols[4] = {c, c + 1, c + 1, c};
            for (int32_t i = 0; i < 4; ++i) {
                const TQuadCorner& d = at(dst, rows[i], cols[i]);
                const TQuadCorner& s = at(src, rows[i], cols[i]);
                cell.addVertex(d.x, d.y, s.x, s.y);
            }
            mapQuad(target, source, cell, paint);
        }
    return true;
}

void TQuadWarp::setCells(int32_t value)
{
    if (value >= minSetting && value <= maxSetting)
        cells = value;
}

void TQuadWarp::setDepth(int32_t value)
{
    if (value >= minSetting && value <= maxSetting)
        depth = value;
}

template <class TileImage>
void TQuadWarp::drawBilinear(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad,
                             const TQuadRedud& paint) const
{
    if (quad.count != 4 || cells < 1)
        return;
    const double step = 1.0 / cells;
    for (int32_t i = 0; i < cells; ++i)
        for (int32_t j = 0; j < cells; ++j) {
            const double u0 = j * step;
            const double u1 = (j + 1) * step;
            const double v0 = i * step;
            const double v1 = (i + 1) * step;
            mapQuad(target, source,
                    quadOf(quadBilinear(quad, u0, v0), quadBilinear(quad, u1, v0), quadBilinear(quad, u1, v1),
                           quadBilinear(quad, u0, v1)),
                    paint);
        }
}

template <class TileImage>
void TQuadWarp::draw(CImage32& target, const CImageTile<TileImage>& source, const TQuad& quad,
                     const TQuadRedud& paint) const
{
    if (perspective && drawPerspective(target, depth, source, quad, paint))
        return;
    drawBilinear(target, source, quad, paint);
}

template <class TileImage>
void drawMesh(CImage32& target, int32_t subdivisions, const CImageTile<TileImage>& source, const TMeshGrid& mesh,
              const TQuadRedud& paint)
{
    if (subdivisions < 1 || mesh.columns < 2 || mesh.rows < 2
        || mesh.points.size() != size_t(mesh.columns) * size_t(mesh.rows))
        return;
    const int32_t s = subdivisions;
    std::vector<TPoint2> grid(size_t(s + 1) * size_t(s + 1));
    for (int32_t i = 0; i + 1 < mesh.rows; ++i)
        for (int32_t j = 0; j + 1 < mesh.columns; ++j) {
            TPoint2 p[4][4];
            for (int32_t r = 0; r < 4; ++r)
                for (int32_t c = 0; c < 4; ++c)
                    p[r][c] = meshPoint(mesh, j - 1 + c, i - 1 + r);
            for (int32_t gi = 0; gi <= s; ++gi)
                for (int32_t gj = 0; gj <= s; ++gj) {
                    const double u = double(gj) / s;
                    const double v = double(gi) / s;
                    TPoint2 q[4];
                    for (int32_t r = 0; r < 4; ++r)
                        q[r] = splinePoint(p[r][0], p[r][1], p[r][2], p[r][3], u);
                    grid[size_t(gi) * size_t(s + 1) + size_t(gj)] = splinePoint(q[0], q[1], q[2], q[3], v);
                }
            const double s0 = mesh.at(j, i).s;
            const double t0 = mesh.at(j, i).t;
            const double ds = (mesh.at(j + 1, i).s - s0) / s;
            const double dt = (mesh.at(j, i + 1).t - t0) / s;
            for (int32_t l = 0; l < s; ++l)
                for (int32_t v = 0; v < s; ++v) {
                    auto g = [&](int32_t row, int32_t col) { return grid[size_t(row) * size_t(s + 1) + size_t(col)]; };
                    TQuad cell;
                    cell.addVertex(g(l, v).x, g(l, v).y, s0 + v * ds, t0 + l * dt);
                    cell.addVertex(g(l, v + 1).x, g(l, v + 1).y, s0 + (v + 1) * ds, t0 + l * dt);
                    cell.addVertex(g(l + 1, v + 1).x, g(l + 1, v + 1).y, s0 + (v + 1) * ds, t0 + (l + 1) * dt);
                    cell.addVertex(g(l + 1, v).x, g(l + 1, v).y, s0 + v * ds, t0 + (l + 1) * dt);
                    mapQuad(target, source, cell, paint);
                }
        }
}

#define QUAD_RASTER_INSTANTIATE(T)                                                                                  \
    template bool mapQuad(CImage32&, const CImageTile<T>&, const TQuad&, const TQuadRedud&);                        \
    template void drawTransformed(CImage32&, double, double, double, double, double, bool, const CImageTile<T>&,   \
                                  const TQuadRedud&);                                                              \
    template void drawTransformedRect(CImage32&, double, double, double, double, double, bool, const CImageTile<T>&, \
                                      double, double, double, double, const TQuadRedud&);                          \
    template bool drawPerspective(CImage32&, int32_t, const CImageTile<T>&, const TQuad&, const TQuadRedud&);       \
    template void TQuadWarp::drawBilinear(CImage32&, const CImageTile<T>&, const TQuad&, const TQuadRedud&) const;  \
    template void TQuadWarp::draw(CImage32&, const CImageTile<T>&, const TQuad&, const TQuadRedud&) const;          \
    template void drawMesh(CImage32&, int32_t, const CImageTile<T>&, const TMeshGrid&, const TQuadRedud&);

QUAD_RASTER_INSTANTIATE(CImage1)
QUAD_RASTER_INSTANTIATE(CImage8)
QUAD_RASTER_INSTANTIATE(CImage32)

#undef QUAD_RASTER_INSTANTIATE

} // namespace tolv
