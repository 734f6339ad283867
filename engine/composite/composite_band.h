#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/progress.h"
#include "engine/composite/layer_stack.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/page/render_options.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Opaque black for a colour of luminance below 128, else opaque white: the paint colour of a
// coverage layer in a monochrome composite.
uint32_t contrastColour(uint32_t colour);

// Whether the full-resolution composites with these options draw the layer at index, beyond
// its own and its through folders' visibility: a folder pass draws only that folder's content
// (raster content alone when asked), otherwise the animation's frame decides; drafts only when
// asked for.
bool bandDrawsLayer(const TLayerStack& stack, const TRenderOptions& options, int32_t index, const TStackLayer& layer);

// The stack one pass composites. With a folder id in the options the folder rendered alone is
// drawn as a plain layer of its parent: the pass reads a copy of the record with the folder's
// clipping and masking off, so parallel bands never write the layers. Any other pass reads the
// stack as given.
class CBandPassStack {
public:
    CBandPassStack(const TLayerStack& stack, int32_t folderId);
    CBandPassStack(const CBandPassStack&) = delete;
    CBandPassStack& operator=(const CBandPassStack&) = delete;

    const TLayerStack& stack() const { return unclipped_ ? *unclipped_ : stack_; }

private:
    const TLayerStack& stack_;
    std::optional<TLayerStack> unclipped_;
};

// Full-resolution composites of the page one horizontal band at a time, so that no second
// full-size 32-bit image is needed. Band n covers page rows 128 n .. 128 n + 127; every
// driver below works with one 128-row band image, allocated once per call.

// Composites the page region (-xOffset, n * band height, band width, band height) into band,
// which is first filled with the options' background, and draws the stack's overlays over it.
// The slot selects the layers' work buffers and the tiled images' row buffers (-1
// single-threaded, 0..11 one parallel job's). With a folder id in the options only that
// folder's content is drawn, the folder unclipped for the pass.
void compositeBand(const TLayerStack& stack, CImage32& band, const TRenderOptions& options, int32_t n, int32_t xOffset,
                   int32_t slot);
// compositeBand over the stack of a pass (CBandPassStack::stack), as the band passes run it.
void compositePassBand(const TLayerStack& pass, CImage32& band, const TRenderOptions& options, int32_t n,
                       int32_t xOffset, int32_t slot);

// The whole page into a tiled image that the caller has sized and cleared; each band's tiles of
// one value are folded back into fills as it goes.
void renderDocumentToTiles(const TLayerStack& stack, CImageTile<CImage32>& target, const TRenderOptions& options);
// The same for the bands that meet rows y0 .. y0 + h - 1 (a band ending exactly at y0 counts),
// reporting (band, last band) before each. Always true: band rendering cannot be cancelled.
bool renderDocumentToTilesProgress(const TLayerStack& stack, CImageTile<CImage32>& target,
                                   const TRenderOptions& options, int32_t y0, int32_t h, ProgressCallback progress);
// The same into an 8-bit tiled image as ink coverage (darkness times alpha).
bool renderDocumentToTiles8(const TLayerStack& stack, CImageTile<CImage8>& target, const TRenderOptions& options,
                            int32_t y0, int32_t h, ProgressCallback progress);
// The whole page into a plain image of any size, band by band, with progress; a band of a page
// without vector layers is composited 256 columns at a time, every layer over those columns before
// the next, which gives the bytes of the whole band. Always true.
bool renderDocumentToImage(const TLayerStack& stack, CImage32& target, const TRenderOptions& options,
                           ProgressCallback progress);
// Marks with 255 every mask pixel whose composite colour differs from colour beyond the options'
// tolerance, tile by tile. With a reference, only tiles next to (or on) a reference tile with
// content are composited.
void renderDocumentColorMask(const TLayerStack& stack, CImageTile<CImage8>& mask, const CImageTile<CImage8>* reference,
                             const TRenderOptions& options, uint32_t colour);

// The target resized to the canvas (so emptied) and given one layer alone: a folder as the
// composite of its content on transparency, a 1-bit or 32-bit layer as a copy of its pixels at
// its offset, an 8-bit layer as opaque black coverage. 64-bit, vector and text layers, and
// layers without content, leave it empty.
void renderLayerToTiles(const TLayerStack& stack, CImageTile<CImage32>& target, const TStackLayer& layer);
// For a folder: the composite of its raster content alone (1-, 8- and 32-bit layers and
// folders, drafts included) on transparency, at the canvas size. Other kinds change nothing.
void renderFolderRasterToTiles(const TLayerStack& stack, CImageTile<CImage32>& target, const TStackLayer& layer);

} // namespace tolv
