#pragma once

#include "engine/base/manga_selectable_list.h"
#include "engine/document/manga_vector.h"

namespace tolv {

// The objects of a vector or 3D layer, bottom first, with the current object and the objects
// picked together.
class CMangaVectorList : public CMangaSelectableList<CMangaVector> {
public:
    using CMangaSelectableList::CMangaSelectableList;
};

} // namespace tolv
