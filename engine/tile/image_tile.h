#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/base/progress.h"
#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/quarter_turn.h"
#include "engine/pixel/blend_params.h"
#include "engine/tile/tile_traits.h"

class QImage;

namespace tolv {

template <class TileImage>
class CImageTile;

// The export walks behind CImageTile::toQImage and toQImageRows (engine/tile/image_tile_qimage.cpp).
void tiledToQImage(const CImageTile<CImage32>& tiles, QImage& target, int32_t dpi);
void tiledToQImage(const CImageTile<CImage8>& tiles, QImage& target, int32_t dpi);
void tiledToQImage(const CImageTile<CImage1>& tiles, QImage& target, int32_t dpi);
void tiledToQImageRows(const CImageTile<CImage8>& tiles, QImage& target, int32_t dpi);
struct TTileList;

// An image of any size cut into square tiles, 128 x 128 unless the image was sized with a
// smaller side (the reduced levels of a layer's pyramid, whose tiles halve with each level so
// that one tile of the image covers one tile of every level). A slot that was never written holds only a
// fill value, the colour of all its pixels; its tile is allocated, filled with that value, the
// first time a write needs real pixels, and a tile whose pixels are all equal can be folded
// back into a fill value. Pixels move in and out a row at a time in whole tile spans, through
// full-width row buffers: pixel x of the image lives at index x of the buffer.
//
// Memory follows what was written: the slot tables are held per tile row, a row that was never
// given a tile or a fill of its own having no table (all its slots unallocated with one fill),
// and the row buffers are allocated on first use, so an untouched page costs a few kilobytes.
//
// No lock: the own row buffer serves one thread. Parallel jobs take the scratch row of their
// job slot and touch disjoint tile rows or tiles. A scratch row is allocated on the thread that
// first asks for it; only the job in that slot asks for it, and the runner never gives one slot
// to two jobs at once. Creating a tile writes only its own slot, and a missing row table is
// installed atomically, so jobs may create tiles in different slots of one tile row at once.
//
// The tables, rows, pixels, copies, fills, bounds, stretches and folds follow the image's own
// tile side. The painting kernels are free functions taking the image, declared in the headers
// of engine/tileops/ that hold them: round_dab.h (dabs, hard discs, square-tip lines), tiled_polygon_fill.h (polygons,
// spans, lines), image_tile_stretch.h and image_tile_rotate.h (stretches and rotations),
// tiled_fill_quad.h (quadrilaterals, scaled and rotated draws); the flood fills, mask grow and
// shrink and edge anti-aliasing of engine/mask/, and the gradients of engine/colour/gradient_kernels.h.
// Those and the tile-list and turn members work on images of the default side only: the images
// with smaller tiles are pyramid levels, which are reduced and read, never painted.
template <class TileImage>
class CImageTile {
public:
    using Traits = TTileTraits<TileImage>;
    using PixelTraits = typename Traits::PixelTraits;
    using Pixel = typename PixelTraits::Pixel;
    using Store = typename PixelTraits::Store;

    static constexpr bool isDepth1 = std::is_same_v<TileImage, CImage1>;
    static constexpr bool isDepth8 = std::is_same_v<TileImage, CImage8>;
    static constexpr bool isDepth32 = std::is_same_v<TileImage, CImage32>;
    static constexpr bool isDepth16 = std::is_same_v<TileImage, CImage16>;
    static constexpr bool isDepth64 = std::is_same_v<TileImage, CImage64>;
    // The depths of layer pixels. The stroke buffers' 16- and 64-bit images have their own
    // parameter and fill records, so the members built on the layer records are limited to
    // these: an explicit instantiation of the stroke depths then leaves them out.
    static constexpr bool isLayerDepth = isDepth1 || isDepth8 || isDepth32;

    CImageTile() = default;
    CImageTile(const CImageTile&) = delete;
    CImageTile& operator=(const CImageTile&) = delete;
    ~CImageTile() { freeAll(); }

