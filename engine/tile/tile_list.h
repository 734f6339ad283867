#pragma once

#include <cstdint>

#include "engine/codec/bit_stream.h"
#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The tiles of a tiled image that meet a rectangle, kept as tile records in a stream; undo
// entries hold their pixels this way, and CImageTile::restoreTiles puts them back.
//
// Stream form, every number a 32-bit little-endian integer:
//   count: tile records that follow (tile columns x tile rows of the rectangle aligned out to
//   tiles, slots outside the grid included), then per slot, rows top to bottom and in each row
//   columns left to right: column, row, kind, and by kind
//     tileRecordEmpty   (128) nothing: the slot holds no pixels and its fill is 0;
//     tileRecordUniform (255) the value (4 bytes 32-bit, 1 byte otherwise), zeros to a multiple of 4;
//     tileRecordRaw     (0)   byte count, the tile's bytes row after row, zeros to a multiple of 4;
//     tileRecordFastLZ  (1)   byte count, the FastLZ block of the tile's bytes, zeros to a multiple of 4.
// A stream has no end marker, so the list records how many bytes were written.
struct TTileList {
    bool filled = false; // false until a list was written; an unfilled list restores nothing
    int32_t length = 0;  // bytes written into stream
    // Sized once from the tiles before a list is written and trimmed to whole blocks after it.
    CBitStream stream{1024};
};

// Tile record kinds; the two pixel kinds are also the writer's compression modes.
inline constexpr int32_t tileRecordRaw = 0;
inline constexpr int32_t tileRecordFastLZ = 1;
inline constexpr int32_t tileRecordEmpty = 128;
inline constexpr int32_t tileRecordUniform = 255;

// Replaces what list held by the tile records of image's slots under rect (null: the whole
// image), allocated tiles that are not uniform stored raw (mode tileRecordRaw) or
// FastLZ-compressed (mode tileRecordFastLZ; a tile that would not pack shorter, or whose first
// 8 KiB do not shrink, is stored raw: fastlzCompressIfShorter). False, and the list left
// unfilled, for another mode, a rectangle of more than 2^31 - 1 slots or when the stream cannot
// grow.
template <class TileImage>
bool writeTileList(TTileList& list, const CImageTile<TileImage>& image, const TRect* rect, int32_t mode);

extern template bool writeTileList(TTileList&, const CImageTile<CImage32>&, const TRect*, int32_t);
extern template bool writeTileList(TTileList&, const CImageTile<CImage8>&, const TRect*, int32_t);
extern template bool writeTileList(TTileList&, const CImageTile<CImage1>&, const TRect*, int32_t);

} // namespace tolv
