/*
 * Tells whether canvas point (dx, dy) appears closer than hitRadius to view position (vx, vy);
 * without a view, distance stays untouched.
 */
#include <cmath>

#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

bool CMangaEvent::isNearScreenPoint(double vx, double vy, double dx, double dy, double& distance) const
{
    if (!view)
        return false;
    double sx = 0.0;
    double sy = 0.0;
    view->canvasToScreen(dx, dy, sx, sy);
    distance = std::hypot(sx - vx, sy - vy);
    return distance < hitRadius;
}

} // namespace tolv
