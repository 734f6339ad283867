#pragma once

#include <cstdint>

#include "engine/composite/layer_stack.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_valid_bits.h"

namespace tolv {

// The tiled composite cache of a page: the composite of the whole page with its reduced levels
// and one valid bit per tile of composite, kept only while compositeCacheOn is set; and what
// changed of the composite, for a view that keeps composited pixels of its own. The document is
// made of one (CMangaDocument::renderCompositeTile and its neighbours hand it the document's
// layer-stack record).
class CPageCompositeCache {
public:
    // Renders tile (col, row) of the stack's page (without background, drafts and vector guides
    // drawn) into the cache and its levels and marks it valid.
    void renderTile(const TLayerStack& stack, int32_t col, int32_t row);
    // Renders the first invalid tile in row-major order; true (done, percent 100) when there is
    // none or the cache is off, else false with the share of tiles before it in percent.
    bool renderNextTile(const TLayerStack& stack, int32_t& percent);
    bool isComplete() const;
    // Clears the valid bits of the tiles under the rectangle (only while the cache is on). The
    // rectangle also joins compositeChangedRect, whatever the cache.
    void invalidateRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // Clears every valid bit and counts a change of the whole composite in compositeSerial.
    void invalidateAll();

    // Whether the tiled composite below is kept up to date.
    uint8_t compositeCacheOn = 0;
    // Composite of the whole page with its reduced levels and one valid bit per tile.
    CImageTile<CImage32> composite;
    CMipmapTile compositePyramid{&composite};
    CTileValidBits compositeValid;
    // What changed of the composite, for a view that keeps composited pixels of its own: a count
    // of whole changes, and the canvas area changed since the view last took it (null: none).
    uint64_t compositeSerial = 0;
    TRect compositeChangedRect;
};

} // namespace tolv
