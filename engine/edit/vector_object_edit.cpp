/*
 * Applies a caller's change to one object of a vector layer, between the undo record and the
 * redrawing that depends on it.
 */
#include "engine/edit/vector_object_edit.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

RefreshFlags changeVectorObject(CMangaDocument& document, CMangaUndo& history, int32_t layerIndex, int32_t objectIndex,
                                const std::string& name, const std::function<void(CMangaVector&)>& change)
{
    CMangaLayer* layer = document.getLayer(layerIndex);
    CMangaVector* object = layer && layer->isVectorLayer() ? layer->vectors.at(objectIndex) : nullptr;
    if (!object)
        return RefreshFlag::NONE;
    // Must come before the change: afterwards the object no longer holds the state to be recorded.
    // The checks above ensure that a missing object leaves no entry.
    history.pushVectorObject(*object, layerIndex, objectIndex, name);
    change(*object);
    object->updateThumbnailSize();
    object->renderThumbnail();
    // A vector layer's thumbnail comes from its preview of the objects, which is drawn afresh here.
    layer->rebuildPyramid();
    document.setModified();
    return RefreshFlag::afterLayerAttributes;
}

} // namespace tolv
