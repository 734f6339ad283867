#pragma once

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaSelection;

// Whether a selection limits an edit: its mask holds a tile or a non-zero fill value anywhere.
// A selection made only of uniform tiles (a rectangle on 128-pixel boundaries) is held in fill
// values alone and still limits the edit. Null counts as no selection.
bool isSelectionInForce(const CMangaSelection* selection);

// Every pixel of the mask is 255 (fills of 255 and tiles holding 255 only): the selection
// limits nothing, and a command may take its whole-layer path. An empty (0 x 0) mask is not
// full.
bool isMaskFull(const CImageTile<CImage8>& mask);

// A selection that is in force and not full: commands pass its mask to their kernels.
bool isSelectionLimiting(const CMangaSelection* selection);

} // namespace tolv
