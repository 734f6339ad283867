#pragma once

#include "engine/codec/bit_stream.h"
#include "engine/files/file.h"
#include "engine/tile/image_tile.h"

#include <cstdint>

namespace tolv {

// The layer encodings of the document file, apart from the undo stream's tile lists (tile_list.h),
// with which they share the FastLZ codec but not the format. Integers are 32-bit little-endian.
//
// Tile list: count, then (when count is not 0) the tile size 128 and count records of column, row,
// method (0 zlib, 2 FastLZ), length and the compressed raw tile, each padded with zero bytes to a
// multiple of 4 from the start of the list. Allocated tiles and cells of a non-zero fill are written,
// tile rows from the top and columns from the left.
//
// Row list: for each pixel row of a tile row holding anything but the default fill, the row y and its
// pixels from x = 0, (width + 63) / 64 x 64 pixels in the raw tile layout.
//
// The readers bound every record by the bytes left and refuse tiles outside the grid, a tile size
// other than 128 and tiles that do not decode. They write straight into the image, so that a damaged
// list gives back everything before the damage: on failure the image holds the records decoded
// before it. A tile of a method they do not know is passed over, and a tile whose data end early
// keeps its fill beyond them. Uniform decoded tiles are folded into fills; a short FastLZ record
// that decodes to one value is known as one from its data and never becomes a tile. A writer packs
// the first few fill values of a layer once and copies them into every cell of that fill.
template <class TileImage>
bool writeTileList(CFile& file, CImageTile<TileImage>& image, bool zlib);
template <class TileImage>
bool readTileList(CImageTile<TileImage>& image, const uint8_t* list, int64_t length);
template <class TileImage>
bool writeRowList(CBitStream& stream, CImageTile<TileImage>& image);
template <class TileImage>
bool readRowList(CImageTile<TileImage>& image, const uint8_t* list, int64_t length);

} // namespace tolv
