#pragma once

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image16.h"
#include "engine/image/image32.h"
#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/blend_params16.h"
#include "engine/pixel/blend_params64.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Rectangle transfers between the brush engine's work images: the (sx, sy, w, h) rectangle of
// the source at (dx, dy) of the destination, clipped against both (both origins move
// together), combined row by row with the row kernel of the (source, destination) pair. Tiled
// sources skip rows without content where the op leaves the destination as it is under an
// empty source; plain sources never skip. The 16- and 64-bit kernels and blendRect16To8 use the
// images' own row buffers; the 1-bit ones and blendImageRect8ToTiles honour the record's row
// slot (-1 own buffers, 0..11 a scratch row; any other value writes nothing). False only when
// clipping leaves nothing. Unknown ops leave the rows as they were.

// 8-bit values widened to 16-bit coverage: op 0 stores v << 8 (255 becomes 0xff00).
bool blendRect8To16(const TBlendParam16& param, CImageTile<CImage16>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
// 16-bit coverage of the record's colour onto 32-bit pixels: 0 the colour with the coverage as
// alpha, 6 normal keeping the alpha, 40 normal with full alpha, 30 erase.
bool blendRect16To32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage16>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
// 16-bit coverage onto 8-bit values: 0 the high byte, 40 and 25 blend the fill value through the
// coverage, 4 subtracts it.
bool blendRect16To8(const TBlendParam& param, CImageTile<CImage8>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage16>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
// 32-bit pixels onto the 64-bit colour buffer: 0 widens each byte (v << 8), 40 normal with full
// alpha at the record's 16-bit opacity.
bool blendRect32To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                     CImageTile<CImage32>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImageRect32To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                          const CImage32& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImage32To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                      const CImage32& src);
// 8-bit coverage of the record's colour onto the 64-bit buffer: 40 normal with full alpha,
// 31 lowers the alpha where the coverage is below 255, 39 limits the alpha to the coverage.
bool blendRect8To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                    CImageTile<CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImageRect8To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy,
                         const CImage8& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImage8To64(const TLayerBlend64& param, CImageTile<CImage64>& dst, int32_t dx, int32_t dy, const CImage8& src);
// 8-bit coverage onto 1-bit, a byte of 128 or more counting as set: 2 sets, 4 clears where
// set, 5 clears where not set. blendTiles8 reads a tiled source, the others a plain one.
bool blendTiles8(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src,
                 int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImageRect8To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy, const CImage8& src,
                        int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImage8To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy, const CImage8& src);
// 1-bit onto 1-bit: 0 copy, 1 and 35 AND, 2 and 34 OR, 3 XOR, 4 clear where set.
bool blendRect1To1(const TBlendParam& param, CImageTile<CImage1>& dst, int32_t dx, int32_t dy, CImageTile<CImage1>& src,
                   int32_t sx, int32_t sy, int32_t w, int32_t h);
// Plain 8-bit coverage of the record's colour onto a 32-bit tiled image (blendRowByMode).
bool blendImageRect8ToTiles(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                            const CImage8& src, int32_t sx, int32_t sy, int32_t w, int32_t h);
bool blendImage8ToTiles(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                        const CImage8& src);
// A tiled 8-bit image onto a plain one by the 8-bit row kernel (0 copy, 1 AND, 2 OR, ...), the
// whole source at (dx, dy); every written row grows the record's touched rectangle by (dx, y)
// and (dx + w + 1, y).
bool blendTilesToImage8(TBlendParam& param, CImage8& dst, int32_t dx, int32_t dy, CImageTile<CImage8>& src);

} // namespace tolv
