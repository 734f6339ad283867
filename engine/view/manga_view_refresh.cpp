#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_view.h"

namespace tolv {

void CMangaView::update(TPaintContext* target)
{
    (void)target;
    update();
}

void CMangaView::redrawRect(const TRect& rect)
{
    TViewUpdateOptions options;
    redrawRect(rect.x, rect.y, rect.w, rect.h, options);
}

void CMangaView::notifyLayerRect(CMangaLayer& layer, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // The pyramid and the before-edit copy are in layer pixels, the composite and the dirty area
    // in canvas pixels.
    layer.updatePyramidRect(x, y, w, h);
    if (document) {
        const int32_t cx = x + layer.attributes.ofsx;
        const int32_t cy = y + layer.attributes.ofsy;
        document->invalidateCompositeRect(cx, cy, w, h);
        document->snapshotActiveLayerRect(x, y, w, h);
        document->addDirtyRect(cx, cy, w, h);
        document->setModified();
    }
    layer.setModified();
}

void CMangaView::notifyLayerRebuilt(CMangaLayer& layer, bool refreshCanvas)
{
    layer.resizeThumbnail();
    layer.clearThumbnail();
    // The rebuild also renders the halftone dots, the edge effect and the thumbnail from the
    // new levels.
    layer.rebuildPyramid();
    if (document) {
        document->invalidateComposite();
        if (refreshCanvas) {
            document->snapshotActiveLayer();
            document->addDirtyAll();
        }
        document->setModified();
    }
    layer.setModified();
}

void CMangaView::notifyLayerCleared(CMangaLayer& layer)
{
    layer.clearDerived();
    // An 8-bit layer's halftone dots are derived from its values: they go with them.
    if (layer.kind == CMangaLayer::kind8 && layer.attributes.halftoneType != 0)
        layer.refreshHalftone();
    if (document) {
        document->invalidateComposite();
        document->snapshotActiveLayer();
        document->addDirtyAll();
        document->setModified();
    }
    layer.setModified();
}

} // namespace tolv
