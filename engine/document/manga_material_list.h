#pragma once

#include "engine/document/manga_material.h"
#include "engine/document/manga_selectable_list.h"

namespace tolv {

// The materials placed on a layer; index 0 is drawn first, the last on top.
class CMangaMaterialList : public CMangaSelectableList<CMangaMaterial> {
public:
    using CMangaSelectableList::CMangaSelectableList;
};

} // namespace tolv
