#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"

namespace tolv {

class CMangaLayer;

// How the document's operations (undo and redo, edit commands) tell the view that shows the
// document what they changed in a layer. The view implements it, so that code here reaches the
// view without depending on it; the document's owner hands the view over as this. Each
// notification refreshes only what the change touched and marks the document and the layer
// modified.
class CMangaLayerRefresh {
public:
    // The rectangle (layer pixels) changed: the layer's pyramid and the document's before-edit
    // copy of the active layer are refreshed there; the composite tiles under it and the dirty
    // area take it shifted by the layer offset into canvas pixels.
    virtual void notifyLayerRect(CMangaLayer& layer, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    void notifyLayerChanged(CMangaLayer& layer, const TRect& r) { notifyLayerRect(layer, r.x, r.y, r.w, r.h); }
    // The layer changed as a whole (content, size, offset or kind): thumbnails sized afresh and
    // emptied, the pyramid rebuilt, the whole composite invalidated; with refreshCanvas the
    // before-edit copy is taken again and the whole canvas joins the dirty area.
    virtual void notifyLayerRebuilt(CMangaLayer& layer, bool refreshCanvas) = 0;
    void notifyLayerReplaced(CMangaLayer& layer) { notifyLayerRebuilt(layer, true); }
    // The layer's image was emptied: its derived levels and thumbnails are freed, the composite
    // invalidated, the before-edit copy taken again and the whole canvas marked for update.
    virtual void notifyLayerCleared(CMangaLayer& layer) = 0;

protected:
    ~CMangaLayerRefresh() = default;
};

} // namespace tolv
