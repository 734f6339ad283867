#include <string>

#include "engine/base/edit_busy.h"
#include "engine/curve/curve_path.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/erase_paint.h"
#include "engine/edit/mask_paint.h"
#include "engine/history/layer_region_entry.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/fill_param.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tileops/tiled_polygon_fill.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

// "LassoEraser (Polygon)": what the polygon covers, inside the selection in force, erased
// from the active pixel layer, or with the lasso eraser's all-layers option from every shown
// pixel layer, recorded as one group ("LassoEraser All Layers (Polygon) start" / "... end").
// The points are used up; the selection is left as it was. Nothing while busy.
void CMangaEvent::lassoErase(TPointList& points)
{
    CMangaDocument* document = getDocument();
    if (isEditBusy() || !document || !impl->undo || !impl->view)
        return;
    const bool allLayers = impl->redudState && impl->redudState->lassoEraseAllLayers;
    TPointList outline = points;
    points.clear();
    if (impl->redudState && impl->redudState->selectionRoundCorners && outline.size() >= 3) {
        TCurvePath curve;
        curve.setClosedPolygon(outline, impl->redudState->selectionCornerRatio);
        outline.clear();
        curve.appendPoints(outline);
    }
    // The polygon's own mask; the selection is read, never borrowed, so it stays as it was.
    CImageTile<CImage8> erase;
    TRect area;
    if (erase.resize(document->width, document->height)) {
        TFillParam param;
        param.antialias = param.supersample = impl->redudState ? impl->redudState->selectionAntialias : 0;
        tolv::fillPolygon(erase, outline, 255, 255, param);
        area = erase.getTileBounds();
    }
    const CMangaSelection* selection = document->activeSelectionMask();
    CImageTile<CImage8>* limit = isSelectionLimiting(selection) ? &document->activeSelectionMask()->mask : nullptr;
    if (limit)
        intersectRect(area, area, limit->getTileBounds());
    if (allLayers)
        impl->undo->pushGroupBegin("LassoEraser All Layers (Polygon) start");
    bool changed = false;
    const int32_t active = document->getActiveIndex();
    for (int32_t i = 0; i < document->layers.count() && !area.isNull(); ++i) {
        CMangaLayer* layer = document->getLayer(i);
        if ((!allLayers && i != active) || !layer->isPixelKind() || !document->isLayerShown(i))
            continue;
        const TRect r(area.x - layer->attributes.ofsx, area.y - layer->attributes.ofsy, area.w, area.h);
        pushLayerRegionEntry(*impl->undo, *layer, r, i, "LassoEraser (Polygon)");
        // Selection and polygon combine as in the mask fills: s x m / 255 where partly selected.
        paintMaskIntoLayer(*layer, erase, area, limit, erasePaint());
        impl->view->notifyLayerChanged(*layer, r);
        changed = true;
    }
    document->strokeBuffers.clear();
    if (allLayers)
        impl->undo->pushGroupEnd("LassoEraser All Layers (Polygon) end");
    if (changed)
        document->setModified();
}

} // namespace tolv
