#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_view.h"

namespace tolv {

void CMangaView::update(void* target)
{
    (void)target;
    update();
}

void CMangaView::redrawRect(const TRect& rect)
{
    TViewUpdateOptions options;
    redrawRect(rect.x, rect.y, rect.w, rect.h, options);
}

void CMangaView::notifyLayerRect(const TRect& rect, CMangaLayer& layer)
{
    layer.updatePyramidRect(rect.x, rect.y, rect.w, rect.h);
    if (document)
        document->addDirtyRect(rect.x + layer.attributes.ofsx, rect.y + layer.attributes.ofsy, rect.w, rect.h);
}

void CMangaView::refreshLayerFull(CMangaLayer& layer, bool snapshot)
{
    layer.resizeThumbnail();
    // The rebuild also renders the halftone dots, the edge effect and the thumbnail from the
    // new levels.
    layer.rebuildPyramid();
    layer.setModified();
    if (!document)
        return;
    // No tile of the cached composite can be trusted after a change of the whole layer.
    document->compositeValid.setAll(false);
    document->setModifiedFlag();
    if (snapshot) {
        document->snapshotActiveLayer();
        document->addDirtyAll();
    }
}

} // namespace tolv
