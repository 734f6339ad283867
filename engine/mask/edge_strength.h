#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Edge strength of a 32-bit image's alpha: full on the outer ring of a painted shape, from the
// alpha gradient inside it, 0 on transparent pixels.

// t[i] = int((i / 255)^2.5 x 255): soft gradients count little, hard ones fully.
using TEdgeStrengthTable = std::array<uint8_t, 256>;
TEdgeStrengthTable makeEdgeStrengthTable();

// Strength of pixel (x, y); neighbours outside the image read as alpha 0.
int edgeStrengthAt(const CImageTile<CImage32>& source, int32_t x, int32_t y, const TEdgeStrengthTable& table);
// The same read straight from one tile, for a pixel whose four neighbours lie in the tile
// (1 <= x, y <= 126); on the tile's border, neighbours past it read as transparent.
int edgeStrengthInTile(const CImage32& tile, int32_t x, int32_t y, const TEdgeStrengthTable& table);

// Writes min(strength, 255) into the mask for every source pixel inside rect (null: the whole
// image) whose strength exceeds threshold; other mask pixels are left as they are. Slots of
// the source that hold only a fill other than 0 get their tile, so its pixels can be read.
void buildEdgeStrength(CImageTile<CImage32>& source, CImageTile<CImage8>& mask, const TRect* rect, int threshold);

} // namespace tolv
