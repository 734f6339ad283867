#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/pyramid/image_pyramid.h"

namespace tolv {

// Operations over the reduced levels of a display pyramid. Rectangles are in level-0 pixels;
// at level k they cover every pixel whose 2^k x 2^k block of level 0 meets the rectangle.

// The rectangle of level-0 pixels widened outward to multiples of 2^k and divided by 2^k.
TRect pyramidLevelRect(const TRect& rect, int32_t k);

// Builds levels 1..count (at most 7) of a 1-bit image's pyramid inside the rectangle, each from
// the level above. False when level 0 is missing or the rectangle misses it.
bool reduceLevels1(CImagePyramid<CImage1>& pyramid, const TRect& rect, int32_t count);

// Folds every tile of levels 1..7 under the rectangle whose pixels are all one value into that
// fill value.
void collapseLevels32(CMipmapTile& pyramid, const TRect& rect);
void collapseLevels8(CImagePyramid<CImage8>& pyramid, const TRect& rect);
void collapseLevels8(CImagePyramid<CImage1>& pyramid, const TRect& rect);

// Makes levels 1..7 of target copies of source's: sizes, tiles and fill values.
void copyLevels32(CMipmapTile& target, const CMipmapTile& source);
// The same for the 8-bit levels of an 8-bit or a 1-bit image.
void copyLevels8(CImagePyramid<CImage8>& target, const CImagePyramid<CImage8>& source);
void copyLevels8(CImagePyramid<CImage1>& target, const CImagePyramid<CImage1>& source);
// The same levels held through CImageTile::shareFrom: tables only, the tiles shared.
void shareLevels32(CMipmapTile& target, const CMipmapTile& source);
void shareLevels8(CImagePyramid<CImage8>& target, const CImagePyramid<CImage8>& source);
void shareLevels8(CImagePyramid<CImage1>& target, const CImagePyramid<CImage1>& source);

} // namespace tolv
