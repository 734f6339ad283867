#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/tile/image_tile.h"

namespace tolv {

// Reduced levels of a tiled image for drawing it zoomed out. Level 0 is the image itself (not
// owned); levels 1..7 are owned tiled images of half, quarter ... 1/128 of its size. A 32-bit
// base has 32-bit levels; 8-bit and 1-bit bases have 8-bit levels (coverage for 1-bit).
//
// Every level pixel (i, j) is the 2 x 2 average of the level above at (2i, 2j): a tile's pixels,
// a fill-only slot's fill, 0 outside the grid; a level is the reduction of its whole tile grid,
// so the pixels past the right and bottom edge inside the last tiles follow the same rule. The
// full rebuild and the refresh inside a dirty rectangle share that one rule: a refresh leaves
// every level exactly as a rebuild of the changed base would. Fill-only slots reduce to fills
// without reading pixels; tiles are created only where a value differs from the slot's fill.
//
// With the multi-thread switch on, the target tiles of a level with many of them are shared out
// over the parallel for-each, each job writing its own target slot only; the caller waits.
//
// Level tiles are 128 x 128 (fixed), or halve with each level down to 16 x 16 (halving): then
// one base tile feeds one tile of each level down to level 3, so a painted area costs its
// levels about a third of its own tiles however small it is, where fixed tiles cost every
// non-empty level at least one whole tile. The pixels are the same either way. Levels with
// halving tiles are only reduced and read (see CImageTile on painting smaller tiles).
enum class ELevelTiles { fixed, halving };

// How an odd level side is made even: raised (display pyramids, whose levels cover every pixel
// of the level above) or lowered (texture pyramids of pattern fills and placed materials, whose
// levels hold only whole 2 x 2 blocks of the level above).
enum class ELevelSize { evenUp, evenDown };

template <class BaseTile>
class CImagePyramid {
public:
    using Base = CImageTile<BaseTile>;
    using LevelTile = std::conditional_t<std::is_same_v<BaseTile, CImage32>, CImage32, CImage8>;
    using Level = CImageTile<LevelTile>;

    static constexpr int32_t levelCount = 8;

    // Levels 1..7 are created empty (0 x 0) and sized by resetLevels.
    explicit CImagePyramid(Base* base = nullptr, ELevelTiles tiles = ELevelTiles::fixed,
                           ELevelSize size = ELevelSize::evenUp);
    CImagePyramid(const CImagePyramid&) = delete;
    CImagePyramid& operator=(const CImagePyramid&) = delete;
    ~CImagePyramid() { freeLevels(); }

    Base* base() const { return base_; }
    void setBase(Base* base) { base_ = base; }
    // Level i for 1..7 (null once freed); level 0 when the base has the level type; else null.
    Level* levelAt(int32_t i) const;

    // Size of level k (1..7) of a base of w0 x h0: each side times 0.5^k, truncated, an odd
    // result raised (or, for evenDown, lowered) to an even number, at least 1.
    static int32_t levelSide(int32_t side0, int32_t k, ELevelSize size = ELevelSize::evenUp);
    // The level to draw from for a target of w x h: the first i (0..6) whose own half, the base's
    // size times 0.5^(i + 1), fits into the target, so drawing it there scales by 0.5 or more; -1
    // when even level 6's half is larger, or without a base.
    int32_t levelForSize(int32_t w, int32_t h) const;
    // The tile side of level k (1..7) as a power of two.
    int32_t levelTileBits(int32_t k) const;

    // Sizes every level from the base and empties it; a level keeps its tables when its size
    // is unchanged. False without a base or when a level cannot be sized.
    bool resetLevels();
    // Empties levels 1..7 without changing their sizes.
    void clearLevels();
    // Deletes levels 1..7; the base is kept.
    void freeLevels();
    // Frees every tile of levels 1..7 and makes value the fill of every slot, as for a base
    // filled with value. Nothing without a base.
    void fillLevels(typename Level::Pixel value);

    // Sizes the levels and rebuilds every one from the level above. False without a base.
    bool rebuildLevels();
    // rebuildLevels of each pyramid with a base (the rest are passed over), a level of all of
    // them at a time: the pool shares out the slots of every pyramid's level together, so that a
    // few large images keep every thread busy as one does. The levels are those of rebuildLevels
    // run on each in turn. The pyramids share no image.
    static void rebuildLevelsOf(CImagePyramid* const* pyramids, size_t count);
    // Refreshes every level under the rectangle of the base: at each level the pixels whose
    // 2 x 2 blocks above changed, however thin the rectangle. False without a base or when the
    // rectangle misses it.
    bool updateRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // The same for levels 1..lastLevel only (all seven from 7 up, none below 1); the deeper
    // levels are left as they are, for a caller that refreshes them later.
    bool updateRectLevels(int32_t x, int32_t y, int32_t w, int32_t h, int32_t lastLevel);
    // Refreshes level k (1..7) from level k - 1 under the rectangle given in level k - 1's
    // pixels. False when either level is missing or the rectangle misses level k - 1.
    bool updateLevelRect(int32_t k, int32_t x, int32_t y, int32_t w, int32_t h);

private:
    Base* base_ = nullptr;
    ELevelTiles tiles_ = ELevelTiles::fixed;
    ELevelSize size_ = ELevelSize::evenUp;
    Level* levels_[levelCount] = {};
};

// The 32-bit display pyramid.
using CMipmapTile = CImagePyramid<CImage32>;

// Reduces the rectangle (in source pixels) of an 8-bit level, or of a 1-bit image into 8-bit
// coverage, into the next level by the pyramid's rule. False when the rectangle misses source.
bool reduceLevel8(CImageTile<CImage8>& target, const CImageTile<CImage8>& source, const TRect& rect);
bool reduceLevel1(CImageTile<CImage8>& target, const CImageTile<CImage1>& source, const TRect& rect);

extern template class CImagePyramid<CImage32>;
extern template class CImagePyramid<CImage8>;
extern template class CImagePyramid<CImage1>;

} // namespace tolv
