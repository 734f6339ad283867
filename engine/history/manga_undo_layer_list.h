#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_tiles.h"

namespace tolv {

class CMangaDocument;

// Several layers as undo keeps them: a snapshot per layer, bound to a private document that
// carries the captured document's properties and canvas size. A whole-list capture also keeps
// the current selection and the active layer, and only it restores with restore().
class CMangaUndoLayerList {
public:
    CMangaUndoLayerList() = default;
    ~CMangaUndoLayerList();
    CMangaUndoLayerList(const CMangaUndoLayerList&) = delete;
    CMangaUndoLayerList& operator=(const CMangaUndoLayerList&) = delete;

    // Each false, with the snapshot released, when a copy could not be made whole.
    bool capture(CMangaDocument& document);
    bool captureIndices(CMangaDocument& document, const std::vector<int32_t>& indices);
    bool captureRange(CMangaDocument& document, int32_t first, int32_t last);
    // The document's layers and selections are replaced by the captured ones. False, changing
    // nothing, for a snapshot that is not a whole-list one; false as well when some pixels could
    // not be put back.
    bool restore(CMangaDocument& document);
    // Snapshot i into the layer at indices[i] (first + i); layers that are missing are skipped.
    bool restoreIndices(CMangaDocument& document, const std::vector<int32_t>& indices);
    bool restoreRange(CMangaDocument& document, int32_t first);
    void release();
    // Every shared layer snapshot packed (CMangaUndoLayer::pack), the layers side by side on the
    // pool. True when any was.
    bool pack();
    // 0 unless a whole-list snapshot: then the private document, the selection block and every
    // layer snapshot.
    uint64_t memorySize() const;

    std::unique_ptr<CMangaDocument> privateDocument;
    std::vector<std::unique_ptr<CMangaUndoLayer>> layers;
    // How the layer snapshots keep their pixels; set before a capture.
    UndoPixelStore pixelStore = UndoPixelStore::packed;
    int32_t tileStoreMethod = tileRecordFastLZ;
    int32_t count = 0;
    int32_t activeIndex = -1;
    std::unique_ptr<CMangaUndoTiles> selectionTiles;
    int32_t selectionWidth = 0;
    int32_t selectionHeight = 0;
    int32_t selectionState = 0;

private:
    bool beginCapture(CMangaDocument& document);
    bool captureLayer(CMangaLayer* layer);
};

} // namespace tolv
