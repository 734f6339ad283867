/*
 * Keeps two parallel lists, the layers and their selection flags, on one index, so a change of the
 * active layer has to reach both.
 */
#include "engine/document/manga_layer_list.h"

#include "engine/document/manga_layer.h"

namespace tolv {

CMangaLayerList::CMangaLayerList(int32_t capacity) : CMangaSelectableList(capacity)
{
}

CMangaLayerList::~CMangaLayerList() = default;

void CMangaLayerList::deleteAll()
{
    objects.clear();
}

void CMangaLayerList::setActiveKeepSelection(int32_t index)
{
    if (!objects.contains(index))
        return;
    if (!isSelected(index)) {
        setActive(index);
        return;
    }
    // The flags' values stay untouched here; only the two current indices move, together.
    objects.setCurrent(index);
    flags.setCurrent(index);
}

void CMangaLayerList::setAt(int32_t index, CMangaLayer* layer)
{
    if (!objects.contains(index))
        return;
    objects.setAt(index, layer);
    // Old flags go first, so ensureSelection starts from an empty selection.
    clearSelection();
    ensureSelection();
}

std::vector<int32_t> CMangaLayerList::getFlaggedIndices() const
{
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < flags.count(); ++i)
        if (*flags.at(i))
            indices.push_back(i);
    return indices;
}

} // namespace tolv
