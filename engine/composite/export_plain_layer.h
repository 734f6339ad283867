#pragma once

#include <cstdint>

#include "engine/composite/layer_stack.h"
#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

namespace tolv {

struct TRenderOptions;

// An export whose page is one 32-bit layer in the normal mode drawn straight onto an opaque
// background, with nothing else drawn: every output pixel is then op 6 of one source pixel over
// the background, so a tile of the page follows from the layer's tile alone.
struct TPlainLayerExport {
    const CImageTile<CImage32>* source = nullptr;
    // The layer's place on the page in whole tiles.
    int32_t colOffset = 0;
    int32_t rowOffset = 0;
    uint32_t background = 0;
    uint32_t opacity = 255;
};

// Whether exporting the page with these options is such an export, and the record for it:
// one layer in the stack, of kind 32, shown and drawn by the options (animation frame,
// drafts), in the normal mode without clipping, masking or materials; its pixels at whole-tile
// offsets in an image of 128-pixel tiles; an opaque background; no folder pass, colour
// management or overlay. Any other page takes the layer-stack composite.
bool findPlainLayerExport(const TLayerStack& stack, const TRenderOptions& options, TPlainLayerExport& plain);

// The empty slot (col, row) of target, a page of 128-pixel tiles, as the stack composite leaves
// it: the layer's pixels blended over the background inside the page, zeros past its edge, and a
// tile of one value as a fill. A slot the layer leaves uniform (no source pixels, or a source slot
// without a tile) becomes a fill without a tile ever being made. False when a tile could not be
// allocated.
bool exportPlainLayerTile(const TPlainLayerExport& plain, CImageTile<CImage32>& target, int32_t col, int32_t row);

} // namespace tolv
