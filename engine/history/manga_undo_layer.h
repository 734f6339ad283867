#pragma once

#include <cstdint>
#include <memory>

#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo_tiles.h"

namespace tolv {

class CMangaDocument;

// A layer as undo keeps it: a copy of the layer without pixels (attributes, identity, vector
// objects, text, thumbnails), its pixels as a compressed tile block of the tiles that hold
// anything, and a copy of its placed materials.
class CMangaUndoLayer {
public:
    CMangaUndoLayer() = default;
    ~CMangaUndoLayer() { release(); }
    CMangaUndoLayer(const CMangaUndoLayer&) = delete;
    CMangaUndoLayer& operator=(const CMangaUndoLayer&) = delete;

    // Fills the snapshot from layer; document owns the layer copy. False, with the snapshot
    // released, when a copy could not be made whole.
    bool capture(CMangaLayer& layer, CMangaDocument* document);
    // Writes the snapshot into an existing layer; nothing without a layer copy. False when the
    // pixels could not be put back whole.
    bool restore(CMangaLayer& target, CMangaDocument* document);
    void release();
    // The block capacities plus the sizes of the layer copy and of the materials copy.
    uint64_t memorySize() const;

    std::unique_ptr<CMangaLayer> layer;
    int32_t tileStoreMethod = tileRecordFastLZ;
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<CMangaUndoTiles> tiles32;
    std::unique_ptr<CMangaUndoTiles> tiles8;
    std::unique_ptr<CMangaUndoTiles> tiles1;
    std::unique_ptr<CMangaLayerMaterials> materials;
};

} // namespace tolv
