#pragma once

#include "engine/base/manga_selectable_list.h"
#include "engine/material/manga_material.h"

namespace tolv {

// The materials placed on a layer; index 0 is drawn first, the last on top. At most 1024.
class CMangaMaterialList : public CMangaSelectableList<CMangaMaterial> {
public:
    using CMangaSelectableList::CMangaSelectableList;

    // A new material at index (at the end for -1 or any index outside the list), current and
    // the only one selected; null, with nothing added, when the list is full.
    CMangaMaterial* insertAt(int32_t index) { return insertNew(index); }
    CMangaMaterial* append()
    {
        int32_t index = -1;
        return appendNew(index);
    }
    // The current material deleted; the one below it becomes current (the first stays first).
    // False for an empty list.
    bool removeCurrent() { return removeAt(currentIndex()); }
    // The current material taken out and put back at index, the others keeping their order; it
    // stays current. False, with nothing moved, for fewer than two materials, the same index or
    // an index outside the list.
    bool moveCurrentTo(int32_t index) { return move(index, currentIndex()); }
};

} // namespace tolv
