#pragma once

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

// Calls visit(layer index, object index, object) for every visible 3D-scene object of every
// shown vector layer, bottom layer and first object first.
template <class Visit>
void forEachShownScene(const CMangaDocument& document, Visit visit)
{
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        CMangaLayer* layer = document.getLayer(i);
        if (!layer || !layer->isVectorLayer() || !document.isLayerShown(i))
            continue;
        for (int32_t j = 0; j < layer->vectors.count(); ++j) {
            CMangaVector* object = layer->vectors.at(j);
            if (object && object->prop.kind == CMangaVector::kindScene3D && object->prop.visible)
                visit(i, j, *object);
        }
    }
}

} // namespace tolv
