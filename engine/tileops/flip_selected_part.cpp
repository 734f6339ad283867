/*
 * Flips the masked part of a layer by cutting it out into an empty image of the same size,
 * flipping that copy and combining it with what was left behind. flipSelectedPartOf runs these
 * steps for every depth, and the TFlipPart structs supply the pixel arithmetic. The order matters:
 * the copy must be complete before it is flipped, and the image must have lost its selected amount
 * before the copy lands on it.
 */
#include "engine/tileops/flip_selected_part.h"

#include <algorithm>

#include "engine/pixel/blend_pixel_word.h"
#include "engine/tileops/flip_rect.h"

namespace tolv {

namespace {

// What a depth takes out of the image (taken), keeps in the flipped copy (kept) and how the copy
// lands back (landed) for a pixel of value v under mask value m.
struct TFlipPart1 {
    static uint8_t read(const CImageTile<CImage1>& image, int32_t x, int32_t y) { return image.getPixel1(x, y); }
    // taken and kept split at the same threshold, so a 1-bit pixel goes whole to one side: at m =
    // 127 it stays, at m = 128 it moves.
    static uint8_t taken(uint8_t v, uint32_t m) { return m >= 128 ? 0 : v; }
    static uint8_t kept(uint8_t v, uint32_t m) { return m < 128 ? 0 : v; }
    static uint8_t landed(uint8_t d, uint8_t s) { return d | s; }
};

struct TFlipPart8 {
    static uint8_t read(const CImageTile<CImage8>& image, int32_t x, int32_t y) { return image.getPixel8(x, y); }
    // The mask is subtracted, not multiplied. For v = 200 and m = 100, 100 stays in the image and
    // kept gives 200 - 155 = 45, so a partly selected value does not split into parts that add up
    // to it; at m = 255 it moves whole.
    static uint8_t taken(uint8_t v, uint32_t m) { return uint8_t(std::max(0, int32_t(v) - int32_t(m))); }
    static uint8_t kept(uint8_t v, uint32_t m) { return uint8_t(std::max(0, int32_t(v) - int32_t(255 - m))); }
    // The larger of the two: flipped content of 128 over 127 gives 128, not the 255 that a
    // bitwise combine would make of it.
    static uint8_t landed(uint8_t d, uint8_t s) { return std::max(d, s); }
};

// Lowers alpha by m and keeps the colour bits. When nothing is left the whole word becomes 0,
// colour included, which lets the landing loop recognise an empty pixel by comparing with 0.
uint32_t flipPartLessAlpha(uint32_t v, uint32_t m)
{
    const uint32_t alpha = v >> 24;
    if (alpha <= m)
        return 0;
    return (v & 0x00ffffffu) | ((alpha - m) << 24);
}

struct TFlipPart32 {
    static uint32_t read(const CImageTile<CImage32>& image, int32_t x, int32_t y) { return image.getPixel32(x, y); }
    static uint32_t taken(uint32_t v, uint32_t m) { return flipPartLessAlpha(v, m); }
    static uint32_t kept(uint32_t v, uint32_t m) { return flipPartLessAlpha(v, 255 - m); }
    static uint32_t landed(uint32_t d, uint32_t s) { return blendNormalAlphaWord(d, s, 255); }
};

template <class Depth, class TileImage>
bool flipSelectedPartOf(CImageTile<TileImage>& image, const CImageTile<CImage8>& mask, const TRect& bounds, int32_t dx,
                        int32_t dy, bool horizontal)
{
    // The copy starts empty: pixels outside the mask's content hold nothing selected, so only
    // the content rectangle needs to be carried over.
    CImageTile<TileImage> part;
    // The copy is sized before the image is touched, so a failure here leaves the image as it was.
    if (!part.resize(image.width(), image.height()))
        return false;
    // The limits keep (u, v) inside the mask and (u + dx, v + dy) inside the image. With bounds.x
    // = 4 and dx = -10 the loop starts at u = 10, which is image column 0.
    const int32_t x0 = std::max({bounds.x, 0, -dx});
    const int32_t y0 = std::max({bounds.y, 0, -dy});
    const int32_t x1 = std::min({bounds.x + bounds.w, mask.width(), image.width() - dx});
    const int32_t y1 = std::min({bounds.y + bounds.h, mask.height(), image.height() - dy});
    for (int32_t v = y0; v < y1; ++v) {
        for (int32_t u = x0; u < x1; ++u) {
            const uint32_t m = mask.getPixel8(u, v);
            if (m == 0)
                continue;
            // Both results come from this one reading; reading again after the image was written
            // would give kept the reduced value.
            const auto value = Depth::read(image, u + dx, v + dy);
            part.setPixel(u + dx, v + dy, Depth::kept(value, m));
            image.setPixel(u + dx, v + dy, Depth::taken(value, m));
        }
    }
    // The rectangle is deliberately not clipped, because clipping would move the flip axis. With x
    // = -6 and width 20, column 0 goes to column 13 - 6 = 7, as it would if the whole selection
    // were inside the image.
    const TRect flipped(bounds.x + dx, bounds.y + dy, bounds.w, bounds.h);
    if (horizontal)
        mirrorRect(part, flipped);
    else
        upsideDownRect(part, flipped);
    const int32_t fx0 = std::max(flipped.x, 0);
    const int32_t fy0 = std::max(flipped.y, 0);
    const int32_t fx1 = std::min(flipped.x + flipped.w, image.width());
    const int32_t fy1 = std::min(flipped.y + flipped.h, image.height());
    for (int32_t y = fy0; y < fy1; ++y) {
        for (int32_t x = fx0; x < fx1; ++x) {
            // Zero means that nothing landed here. Otherwise the image pixel read for landed
            // already lacks its own selected amount, so old and flipped content are not counted
            // twice.
            const auto s = Depth::read(part, x, y);
            if (s != 0)
                image.setPixel(x, y, Depth::landed(Depth::read(image, x, y), s));
        }
    }
    return true;
}

} // namespace

bool flipSelectedPart1(CImageTile<CImage1>& image, const CImageTile<CImage8>& mask, const TRect& bounds, int32_t dx,
                       int32_t dy, bool horizontal)
{
    return flipSelectedPartOf<TFlipPart1>(image, mask, bounds, dx, dy, horizontal);
}

bool flipSelectedPart8(CImageTile<CImage8>& image, const CImageTile<CImage8>& mask, const TRect& bounds, int32_t dx,
                       int32_t dy, bool horizontal)
{
    return flipSelectedPartOf<TFlipPart8>(image, mask, bounds, dx, dy, horizontal);
}

bool flipSelectedPart32(CImageTile<CImage32>& image, const CImageTile<CImage8>& mask, const TRect& bounds, int32_t dx,
                        int32_t dy, bool horizontal)
{
    return flipSelectedPartOf<TFlipPart32>(image, mask, bounds, dx, dy, horizontal);
}

} // namespace tolv
