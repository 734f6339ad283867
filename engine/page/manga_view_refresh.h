#pragma once

#include "engine/geometry/rect.h"
#include "engine/page/manga_layer_refresh.h"
#include "engine/page/paint_context.h"

namespace tolv {

// What undo and redo ask of the view that shows the document, besides the layer refreshes. The
// view implements it, so that the history reaches the view without depending on it.
class CMangaViewRefresh : public CMangaLayerRefresh {
public:
    // Redraws the whole view; target is the caller's opaque drawing target, passed on.
    virtual void update(TPaintContext* target) = 0;
    // Redraws the document rectangle (canvas pixels).
    virtual void redrawRect(const TRect& rect) = 0;
    // Pans so that the canvas centre shows at the view centre (after the canvas size changed).
    virtual void centerDocument() = 0;
    // Forgets every rendered image the view keeps, so nothing stale is shown again.
    virtual void clearCache() = 0;

protected:
    ~CMangaViewRefresh() = default;
};

} // namespace tolv
