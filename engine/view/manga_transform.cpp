#include "engine/view/manga_transform.h"

#include <algorithm>
#include <cmath>

namespace tolv {

void CMangaTransform::getTranslation(double& outX, double& outY) const
{
    outX = translateX;
    outY = translateY;
    if ((scaleX == 1.0 && scaleY == 1.0) || snap) {
        outX = std::floor(outX + 0.5);
        outY = std::floor(outY + 0.5);
    }
}

TPoint2 CMangaTransform::getCorner(int32_t i) const
{
    return corners[std::clamp(i, 0, 3)];
}

void CMangaTransform::getFramePoints(TPointList& out) const
{
    out.clear();
    for (int32_t i = 0; i < 4; ++i) {
        const TPoint2 a = getCorner(i);
        const TPoint2 b = getCorner((i + 1) % 4);
        out.push_back(a);
        out.push_back(midPoint(a, b));
    }
}

TPoint2 CMangaTransform::getMeshPoint(int32_t column, int32_t row) const
{
    if (meshColumns <= 0 || meshRows <= 0 || meshPoints.size() != size_t(meshColumns) * size_t(meshRows))
        return TPoint2();
    column = std::clamp(column, 0, meshColumns - 1);
    row = std::clamp(row, 0, meshRows - 1);
    return meshPoints[size_t(row) * size_t(meshColumns) + size_t(column)];
}

void CMangaTransform::getMoveOffset(bool shiftHeld, double& dx, double& dy) const
{
    dx = moveOffsetX;
    dy = moveOffsetY;
    if (!shiftHeld)
        return;
    if (std::fabs(dx) < std::fabs(dy))
        dx = 0.0;
    else
        dy = 0.0;
}

} // namespace tolv
