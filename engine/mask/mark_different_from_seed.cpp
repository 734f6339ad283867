#include "engine/mask/mark_different_from_seed.h"

#include <algorithm>
#include <cstdlib>

#include "engine/pixel/blend_pixel.h"

namespace tolv {

namespace {

// The colour as seen on opaque white.
uint32_t seedMarkOnWhite(uint32_t c)
{
    if (c == 0)
        return 0xFFFFFFFFu;
    if ((c >> 24) == 0xFF)
        return c;
    uint8_t dst[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const uint8_t src[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
    blendPixelNormal(dst, src, 255);
    return uint32_t(dst[0]) | (uint32_t(dst[1]) << 8) | (uint32_t(dst[2]) << 16) | (uint32_t(dst[3]) << 24);
}

int32_t seedMarkChannelDiff(uint32_t a, uint32_t b, int32_t shift)
{
    return std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF));
}

// The walk shared by every depth: read(tile, i, j) gives pixel (i, j) of an allocated tile of
// the image, differs(v) the test against the seed, whose very value never differs.
template <class TileImage, class Read, class Differs>
void seedMarkTiles(const CImageTile<TileImage>& image, CImageTile<CImage8>& mask, const TRect* tiles,
                   typename CImageTile<TileImage>::Pixel seed, Read read, Differs differs)
{
    const int32_t firstRow = tiles ? std::max(tiles->y, 0) : 0;
    const int32_t endRow = tiles ? std::min(tiles->y + tiles->h, mask.tilesY()) : mask.tilesY();
    const int32_t firstCol = tiles ? std::max(tiles->x, 0) : 0;
    const int32_t endCol = tiles ? std::min(tiles->x + tiles->w, mask.tilesX()) : mask.tilesX();
    for (int32_t row = firstRow; row < endRow; ++row)
        for (int32_t col = firstCol; col < endCol; ++col) {
            typename CImageTile<TileImage>::Pixel fill = image.defaultFill();
            const TileImage* tile = image.containsTile(col, row) ? image.tileAndFill(col, row, fill) : nullptr;
            if (!tile) {
                if (differs(fill))
                    mask.setTileFill(col, row, 255);
                continue;
            }
            CImage8* target = mask.tileForWrite(col, row);
            if (!target)
                continue;
            // The row is read aside and every mask pixel stored, kept or marked: the test loop then
            // neither branches nor may overlap the mask, and runs on vectors where the test allows.
            // The 32-bit test is no vector loop: there a row all of the seed's value, most rows
            // inside a region of one colour, is passed over, as it marks nothing.
            using Pixel = typename CImageTile<TileImage>::Pixel;
            Pixel values[tileSide];
            for (int32_t j = 0; j < tileSide; ++j) {
                for (int32_t i = 0; i < tileSide; ++i)
                    values[i] = read(*tile, i, j);
                if constexpr (CImageTile<TileImage>::isDepth32) {
                    bool plain = true;
                    for (int32_t i = 0; i < tileSide; ++i)
                        plain &= values[i] == seed;
                    if (plain)
                        continue;
                }
                uint8_t* out = target->pixels + size_t(j) * size_t(target->stride);
                for (int32_t i = 0; i < tileSide; ++i)
                    out[i] = differs(values[i]) ? uint8_t(255) : out[i];
            }
        }
}

bool seedMarkInside(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return x >= 0 && y >= 0 && x < w && y < h;
}

} // namespace

bool colourDiffersFromSeed(uint32_t value, uint32_t seed, int32_t tolerance)
{
    if (value == seed)
        return false;
    if (tolerance <= 1 || seedMarkChannelDiff(value, seed, 24) > tolerance)
        return true;
    const uint32_t v = seedMarkOnWhite(value);
    const uint32_t s = seedMarkOnWhite(seed);
    const int32_t sum = seedMarkChannelDiff(v, s, 16) + seedMarkChannelDiff(v, s, 8) + seedMarkChannelDiff(v, s, 0);
    return sum > 3 * tolerance;
}

void markDifferentFromSeed(const CImageTile<CImage32>& image, CImageTile<CImage8>& mask, int32_t x, int32_t y,
                           int32_t tolerance, const TRect* tiles)
{
    const uint32_t seed = seedMarkInside(x, y, image.width(), image.height()) ? image.getPixel32(x, y) : 0;
    seedMarkTiles(
        image, mask, tiles, seed,
        [](const CImage32& tile, int32_t i, int32_t j) {
            const uint8_t* p = tile.pixels + size_t(j) * size_t(tile.stride) + size_t(i) * 4;
            return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        },
        [seed, tolerance](uint32_t v) { return v != seed && colourDiffersFromSeed(v, seed, tolerance); });
}

void markDifferentFromSeed(const CImageTile<CImage8>& image, CImageTile<CImage8>& mask, int32_t x, int32_t y,
                           int32_t tolerance, const TRect* tiles)
{
    const uint8_t seed = seedMarkInside(x, y, image.width(), image.height()) ? image.getPixel8(x, y) : 0;
    // Unequal by more than the tolerance, in bytes: a tolerance below 0 marks every other value.
    const auto limit = uint8_t(std::clamp(tolerance, 0, 255));
    seedMarkTiles(
        image, mask, tiles, seed,
        [](const CImage8& tile, int32_t i, int32_t j) {
            return tile.pixels[size_t(j) * size_t(tile.stride) + size_t(i)];
        },
        [seed, limit](uint8_t v) { return uint8_t(v > seed ? v - seed : seed - v) > limit; });
}

void markDifferentFromSeed(const CImageTile<CImage1>& image, CImageTile<CImage8>& mask, int32_t x, int32_t y,
                           const TRect* tiles)
{
    const int32_t seed = seedMarkInside(x, y, image.width(), image.height()) ? (image.getPixel1(x, y) ? 1 : 0) : 0;
    seedMarkTiles(
        image, mask, tiles, uint8_t(seed),
        [](const CImage1& tile, int32_t i, int32_t j) {
            return uint8_t((tile.pixels[size_t(j) * size_t(tile.stride) + size_t(i >> 3)] >> (i & 7)) & 1);
        },
        [seed](uint8_t v) { return (v ? 1 : 0) != seed; });
}

} // namespace tolv
