#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"

namespace tolv {

// The layer menu's availability: the flips for pixel
// and vector layers and for folders while no selection is in force; the aligns for a shown,
// unlocked text, folder or pixel layer with at most one layer multi-selected.
bool CMangaEvent::canFlipLayer() const
{
    const CMangaDocument* document = getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer)
        return false;
    if (layer->isPixelKind() || layer->kind == CMangaLayer::kindVector)
        return true;
    // A selection held in fill values alone is a selection all the same.
    return layer->kind == CMangaLayer::kindFolder && !isSelectionInForce(document->activeSelectionMask());
}

bool CMangaEvent::canAlignLayer() const
{
    const CMangaDocument* document = getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !layer->attributes.visible || layer->attributes.locked)
        return false;
    if (document->layers.countSelected() > 1)
        return false;
    return layer->kind == CMangaLayer::kindText || layer->kind == CMangaLayer::kindFolder || layer->isPixelKind();
}

} // namespace tolv
