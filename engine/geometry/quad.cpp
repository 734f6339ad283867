/*
 * Stores up to four vertices with source coordinates and finds where the edges between them cross
 * a row. The edge list holds pointers, so the quad must stay alive and in place while its edges
 * are used.
 */
#include "engine/geometry/quad.h"

#include "engine/geometry/scan_edges.h"

namespace tolv {

bool TQuad::addVertex(double x, double y, double s, double t)
{
    if (count >= 4)
        return false;
    vertices[count++] = TVertex{x, y, s, t};
    return true;
}

void TQuad::getVertex(int32_t i, double& x, double& y) const
{
    // The limit is the four slots, not count, and clear() resets only count, so a slot past count
    // can still return earlier values.
    if (i < 0 || i >= 4)
        return;
    x = vertices[i].x;
    y = vertices[i].y;
}

void TQuad::getVertexAll(int32_t i, double& x, double& y, double& s, double& t) const
{
    if (i < 0 || i >= 4)
        return;
    x = vertices[i].x;
    y = vertices[i].y;
    s = vertices[i].s;
    t = vertices[i].t;
}

void TEdgeList::getEdge(int32_t i, const TQuad::TVertex*& a, const TQuad::TVertex*& b) const
{
    if (i < 0 || i >= count)
        return;
    a = edges[i][0];
    b = edges[i][1];
}

void TEdgeList::addEdge(const TQuad::TVertex* a, const TQuad::TVertex* b)
{
    if (count >= 4)
        return;
    edges[count][0] = a;
    edges[count][1] = b;
    ++count;
}

bool TEdgeList::intersectRow(int32_t i, double y, double& x, double& s, double& t) const
{
    return intersectRowExact(i, y + kScanRowOffset, x, s, t);
}

bool TEdgeList::intersectRowExact(int32_t i, double y, double& x, double& s, double& t) const
{
    if (i < 0 || i >= count)
        return false;
    const TQuad::TVertex* a = edges[i][0];
    const TQuad::TVertex* b = edges[i][1];
    if (a->y == b->y)
        return false;
    // Ordering the ends by y makes the result independent of edge direction, so two quads listing
    // a shared edge in opposite ways get identical crossings.
    const TQuad::TVertex* lo = a->y < b->y ? a : b;
    const TQuad::TVertex* hi = lo == a ? b : a;
    if (y < lo->y || y > hi->y)
        return false;
    if (y == lo->y) {
        x = lo->x, s = lo->s, t = lo->t;
        return true;
    }
    // Returning the end itself avoids the rounding that interpolating with f = 1 could add.
    if (y == hi->y) {
        x = hi->x, s = hi->s, t = hi->t;
        return true;
    }
    // An edge from y = 0 to y = 10 met at 2.5 gives f = 0.25, so x running from 0 to 8 yields 2.
    const double f = (y - lo->y) / (hi->y - lo->y);
    x = lo->x + (hi->x - lo->x) * f;
    s = lo->s + (hi->s - lo->s) * f;
    t = lo->t + (hi->t - lo->t) * f;
    return true;
}

} // namespace tolv
