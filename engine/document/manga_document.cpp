#include "engine/document/manga_document.h"

namespace tolv {

CMangaDocument::CMangaDocument(CMangaSnap* snap, TMangaSettings* engineSettings)
    : CMangaDocumentBase(snap, engineSettings)
{
}

CMangaDocument::~CMangaDocument() = default;

CMangaSelection* CMangaDocument::addSelection()
{
    int32_t index = -1;
    CMangaSelection* selection = selections.appendNew(index);
    if (selection)
        selection->setDocument(this);
    return selection;
}

int32_t CMangaDocument::indexOfLayerId(int32_t id) const
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (layer && layer->id == id)
            return i;
    }
    return -1;
}

int32_t CMangaDocument::topLevelIndex(int32_t layerIndex) const
{
    const CMangaLayer* layer = layers.at(layerIndex);
    // Each step climbs one folder; more steps than layers means the chain loops.
    for (int32_t steps = 0; layer && steps <= layers.count(); ++steps) {
        if (layer->parentId == -1)
            return layerIndex;
        layerIndex = indexOfLayerId(layer->parentId);
        layer = layers.at(layerIndex);
    }
    return -1;
}

} // namespace tolv
