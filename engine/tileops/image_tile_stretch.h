#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Resampling of one tiled image into another of the same depth (engine/tileops/image_tile_stretch.cpp).
// Every stretch maps the whole source onto the whole destination image and draws the destination
// rectangle (x, y, w, h) of it, clipped: mode 1 the area average, mode 0 the nearest pixel (source
// pixel (X stepX >> 16, Y stepY >> 16), no half-pixel offset), any other mode nothing, and nearest
// whatever the mode where the destination is at least twice the source on an axis. Every pixel of
// the rectangle is stored, zeros included, allocating a tile only for a value other than its
// slot's fill. Progress per row; always true. The source-rectangle forms take the rectangle in
// source coordinates.
template <class TileImage>
bool stretchRectFrom(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y, int32_t w,
                     int32_t h, int32_t mode, ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                                                  || CImageTile<TileImage>::isDepth32);
// 1-bit images are always sampled nearest; the source-rectangle form ignores its mode.
bool stretchRectFrom(CImageTile<CImage1>& image, const CImageTile<CImage1>& source, int32_t x, int32_t y, int32_t w,
                     int32_t h, ProgressCallback progress);
template <class TileImage>
bool stretchSourceRect(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y,
                       int32_t w, int32_t h, int32_t mode,
                       ProgressCallback progress) requires CImageTile<TileImage>::isLayerDepth;
// The same stretch by destination tiles on the parallel for-each (the same bytes and tiles as the
// sequential form). Every tile of the rectangle is created before
// the jobs start; those left holding only their fill are released again afterwards.
template <class TileImage>
bool stretchRectFromParallel(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y,
                             int32_t w, int32_t h, int32_t mode,
                             ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                                 || CImageTile<TileImage>::isDepth32);
// The same stretch into a plain 32-bit image, the area average by bands of destination rows on
// the parallel for-each: the bytes of CImage32::stretchRectFrom.
bool stretchRectFromParallel(CImage32& image, const CImageTile<CImage32>& source, int32_t x, int32_t y, int32_t w,
                             int32_t h, int32_t mode, ProgressCallback progress);
// CImage32::stretchRectFrom of a source band.width x sourceHeight given by a band of its rows: band
// row 0 is source row top. The destination rows drawn must read only rows the band holds; the
// others read as 0.
bool stretchRectFromBand(CImage32& image, const CImage32& band, int32_t top, int32_t sourceHeight, int32_t x, int32_t y,
                         int32_t w, int32_t h, int32_t mode);
template <class TileImage>
bool stretchSourceRectParallel(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, int32_t x, int32_t y,
                               int32_t w, int32_t h, int32_t mode,
                               ProgressCallback progress) requires(CImageTile<TileImage>::isDepth8
                                                                   || CImageTile<TileImage>::isDepth32);

} // namespace tolv
