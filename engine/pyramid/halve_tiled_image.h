#pragma once

#include "engine/tile/image_tile.h"

namespace tolv {

// Rebuilds target, already sized by its caller, as the half-size reduction of source: each
// 2 x 2 block becomes its average (sum >> 2), source tile (i, j) writing only the 64 x 64 block
// at (64 i, 64 j) clipped to the target. Uniform source tiles and fill-only slots cost a block
// fill, target tiles are allocated only for values other than 0, and target tiles that come
// out uniform are kept as fill values. Nothing when either image is missing or both are one.
void halveTiledImage(CImageTile<CImage8>* target, const CImageTile<CImage8>* source);
// The same for a 1-bit source into 8-bit coverage: each 2 x 2 block gives 64 per set pixel, four
// giving 255, by the display pyramid's own reduction, so a rebuilt level equals a refreshed one.
// Nothing when either image is missing.
void halveOneBitTiledImage(CImageTile<CImage8>* target, const CImageTile<CImage1>* source);

} // namespace tolv
