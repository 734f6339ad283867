#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/manga_selectable_list.h"

namespace tolv {

class CMangaLayer;

// The layer stack of a document, bottom first: the current element is the active layer, the
// selection the layers picked for multi-layer commands. The flag list's current index is the
// anchor where a range selection starts.
class CMangaLayerList : public CMangaSelectableList<CMangaLayer> {
public:
    // Made and destroyed out of line, where a layer's destructor is known.
    explicit CMangaLayerList(int32_t capacity = CMangaList<CMangaLayer>::defaultCapacity);
    ~CMangaLayerList();
    CMangaLayerList(const CMangaLayerList&) = delete;
    CMangaLayerList& operator=(const CMangaLayerList&) = delete;

    int32_t anchor() const { return flags.currentIndex(); }

    // The layer becomes active, the anchor and the only layer selected. Ignored outside the list.
    void setActive(int32_t index) { setCurrentAndSelectOnly(index); }
    // A layer already in the multi-selection becomes active and the anchor, the selection kept;
    // any other layer as setActive.
    void setActiveKeepSelection(int32_t index);
    // Puts a layer object into a slot without deleting the one there (undo and redo hand layer
    // objects back and forth), then leaves only the active layer selected. Ignored outside the list.
    void setAt(int32_t index, CMangaLayer* layer);
    // The selected indices, ascending.
    std::vector<int32_t> getFlaggedIndices() const;
    // Block moves and gathers of the layer drop, applied to the flags first and then to the
    // layers, so that each flag stays with its layer; see CMangaList::moveBlock and gatherAt.
    // moveBlock makes the top of the run active.
    bool moveFlagBlock(int32_t target, int32_t first, int32_t length) { return flags.moveBlock(target, first, length); }
    bool moveLayerBlock(int32_t target, int32_t first, int32_t length)
    {
        return objects.moveBlock(target, first, length);
    }
    bool moveBlock(int32_t target, int32_t first, int32_t length)
    {
        return moveFlagBlock(target, first, length) && moveLayerBlock(target, first, length);
    }
    bool gatherFlagsAt(int32_t target, const std::vector<int32_t>& positions)
    {
        return flags.gatherAt(target, positions);
    }
    bool gatherLayersAt(int32_t target, const std::vector<int32_t>& positions)
    {
        return objects.gatherAt(target, positions);
    }
    bool gatherAt(int32_t target, const std::vector<int32_t>& positions)
    {
        return gatherFlagsAt(target, positions) && gatherLayersAt(target, positions);
    }
    // One layer moved from one position to another in both lists, made active at its new place.
    bool moveLayer(int32_t to, int32_t from) { return move(to, from); }

    // Destroy every layer, or free every flag; the other list is left as it is.
    void deleteAll();
    void deleteAllFlags() { flags.clear(); }
};

} // namespace tolv
