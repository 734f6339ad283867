#pragma once

#include <cstdint>

#include <vector>

#include "engine/base/progress.h"
#include "engine/composite/composite_band.h"
#include "engine/composite/composite_layers.h"
#include "engine/composite/composite_targets.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/page/render_options.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaDocument;
class CMangaLayer;
struct CMangaDocumentRenderer;

// The document's composites: each takes the document's layer-stack record and runs the
// composite of the same name in engine/composite/, where the rules of every one are written.

// Full-resolution bands (composite_band.h): band n covers document rows 128 n .. 128 n + 127.
void compositeBand(CMangaDocument& document, CImage32& band, const TRenderOptions& options, int32_t n, int32_t xOffset,
                   int32_t slot);
void renderDocumentBand(CMangaDocument& document, CImage32& band, const TRenderOptions& options, int32_t n,
                        int32_t xOffset);
void renderDocumentBand(CMangaDocument& document, CImage32& band, const TRenderOptions& options, int32_t n,
                        int32_t xOffset, int32_t slot);
// The renderer forms reach the document through its renderer handle; a handle without a
// document renders nothing.
void renderDocumentBand(CMangaDocumentRenderer& renderer, CImage32& band, const TRenderOptions& options, int32_t n,
                        int32_t xOffset, int32_t slot = -1);
void renderDocumentToTiles(CMangaDocument& document, CImageTile<CImage32>& target, const TRenderOptions& options);
bool renderDocumentToTilesProgress(CMangaDocument& document, CImageTile<CImage32>& target,
                                   const TRenderOptions& options, int32_t y0, int32_t h, ProgressCallback progress);
bool renderDocumentToTilesProgress(CMangaDocumentRenderer& renderer, CImageTile<CImage32>& target,
                                   const TRenderOptions& options, int32_t y0, int32_t h, ProgressCallback progress);
bool renderDocumentToTiles8(CMangaDocument& document, CImageTile<CImage8>& target, const TRenderOptions& options,
                            int32_t y0, int32_t h, ProgressCallback progress);
bool renderDocumentToImage(CMangaDocument& document, CImage32& target, const TRenderOptions& options,
                           ProgressCallback progress);
void renderDocumentColorMask(CMangaDocument& document, CImageTile<CImage8>& mask, const CImageTile<CImage8>* reference,
                             const TRenderOptions& options, uint32_t colour);
// One layer of the document alone, at the canvas size.
void renderLayerToTiles(CMangaDocument& document, CImageTile<CImage32>& target, CMangaLayer& layer);
void renderLayerToTiles(CMangaDocumentRenderer& renderer, CImageTile<CImage32>& target, CMangaLayer& layer);
void renderFolderRasterToTiles(CMangaDocument& document, CImageTile<CImage32>& target, CMangaLayer& layer);

// Reduced composites (composite_layers.h): the document's reduced levels of the scale are
// settled first, and a flattened document's vector layers drawn at the preview reduction (its own
// preview images, vector layer previews and factor are left untouched).
void compositeLayers(CMangaDocument& document, CImage32& destination, double scale, uint32_t background);
void flattenDocument(CMangaDocument& document, CImage32& destination, int64_t bandBytes = flattenBandBytes);

// Whole-page targets (composite_targets.h).
void renderDocumentToMask8(CImageTile<CImage8>& target, CMangaDocument& document, const TRenderOptions& options,
                           uint32_t keyColour, const TRect* rows, ProgressCallback progress);
void renderDocumentToTargets(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CMangaDocument& document,
                             const TRenderOptions& options, ProgressCallback progress);
bool renderAnimationFrame(CImageTile<CImage32>& target, CMangaDocument& document, const std::vector<int32_t>& frames,
                          int32_t entry, int32_t backgroundIndex);

} // namespace tolv
