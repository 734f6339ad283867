/*
 * Tells whether the active layer's current material can move up or down by asking its materials;
 * without an active layer, neither can.
 */
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

bool CMangaDocument::canMoveMaterialUp() const
{
    const CMangaLayer* layer = getActiveLayer();
    return layer && layer->materials.canMoveCurrentUp();
}

bool CMangaDocument::canMoveMaterialDown() const
{
    const CMangaLayer* layer = getActiveLayer();
    return layer && layer->materials.canMoveCurrentDown();
}

} // namespace tolv
