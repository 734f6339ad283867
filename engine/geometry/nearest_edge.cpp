/*
 * Scans the edges in order, skips those the point does not project onto, and keeps the closest of
 * the rest.
 */
#include "engine/geometry/nearest_edge.h"

#include "engine/geometry/line2.h"

namespace tolv {

double nearestEdge(const TPointList& points, bool closed, const TPoint2& q, int32_t& index, double& footX,
                   double& footY)
{
    index = -1;
    double best = 0.0;
    const size_t n = points.size();
    // The size is unsigned, so an empty open path is caught before n - 1 could wrap around.
    const size_t edges = closed ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < edges; ++i) {
        const TLine edge(points[i], points[(i + 1) % n]);
        if (!edge.projectsInside(q))
            continue;
        double distance = 0.0;
        double fx = 0.0;
        double fy = 0.0;
        edge.distanceTo(q, distance, fx, fy);
        // The negative index lets the first qualifying edge in, as best starts at 0. footX and
        // footY stay untouched if none qualifies.
        if (index < 0 || distance < best) {
            index = int32_t(i);
            best = distance;
            footX = fx;
            footY = fy;
        }
    }
    return best;
}

} // namespace tolv
