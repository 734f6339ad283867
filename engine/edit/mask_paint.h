#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image8.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaLayer;
class CImage1;
class CImage32;

// What a coverage mask paints into a layer of each depth.
struct TMaskPaint {
    // 32 bits: PASTE_ERASE_ALPHA takes the coverage off the alpha, PASTE_NORMAL paints the colour
    // bytes keeping the alpha, PASTE_NORMAL_ALPHA composites with full alpha handling.
    PasteOp op32 = PASTE_NORMAL_ALPHA;
    uint32_t colour = 0;
    // 8 bits: the ink blended in at the coverage, or with removeInk the coverage taken off.
    uint8_t ink = 255;
    uint8_t removeInk = 0;
    // 1 bit: the value written where the coverage is at least 128.
    uint8_t bit = 1;
};

// Paints the canvas rectangle area of a canvas-sized mask into the layer's image of its kind,
// placed at minus the layer offset and clipped to both. With a selection mask the coverage is
// the mask byte where the selection is 255, else selection x mask / 255 (1 bit: both at least
// 128). Rows without mask (or selection) content are skipped; tiles the paint made uniform are
// folded into fills afterwards. Layers of other kinds are left alone.
void paintMaskIntoLayer(CMangaLayer& layer, CImageTile<CImage8>& mask, const TRect& area,
                        CImageTile<CImage8>* selection, const TMaskPaint& paint);
// The same into images that stand in for the images of a layer of the kind at the offset (a
// preview's copy of them): the kind's image takes the paint, the other two are left alone.
void paintMaskIntoImages(int32_t kind, CImageTile<CImage32>& image32, CImageTile<CImage8>& image8,
                         CImageTile<CImage1>& image1, int32_t ofsx, int32_t ofsy, CImageTile<CImage8>& mask,
                         const TRect& area, CImageTile<CImage8>* selection, const TMaskPaint& paint);

} // namespace tolv
