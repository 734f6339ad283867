#include <algorithm>

#include "engine/tile/image_tile.h"
#include "engine/image/quarter_turn.h"

namespace tolv {

namespace {

// Copies the image aside, empties it (a quarter turn resizes it to H x W instead) and writes
// every pixel of each source slot that holds a tile or a fill other than the default to its
// turned place; setPixel allocates a target tile only for a value other than its fill.
template <class TileImage>
void turnTiled(CImageTile<TileImage>& image, TQuarterTurn turn, ProgressCallback progress)
{
    using Image = CImageTile<TileImage>;
    using Store = typename Image::Store;
    using Pixel = typename Image::Pixel;
    Image source;
    if (!source.copyFrom(image))
        return;
    const int32_t w = source.width();
    const int32_t h = source.height();
    if (turnSwapsSides(turn) && !image.resize(h, w))
        return;
    image.clear();
    const Pixel empty = source.defaultFill();
    for (int32_t row = 0; row < source.tilesY(); ++row) {
        for (int32_t col = 0; col < source.tilesX(); ++col) {
            Pixel fill = 0;
            const TileImage* tile = source.tileAndFill(col, row, fill);
            if (!tile && fill == empty)
                continue;
            if (Image::isDepth1)
                fill &= 1;
            const int32_t x0 = col * tileSide;
            const int32_t y0 = row * tileSide;
            const int32_t x1 = std::min(x0 + tileSide, w);
            const int32_t y1 = std::min(y0 + tileSide, h);
            for (int32_t y = y0; y < y1; ++y) {
                const auto* line =
                    tile ? reinterpret_cast<const Store*>(tile->pixels + size_t(y - y0) * Image::Traits::rowBytes)
                         : nullptr;
                for (int32_t x = x0; x < x1; ++x) {
                    int32_t tx = 0;
                    int32_t ty = 0;
                    turnTarget(turn, w, h, x, y, tx, ty);
                    image.setPixel(tx, ty, line ? Image::PixelTraits::read(line, x - x0) : fill);
                }
            }
        }
        reportProgressCount(progress, row, source.tilesY());
    }
}

} // namespace

template <class TileImage>
void CImageTile<TileImage>::rotate90(ProgressCallback progress)
{
    turnTiled(*this, TQuarterTurn::right, progress);
}

template <class TileImage>
void CImageTile<TileImage>::rotate270(ProgressCallback progress)
{
    turnTiled(*this, TQuarterTurn::left, progress);
}

template <class TileImage>
void CImageTile<TileImage>::flipHorizontal(ProgressCallback progress)
{
    turnTiled(*this, TQuarterTurn::mirror, progress);
}

template <class TileImage>
void CImageTile<TileImage>::flipVertical(ProgressCallback progress)
{
    turnTiled(*this, TQuarterTurn::upsideDown, progress);
}

template <class TileImage>
void CImageTile<TileImage>::rotate180(ProgressCallback progress)
{
    turnTiled(*this, TQuarterTurn::half, progress);
}

template <class TileImage>
void CImageTile<TileImage>::turn(TQuarterTurn turn, ProgressCallback progress)
{
    turnTiled(*this, turn, progress);
}

// Members defined here, instantiated for every depth.
#define TOLV_TILE_TURN_MEMBERS(T)                                                                                  \
    template void CImageTile<T>::rotate90(ProgressCallback);                                                       \
    template void CImageTile<T>::rotate270(ProgressCallback);                                                      \
    template void CImageTile<T>::flipHorizontal(ProgressCallback);                                                 \
    template void CImageTile<T>::flipVertical(ProgressCallback);                                                   \
    template void CImageTile<T>::rotate180(ProgressCallback);                                                      \
    template void CImageTile<T>::turn(TQuarterTurn, ProgressCallback);
TOLV_TILE_TURN_MEMBERS(CImage32)
TOLV_TILE_TURN_MEMBERS(CImage8)
TOLV_TILE_TURN_MEMBERS(CImage1)
TOLV_TILE_TURN_MEMBERS(CImage16)
TOLV_TILE_TURN_MEMBERS(CImage64)
#undef TOLV_TILE_TURN_MEMBERS

} // namespace tolv
