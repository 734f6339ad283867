/*
 * Gathers edges, narrows them to a row band and prepares what xAtRow reads; edges added after
 * computeSlopes need another call before they can cross a row.
 */
#include "engine/geometry/scan_edges.h"

#include <cmath>

namespace tolv {

void TScanEdges::addEdge(const TPoint2* a, const TPoint2* b)
{
    TEdge e;
    e.a = a;
    e.b = b;
    edges_.push_back(e);
}

void TScanEdges::collectRowEdges(TScanEdges& out, double y, double h) const
{
    for (const TEdge& e : edges_) {
        const double ya = e.a->y;
        const double yb = e.b->y;
        // One test serves each direction: a downward edge from y 2 to 9 meets the band 4 to 5 by
        // the second.
        if ((ya >= y && yb <= y + h) || (yb >= y && ya <= y + h))
            out.addEdge(e.a, e.b);
    }
}

void TScanEdges::computeSlopes()
{
    for (TEdge& e : edges_) {
        const double dx = e.b->x - e.a->x;
        const double dy = e.b->y - e.a->y;
        e.slope = dy == 0 ? 0.0 : dx / dy;
        e.mostlyHorizontal = std::fabs(dx) > std::fabs(dy) ? 1 : 0;
        e.downward = e.b->y > e.a->y ? 1 : 0;
        const TPoint2* top = e.a->y <= e.b->y ? e.a : e.b;
        const TPoint2* bottom = top == e.a ? e.b : e.a;
        e.topX = top->x;
        e.topY = top->y;
        e.bottomY = bottom->y;
    }
}

} // namespace tolv
