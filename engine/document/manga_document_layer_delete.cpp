/*
 * Removes layers from the list and maintains the links between those that stay: folder parents by
 * id, link groups by number. Both delete methods end by selecting again through setActiveLayer,
 * with -1 once the list is empty. toggleLayerLink joins another layer to the active one's group or
 * takes it out.
 */
#include <algorithm>
#include <map>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

void CMangaDocument::deleteLayer(int32_t index)
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer)
        return;
    // A folder's contents are the run directly below it.
    const int32_t inside = layer->kind == CMangaLayer::kindFolder ? int32_t(getFolderContents(index).size()) : 0;
    // Removal shifts the rest down, so the same index is removed repeatedly: a folder at 5 with 2
    // inside gives first = 3, removed three times.
    const int32_t first = index - inside;
    for (int32_t i = 0; i <= inside; ++i)
        layers.removeAt(first);
    setActiveLayer(layers.count() > 0 ? layers.currentIndex() : -1);
}

void CMangaDocument::deleteSelectedLayers()
{
    const std::vector<int32_t> selected = getSelectedLayerIndices();
    if (int32_t(selected.size()) == layers.count())
        return;
    // From the highest index down, so that the indices still to be removed stay valid.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        layers.removeAt(*it);
    // Layers whose folder was deleted without them go to the top level.
    std::map<int32_t, int32_t> holders;
    for (int32_t i = 0; i < layers.count(); ++i)
        ++holders[layers.at(i)->id];
    for (int32_t i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers.at(i);
        if (layer->parentId == -1)
            continue;
        const auto at = holders.find(layer->parentId);
        // A layer that names itself as parent does not count as its own folder.
        const int32_t others = (at == holders.end() ? 0 : at->second) - (layer->id == layer->parentId ? 1 : 0);
        if (others <= 0)
            layer->parentId = -1;
    }
    setActiveLayer(layers.count() > 0 ? layers.currentIndex() : -1);
}

void CMangaDocument::toggleLayerLink(int32_t index)
{
    CMangaLayer* other = layers.at(index);
    CMangaLayer* active = getActiveLayer();
    if (!other || index == layers.currentIndex() || !active || !canLinkLayer(index))
        return;
    if (active->group == -1) {
        // A new group is numbered past the largest in use: after 2 the pair gets 3, and with no
        // groups yet it gets 0.
        int32_t largest = -1;
        for (int32_t i = 0; i < layers.count(); ++i)
            largest = std::max(largest, layers.at(i)->group);
        active->group = largest + 1;
        other->group = largest + 1;
    } else {
        other->group = other->group == active->group ? -1 : active->group;
    }
    // A link group of one member links nothing.
    std::map<int32_t, int32_t> members;
    for (int32_t i = 0; i < layers.count(); ++i)
        ++members[layers.at(i)->group];
    for (int32_t i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers.at(i);
        if (members[layer->group] <= 1)
            layer->group = -1;
    }
}

} // namespace tolv