    static constexpr Pixel zeroValue() { return Pixel(0); }
    static constexpr double bytesPerPixel() { return PixelTraits::kBytesPerPixel; }
    // The smallest tile side a resize takes, as a power of two.
    static constexpr int32_t tileBitsMin = 4;
    // The default tile side; tileWidth is this image's own.
    static constexpr int32_t tileSize() { return tileSide; }
    int32_t tileWidth() const { return int32_t(1) << tileBits_; }
    int32_t tileBits() const { return tileBits_; }

    // Size. A resize empties the image. On failure (false, out of memory or a grid too large
    // to address) nothing changes: the old size, tables, buffers and tiles all stay. The
    // longer form also sets the tile side to 2^bits, 16 to 128 (1-bit images: 128 only), and
    // makes the grid cover at least reachW x reachH pixels (a pyramid level whose pixels past
    // its size feed the next level); the two-argument form keeps the side the image has.
    bool resize(int32_t w, int32_t h) { return resize(w, h, tileBits_); }
    bool resize(int32_t w, int32_t h, int32_t bits, int32_t reachW = 0, int32_t reachH = 0);
    // Everything freed; the image is 0 x 0 again.
    void freeAll();
    void freeRowBuffers();
    // Replaces the scratch rows by count new ones of scratchRowBytes each; on failure none are
    // left and the answer is false.
    bool allocScratchRows(int32_t count);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t tilesX() const { return tilesX_; }
    int32_t tilesY() const { return tilesY_; }
    int32_t tileCount() const { return tileCount_; }
    Pixel defaultFill() const { return defaultFill_; }

    // Row buffers hold max(tilesX, tilesY) x 128 pixels: a whole row or column of the grid.
    // Each is allocated on first request (the own one zeroed); null when that fails or the
    // image has no grid.
    Store* rowBuffer();
    Store* scratchRow(int32_t i);
    int32_t scratchRowCount() const { return scratchRowCount_; }
    int32_t scratchRowBytes() const;
    // The row buffer a job in the given slot uses: the own one on the single-threaded path
    // (a negative slot), else that slot's scratch row (null when there is none).
    Store* rowBufferForSlot(int32_t slot) { return slot < 0 ? rowBuffer() : scratchRow(slot); }

    bool containsTile(int32_t col, int32_t row) const;
    int32_t tileIndex(int32_t col, int32_t row) const { return containsTile(col, row) ? col + row * tilesX_ : -1; }
    // Null for an unallocated slot or outside the grid. The readers hand out tiles to read
    // only: a tile may be shared with another image (shareFrom), so every write goes through
    // one of the writing accessors, which first give the slot a tile of its own.
    const TileImage* tileAt(int32_t col, int32_t row) const;
    // Outside the grid: null and the default fill.
    const TileImage* tileAndFill(int32_t col, int32_t row, Pixel& fill) const;
    // The same for the slot holding pixel (x, y); outside the image: null and fill 0.
    const TileImage* tileAndFillAt(int32_t x, int32_t y, Pixel& fill) const;
    // Whether a slot of the row of tiles may hold a tile or a fill of its own; where not, every
    // slot of the row is without a tile and takes the same fill (tileAndFill of any of them).
    bool rowHasSlots(int32_t row) const;
    // The slot's tile to write, null for an unallocated slot or outside the grid (nothing is
    // created); ownTileAndFill also gives the slot's fill as tileAndFill does.
    TileImage* ownTileAt(int32_t col, int32_t row);
    TileImage* ownTileAndFill(int32_t col, int32_t row, Pixel& fill);

