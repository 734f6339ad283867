#include <cstddef>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/material/manga_material.h"
#include "engine/tool/manga_event.h"

namespace tolv {

// The handle of the active layer's current material near the view point (x, y): the first
// near handle point of an image or rectangle frame; of a polygon frame the first near point,
// else the first near edge middle (j to j + 1) as n + j; -1 for none.
int32_t CMangaEvent::hitTestMaterialHandles(int32_t x, int32_t y) const
{
    const CMangaDocument* document = getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    const CMangaMaterial* material = layer ? layer->materials.list.at(layer->materials.list.currentIndex()) : nullptr;
    if (!material)
        return -1;
    double distance = 0.0;
    if (material->type == CMangaMaterial::typeImage || material->type == CMangaMaterial::typeRectFrame) {
        const TPointList handles = material->handlePoints();
        for (size_t i = 0; i < handles.size(); ++i) {
            if (isNearScreenPoint(x, y, handles[i].x, handles[i].y, distance))
                return int32_t(i);
        }
        return -1;
    }
    if (material->type != CMangaMaterial::typePolygonFrame)
        return -1;
    const TPointList& points = material->placement.points;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        if (isNearScreenPoint(x, y, points[i].x, points[i].y, distance))
            return int32_t(i);
    }
    for (size_t j = 0; j < n; ++j) {
        const TPoint2 middle = midPoint(points[j], points[(j + 1) % n]);
        if (isNearScreenPoint(x, y, middle.x, middle.y, distance))
            return int32_t(n + j);
    }
    return -1;
}

} // namespace tolv
