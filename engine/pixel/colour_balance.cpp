/*
 * Tints one pixel by compositing up to six pure colours over a copy of it, then joins the hue and
 * chroma of that mixture to the luma measured beforehand, so the tint moves the colour while
 * brightness stays close to its start.
 */
#include "engine/pixel/colour_balance.h"

#include <algorithm>
#include <cstdlib>

#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/pixel_bytes.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

void colorBalancePixel(uint32_t& pixel, const TColorBalanceParam& params)
{
    const int l = lightness(&pixel);
    if (l < 2 || l > 253)
        return;
    double hue = 0.0;
    double chroma = 0.0;
    double luma = 0.0;
    rgbToHcy(pixel, hue, chroma, luma);
    // Rises from 2 at lightness 2 to 128 at lightness 128; an amount of 100 there gives opacity
    // 12800 >> 9 = 25.
    const int64_t weight = 128 - std::abs(l - 128);

    const int32_t amounts[6] = {params.red, params.yellow, params.green, params.cyan, params.blue, params.magenta};
    static constexpr uint32_t primaries[6] = {0xffff0000u, 0xffffff00u, 0xff00ff00u,
                                              0xff00ffffu, 0xff0000ffu, 0xffff00ffu};
    uint32_t mixed = pixel;
    for (int i = 0; i < 6; ++i) {
        if (amounts[i] <= 0)
            continue;
        // Large amounts saturate at full strength instead of wrapping the opacity byte.
        const auto opacity = static_cast<uint8_t>(std::min<int64_t>((amounts[i] * weight) >> 9, 255));
        blendPixelNormal(pixelBytes(&mixed), pixelBytes(&primaries[i]), opacity);
    }

    double mixedLuma = 0.0;
    // Replaces hue and chroma with the mixture's, while luma still holds the original pixel's;
    // mixedLuma is discarded.
    rgbToHcy(mixed, hue, chroma, mixedLuma);
    int r = 0;
    int g = 0;
    int b = 0;
    hcyToRgb(hue, chroma, luma, r, g, b);
    pixel = (pixel & 0xff000000u) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8)
        | static_cast<uint32_t>(b);
}

} // namespace tolv
