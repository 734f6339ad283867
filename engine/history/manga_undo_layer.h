#pragma once

#include <cstdint>
#include <memory>

#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo_tiles.h"

namespace tolv {

class CMangaDocument;

// How a layer snapshot keeps the pixels of its layer.
enum class UndoPixelStore {
    // A compressed tile block of the tiles that hold anything: costs a pass over every tile at
    // the capture, and little memory afterwards.
    packed,
    // The layer's own tiles, held by the snapshot as well (CImageTile::shareFrom): the capture
    // costs the slot tables alone, and whichever of layer and snapshot writes a tile first gives
    // its slot a copy of its own, so the snapshot keeps the pixels of the capture. Meant for
    // commands that replace the layer's image wholesale, whose old tiles the snapshot then holds
    // uncompressed where a packed one would hold them compressed.
    shared,
};

// A layer as undo keeps it: a copy of the layer without pixels (attributes, identity, vector
// objects, text, thumbnails), its pixels by the store, and a copy of its placed materials.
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
    // A shared store turned packed: the tiles compressed into a block, the shared image let go.
    // True when the snapshot was shared and is now packed; false when it was not shared, or when
    // the block could not be made (the snapshot then stays shared and whole).
    bool pack();
    // The block capacities (shared tiles: their bytes divided among their holders, see
    // CImageTile::memoryShare) plus the sizes of the layer copy and of the materials copy.
    uint64_t memorySize() const;

    std::unique_ptr<CMangaLayer> layer;
    UndoPixelStore pixelStore = UndoPixelStore::packed;
    int32_t tileStoreMethod = tileRecordFastLZ;
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<CMangaUndoTiles> tiles32;
    std::unique_ptr<CMangaUndoTiles> tiles8;
    std::unique_ptr<CMangaUndoTiles> tiles1;
    // The image of the layer's depth when the store is shared; the others stay empty.
    CImageTile<CImage32> shared32;
    CImageTile<CImage8> shared8;
    CImageTile<CImage1> shared1;
    std::unique_ptr<CMangaLayerMaterials> materials;
};

} // namespace tolv
