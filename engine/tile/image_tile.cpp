/*
 * Stores an image as a grid of square tiles, allocated only where a flat fill is not enough. A
 * tile row has a single fill until it needs a table of tile pointers and slot fills; a slot
 * without a tile reads as its fill. resize comes first, since it builds the grid the other methods
 * walk. Several images may hold the same tile, so writers first swap a shared tile for one of
 * their own. Row access uses buffers laid out in whole tile spans, and the collapse methods turn
 * uniform tiles back into fills.
 */
#include "engine/tile/image_tile.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/base/alloc_pixels.h"
#include "engine/base/parallel_func_param.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/uniform_run.h"
#include "engine/tile/shared_tile.h"

namespace tolv {

namespace {

// Tables of an empty grid still get a real block, so that a sized image never has a table
// missing.
void* tileAllocBlock(uint64_t bytes)
{
    return allocPixels(bytes == 0 ? 1 : bytes);
}

// Null entries are allowed, since std::free ignores them, so an array whose rows were only partly
// allocated can be passed with its full count.
template <class Store>
void tileFreeRows(Store** rows, int32_t count)
{
    if (!rows)
        return;
    for (int32_t i = 0; i < count; ++i)
        std::free(rows[i]);
    std::free(rows);
}

// count row buffers of bytes each behind one pointer array; null (nothing left allocated)
// when any of them fails.
template <class Store>
Store** tileAllocRows(int32_t count, uint64_t bytes)
{
    auto** rows = static_cast<Store**>(tileAllocBlock(uint64_t(count) * sizeof(Store*)));
    if (!rows)
        return nullptr;
    for (int32_t i = 0; i < count; ++i) {
        rows[i] = static_cast<Store*>(tileAllocBlock(bytes));
        if (!rows[i]) {
            // Only the first i entries hold valid pointers here; the later ones are uninitialised
            // and must not reach std::free.
            tileFreeRows(rows, i);
            return nullptr;
        }
    }
    return rows;
}

// How many tiles ahead a release walk fetches the tiles' headers.
constexpr int32_t freeRowsAhead = 8;

} // namespace

// Sets the size and tile size and leaves the image without tiles. reachW and reachH can make the
// grid larger than the pixels need, while width_ and height_ remain the limits for reading and
// setting single pixels.
template <class TileImage>
bool CImageTile<TileImage>::resize(int32_t w, int32_t h, int32_t bits, int32_t reachW, int32_t reachH)
{
    if (w < 0 || h < 0 || bits < tileBitsMin || bits > tileShift || (isDepth1 && bits != tileShift))
        return false;
    // Rounds up to whole tiles, in 64 bits so that adding the mask cannot overflow: at bits 7 a
    // width of 300 gives (300 + 127) >> 7 = 3 columns, and 256 gives 383 >> 7 = 2.
    const int64_t mask = (int64_t(1) << bits) - 1;
    const int64_t tx = (int64_t(std::max(w, reachW)) + mask) >> bits;
    const int64_t ty = (int64_t(std::max(h, reachH)) + mask) >> bits;
    // An unchanged grid is reused: only its contents go, while the row buffer and the scratch rows
    // stay allocated.
    if (w == width_ && h == height_ && bits == tileBits_ && tx == tilesX_ && ty == tilesY_ && rowTables_) {
        clear();
        return true;
    }
    const int64_t count = tx * ty;
    // The bytes of one pixel row along the longer side of the grid; rowBytes is for the largest
    // tile and is shifted down for smaller ones. The tile count and the span are both handed out
    // as int32_t, hence the two limits below.
    const uint64_t rowSpan = uint64_t(std::max(tx, ty)) * uint64_t(rowBytes >> (tileShift - bits));
    if (count > INT32_MAX || rowSpan > INT32_MAX)
        return false;

    // Everything new is allocated before anything old is let go, so that a failure leaves the
    // image exactly as it was instead of a new size with tables missing. Row tables and row
    // buffers come later, when something needs them.
    auto* newRows = static_cast<TileRow*>(tileAllocBlock(uint64_t(ty) * sizeof(TileRow)));
    auto* newFills = static_cast<Pixel*>(tileAllocBlock(uint64_t(ty) * sizeof(Pixel)));
    // Tried only when both earlier blocks exist, so the one test below covers all three; freeing a
    // null pointer there does nothing.
    auto* newScratch = static_cast<Store**>(
        newRows && newFills ? tileAllocBlock(uint64_t(parallelBatchSize) * sizeof(Store*)) : nullptr);
    if (!newScratch) {
        std::free(newRows);
        std::free(newFills);
        return false;
    }
    std::fill_n(newRows, ty, nullptr);
    std::fill_n(newFills, ty, zeroValue());
    std::fill_n(newScratch, parallelBatchSize, nullptr);

    // These calls walk the old tables by the old tilesX_, tilesY_ and scratchRowCount_, so they
    // must come before the new values are stored.
    freeRows();
    std::free(rowTables_);
    std::free(rowFills_);
    std::free(rowBuffer_);
    tileFreeRows(scratchRows_, scratchRowCount_);

    width_ = w;
    height_ = h;
    tileBits_ = bits;
    tilesX_ = int32_t(tx);
    tilesY_ = int32_t(ty);
    tileCount_ = int32_t(count);
    rowTables_ = newRows;
    rowFills_ = newFills;
    // plain_ promises that no row has a table and that every row fill equals plainFill_, which
    // holds for the tables just built.
    plain_ = true;
    plainFill_ = zeroValue();
    // The old buffer was sized for the old span; rowBuffer() allocates one for the new span when
    // next asked.
    rowBuffer_ = nullptr;
    scratchRows_ = newScratch;
    scratchRowCount_ = parallelBatchSize;
    return true;
}

// Gives back the memory and returns to the state without a grid. The tiles go first, since
// freeRows needs rowTables_ and tilesY_ intact; with the counts at 0 afterwards, loops over the
// rows do nothing.
template <class TileImage>
void CImageTile<TileImage>::freeAll()
{
    freeRows();
    std::free(rowTables_);
    std::free(rowFills_);
    std::free(rowBuffer_);
    rowTables_ = nullptr;
    rowFills_ = nullptr;
    plain_ = true;
    plainFill_ = zeroValue();
    rowBuffer_ = nullptr;
    freeRowBuffers();
    width_ = height_ = 0;
    tilesX_ = tilesY_ = tileCount_ = 0;
}

template <class TileImage>
void CImageTile<TileImage>::freeRowBuffers()
{
    tileFreeRows(scratchRows_, scratchRowCount_);
    scratchRows_ = nullptr;
    scratchRowCount_ = 0;
}

// Allocates count scratch rows at once, so that a later scratchRow(i) below count cannot run out
// of memory. The old rows are freed first, so on failure there are none and scratchRowCount_ is 0.
// A count of 0 succeeds.
template <class TileImage>
bool CImageTile<TileImage>::allocScratchRows(int32_t count)
{
    freeRowBuffers();
    if (count < 0)
        return false;
    scratchRows_ = tileAllocRows<Store>(count, spanBytes());
    if (!scratchRows_)
        return false;
    scratchRowCount_ = count;
    return true;
}

// Allocated and zeroed on first use; later calls return the same bytes with whatever was last put
// in them. Null without a grid or without memory.
template <class TileImage>
typename CImageTile<TileImage>::Store* CImageTile<TileImage>::rowBuffer()
{
    if (!rowBuffer_ && rowTables_) {
        rowBuffer_ = static_cast<Store*>(tileAllocBlock(spanBytes()));
        if (rowBuffer_)
            std::memset(rowBuffer_, 0, spanBytes());
    }
    return rowBuffer_;
}

// Allocates row i on first use without clearing it, so the caller must write before it reads. A
// call touches only entry i, so jobs with different indices can call it at the same time.
template <class TileImage>
typename CImageTile<TileImage>::Store* CImageTile<TileImage>::scratchRow(int32_t i)
{
    if (i < 0 || i >= scratchRowCount_)
        return nullptr;
    if (!scratchRows_[i])
        scratchRows_[i] = static_cast<Store*>(tileAllocBlock(spanBytes()));
    return scratchRows_[i];
}

// Takes the longer side of the grid, so that one buffer can hold a full pixel row or a full pixel
// column: a grid of 3 x 5 tiles gives the bytes of five tile rows.
template <class TileImage>
uint64_t CImageTile<TileImage>::spanBytes() const
{
    return uint64_t(std::max(tilesX_, tilesY_)) * tileRowBytes();
}

// The cast loses nothing, because resize refuses a span above INT32_MAX.
template <class TileImage>
int32_t CImageTile<TileImage>::scratchRowBytes() const
{
    return int32_t(spanBytes());
}

// Tests the grid, which can reach past width_ and height_, so a tile can be valid though none of
// its pixels lie in the image.
template <class TileImage>
bool CImageTile<TileImage>::containsTile(int32_t col, int32_t row) const
{
    return col >= 0 && row >= 0 && col < tilesX_ && row < tilesY_;
}

// Tables are read with acquire loads and installed with a release exchange: a job that finds a
// table another job has just installed sees it fully initialised.
template <class TileImage>
typename CImageTile<TileImage>::TileRow CImageTile<TileImage>::loadRow(int32_t row) const
{
    return std::atomic_ref<TileRow>(rowTables_[row]).load(std::memory_order_acquire);
}

// Gives the row its own table on first need, with the tile pointers and the fills in one block.
// When two jobs try at once, one table is installed and both callers get that one. Null means the
// block could not be allocated.
template <class TileImage>
typename CImageTile<TileImage>::TileRow CImageTile<TileImage>::ensureRow(int32_t row)
{
    TileRow tiles = loadRow(row);
    if (tiles)
        return tiles;
    tiles = static_cast<TileRow>(tileAllocBlock(rowTableBytes()));
    if (!tiles)
        return nullptr;
    // The table starts with no tiles and the row's fill in each slot, so the image reads as
    // before. It must be complete before the exchange, since other jobs can read it from then on.
    std::fill_n(tiles, tilesX_, nullptr);
    std::fill_n(fillsOf(tiles), tilesX_, rowFills_[row]);
    TileRow installed = nullptr;
    if (std::atomic_ref<TileRow>(rowTables_[row])
            .compare_exchange_strong(installed, tiles, std::memory_order_acq_rel, std::memory_order_acquire)) {
        // Jobs on other tile rows may install theirs at the same time.
        std::atomic_ref<bool>(plain_).store(false, std::memory_order_relaxed);
        return tiles;
    }
    // Another job was first: the failed exchange has put its table into installed. Nobody else has
    // seen this one, so it can be freed.
    std::free(tiles);
    return installed;
}

template <class TileImage>
const TileImage* CImageTile<TileImage>::tileAt(int32_t col, int32_t row) const
{
    if (!containsTile(col, row))
        return nullptr;
    const TileRow tiles = loadRow(row);
    return tiles ? tiles[col] : nullptr;
}

// The fill is given even when the slot has a tile; it is then the value kept beneath that tile.
// Outside the grid the answer is defaultFill_ and no tile, so callers may ask past the edges.
template <class TileImage>
const TileImage* CImageTile<TileImage>::tileAndFill(int32_t col, int32_t row, Pixel& fill) const
{
    if (!containsTile(col, row)) {
        fill = defaultFill_;
        return nullptr;
    }
    const TileRow tiles = loadRow(row);
    fill = slotFill(tiles, col, row);
    return tiles ? tiles[col] : nullptr;
}

template <class TileImage>
bool CImageTile<TileImage>::rowHasSlots(int32_t row) const
{
    return containsTile(0, row) && loadRow(row) != nullptr;
}

template <class TileImage>
TileImage* CImageTile<TileImage>::ownTileAt(int32_t col, int32_t row)
{
    Pixel fill = 0;
    return ownTileAndFill(col, row, fill);
}

// The writable form of tileAndFill: a shared tile is replaced by a copy first. An empty slot gets
// no tile, so null can mean outside the grid, no tile, or no memory for the copy.
template <class TileImage>
TileImage* CImageTile<TileImage>::ownTileAndFill(int32_t col, int32_t row, Pixel& fill)
{
    if (!containsTile(col, row)) {
        fill = defaultFill_;
        return nullptr;
    }
    const TileRow tiles = loadRow(row);
    fill = slotFill(tiles, col, row);
    return tiles ? ownTileIn(tiles, col) : nullptr;
}

template <class TileImage>
const TileImage* CImageTile<TileImage>::tileAndFillAt(int32_t x, int32_t y, Pixel& fill) const
{
    // The unsigned compare catches negative values too, as -1 becomes 4294967295. The limit here
    // is the image, not the grid, and beyond it the fill is 0 rather than defaultFill_.
    if (uint32_t(x) >= uint32_t(width_) || uint32_t(y) >= uint32_t(height_)) {
        fill = 0;
        return nullptr;
    }
    return tileAndFill(x >> tileBits_, y >> tileBits_, fill);
}

// Lets go of the tiles and the row tables but leaves rowFills_ and plain_ alone, so the caller
// must reset those or drop the grid. Tables are freed here, so no job may be using the image.
template <class TileImage>
void CImageTile<TileImage>::freeRows()
{
    // Images cleared on every refresh (a layer's edge-effect images while the effect is off) most
    // often hold no table at all: one branch-free pass over the pointers tells, however tall.
    uintptr_t anyTable = 0;
    for (int32_t row = 0; row < tilesY_; ++row)
        anyTable |= reinterpret_cast<uintptr_t>(rowTables_[row]);
    if (anyTable == 0)
        return;
    for (int32_t row = 0; row < tilesY_; ++row) {
        TileRow tiles = rowTables_[row];
        if (!tiles)
            continue;
        // A whole canvas of tiles let go at once (a fill's boundary after the click) has its
        // headers long out of the cache: each is fetched a few tiles ahead of its release.
        for (int32_t col = 0; col < tilesX_; ++col) {
            if (col + freeRowsAhead < tilesX_ && tiles[col + freeRowsAhead])
                __builtin_prefetch(tiles[col + freeRowsAhead]);
            releaseSharedTile(tiles[col]);
        }
        std::free(tiles);
        rowTables_[row] = nullptr;
    }
}

template <class TileImage>
void CImageTile<TileImage>::clear()
{
    fillAllTiles(defaultFill_);
}

// Allocates nothing and so cannot fail: the tables go, and each row is left with just its fill.
template <class TileImage>
void CImageTile<TileImage>::fillAllTiles(Pixel value)
{
    // An image that holds nothing but this fill already (a layer's edge-effect images while the
    // effect is off, cleared on every refresh) is left as it is without a pass over its rows, so
    // that the refresh of a small rectangle costs the same on any canvas.
    if (plain_ && plainFill_ == value)
        return;
    freeRows();
    std::fill_n(rowFills_, tilesY_, value);
    plain_ = true;
    plainFill_ = value;
}

template <class TileImage>
bool CImageTile<TileImage>::hasTiles() const
{
    return allocatedTileCount() > 0;
}

// Counts slots, so a tile shared with other images counts in full in each of them.
template <class TileImage>
int32_t CImageTile<TileImage>::allocatedTileCount() const
{
    int32_t n = 0;
    for (int32_t row = 0; row < tilesY_; ++row)
        if (const TileRow tiles = loadRow(row))
            n += int32_t(std::count_if(tiles, tiles + tilesX_, [](const TileImage* t) { return t != nullptr; }));
    return n;
}

// Splits the bytes of each tile among its holders, so that adding up the images that share it
// counts it about once. A tile of 65536 bytes with three holders adds 21845 here.
template <class TileImage>
uint64_t CImageTile<TileImage>::memoryShare() const
{
    const auto bytes = uint64_t(tileByteCount());
    uint64_t share = 0;
    for (int32_t row = 0; row < tilesY_; ++row)
        if (const TileRow tiles = loadRow(row))
            for (int32_t col = 0; col < tilesX_; ++col)
                if (const TileImage* tile = tiles[col])
                    share += bytes / uint64_t(std::max(sharedTileHolders(tile), 1));
    return share;
}

// Charges shared tiles in full, unlike memoryShare, and adds the tables, the row buffer and those
// scratch rows that have been allocated.
template <class TileImage>
uint64_t CImageTile<TileImage>::memoryUsage() const
{
    uint64_t bytes = uint64_t(tilesY_) * (sizeof(TileRow) + sizeof(Pixel));
    for (int32_t row = 0; row < tilesY_; ++row)
        if (loadRow(row))
            bytes += rowTableBytes();
    if (rowBuffer_)
        bytes += spanBytes();
    bytes += uint64_t(scratchRowCount_) * sizeof(Store*);
    for (int32_t i = 0; i < scratchRowCount_; ++i)
        if (scratchRows_[i])
            bytes += spanBytes();
    return bytes + uint64_t(allocatedTileCount()) * (tileByteCount() + sizeof(TileImage));
}

// Fills the new tile with the slot's fill, so that pixels the caller does not write still read the
// same. The slot's pointer is overwritten without a release, so this is meant for slots without a
// tile. On failure the slot is unchanged.
template <class TileImage>
TileImage* CImageTile<TileImage>::createTileIn(TileRow tiles, int32_t col)
{
    TileImage* tile = newSharedTile<TileImage>(tileWidth(), tileRowBytes());
    if (!tile)
        return nullptr;
    PixelTraits::fillRow(reinterpret_cast<Store*>(tile->pixels), tileByteCount(), fillsOf(tiles)[col]);
    tiles[col] = tile;
    return tile;
}

// Fills only the first rows pixel rows with the slot's fill; the rest is not set here, so the
// caller must write it. This saves filling pixels that are about to be replaced.
template <class TileImage>
TileImage* CImageTile<TileImage>::createTileFilledAbove(TileRow tiles, int32_t col, int32_t rows)
{
    TileImage* tile = newSharedTile<TileImage>(tileWidth(), tileRowBytes());
    if (!tile)
        return nullptr;
    PixelTraits::fillRow(reinterpret_cast<Store*>(tile->pixels), rows * tileRowBytes(), fillsOf(tiles)[col]);
    tiles[col] = tile;
    return tile;
}

// The copy-on-write step behind the writing methods: a tile held by this image alone is returned
// as it is. Null means an empty slot or no memory for the copy, and in the second case the slot
// keeps the shared tile.
template <class TileImage>
TileImage* CImageTile<TileImage>::ownTileIn(TileRow tiles, int32_t col)
{
    TileImage* tile = tiles[col];
    if (!tile || !isSharedTile(tile))
        return tile;
    // Only this slot changes, so jobs working on other slots of the row may do the same at once.
    TileImage* own = newSharedTile<TileImage>(tileWidth(), tileRowBytes());
    if (!own)
        return nullptr;
    // The pixels are copied before the release, while this image's hold still keeps the old tile
    // alive.
    std::memcpy(own->pixels, tile->pixels, tileByteCount());
    tiles[col] = own;
    releaseSharedTile(tile);
    return own;
}

// Does not check the position, so callers must have tested it against the grid.
template <class TileImage>
TileImage* CImageTile<TileImage>::createTile(int32_t col, int32_t row)
{
    TileRow tiles = ensureRow(row);
    return tiles ? createTileIn(tiles, col) : nullptr;
}

// The returned tile holds the slot's present pixels, either its own, copied from a shared tile or
// painted with the fill, so a caller may change just some of them.
template <class TileImage>
TileImage* CImageTile<TileImage>::tileForWrite(int32_t col, int32_t row)
{
    if (!containsTile(col, row))
        return nullptr;
    const TileRow tiles = loadRow(row);
    if (tiles && tiles[col])
        return ownTileIn(tiles, col);
    return createTile(col, row);
}

// For callers that replace every pixel: a new tile is neither filled nor copied from the shared
// one, so its contents must not be read before they are written.
template <class TileImage>
TileImage* CImageTile<TileImage>::tileForOverwrite(int32_t col, int32_t row)
{
    if (!containsTile(col, row))
        return nullptr;
    const TileRow tiles = ensureRow(row);
    if (!tiles)
        return nullptr;
    TileImage* tile = tiles[col];
    if (tile && !isSharedTile(tile))
        return tile;
    TileImage* own = newSharedTile<TileImage>(tileWidth(), tileRowBytes());
    if (!own)
        return nullptr;
    tiles[col] = own;
    releaseSharedTile(tile);
    return own;
}

// Changes only the stored fill; a tile in the slot stays and goes on hiding it. A value equal to
// the fill of a row without a table needs no table, so an evenly filled row stays one value. False
// only when a table could not be allocated.
template <class TileImage>
bool CImageTile<TileImage>::storeFill(int32_t col, int32_t row, Pixel value)
{
    TileRow tiles = loadRow(row);
    if (!tiles) {
        if (value == rowFills_[row])
            return true;
        tiles = ensureRow(row);
        if (!tiles)
            return false;
    }
    fillsOf(tiles)[col] = value;
    return true;
}

// A slot with a tile has its row table already, so the fill is stored whenever a tile was
// deleted; a failure leaves an unallocated slot as it was.
template <class TileImage>
bool CImageTile<TileImage>::replaceWithFill(int32_t col, int32_t row, Pixel value)
{
    if (const TileRow tiles = loadRow(row)) {
        releaseSharedTile(tiles[col]);
        tiles[col] = nullptr;
    }
    return storeFill(col, row, value);
}

template <class TileImage>
void CImageTile<TileImage>::freeTile(int32_t col, int32_t row)
{
    setTileFill(col, row, defaultFill_);
}

// Any tile in the slot is dropped along with its pixels; positions outside the grid are ignored.
template <class TileImage>
void CImageTile<TileImage>::setTileFill(int32_t col, int32_t row, Pixel value)
{
    if (containsTile(col, row))
        replaceWithFill(col, row, value);
}

// The images may differ in size but not in tile size, since a tile held by both must fit both
// grids.
template <class TileImage>
void CImageTile<TileImage>::copyTile(int32_t col, int32_t row, const CImageTile& other)
{
    if (!containsTile(col, row) || other.tileBits_ != tileBits_)
        return;
    // The source tile is held by both images rather than copied: whichever writes the slot
    // first gives it a copy of its own, so the pixels read the same either way.
    Pixel fill = 0;
    if (const TileImage* source = other.tileAndFill(col, row, fill)) {
        const TileRow tiles = ensureRow(row);
        // A slot that already holds this very tile is left alone, so that the image does not count
        // as its holder twice.
        if (tiles && tiles[col] != source) {
            holdSharedTile(source);
            releaseSharedTile(tiles[col]);
            // Dropping const is sound because this image's writers copy a tile that has more than
            // one holder before they change it.
            tiles[col] = const_cast<TileImage*>(source);
        }
    }
    storeFill(col, row, fill);
}

// Works in whole tiles, so pixels outside rect change too when they share a tile with it: at
// 128-pixel tiles, x from 100 to 199 brings over columns 0 and 1 entire. The pixels are copied
// rather than shared, and both images need the same size and tile size.
template <class TileImage>
void CImageTile<TileImage>::copyTilesIn(const CImageTile& other, const TRect* rect)
{
    if (!rect || rect->isNull() || other.width_ != width_ || other.height_ != height_ || other.tileBits_ != tileBits_)
        return;
    TRect a = *rect;
    a.alignOut(tileWidth());
    const int32_t col0 = a.x / tileWidth();
    const int32_t row0 = a.y / tileWidth();
    const int32_t cols = a.w / tileWidth();
    const int32_t rows = a.h / tileWidth();
    for (int32_t row = std::max(row0, 0); row < std::min(row0 + rows, tilesY_); ++row) {
        for (int32_t col = std::max(col0, 0); col < std::min(col0 + cols, tilesX_); ++col) {
            Pixel fill = 0;
            if (const TileImage* source = other.tileAndFill(col, row, fill)) {
                // If no tile can be had, the slot keeps what it held.
                if (TileImage* tile = tileForWrite(col, row))
                    std::memcpy(tile->pixels, source->pixels, tileByteCount());
            } else {
                replaceWithFill(col, row, fill);
            }
        }
    }
}

// Looks at slots, not pixels: a tile counts even when all its pixels equal the default fill.
template <class TileImage>
bool CImageTile<TileImage>::tileHasContent(int32_t col, int32_t row) const
{
    Pixel fill = 0;
    return containsTile(col, row) && (tileAndFill(col, row, fill) || fill != defaultFill_);
}

// Covers a square of 2r + 1 tiles a side with the centre included, so r = 1 gives at most 9. The
// 64-bit loops keep row + r and col + r from overflowing, and cells off the grid are skipped.
template <class TileImage>
int32_t CImageTile<TileImage>::countTilesAround(int32_t col, int32_t row, int32_t r) const
{
    int32_t n = 0;
    for (int64_t rr = int64_t(row) - r; rr <= int64_t(row) + r; ++rr)
        for (int64_t cc = int64_t(col) - r; cc <= int64_t(col) + r; ++cc)
            if (cc >= 0 && rr >= 0 && cc < tilesX_ && rr < tilesY_ && tileAt(int32_t(cc), int32_t(rr)))
                ++n;
    return n;
}

// The fills go first, every row table the copy needs allocated before any tile: when one
// cannot be, the image is left cleared at the new size and the copy fails, rather than holding
// rows whose fills are wrong. A tile that cannot be allocated leaves its slot as the copied fill.
template <class TileImage>
bool CImageTile<TileImage>::copyFrom(const CImageTile& other)
{
    // Copying an image onto itself has to stop here, since the resize below would clear the tiles
    // about to be copied.
    if (&other == this)
        return true;
    if (!copyGridFrom(other))
        return false;
    for (int32_t row = 0; row < tilesY_; ++row) {
        const TileRow source = other.loadRow(row);
        if (!source)
            continue;
        // Not null, because copyGridFrom made a table for each row where the other image has one.
        const TileRow tiles = loadRow(row);
        for (int32_t col = 0; col < tilesX_; ++col)
            if (source[col])
                if (TileImage* tile = createTileIn(tiles, col))
                    std::memcpy(tile->pixels, source[col]->pixels, tileByteCount());
    }
    return true;
}

// Like copyFrom, but the tiles are held by both images instead of copied, so it needs memory for
// tables only. A tile is duplicated later, when one of its holders writes to it. The default fill
// is taken over as well.
template <class TileImage>
bool CImageTile<TileImage>::shareFrom(const CImageTile& other)
{
    if (&other == this)
        return true;
    if (!copyGridFrom(other))
        return false;
    defaultFill_ = other.defaultFill_;
    for (int32_t row = 0; row < tilesY_; ++row) {
        const TileRow source = other.loadRow(row);
        if (!source)
            continue;
        const TileRow tiles = loadRow(row);
        for (int32_t col = 0; col < tilesX_; ++col)
            if (TileImage* tile = source[col]) {
                // The slots are empty after copyGridFrom, so there is no old tile to release.
                holdSharedTile(tile);
                tiles[col] = tile;
            }
    }
    return true;
}

// The other image's size, row fills and slot fills, with a row table wherever it has one; no tiles
// yet. False, with this image left empty, when the size or a row table cannot be had.
template <class TileImage>
bool CImageTile<TileImage>::copyGridFrom(const CImageTile& other)
{
    // Passing the other grid's extent as the reach repeats its tile counts exactly: 3 columns at
    // bits 7 give 384, and (384 + 127) >> 7 is 3 again.
    if (!resize(other.width_, other.height_, other.tileBits_, other.tilesX_ << other.tileBits_,
                other.tilesY_ << other.tileBits_))
        return false;
    // The row fills below are written directly and may differ from plainFill_, so the promise is
    // withdrawn first. Otherwise the clear() on failure could take the image for plain and leave
    // those fills in place.
    plain_ = false;
    for (int32_t row = 0; row < tilesY_; ++row) {
        rowFills_[row] = other.rowFills_[row];
        const TileRow source = other.loadRow(row);
        if (!source)
            continue;
        const TileRow tiles = ensureRow(row);
        if (!tiles) {
            clear();
            return false;
        }
        std::copy_n(other.fillsOf(source), tilesX_, fillsOf(tiles));
    }
    return true;
}

// Combines each source row with the cleared image by way of the row buffer: readRow brings in the
// present pixels, blendRow32 works on them and writeRow stores them. Spans that come out as zero
// over the default fill get no tile, so empty parts of the source cost no pixel memory.
template <class TileImage>
bool CImageTile<TileImage>::setFromImage(const CImage32& image) requires isDepth32
{
    if (!resize(image.width, image.height))
        return false;
    TLayerBlend blend;
    blend.op = PASTE_OR;
    for (int32_t y = 0; y < height_; ++y) {
        Store* row = readRow(0, y, width_);
        if (!row)
            continue;
        blendRow32(blend, image.rowRead(y), 0, row, 0, width_);
        writeRow(0, y, width_);
    }
    return true;
}

// Callers rule out an empty grid first, as std::clamp needs its upper limit, tilesX_ - 1, to be no
// less than 0.
template <class TileImage>
int32_t CImageTile<TileImage>::clampColumn(int64_t col) const
{
    return int32_t(std::clamp<int64_t>(col, 0, tilesX_ - 1));
}

// Fills buffer with whole tile spans, each at its column's place in the full row, so pixel x lies
// at index x and not at 0. The buffer must therefore have room for a full row of tiles. Null means
// there was nothing to read or no buffer.
template <class TileImage>
typename CImageTile<TileImage>::Store* CImageTile<TileImage>::readRow(Store* buffer, int32_t x, int32_t y, int32_t w)
{
    int64_t left = x;
    int64_t count = w;
    // A start left of the image is cut off together with its pixels: x = -10 and w = 30 become 0
    // and 20.
    if (left < 0) {
        count += left;
        left = 0;
    }
    if (!buffer || count <= 0 || y < 0 || y >= height_ || tilesX_ == 0)
        return nullptr;
    const int64_t end = left + std::min<int64_t>(count, int64_t(width_) - left);
    const int32_t first = clampColumn(left >> tileBits_);
    // end is one past the last pixel, so a range that stops on a tile border takes in the next
    // column too: at 128-pixel tiles, x = 0 and w = 128 read columns 0 and 1 if both exist.
    const int32_t last = clampColumn(end >> tileBits_);
    const int32_t tileRow = y >> tileBits_;
    auto* out = reinterpret_cast<uint8_t*>(buffer);
    const TileRow tiles = loadRow(tileRow);
    if (!tiles) {
        PixelTraits::fillRow(reinterpret_cast<Store*>(out + size_t(first) * tileRowBytes()),
                             int32_t(last - first + 1) * tileRowBytes(), rowFills_[tileRow]);
        return buffer;
    }
    const Pixel* fills = fillsOf(tiles);
    // The byte offset of this pixel row inside its tile: at 128-pixel tiles y = 130 is row 2 of
    // tile row 1.
    const size_t inner = size_t(y & tileMaskOf()) * tileRowBytes();
    for (int32_t col = first; col <= last; ++col) {
        uint8_t* span = out + size_t(col) * tileRowBytes();
        if (const TileImage* tile = tiles[col])
            std::memcpy(span, tile->pixels + inner, tileRowBytes());
        else
            PixelTraits::fillRow(reinterpret_cast<Store*>(span), tileRowBytes(), fills[col]);
    }
    return buffer;
}

// The buffer must be laid out as readRow fills it, with each column's span at its place in the
// full row.
template <class TileImage>
bool CImageTile<TileImage>::writeRow(const Store* buffer, int32_t x, int32_t y, int32_t w)
{
    return writeRowSpans(buffer, x, y, w, false);
}

// For callers that write rows downwards from the row buffer, with endY one past the last. If the
// tile's remaining rows will all follow, a new tile needs filling only above y: at 128-pixel
// tiles, y = 130 and endY = 300 give a tile end of 256, so rows 0 and 1 are filled. The caller
// must then write the same columns in each row to the tile's end, or they stay unset.
template <class TileImage>
bool CImageTile<TileImage>::writeRowDown(int32_t x, int32_t y, int32_t w, int32_t endY)
{
    const int64_t tileEnd = int64_t(y & ~tileMaskOf()) + tileWidth();
    const bool covered = y >= 0 && tileEnd <= endY && tileEnd <= height_;
    return writeRowSpans(rowBuffer(), x, y, w, covered);
}

// Copies whole tile spans and not just the pixels from x to x + w, so the buffer must hold valid
// pixels for the full width of the columns touched. Reading the row first takes care of that. True
// when at least one tile was written.
template <class TileImage>
bool CImageTile<TileImage>::writeRowSpans(const Store* buffer, int32_t x, int32_t y, int32_t w, bool covered)
{
    // The row is checked too: a row outside the image would address slots of another row.
    if (!buffer || y < 0 || y >= height_ || tilesX_ == 0)
        return false;
    const int32_t first = clampColumn(x / tileWidth());
    const int32_t last = clampColumn((int64_t(x) + w) / tileWidth());
    const int32_t tileRow = y >> tileBits_;
    const size_t inner = size_t(y & tileMaskOf()) * tileRowBytes();
    const auto* in = reinterpret_cast<const uint8_t*>(buffer);
    TileRow tiles = loadRow(tileRow);
    bool wrote = false;
    for (int32_t col = first; col <= last; ++col) {
        const uint8_t* span = in + size_t(col) * tileRowBytes();
        TileImage* tile = tiles && tiles[col] ? ownTileIn(tiles, col) : nullptr;
        if (!tile) {
            // A zero span over a slot with the default fill creates no tile, which keeps untouched
            // areas unallocated.
            if (slotFill(tiles, col, tileRow) == defaultFill_ && uniformBytes(span, tileRowBytes(), 0))
                continue;
            // The table is made only once a column needs a tile, and the columns after it then use
            // the same table.
            if (!tiles)
                tiles = ensureRow(tileRow);
            tile = !tiles ? nullptr
                : covered ? createTileFilledAbove(tiles, col, y & tileMaskOf())
                          : createTileIn(tiles, col);
            if (!tile)
                continue;
        }
        std::memcpy(tile->pixels + inner, span, tileRowBytes());
        wrote = true;
    }
    return wrote;
}

// A quick test by slots, without reading pixels: a tile counts whatever it holds, so true means
// the row may have content.
template <class TileImage>
bool CImageTile<TileImage>::rowHasContent(int32_t x, int32_t y, int32_t w) const
{
    if (y < 0 || y >= height_ || tilesX_ == 0)
        return false;
    int32_t first = 0;
    int32_t last = tilesX_ - 1;
    // A request for the full image width looks at the whole grid row, including columns beyond
    // width_; other ranges are turned into columns and cut to the grid.
    if (x != 0 || w != width_) {
        first = std::max(0, x / tileWidth());
        last = int32_t(std::min<int64_t>((int64_t(x) + w) / tileWidth(), tilesX_ - 1));
    }
    if (first > last)
        return false;
    const int32_t tileRow = y >> tileBits_;
    const TileRow tiles = loadRow(tileRow);
    if (!tiles)
        return rowFills_[tileRow] != defaultFill_;
    const Pixel* fills = fillsOf(tiles);
    for (int32_t col = first; col <= last; ++col)
        if (tiles[col] || fills[col] != defaultFill_)
            return true;
    return false;
}

// Setting an unallocated slot's pixel to the value it already has creates no tile. Otherwise the
// new tile starts out with the fill, so its other pixels stay the same.
template <class TileImage>
void CImageTile<TileImage>::setPixel(int32_t x, int32_t y, Pixel value)
{
    if (uint32_t(x) >= uint32_t(width_) || uint32_t(y) >= uint32_t(height_))
        return;
    const int32_t col = x >> tileBits_;
    const int32_t row = y >> tileBits_;
    const TileRow tiles = loadRow(row);
    TileImage* tile = tiles && tiles[col] ? ownTileIn(tiles, col) : nullptr;
    if (!tile) {
        if (value == slotFill(tiles, col, row))
            return;
        tile = createTile(col, row);
        if (!tile)
            return;
    }
    PixelTraits::write(reinterpret_cast<Store*>(tile->pixels + size_t(y & tileMaskOf()) * tileRowBytes()),
                       x & tileMaskOf(), value);
}

// The blend needs the present pixel as its backdrop, so an unallocated slot first becomes a tile
// painted with its fill.
template <class TileImage>
void CImageTile<TileImage>::blendPixel(int32_t x, int32_t y, Pixel value,
                                       uint8_t opacity) requires(isDepth8 || isDepth32)
{
    if (uint32_t(x) >= uint32_t(width_) || uint32_t(y) >= uint32_t(height_))
        return;
    const int32_t col = x >> tileBits_;
    const int32_t row = y >> tileBits_;
    const TileRow tiles = loadRow(row);
    TileImage* tile = tiles && tiles[col] ? ownTileIn(tiles, col) : nullptr;
    if (!tile) {
        if (value == slotFill(tiles, col, row))
            return;
        tile = createTile(col, row);
        if (!tile)
            return;
    }
    tile->blendPixel(x & tileMaskOf(), y & tileMaskOf(), value, opacity);
}

// With one bit per pixel, coverage acts as a threshold: 128 writes the bit in full and 127 leaves
// the pixel alone.
template <class TileImage>
void CImageTile<TileImage>::plotCovered(int32_t x, int32_t y, uint8_t bit, uint8_t coverage) requires isDepth1
{
    // A coverage below half changes no bit, so it needs no tile either.
    if (coverage >= 128)
        setPixel(x, y, Pixel(bit & 1));
}

// Replaces the contents with the source moved by whole tiles. The source must be another image,
// since clear() comes first. One-bit images have a single tile size, so the byte counts of both
// tiles agree.
template <class TileImage>
void CImageTile<TileImage>::copyTilesAt(int32_t x, int32_t y, const CImageTile& source) requires isDepth1
{
    clear();
    // The division drops any part of a tile: at 128-pixel tiles x = 256 moves two columns, and x =
    // 200 moves one.
    const int32_t colShift = x / tileWidth();
    const int32_t rowShift = y / tileWidth();
    for (int32_t row = 0; row < source.tilesY_; ++row)
        for (int32_t col = 0; col < source.tilesX_; ++col) {
            const int32_t toCol = colShift + col;
            const int32_t toRow = rowShift + row;
            if (!containsTile(toCol, toRow))
                continue;
            Pixel fill = 0;
            if (const TileImage* tile = source.tileAndFill(col, row, fill))
                if (TileImage* target = tileForWrite(toCol, toRow))
                    std::memcpy(target->pixels, tile->pixels, tileByteCount());
            // The fill is kept beneath a copied tile too; cells that land outside the grid have
            // been skipped above.
            storeFill(toCol, toRow, fill);
        }
}

template <class TileImage>
typename CImageTile<TileImage>::Pixel CImageTile<TileImage>::pixelValue(int32_t x, int32_t y) const
{
    if (uint32_t(x) >= uint32_t(width_) || uint32_t(y) >= uint32_t(height_))
        return 0;
    const int32_t col = x >> tileBits_;
    const int32_t row = y >> tileBits_;
    const TileRow tiles = loadRow(row);
    if (const TileImage* tile = tiles ? tiles[col] : nullptr)
        return PixelTraits::read(
            reinterpret_cast<const Store*>(tile->pixels + size_t(y & tileMaskOf()) * tileRowBytes()), x & tileMaskOf());
    const Pixel fill = slotFill(tiles, col, row);
    // A 1-bit fill is stored as a whole byte, so a fill of 255 is cut to 1 to agree with what a
    // pixel read from a tile gives.
    return isDepth1 ? Pixel(fill & 1) : fill;
}

// The pointer is good only to the end of this tile's row: at 128-pixel tiles x = 130 starts at
// pixel 2 and leaves 126 to read. Null means the fill applies, and outside the image that is 0. A
// 1-bit pixel has no address, so that depth is excluded.
template <class TileImage>
const typename CImageTile<TileImage>::Pixel* CImageTile<TileImage>::pixelAndFill(int32_t x, int32_t y,
                                                                                 Pixel& fill) const requires(!isDepth1)
{
    if (uint32_t(x) >= uint32_t(width_) || uint32_t(y) >= uint32_t(height_)) {
        fill = 0;
        return nullptr;
    }
    const int32_t col = x >> tileBits_;
    const int32_t row = y >> tileBits_;
    const TileRow tiles = loadRow(row);
    fill = slotFill(tiles, col, row);
    const TileImage* tile = tiles ? tiles[col] : nullptr;
    if (!tile)
        return nullptr;
    return reinterpret_cast<Pixel*>(tile->pixels + size_t(y & tileMaskOf()) * tileRowBytes()) + (x & tileMaskOf());
}

// As pixelAndFill, but the tile is first made this image's own, so the pixel may be changed. Null
// can also mean that the copy failed, and an empty slot is not given a tile.
template <class TileImage>
typename CImageTile<TileImage>::Pixel* CImageTile<TileImage>::ownPixelAndFill(int32_t x, int32_t y,
                                                                              Pixel& fill) requires(!isDepth1)
{
    if (uint32_t(x) >= uint32_t(width_) || uint32_t(y) >= uint32_t(height_)) {
        fill = 0;
        return nullptr;
    }
    TileImage* tile = ownTileAndFill(x >> tileBits_, y >> tileBits_, fill);
    if (!tile)
        return nullptr;
    return reinterpret_cast<Pixel*>(tile->pixels + size_t(y & tileMaskOf()) * tileRowBytes()) + (x & tileMaskOf());
}

// Creates the tile if need be. The far edges are tested by tileForWrite against the grid, so
// pixels between width_ and the end of the last column can be reached: with a width of 300 and
// 128-pixel tiles, x may go up to 383.
template <class TileImage>
typename CImageTile<TileImage>::Pixel* CImageTile<TileImage>::pixelForWrite(int32_t x, int32_t y) requires(!isDepth1)
{
    if (x < 0 || y < 0)
        return nullptr;
    TileImage* tile = tileForWrite(x >> tileBits_, y >> tileBits_);
    if (!tile)
        return nullptr;
    return reinterpret_cast<Pixel*>(tile->pixels + size_t(y & tileMaskOf()) * tileRowBytes()) + (x & tileMaskOf());
}

// Compares fills with 0, not with defaultFill_, and counts a tile without reading it. The result
// is in pixels but in whole tiles, so it can extend past the image: a width of 300 can give 384.
template <class TileImage>
TRect CImageTile<TileImage>::getTileBounds() const
{
    TRect bounds;
    for (int32_t row = 0; row < tilesY_; ++row) {
        const TileRow tiles = loadRow(row);
        if (!tiles) {
            if (rowFills_[row] != 0)
                bounds.unite(TRect(0, row * tileWidth(), tilesX_ * tileWidth(), tileWidth()));
            continue;
        }
        const Pixel* fills = fillsOf(tiles);
        for (int32_t col = 0; col < tilesX_; ++col)
            if (tiles[col] || fills[col] != 0)
                bounds.unite(TRect(col * tileWidth(), row * tileWidth(), tileWidth(), tileWidth()));
    }
    return bounds;
}

// Pixels x0 .. x1 - 1 of row y, all inside the image. An unallocated slot counts by its whole
// fill, so a 1-bit fill byte other than 0 counts as set.
template <class TileImage>
bool CImageTile<TileImage>::rowNonZero(int32_t y, int32_t x0, int32_t x1) const
{
    const int32_t tileRow = y >> tileBits_;
    const TileRow tiles = loadRow(tileRow);
    if (!tiles)
        return rowFills_[tileRow] != 0;
    const size_t inner = size_t(y & tileMaskOf()) * tileRowBytes();
    // x1 is exclusive, so the last column comes from x1 - 1: at 128-pixel tiles an x1 of 256 stops
    // at column 1, and 257 goes on to column 2.
    for (int32_t col = x0 >> tileBits_; col <= (x1 - 1) >> tileBits_; ++col) {
        const TileImage* tile = tiles[col];
        if (!tile) {
            if (fillsOf(tiles)[col] != 0)
                return true;
            continue;
        }
        const auto* row = reinterpret_cast<const Store*>(tile->pixels + inner);
        // Cuts the range to this tile in the tile's own coordinates: for x0 = 100 and x1 = 300,
        // column 0 checks 100 .. 127, column 1 all 128 pixels and column 2 checks 0 .. 43.
        const int32_t from = std::max(x0, col * tileWidth()) - col * tileWidth();
        const int32_t to = std::min(x1, (col + 1) * tileWidth()) - col * tileWidth();
        for (int32_t i = from; i < to; ++i)
            if (PixelTraits::read(row, i) != 0)
                return true;
    }
    return false;
}

// The counterpart of rowNonZero for rows y0 .. y1 - 1 of one pixel column.
template <class TileImage>
bool CImageTile<TileImage>::columnNonZero(int32_t x, int32_t y0, int32_t y1) const
{
    const int32_t col = x >> tileBits_;
    for (int32_t y = y0; y < y1; ++y) {
        Pixel fill = 0;
        const TileImage* tile = tileAndFill(col, y >> tileBits_, fill);
        if (!tile) {
            if (fill != 0)
                return true;
            // Setting the low bits moves to the slot's last row and the loop steps into the next
            // slot: at 128-pixel tiles 130 becomes 255, then 256.
            y |= tileMaskOf(); // the rest of this slot reads the same
            continue;
        }
        const auto* row = reinterpret_cast<const Store*>(tile->pixels + size_t(y & tileMaskOf()) * tileRowBytes());
        if (PixelTraits::read(row, x & tileMaskOf()) != 0)
            return true;
    }
    return false;
}

// Starts from the tile bounds and moves each edge inwards to the first row or column with a pixel
// that is not 0, so only the margins are read pixel by pixel.
template <class TileImage>
TRect CImageTile<TileImage>::getContentBounds() const
{
    const TRect t = getTileBounds();
    if (t.isNull())
        return TRect();
    const int32_t x0 = t.x;
    // The tile bounds can run past the image, so they are cut to it before pixels are looked at.
    const int32_t x1 = std::min(t.x + t.w, width_);
    const int32_t y0 = t.y;
    const int32_t y1 = std::min(t.y + t.h, height_);
    int32_t top = y0;
    while (top < y1 && !rowNonZero(top, x0, x1))
        ++top;
    if (top == y1)
        return TRect();
    // Row top is known to hold a pixel that is not 0, so this loop and the two after it stop
    // without a limit of their own.
    int32_t bottom = y1 - 1;
    while (!rowNonZero(bottom, x0, x1))
        --bottom;
    // Only rows top to bottom are searched, since the rows outside them have just been found
    // empty.
    int32_t left = x0;
    while (!columnNonZero(left, top, bottom + 1))
        ++left;
    int32_t right = x1 - 1;
    while (!columnNonZero(right, top, bottom + 1))
        --right;
    return TRect(left, top, right - left + 1, bottom - top + 1);
}

// Scans the tile and, when its pixels are all one value, drops it and keeps that value as the
// slot's fill. The image reads the same afterwards, but pointers into the tile are no longer
// valid.
template <class TileImage>
void CImageTile<TileImage>::collapseTile(int32_t col, int32_t row)
{
    const TileImage* tile = tileAt(col, row);
    Pixel value = 0;
    if (!tile || !tile->isUniform(value))
        return;
    setTileFill(col, row, value);
}

template <class TileImage>
void CImageTile<TileImage>::collapseUniformTiles()
{
    for (int32_t row = 0; row < tilesY_; ++row)
        for (int32_t col = 0; col < tilesX_; ++col)
            collapseTile(col, row);
}

template <class TileImage>
void CImageTile<TileImage>::collapseUniformTilesIn(const TRect& rect)
{
    if (rect.isNull())
        return;
    TRect a = rect;
    a.alignOut(tileWidth());
    a.divide(tileWidth());
    // The changed pixels are the likeliest to differ from the rest of their tile: one of them,
    // the one nearest the rectangle's middle, compared with the tile's first pixel before the
    // whole tile is scanned, tells most tiles the change left varied apart wherever the change
    // lies in them.
    const int64_t midX = int64_t(rect.x) + rect.w / 2;
    const int64_t midY = int64_t(rect.y) + rect.h / 2;
    const int64_t side = tileWidth();
    for (int32_t row = std::max(a.y, 0); row <= std::min(a.y + a.h, tilesY_ - 1); ++row)
        for (int32_t col = std::max(a.x, 0); col <= std::min(a.x + a.w, tilesX_ - 1); ++col) {
            const TileImage* tile = tileAt(col, row);
            if (!tile)
                continue;
            // The middle in this tile's coordinates, moved to the nearest edge when it lies in
            // another tile: at 128-pixel tiles a midX of 150 gives pixel 127 in column 0 and pixel
            // 22 in column 1.
            const int32_t px = int32_t(std::clamp<int64_t>(midX - col * side, 0, side - 1));
            const int32_t py = int32_t(std::clamp<int64_t>(midY - row * side, 0, side - 1));
            // A difference proves the tile varied; equal pixels prove nothing, so collapseTile
            // still scans the whole tile.
            if (PixelTraits::read(tile->rowRead(py), px) != PixelTraits::read(tile->rowRead(0), 0))
                continue;
            collapseTile(col, row);
        }
}

// The member bodies are in this file, so a depth used elsewhere must be listed here. Members with
// a requires clause are instantiated only for the depths that meet it.
template class CImageTile<CImage32>;
template class CImageTile<CImage8>;
template class CImageTile<CImage1>;
template class CImageTile<CImage16>;
template class CImageTile<CImage64>;

} // namespace tolv
