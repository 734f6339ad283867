#pragma once

#include "engine/document/manga_material_list.h"
#include "engine/image/image_pyramid.h"
#include "engine/image/image_tile.h"

namespace tolv {

// The materials placed on one layer and the 32-bit image, sized like the layer, into which all
// of them are rendered, with its display pyramid. The layer owns it.
class CMangaLayerMaterials {
public:
    CMangaLayerMaterials() = default;
    CMangaLayerMaterials(const CMangaLayerMaterials&) = delete;
    CMangaLayerMaterials& operator=(const CMangaLayerMaterials&) = delete;

    CImageTile<CImage32> image;
    // Level 0 is image.
    CMipmapTile pyramid {&image};
    CMangaMaterialList list;
};

} // namespace tolv
