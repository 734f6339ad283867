#pragma once

#include <cstdint>

namespace tolv {

class CImage1;
class CImage8;
class CImage32;
template <class TileImage>
class CImageTile;

// Whole tiled images copied into images of another form or depth with their top-left at (x, y),
// clipped to the destination; false when nothing overlaps. Every row is written, rows over
// unallocated tiles with their fill.

// Bits to bits and bytes to bytes.
bool copyTiled1ToImage1(CImage1& dst, int32_t x, int32_t y, CImageTile<CImage1>& src);
bool copyTiled8ToImage8(CImage8& dst, int32_t x, int32_t y, CImageTile<CImage8>& src);

// 1-bit ink as opaque black on opaque white.
bool copyTiled1ToImage32(CImage32& dst, int32_t x, int32_t y, CImageTile<CImage1>& src);
bool copyTiled1ToTiled32(CImageTile<CImage32>& dst, int32_t x, int32_t y, CImageTile<CImage1>& src);

// 8-bit ink as black whose alpha is the ink: 0 transparent, 255 opaque black.
bool copyTiled8ToImage32(CImage32& dst, int32_t x, int32_t y, CImageTile<CImage8>& src);
bool copyTiled8ToTiled32(CImageTile<CImage32>& dst, int32_t x, int32_t y, CImageTile<CImage8>& src);

} // namespace tolv
