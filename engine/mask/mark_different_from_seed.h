#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Boundary masks for fills that stop at lines: every pixel of the image that differs from the
// image's pixel at the seed (0 when the seed lies outside it) sets the same pixel of the mask to
// 255; other mask pixels keep their values. The mask and the image are walked on the mask's
// tile grid, and a tile without pixels (or outside the image's grid, read as the image's default
// fill) is compared once and stored as a uniform 255 when it differs. A mask tile that cannot
// be allocated is skipped. With a range of tiles, only the mask's tiles inside it are walked.
//
// Differs: 1-bit, the bits are unequal. 8-bit, the values are unequal by more than the
// tolerance. 32-bit, the values are unequal and the tolerance is at most 1, or their alphas
// differ by more than it, or on opaque white their red, green and blue differences add up to
// more than three times it.
void markDifferentFromSeed(const CImageTile<CImage32>& image, CImageTile<CImage8>& mask, int32_t x, int32_t y,
                           int32_t tolerance, const TRect* tiles = nullptr);
void markDifferentFromSeed(const CImageTile<CImage8>& image, CImageTile<CImage8>& mask, int32_t x, int32_t y,
                           int32_t tolerance, const TRect* tiles = nullptr);
void markDifferentFromSeed(const CImageTile<CImage1>& image, CImageTile<CImage8>& mask, int32_t x, int32_t y,
                           const TRect* tiles = nullptr);

// The 32-bit rule alone.
bool colourDiffersFromSeed(uint32_t value, uint32_t seed, int32_t tolerance);

} // namespace tolv