    // Whole-image state.
    void clear();
    void fillAllTiles(Pixel value);
    bool hasTiles() const;
    int32_t allocatedTileCount() const;
    // Bytes held: the tables and row buffers allocated so far and the allocated tiles.
    uint64_t memoryUsage() const;
    // Deep copy of size, tiles and fills (not the default fill). False when the size or a row
    // table cannot be had (the image is then left empty); tiles that cannot be allocated are
    // left as their copied fill.
    bool copyFrom(const CImageTile& other);
    // The same size, fills, default fill and pixels as other at the cost of its tables alone:
    // the tiles are held by both images, and whichever writes a slot first gives it a copy of
    // its own, so neither sees the other's later changes. Both may then be used, and either
    // destroyed, on different threads, as long as each image itself is used by one thread (or
    // by jobs on disjoint slots). False as copyFrom fails.
    bool shareFrom(const CImageTile& other);
    // The image's size and pixels; rows whose tile spans stay all zero allocate nothing.
    bool setFromImage(const CImage32& image) requires isDepth32;
    // Every pixel into a QImage made at the image's size (a slot without a tile gives its fill):
    // the 32-bit word, 255 minus the 8-bit value (the byte itself on an 8-bit QImage), colour
    // index 0 for a set bit and 1 for a clear one. Only the part both sizes share is written;
    // dpi > 0 also sets the resolution.
    void toQImage(QImage& target, int32_t dpi) const requires isLayerDepth { tiledToQImage(*this, target, dpi); }
    // 255 minus each value straight into the rows of an 8-bit QImage of exactly this size.
    void toQImageRows(QImage& target, int32_t dpi) const requires isDepth8 { tiledToQImageRows(*this, target, dpi); }

    // Tiles.
    // The slot's tile, created filled with the slot's fill when absent; null outside the grid
    // or when it cannot be allocated (the slot then stays unallocated).
    TileImage* tileForWrite(int32_t col, int32_t row);
    TileImage* getOrCreateTile(int32_t col, int32_t row) { return tileForWrite(col, row); }
    // The slot's tile for a caller that writes every one of its pixels before anything reads
    // them, so its present bytes need not be had: a missing tile is created unfilled, and a tile
    // shared with another image is replaced by a fresh one without copying its pixels (the other
    // image keeps the old one). Null outside the grid or when a tile cannot be allocated (the
    // slot then keeps what it held).
    TileImage* tileForOverwrite(int32_t col, int32_t row);
    // Both delete the slot's tile and give it a fill (the default one, or value). A fill that
    // needs a row table which cannot be allocated is not taken: the slot had no tile then, and
    // keeps reading as it did.
    void freeTile(int32_t col, int32_t row);
    void setTileFill(int32_t col, int32_t row, Pixel value);
    void copyTile(int32_t col, int32_t row, const CImageTile& other);
    // Copies the slots under the rectangle aligned out to tiles from an image of equal size.
    void copyTilesIn(const CImageTile& other, const TRect* rect);
    // Before parallel jobs that share tiles: every missing tile under the rectangle, aligned out
    // to tiles and kept to the grid, is created filled with its slot's fill, so that no job has
    // to create one. False when one could not be allocated (that slot stays as it was).
    bool allocateTiles(const TRect& rect);
    bool allocateTiles(int32_t x, int32_t y, int32_t w, int32_t h) { return allocateTiles(TRect(x, y, w, h)); }
    // Every missing tile of the grid created and filled with value (the slot's fill is kept for
    // when the tile goes again); false when one could not be allocated.
    bool fillMissingTiles(Pixel value) requires isDepth8;
    bool tileHasContent(int32_t col, int32_t row) const;
    int32_t countTilesAround(int32_t col, int32_t row, int32_t r) const;

    // Rows. readRow fills the whole tile spans that hold pixels x .. x + w - 1 of row y and
    // returns the buffer, or null when there is nothing to read. writeRow writes the tile spans
    // of x .. x + w (the column holding pixel x + w included) back; true when a span went into
    // a tile. An all-zero span on an untouched slot allocates nothing.
    Store* readRow(Store* buffer, int32_t x, int32_t y, int32_t w);
    Store* readRow(int32_t x, int32_t y, int32_t w) { return readRow(rowBuffer(), x, y, w); }
    bool writeRow(const Store* buffer, int32_t x, int32_t y, int32_t w);
    bool writeRow(int32_t x, int32_t y, int32_t w) { return writeRow(rowBuffer(), x, y, w); }
    // writeRow for a caller that goes on to write the same spans on every row down to endY - 1,
    // top to bottom, before anything reads them: a tile made here whose rows all lie above endY
    // and inside the image is filled only above the row, since those writes cover the rest.
    bool writeRowDown(int32_t x, int32_t y, int32_t w, int32_t endY);
    // Whether the slots under the row span may hold anything but the default fill.
    bool rowHasContent(int32_t x, int32_t y, int32_t w) const;
    bool rowHasAnyContent(int32_t y) const { return rowHasContent(0, y, width_); }

