#include "engine/document/manga_document.h"
#include "engine/view/manga_view.h"

namespace tolv {

void CMangaView::update(void* target)
{
    (void)target;
    update();
}

void CMangaView::redrawRect(const TRect& rect)
{
    if (document)
        document->addDirtyRect(rect.x, rect.y, rect.w, rect.h);
    update();
}

void CMangaView::clearCache()
{
    resetScrollMemory();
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
    layer.rebuildPyramid();
    layer.updateThumbnail();
    layer.setModified();
    if (!document)
        return;
    document->setModifiedFlag();
    if (snapshot) {
        document->snapshotActiveLayer();
        document->addDirtyAll();
    }
}

} // namespace tolv
