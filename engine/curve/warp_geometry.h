#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/geometry/point2.h"
#include "engine/geometry/quad.h"

namespace tolv {

// The geometry of the four-corner and mesh warps, shared by the committed transform and the view's
// preview: both cut the mapping into small quadrilaterals (target position and source position at
// each vertex) and fill each with the linear quad fill. Vertices 0..3 of a corner quad are its
// top-left, top-right, bottom-right and bottom-left corners.

// 1 when every turn of the closed polygon goes one way (straight corners allowed), -1 when turns go
// both ways, 0 when every turn is straight or there are fewer than 3 points.
int32_t polygonConvexity(const TPointList& points);
// A four-vertex quad whose positions are convex in either orientation.
bool isQuadConvex(const TQuad& quad);

// The perspective images of the centre and the edge midpoints of a cell whose corners are the
// perspective images TL, TR, BL, BR of a rectangle: the centre where the diagonals cross, top and
// bottom on the line from the centre to the vanishing point of the side edges, left and right on
// the line to the vanishing point of the top and bottom edges (edges within 0.05 degrees of
// parallel vanish along their common direction). False when a needed crossing does not exist.
bool perspectiveMidpoints(const TPoint2& tl, const TPoint2& tr, const TPoint2& bl, const TPoint2& br, TPoint2& centre,
                          TPoint2& top, TPoint2& bottom, TPoint2& left, TPoint2& right);

// The corner quad blended bilinearly, positions and source positions alike, at (u, v) in the unit
// square: (0, 0) is vertex 0, (1, 0) vertex 1, (1, 1) vertex 2, (0, 1) vertex 3.
TQuad::TVertex bilinearQuadPoint(const TQuad& corners, double u, double v);

// The quad of grid cell (row, column) of a row-major grid with side points per row: its corners
// (row, column), (row, column + 1), (row + 1, column + 1), (row + 1, column).
TQuad gridCellQuad(const std::vector<TQuad::TVertex>& grid, int32_t side, int32_t row, int32_t column);

// The bilinear warp: cells x cells quads, cell rows outer, columns inner. Nothing for a quad of
// other than four vertices or fewer than one cell.
template <class Cell>
void forEachBilinearCell(int32_t cells, const TQuad& corners, Cell cell)
{
    if (corners.count != 4 || cells < 1)
        return;
    for (int32_t i = 0; i < cells; ++i)
        for (int32_t j = 0; j < cells; ++j) {
            const double u0 = double(j) / cells;
            const double u1 = double(j + 1) / cells;
            const double v0 = double(i) / cells;
            const double v1 = double(i + 1) / cells;
            const TQuad::TVertex p[4] = {bilinearQuadPoint(corners, u0, v0), bilinearQuadPoint(corners, u1, v0),
                                         bilinearQuadPoint(corners, u1, v1), bilinearQuadPoint(corners, u0, v1)};
            TQuad q;
            for (const TQuad::TVertex& v : p)
                q.addVertex(v.x, v.y, v.s, v.t);
            cell(q);
        }
}

// The most subdivision levels a perspective grid takes: past 1024 x 1024 cells the grids would take
// gigabytes, for cells far below a pixel.
inline constexpr int32_t perspectiveMaxLevels = 10;

// The perspective grid of a convex corner quad: (2^levels + 1)^2 vertices, row-major, every one the
// exact perspective image of its source point. False, with the grid emptied, when the quad is not
// convex, levels lies outside 0 .. perspectiveMaxLevels, or a subdivision step finds no crossing.
bool buildPerspectiveGrid(int32_t levels, const TQuad& corners, std::vector<TQuad::TVertex>& grid);

// The perspective warp: the grid's 4^levels cells, rows outer, when the grid can be built; false,
// calling nothing, when it cannot.
template <class Cell>
bool forEachPerspectiveCell(int32_t levels, const TQuad& corners, Cell cell)
{
    std::vector<TQuad::TVertex> grid;
    if (!buildPerspectiveGrid(levels, corners, grid))
        return false;
    const int32_t n = 1 << levels;
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c < n; ++c)
            cell(gridCellQuad(grid, n + 1, r, c));
    return true;
}

// A mesh control point: target position (x, y) and source position (s, t).
struct TMeshVertex {
    double x = 0;
    double y = 0;
    double s = 0;
    double t = 0;
};
// The control points row by row; each row one vertex per mesh column.
using TMeshRows = std::vector<std::vector<TMeshVertex>>;

// At least two rows of the same length of at least two vertices: the meshes the warp draws.
bool isMeshRectangular(const TMeshRows& mesh);
// Control point (column, row) for indices at most one step outside the mesh: the nearest vertex,
// plus one step of linear extrapolation for each direction that lies outside.
TPoint2 meshControlPoint(const TMeshRows& mesh, int32_t column, int32_t row);
// The (n + 1) x (n + 1) target points, row-major, of the Catmull-Rom patch of the cell whose
// top-left control point is (column, row): grid point (0, 0) is that point, (n, n) the one
// diagonally after it. The grid is replaced.
void meshCellGrid(int32_t n, std::vector<TPoint2>& grid, const TMeshRows& mesh, int32_t column, int32_t row);

// The mesh warp: each cell's patch cut into n x n quads sharing the cell's source rectangle evenly,
// cell rows outer. Nothing for a mesh that is not rectangular (fewer than two rows, rows of one
// vertex, rows of different lengths) or n below 1.
template <class Cell>
void forEachMeshCell(int32_t n, const TMeshRows& mesh, Cell cell)
{
    if (n < 1 || !isMeshRectangular(mesh))
        return;
    std::vector<TPoint2> grid;
    const size_t side = size_t(n) + 1;
    const size_t columns = mesh[0].size();
    for (size_t i = 0; i + 1 < mesh.size(); ++i) {
        for (size_t k = 0; k + 1 < columns; ++k) {
            meshCellGrid(n, grid, mesh, int32_t(k), int32_t(i));
            const double s0 = mesh[i][k].s;
            const double t0 = mesh[i][k].t;
            const double ds = (mesh[i][k + 1].s - s0) / n;
            const double dt = (mesh[i + 1][k].t - t0) / n;
            for (int32_t l = 0; l < n; ++l)
                for (int32_t v = 0; v < n; ++v) {
                    const TPoint2& a = grid[size_t(l) * side + size_t(v)];
                    const TPoint2& b = grid[size_t(l) * side + size_t(v) + 1];
                    const TPoint2& c = grid[size_t(l + 1) * side + size_t(v) + 1];
                    const TPoint2& d = grid[size_t(l + 1) * side + size_t(v)];
                    TQuad q;
                    q.addVertex(a.x, a.y, s0 + v * ds, t0 + l * dt);
                    q.addVertex(b.x, b.y, s0 + (v + 1) * ds, t0 + l * dt);
                    q.addVertex(c.x, c.y, s0 + (v + 1) * ds, t0 + (l + 1) * dt);
                    q.addVertex(d.x, d.y, s0 + v * ds, t0 + (l + 1) * dt);
                    cell(q);
                }
        }
    }
}

} // namespace tolv
