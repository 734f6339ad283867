#pragma once

#include <atomic>
#include <cstdint>
#include <new>

namespace tolv {

// A tile of a tiled image with the count of the images holding it. A tile is shared when one
// image's slots were taken over by another (CImageTile::shareFrom); either image gives its slot
// a copy of its own before it writes, so a shared tile's pixels never change, and the last image
// to let go deletes it. Every tile is made and let go through these functions, whatever image
// holds it.
template <class TileImage>
struct TSharedTile : TileImage {
    std::atomic<int32_t> holders{1};

    static TSharedTile* of(const TileImage* tile) { return static_cast<TSharedTile*>(const_cast<TileImage*>(tile)); }
};

// A new unshared tile of side x side pixels, its bytes undefined; null when it cannot be had or
// its rows would not have the given stride.
template <class TileImage>
TileImage* newSharedTile(int32_t side, int32_t stride)
{
    auto* tile = new (std::nothrow) TSharedTile<TileImage>();
    if (!tile)
        return nullptr;
    if (!tile->resize(side, side) || tile->stride != stride) {
        delete tile;
        return nullptr;
    }
    return tile;
}

template <class TileImage>
void holdSharedTile(const TileImage* tile)
{
    TSharedTile<TileImage>::of(tile)->holders.fetch_add(1, std::memory_order_relaxed);
}

// The holder's reference dropped; the last one deletes the tile. Null is ignored.
template <class TileImage>
void releaseSharedTile(const TileImage* tile)
{
    if (!tile)
        return;
    TSharedTile<TileImage>* box = TSharedTile<TileImage>::of(tile);
    // A sole holder needs no atomic update: only a holder can hand the tile to another image, so
    // nobody can join between the load and the delete. The plain load also lets a walk over many
    // tiles wait on their headers side by side, where a locked update waits for each in turn.
    if (box->holders.load(std::memory_order_acquire) == 1 || box->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete box;
}

// How many images hold the tile.
template <class TileImage>
int32_t sharedTileHolders(const TileImage* tile)
{
    return TSharedTile<TileImage>::of(tile)->holders.load(std::memory_order_relaxed);
}

// Whether another image holds the tile too. The acquire load pairs with the release of the other
// holder's last reference, so that its reads are over before this holder writes.
template <class TileImage>
bool isSharedTile(const TileImage* tile)
{
    return TSharedTile<TileImage>::of(tile)->holders.load(std::memory_order_acquire) != 1;
}

} // namespace tolv
