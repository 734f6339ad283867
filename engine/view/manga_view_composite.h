#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/view/view_read_area.h"

namespace tolv {

class CMangaLayer;
class CMangaView;

// A vector layer's render of the whole page at a composite's scale.
struct TPageVectorImage {
    const CMangaLayer* layer = nullptr;
    const CImage32* image = nullptr;
};

// Composites a document region at a display level for the screen: the layer stack with what only
// the view shows (the transparency checker, the selection tint, onion skins, the filter preview
// of the active layer and the preview of a move or transform in progress). The region's x and y are the document point
// shown at the destination's top-left; scale takes document pixels to destination pixels (2^-level as the view uses
// it); a y offset is added to every destination row so that bands of one destination line up.
class CMangaViewComposite {
public:
    // Three bands for each of eight threads: the parallel split leaves no thread idle while
    // another composites a last band alone.
    static constexpr int32_t bandCount = 24;

    explicit CMangaViewComposite(CMangaView* owner) : view(owner) {}
    CMangaViewComposite(const CMangaViewComposite&) = delete;
    CMangaViewComposite& operator=(const CMangaViewComposite&) = delete;

    // With noVectors, vector layers are left out. Slot -1 works single-threaded, 0..11 with the
    // buffers of that parallel job. Nothing without a document.
    void composite(CImage32& destination, const TRect& region, int32_t level, double scale, bool noVectors,
                   int32_t slot, int32_t yOffset);
    // Gives every tiled image a composite at the level reads the row buffers of the twelve job
    // slots; a job draws nothing from an image without one. Call on the GUI thread before
    // running composite in slots 0..11; compositeParallel calls it itself.
    void prepareJobSlots(int32_t level);
    // The same split into bandCount bands composited as parallel jobs: the same bytes.
    void compositeParallel(CImage32& destination, const TRect& region, int32_t level, double scale, bool noVectors);
    // The same into the rectangle at of destination, which shows what a destination of at's size
    // would (as far as the destination reaches): each job copies its own band into place. Only
    // the columns of each band that needed holds are composited; the rest is left as it was.
    void compositeParallel(CImage32& destination, const TRect& at, const TRect& region, int32_t level, double scale,
                           bool noVectors, const TViewReadArea& needed = TViewReadArea());
    // The document's overlay images at the level, over whatever the destination holds.
    void compositeOverlayImages(CImage32& destination, const TRect& region, int32_t level, double scale);

    CMangaView* view; // not owned
    // Sampling of transform previews: 0 nearest, 1 bilinear, 2 the 4 x 4 cubic.
    int32_t samplingMode = 0;
    // Layers drawn straight onto an output that starts opaque take the blends for an opaque
    // canvas (the same bytes); off, every blend looks at the output's alphas.
    bool opaqueOutputBlends = true;
    CImage32 bandImages[bandCount];
    // Set for a composite of the whole page at a scale of its own rather than the view's (the
    // navigator's image): vector layers come from these renders in place of the view's display
    // images, which follow the view's zoom and pan, and the filter preview, a copy at the view's
    // own level, is left out. Not owned.
    const std::vector<TPageVectorImage>* pageVectors = nullptr;
};

// The layer stack of the view's document into destination (onion skins first), as composite uses
// it; the destination keeps what it holds beneath.
// outputOpaque says destination starts wholly opaque (see compositeLayerStack).
void compositeLayersForView(CMangaViewComposite& compositor, CImage32& destination, const TRect& region, int32_t level,
                            double scale, bool noVectors, int32_t slot, int32_t yOffset, bool outputOpaque);

} // namespace tolv
