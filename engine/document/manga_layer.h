#pragma once

#include <cstdint>

#include "engine/document/layer_attributes.h"
#include "engine/document/manga_vector_list.h"
#include "engine/image/layer_blend_mode.h"

namespace tolv {

class CMangaDocument;

// One layer of a page. Kinds: 0 1-bit, 1 8-bit, 2 32-bit, 3 64-bit, 4 vector and 3D, 5 text,
// 6 folder. The document's layer list creates and deletes it; the pixel stores, caches and
// placed materials join this record as the layer's operations are added.
class CMangaLayer {
public:
    CMangaLayer() = default;
    CMangaLayer(const CMangaLayer&) = delete;
    CMangaLayer& operator=(const CMangaLayer&) = delete;

    CMangaDocument* document = nullptr; // not owned
    int32_t kind = 2;
    TLayerAttributes attributes;
    // Identity within the document; folders are named by it.
    int32_t id = 0;
    // Link group: layers of the same non-negative group move together.
    int32_t group = -1;
    // Id of the containing folder, -1 at the top level.
    int32_t parentId = -1;
    uint8_t folderOpen = 1;
    // Objects of a vector or 3D layer; empty for every other kind.
    CMangaVectorList vectors;

    // The compositor ops of the layer's blend mode: alpha-keeping for a clipped layer,
    // alpha-compositing for everything else.
    int32_t getPasteOp() const { return alphaKeepingOpForMode(attributes.mode); }
    int32_t getPasteOp2() const { return alphaCompositingOpForMode(attributes.mode); }
};

} // namespace tolv
