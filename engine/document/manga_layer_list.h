#pragma once

#include "engine/document/manga_layer.h"
#include "engine/document/manga_selectable_list.h"

namespace tolv {

// The layer stack of a document, bottom first: the current element is the active layer, the
// selection the layers picked for multi-layer commands.
class CMangaLayerList : public CMangaSelectableList<CMangaLayer> {
public:
    using CMangaSelectableList::CMangaSelectableList;
};

} // namespace tolv
