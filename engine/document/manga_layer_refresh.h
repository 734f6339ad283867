#pragma once

#include "engine/geometry/rect.h"

namespace tolv {

class CMangaLayer;

// What the document's operations (undo and redo, edit commands) ask of the view that shows the
// document after they changed a layer. The view implements it, so that code here reaches the
// view without depending on it; the document's owner hands the view over as this.
class CMangaLayerRefresh {
public:
    // The rectangle, in layer pixels, changed: the layer's pyramid is refreshed there and the
    // rectangle, shifted by the layer offset, joins the document's dirty area.
    virtual void notifyLayerRect(const TRect& rect, CMangaLayer& layer) = 0;
    // The whole layer changed: its thumbnail is re-sized, its derived images and pyramid are
    // rebuilt and the document composite is invalidated; with snapshot set the before-edit copy
    // of the active layer is taken again and the whole canvas joins the dirty area. The document
    // and the layer are marked modified.
    virtual void refreshLayerFull(CMangaLayer& layer, bool snapshot) = 0;
    void refreshLayer(CMangaLayer& layer) { refreshLayerFull(layer, true); }

protected:
    ~CMangaLayerRefresh() = default;
};

} // namespace tolv