    // Pixels. Writes of the slot's fill value into an unallocated slot allocate nothing.
    void setPixel(int32_t x, int32_t y, Pixel value);
    void blendPixel(int32_t x, int32_t y, Pixel value, uint8_t opacity) requires(isDepth8 || isDepth32);
    uint8_t getPixel8(int32_t x, int32_t y) const requires isDepth8 { return pixelValue(x, y); }
    uint8_t getPixel1(int32_t x, int32_t y) const requires isDepth1 { return pixelValue(x, y); }
    uint32_t getPixel32(int32_t x, int32_t y) const requires isDepth32 { return pixelValue(x, y); }
    // Address of the pixel in its allocated tile, null for an unallocated slot (the slot's
    // fill goes to fill) and outside the image (fill 0).
    const Pixel* pixelAndFill(int32_t x, int32_t y, Pixel& fill) const requires(!isDepth1);
    // The same address to write, in the slot's own tile.
    Pixel* ownPixelAndFill(int32_t x, int32_t y, Pixel& fill) requires(!isDepth1);
    // Address of the pixel after allocating its tile; null outside the grid or on failure.
    Pixel* pixelForWrite(int32_t x, int32_t y) requires(!isDepth1);

    // The area average of this image's footprint of destination pixel (x, y) for the given 16.16
    // steps, as the stretches (engine/tileops/image_tile_stretch.h) sample it.
    uint8_t sampleArea(int32_t stepX, int32_t stepY, int32_t x, int32_t y) const requires(isDepth8 || isDepth1);
    uint32_t sampleArea(int32_t stepX, int32_t stepY, int32_t x, int32_t y) const requires isDepth32;
    // The pixel's value; 0 outside the image (a slot without a tile gives its fill).
    Pixel pixelValue(int32_t x, int32_t y) const;
    // Samples at a 16.16 position: false and out = 0 when x >> 16 or y >> 16 is below -1 or not
    // below the size. The 32-bit sample weights each pixel by its alpha.
    bool sampleBilinear(int32_t x, int32_t y, uint8_t& out) const requires isDepth8;
    bool sampleBilinear(int32_t x, int32_t y, uint32_t& out) const requires isDepth32;
    // The bit at (x >> 16, y >> 16), 0 outside.
    void sampleNearest(int32_t x, int32_t y, uint8_t& out) const requires isDepth1;
    // Per-pixel write of the brush engine: the bit takes the value where the coverage is 128 or
    // more. A slot without a tile gets one only when the value differs from its fill.
    void plotCovered(int32_t x, int32_t y, uint8_t bit, uint8_t coverage) requires isDepth1;
    // This image emptied, then the source's tiles and fills placed at (x, y) taken in whole tiles
    // (x / 128, y / 128, truncated toward zero): no pixel work, and source slots that fall
    // outside this grid are dropped.
    void copyTilesAt(int32_t x, int32_t y, const CImageTile& source) requires isDepth1;

    // Exact permutations of the whole image in place: pixel (x, y) of a W x H image goes to
    // (H - 1 - y, x) turning right, (y, W - 1 - x) turning left (both then H x W), (W - 1 - x, y)
    // mirrored, (x, H - 1 - y) upside down, (W - 1 - x, H - 1 - y) turned half round. Only slots
    // holding a tile or a fill other than the default are visited, and a target tile is
    // allocated only for a value other than its slot's fill, so sparse images stay sparse. When
    // the working copy or the new size cannot be had the image is left as it was; a target tile
    // that cannot be allocated stays absent. Progress per source tile row.
    void rotate90(ProgressCallback progress = nullptr);
    void rotate270(ProgressCallback progress = nullptr);
    void flipHorizontal(ProgressCallback progress = nullptr);
    void flipVertical(ProgressCallback progress = nullptr);
    void rotate180(ProgressCallback progress = nullptr);
    // The permutation of the given number, as above.
    void turn(TQuarterTurn turn, ProgressCallback progress = nullptr);

