#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_list.h"

namespace tolv {

// The tiles of one tiled image that meet a rectangle, kept for undo as tile records: uniform
// and empty tiles as one value, the others raw or FastLZ-compressed by the block's method. The
// stream is sized from the tiles before it is written and trimmed to whole 1 KiB blocks after, so a
// block holds little beyond what it wrote.
class CMangaUndoTiles {
public:
    explicit CMangaUndoTiles(int32_t method) : tileStoreMethod(method) {}
    CMangaUndoTiles(const CMangaUndoTiles&) = delete;
    CMangaUndoTiles& operator=(const CMangaUndoTiles&) = delete;

    // Replaces what the block held by the tiles of image meeting rect (null: the whole image).
    // False when the stream cannot grow: the block is then left empty, not filled, so it never
    // restores a part of the tiles.
    template <class TileImage>
    bool copyTiles(const CImageTile<TileImage>& image, const TRect* rect)
    {
        return writeTileList(list, image, rect, int32_t(tileStoreMethod));
    }
    bool copyTiles32(const CImageTile<CImage32>& image, const TRect* rect) { return copyTiles(image, rect); }
    bool copyTiles8(const CImageTile<CImage8>& image, const TRect* rect) { return copyTiles(image, rect); }
    bool copyTiles1(const CImageTile<CImage1>& image, const TRect* rect) { return copyTiles(image, rect); }

    // Puts the tiles back into an image of the same grid; a block not filled changes nothing.
    // False for records that are corrupt or cannot be applied (see CImageTile::restoreTiles).
    template <class TileImage>
    bool restoreTiles(CImageTile<TileImage>& image) const
    {
        return image.restoreTiles(list);
    }
    bool restoreTiles32(CImageTile<CImage32>& image) const { return restoreTiles(image); }
    bool restoreTiles8(CImageTile<CImage8>& image) const { return restoreTiles(image); }
    bool restoreTiles1(CImageTile<CImage1>& image) const { return restoreTiles(image); }

    bool isFilled() const { return list.filled; }
    // Bytes the block counts against the undo budget: its stream's capacity.
    uint64_t memorySize() const { return uint64_t(list.stream.capacity()); }

    // 0 raw, 1 FastLZ (tileRecordRaw, tileRecordFastLZ).
    int64_t tileStoreMethod;
    TTileList list;
};

} // namespace tolv
