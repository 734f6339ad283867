#pragma once

#include "engine/mask/mask_full.h"

namespace tolv {

class CMangaSelection;

// Whether a selection limits an edit: its mask holds a tile or a non-zero fill value anywhere.
// A selection made only of uniform tiles (a rectangle on 128-pixel boundaries) is held in fill
// values alone and still limits the edit. Null counts as no selection.
bool isSelectionInForce(const CMangaSelection* selection);

// A selection that is in force and not full: commands pass its mask to their kernels.
bool isSelectionLimiting(const CMangaSelection* selection);

} // namespace tolv
