#pragma once

#include <string>

#include "engine/edit/mask_paint.h"
#include "engine/geometry/rect.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CImage1;
class CImage32;
class CMangaDocument;
class CMangaLayer;
class CMangaSelection;
class CMangaUndo;

// A colour painted through a canvas-sized 8-bit mask (its bytes the coverage) into the document's
// active layer of the function's depth, limited by the current selection when one is in force
// (a selection held in fill values alone counts): the coverage there is the mask byte where the
// selection is 255, else selection x mask / 255. One pixel-region entry under the name records
// the layer image first, over the mask's tile bounds (intersected with the selection's) moved
// into layer coordinates; that rectangle is the answer, also written to out. An empty mask, a
// layer of another depth or no layer records and paints nothing and answers the null rectangle.
//
// 32 bits: colour 0 erases (alpha down by the coverage); protectAlpha paints the colour bytes
// alone; otherwise the colour is composited with full alpha handling. 8 bits: the ink
// 255 - (B + G + R) / 3 is blended in at the coverage, colour 0 takes the coverage off. 1 bit: a
// dark colour (luminance below 128) sets, a light one or 0 clears, where the mask is at least
// 128 (and the selection too), so opacities below 128 change nothing.
// The paint of the three fills below for a layer of the kind; protectAlpha is the layer's alpha lock.
TMaskPaint maskFillPaint(int32_t kind, uint32_t colour, bool protectAlpha);
TRect fillMaskIntoLayer32(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                          CMangaUndo& undo, std::string name);
TRect fillMaskIntoLayer8(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                         CMangaUndo& undo, std::string name);
TRect fillMaskIntoLayer1(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                         CMangaUndo& undo, std::string name);

// What the fill of the layer (the document's active one, under the selection when it limits) paints,
// into images standing in for its images (a preview's copy): the same coverage and paint, no entry.
void previewMaskFill(const CMangaLayer& layer, CMangaSelection* selection, uint32_t colour, CImageTile<CImage8>& mask,
                     CImageTile<CImage32>& image32, CImageTile<CImage8>& image8, CImageTile<CImage1>& image1);

} // namespace tolv
