/*
 * Saturates and darkens an image's pixels in place where a mask is set. applyEdgeTint clips the
 * area to both images and walks the tile slots it touches, skipping those without a mask tile;
 * applyEdgeTintTile scales each mask byte by the strength, and tintEdgePixel changes the pixel.
 */
#include "engine/mask/edge_tint.h"

#include <algorithm>

#include "engine/geometry/clip.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/div255.h"
#include "engine/tile/tile_traits.h"

namespace tolv {

namespace {

constexpr uint8_t edgeTintBlack[4] = {0, 0, 0, 255};

void tintEdgePixel(uint32_t& pixel, uint32_t h, int mode)
{
    double hue = 0.0;
    double saturation = 0.0;
    double value = 0.0;
    pixelToHsv(pixel, hue, saturation, value);
    // A grey has no hue of its own, so raising its saturation would give it a false colour; it can
    // only be darkened.
    if (saturation != 0.0)
        hsvToPixel(hue, std::min(1.0, saturation + h / 255.0 * 0.25), value, &pixel);
    // Whole division: h = 255 gives 25 or 85, while h below 10 (mode 0) or below 3 (mode 1)
    // darkens nothing.
    const uint32_t opacity = mode == 0 ? h / 10 : mode == 1 ? h / 3 : 0;
    if (opacity != 0)
        blendPixelNormal(reinterpret_cast<uint8_t*>(&pixel), edgeTintBlack, uint8_t(opacity));
}

} // namespace

void applyEdgeTintTile(const CImage8& maskTile, CImage32& imageTile, const TRect& area, int mode, int strength)
{
    const uint32_t s = uint32_t(std::clamp(strength, 0, 255));
    TRect r = area;
    if (s == 0 || !clipRect(std::min(maskTile.width, imageTile.width), std::min(maskTile.height, imageTile.height), r))
        return;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        const uint8_t* m = maskTile.pixels + size_t(y) * size_t(maskTile.stride);
        uint32_t* row = imageTile.rowWrite(y);
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const uint32_t g = m[x];
            if (g == 0)
                continue;
            // With s = 128, g = 100 gives h = 50; with s = 1 it gives 0, and the pixel skips the
            // trip through HSV.
            const uint32_t h = s == 255 ? g : div255Round(s * g);
            if (h != 0)
                tintEdgePixel(row[x], h, mode);
        }
    }
}

void applyEdgeTint(const CImageTile<CImage8>& mask, CImageTile<CImage32>& image, int mode, int strength,
                   const TRect* rect)
{
    TRect area(0, 0, mask.width(), mask.height());
    if (rect)
        area = *rect;
    if (!clipRect(mask.width(), mask.height(), area) || !clipRect(image.width(), image.height(), area))
        return;
    const int32_t right = area.x + area.w;
    const int32_t bottom = area.y + area.h;
    // The last slot comes from bottom - 1, so an area ending on a tile boundary does not reach the
    // next slot.
    for (int32_t row = area.y >> tileShift; row <= (bottom - 1) >> tileShift; ++row) {
        for (int32_t col = area.x >> tileShift; col <= (right - 1) >> tileShift; ++col) {
            const CImage8* maskTile = mask.tileAt(col, row);
            if (!maskTile)
                continue;
            // A slot holding only transparent black stays as it is under the tint; one holding
            // another fill gets its tile, or its pixels along the edge would stay untinted.
            uint32_t fill = 0;
            CImage32* imageTile = image.ownTileAndFill(col, row, fill);
            if (!imageTile && fill != 0)
                imageTile = image.tileForWrite(col, row);
            if (!imageTile)
                continue;
            const int32_t left = col << tileShift;
            const int32_t top = row << tileShift;
            // May start below 0 and run past the tile, as w and h stay whole: area.x = 100 with
            // left = 128 gives -28. applyEdgeTintTile clips it.
            TRect local(area.x - left, area.y - top, area.w, area.h);
            applyEdgeTintTile(*maskTile, *imageTile, local, mode, strength);
        }
    }
}

} // namespace tolv
