#pragma once

#include <cstdint>
#include <string>

#include "engine/geometry/rect.h"

namespace tolv {

class CMangaLayer;
class CMangaUndo;

// The pixel-region entry of a pixel layer's depth (1, 8 or 32 bits) over the rectangle of its
// image; other kinds record nothing.
void pushLayerRegionEntry(CMangaUndo& undo, CMangaLayer& layer, const TRect& rect, int32_t index, std::string name);

} // namespace tolv