    // Bounds and compaction.
    // Union of the squares of the slots holding a tile or a fill other than 0.
    TRect getTileBounds() const;
    // Tight bounds of the pixels other than 0 inside the image; null when there are none.
    TRect getContentBounds() const;
    void collapseUniformTiles();
    // The whole image into a plain image of at least its size, tile by tile: allocated tiles
    // copied, unallocated ones as their 128 x 128 square of their fill value.
    bool copyToImage(CImage32& out) const requires isDepth32;
    // The same, each tile freed once it is in the plain image, so that the two never both hold the
    // picture; the tiled image is left empty.
    bool moveToImage(CImage32& out) requires isDepth32;
    void collapseTile(int32_t col, int32_t row);
    // Slots of the rectangle aligned out to tiles, both ends included.
    void collapseUniformTilesIn(const TRect& rect);
    // Bytes of the allocated tiles' pixels alone (tables and row buffers left out): the
    // estimate memory budgets add up, in 64 bits however many tiles there are.
    uint64_t memorySize() const { return uint64_t(allocatedTileCount()) * uint64_t(tileByteCount()); }
    // memorySize with each tile's bytes divided among the images holding it (shareFrom): what a
    // holder that never writes its tiles pays, so that the holders of a tile together count it once.
    uint64_t memoryShare() const;
    // Any slot holding a tile or a fill other than 0.
    bool hasContent() const
    {
        for (int32_t row = 0; row < tilesY_; ++row)
            for (int32_t col = 0; col < tilesX_; ++col) {
                Pixel fill = 0;
                if (tileAndFill(col, row, fill) || fill != 0)
                    return true;
            }
        return false;
    }

    // Rectangles, row by row through the row buffers: read the destination span, change it with
    // the depth's row compositor or row fill, write it back. Each returns false when clipping
    // leaves nothing.
    using Params = typename PixelTraits::Params;
    // Composites the w x h rectangle of src at (sx, sy) onto this image at (dx, dy) by param's
    // op. Source rows without content are skipped when the op leaves the destination as it is
    // where the source is empty. Both images use their own row buffer, so src must be another
    // image (false for this one); reading src changes only its row buffer.
    bool blendRect(const Params& param, int32_t dx, int32_t dy, CImageTile& src, int32_t sx, int32_t sy, int32_t w,
                   int32_t h);
    bool blendRectAll(const Params& param, int32_t dx, int32_t dy, CImageTile& src)
    {
        return blendRect(param, dx, dy, src, 0, 0, src.width_, src.height_);
    }
    bool blendRectDefault(int32_t dx, int32_t dy, CImageTile& src) { return blendRectAll(Params(), dx, dy, src); }
    bool copyRect(int32_t dx, int32_t dy, CImageTile& src, int32_t sx, int32_t sy, int32_t w, int32_t h)
    {
        return blendRect(Params(), dx, dy, src, sx, sy, w, h);
    }
    // Composites rows of a plain image of the tile depth; param's job slot picks the row buffer
    // (-1 the own one, 0..11 a scratch row), so jobs may paste onto disjoint rows at once. Empty
    // source rows are not skipped. False as well when the slot has no row buffer.
    bool pasteImage(const Params& param, int32_t dx, int32_t dy, const TileImage& image, int32_t sx, int32_t sy,
                    int32_t w, int32_t h) requires isLayerDepth;
    bool pasteImage(const Params& param, int32_t dx, int32_t dy, const TileImage& image) requires isLayerDepth
    {
        return pasteImage(param, dx, dy, image, 0, 0, image.width, image.height);
    }
    // The rows of band from bandY on, from column 0, one for each image row of tile row `row`, ORed
    // into that tile row as pasteImage with PASTE_OR followed by collapseTile over the row would
    // leave it, without filling a tile first: a slot without a tile and fill 0 takes a block of one
    // value over the whole slot as its fill, and any other block in a fresh tile that only the copy
    // writes. The band must be at least as wide as the image and hold those rows (else false). Only
    // the row's own slots are touched, so jobs may store different rows at once. False when a tile
    // could not be allocated.
    bool storeBandRow(int32_t row, const CImage32& band, int32_t bandY = 0) requires isDepth32;
    // Converts rows of a 32-bit image onto the 8-bit image (ink, alpha or colour match by op,
    // blendRow32To8) or onto the 1-bit image (blendRow32To1: op 6 sets dark and clears light
    // pixels of alpha 128 or more and keeps the bit under the others). The destination span is
    // read first, so the bits an op leaves keep their values.
    bool pasteImage32(const TBlendParam& param, int32_t dx, int32_t dy, const CImage32& image, int32_t sx, int32_t sy,
                      int32_t w, int32_t h) requires(isDepth8 || isDepth1);
    bool pasteImage32(const TBlendParam& param, int32_t dx, int32_t dy,
                      const CImage32& image) requires(isDepth8 || isDepth1)
    {
        return pasteImage32(param, dx, dy, image, 0, 0, image.width, image.height);
    }
    // Fills the rectangle row by row with the depth's row fill (fill code, opacity, value).
    // Filling with 0 over untouched slots allocates nothing.
    bool fillRect(const TRowFill& fill, int32_t x, int32_t y, int32_t w, int32_t h) requires isLayerDepth;
    bool fillRectBy(const TRowFill& fill, int32_t x, int32_t y, int32_t w, int32_t h) requires isLayerDepth
    {
        return fillRect(fill, x, y, w, h);
    }
    // Sets the rectangle to value (fill code 0, opacity 255).
    bool fillRect(int32_t x, int32_t y, int32_t w, int32_t h, Pixel value) requires isLayerDepth
    {
        TRowFill fill;
        fill.value = value;
        return fillRect(fill, x, y, w, h);
    }
    bool fillRectValue(int32_t x, int32_t y, int32_t w, int32_t h, Pixel value) requires isLayerDepth
    {
        return fillRect(x, y, w, h, value);
    }

