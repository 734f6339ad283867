#pragma once

#include "engine/base/manga_selectable_list.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

// The objects of a vector or 3D layer, bottom first, with the current object and the objects
// picked together.
class CMangaVectorList : public CMangaSelectableList<CMangaVector> {
public:
    using CMangaSelectableList::CMangaSelectableList;

    // A new object at the position (at the end outside the list), current and the only one
    // selected; null when the list holds 1024 objects.
    CMangaVector* insertNewSelected(int32_t position) { return insertNew(position); }
};

} // namespace tolv
