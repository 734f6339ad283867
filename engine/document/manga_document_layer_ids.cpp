#include <map>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

void CMangaDocument::renumberLayerIds()
{
    const int32_t n = layers.count();
    // Old id to new id; an id held by two layers cannot tell which folder a child meant.
    std::map<int32_t, int32_t> renumbered;
    for (int32_t i = 0; i < n; ++i) {
        const auto [at, inserted] = renumbered.emplace(layers.at(i)->id, i + 1);
        if (!inserted)
            at->second = -1;
    }
    for (int32_t j = 0; j < n; ++j) {
        CMangaLayer* layer = layers.at(j);
        layer->id = j + 1;
        const auto at = renumbered.find(layer->parentId);
        layer->parentId = at == renumbered.end() ? -1 : at->second;
    }
}

int32_t CMangaDocument::getListedLayers(std::vector<CMangaLayer*>& listed, std::vector<int32_t>& indices) const
{
    const int32_t n = layers.count();
    for (int32_t i = 0; i < n; ++i) {
        CMangaLayer* layer = layers.at(i);
        bool open = true;
        // A walk longer than the list is a folder chain that loops; it ends there.
        const CMangaLayer* folder = layer;
        for (int32_t steps = 0; open && folder->parentId != -1 && steps < n; ++steps) {
            folder = layers.at(indexOfLayerId(folder->parentId));
            if (!folder)
                break;
            open = folder->isFolderOpen();
        }
        if (open) {
            listed.push_back(layer);
            indices.push_back(i);
        }
    }
    return n;
}

} // namespace tolv