    // Applies a tile list written by writeTileList into an image of the same grid. A list that
    // is not filled changes nothing and answers true. A corrupt list answers false: one whose
    // structure is wrong (cut short, lengths outside the tile or buffer sizes, unknown kinds,
    // counts beyond what it holds, slots outside the grid) is refused before anything is
    // applied; compressed data that does not decode, or a tile or row table that cannot be
    // allocated, stops the restore at that record, which changes nothing, and the records before
    // it stay applied.
    bool restoreTiles(const TTileList& list);

    // Resampled reading (engine/tile/image_tile_sample.cpp). Positions are 16.16 fixed point.
    // Cubic convolution over the 4 x 4 neighbours; with wrap the image repeats, without it the
    // outside is transparent (0). Each result stays within the range of the values it mixes.
    bool sampleBicubic(int32_t x, int32_t y, Pixel& out, bool wrap) const requires(isDepth8 || isDepth32);
    // The sample at a 16.16 position by the interpolation (0 nearest, 1 bilinear, 2 bicubic, any
    // other value 0); interpolating callers have already moved the position back half a pixel.
    // 1-bit images read the pixel under the position whatever the interpolation. Positions that
    // do not fit 32 bits lie far outside and sample 0.
    Pixel sampleQuad(uint32_t interpolation, int64_t x, int64_t y) const requires isLayerDepth;
    // The bilinear sample of an 8-bit or 1-bit image at a 16.16 position: the four neighbours'
    // values (a set bit counts 255) weighted as sampleBilinear weights them; 0 off the image.
    uint8_t sampleBilinearValue(int32_t x, int32_t y) const requires(isDepth8 || isDepth1);
    // Whether slot (col, row) holds an allocated tile; false outside the grid.
    bool hasTileAt(int32_t col, int32_t row) const { return tileAt(col, row) != nullptr; }

private:
    // One tile slot into the plain image: the tile's pixels, or its square of fill.
    void copyTileToImage(int32_t col, int32_t row, CImage32& out) const requires isDepth32;
    // The bytes of a tile row and of a tile at the default side (the painting kernels), and at
    // this image's side.
    static constexpr int32_t rowBytes = Traits::rowBytes;
    static constexpr int32_t tileBytes = rowBytes * tileSide;
    int32_t tileRowBytes() const { return rowBytes >> (tileShift - tileBits_); }
    int32_t tileByteCount() const { return tileRowBytes() << tileBits_; }
    int32_t tileMaskOf() const { return tileWidth() - 1; }

