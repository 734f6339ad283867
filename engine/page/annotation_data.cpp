/*
 * Converts annotation positions between canvas pixels and page fractions, and looks records up by
 * id. Points off the canvas are held to its edge when stored.
 */
#include "engine/page/annotation_data.h"

#include <algorithm>

namespace tolv {

void CMangaAnnotationData::setPosition(double fx, double fy)
{
    x = std::clamp(fx, 0.0, 1.0);
    y = std::clamp(fy, 0.0, 1.0);
}

void CMangaAnnotationData::setPositionFromCanvas(double cx, double cy, int32_t w, int32_t h)
{
    // A canvas without area leaves the stored position as it was and avoids dividing by zero.
    if (w <= 0 || h <= 0)
        return;
    setPosition(cx / w, cy / h);
}

void CMangaAnnotationData::canvasPosition(int32_t w, int32_t h, double& outX, double& outY) const
{
    if (x >= 0 && x <= 1 && y >= 0 && y <= 1) {
        outX = w * x;
        outY = h * y;
    } else {
        outX = -1;
        outY = -1;
    }
}

// The pointer refers into items, so removing or appending records can invalidate it.
CMangaAnnotationData* CMangaAnnotationList::find(int64_t id)
{
    for (CMangaAnnotationData& a : items)
        if (a.id == id)
            return &a;
    return nullptr;
}

void CMangaAnnotationList::remove(int64_t id)
{
    std::erase_if(items, [id](const CMangaAnnotationData& a) { return a.id == id; });
}

} // namespace tolv