    template <class Image, class Blend>
    bool pasteRows(int32_t slot, int32_t dx, int32_t dy, const Image& image, int32_t sx, int32_t sy, int32_t w,
                   int32_t h, Blend blend);

    // The table of one tile row: tilesX tile pointers followed by tilesX fills, in one block.
    using TileRow = TileImage**;

    TileRow loadRow(int32_t row) const;
    // The row's table, allocated with every slot taking the row's fill when absent; null when
    // it cannot be allocated.
    TileRow ensureRow(int32_t row);
    Pixel* fillsOf(TileRow tiles) const { return reinterpret_cast<Pixel*>(tiles + tilesX_); }
    uint64_t rowTableBytes() const { return uint64_t(tilesX_) * (sizeof(TileImage*) + sizeof(Pixel)); }
    Pixel slotFill(TileRow tiles, int32_t col, int32_t row) const
    {
        return tiles ? fillsOf(tiles)[col] : rowFills_[row];
    }
    // A new tile for an unallocated slot of a present row, filled with the slot's fill; only its
    // first rows filled for a caller that writes the rest.
    TileImage* createTileIn(TileRow tiles, int32_t col);
    TileImage* createTileFilledAbove(TileRow tiles, int32_t col, int32_t rows);
    // writeRow; covered: a tile made here is written by the caller from this row to its bottom
    // (writeRowDown).
    bool writeRowSpans(const Store* buffer, int32_t x, int32_t y, int32_t w, bool covered);
    bool copyGridFrom(const CImageTile& other);
    TileImage* createTile(int32_t col, int32_t row);
    // The allocated tile of a slot of a present row, made this image's own to write.
    TileImage* ownTileIn(TileRow tiles, int32_t col);
    // The slot's fill set to value, its tile kept; false when the row table cannot be had.
    bool storeFill(int32_t col, int32_t row, Pixel value);
    // setTileFill inside the grid; false when the slot could not take the value.
    bool replaceWithFill(int32_t col, int32_t row, Pixel value);
    // Every tile deleted and every row table freed: each row reads as its row fill.
    void freeRows();
    bool rowNonZero(int32_t y, int32_t x0, int32_t x1) const;
    bool columnNonZero(int32_t x, int32_t y0, int32_t y1) const;
    int32_t clampColumn(int64_t col) const;
    uint64_t spanBytes() const;

    int32_t width_ = 0;
    int32_t height_ = 0;
    Store* rowBuffer_ = nullptr;
    Store** scratchRows_ = nullptr;
    int32_t scratchRowCount_ = 0;
    // One table pointer per tile row, null while the row has none.
    TileRow* rowTables_ = nullptr;
    int32_t tilesX_ = 0;
    int32_t tilesY_ = 0;
    int32_t tileCount_ = 0;
    // Per tile row: the fill of every slot while the row has no table.
    Pixel* rowFills_ = nullptr;
    // No row has had a table since every row took plainFill_ (a resize or a whole-image fill).
    bool plain_ = true;
    Pixel plainFill_ = zeroValue();
    Pixel defaultFill_ = zeroValue();
    int32_t tileBits_ = tileShift;
};

// The bit of a 1-bit tiled image at a 16.16 position (a slot's fill where it has no tile), 0
// outside.
inline uint8_t sampleNearest1(const CImageTile<CImage1>& image, int32_t x, int32_t y)
{
    uint8_t bit = 0;
    image.sampleNearest(x, y, bit);
    return bit;
}

extern template class CImageTile<CImage32>;
extern template class CImageTile<CImage8>;
extern template class CImageTile<CImage1>;
extern template class CImageTile<CImage16>;
extern template class CImageTile<CImage64>;

} // namespace tolv
