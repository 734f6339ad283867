/*
 * Scans a target quad and blends a source sample into each pixel that scanQuad hands to the
 * callback. The optional mask, read at the target position plus an offset, scales the opacity
 * pixel by pixel.
 */
#include "engine/tileops/tiled_fill_quad.h"

#include <cstdint>

#include "engine/geometry/quad.h"
#include "engine/geometry/quad_scan.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"

namespace tolv {

bool drawQuad(CImageTile<CImage32>& image, const CImageTile<CImage32>& source, const CImageTile<CImage8>* mask,
              int32_t maskX, int32_t maskY, const TQuad& quad, const TResampleParam& param)
{
    const uint32_t mode = param.interpolation;
    const int64_t centre = mode == TResampleParam::bilinear || mode == TResampleParam::bicubic ? 0x8000 : 0;
    return scanQuad(quad, image.width(), image.height(), centre, [&](int32_t x, int32_t j, int64_t S, int64_t T) {
        const uint32_t colour = source.sampleQuad(mode, S, T);
        uint8_t opacity = param.opacity;
        if (mask) {
            const int64_t mx = int64_t(x) + maskX;
            const int64_t my = int64_t(j) + maskY;
            // The sums are 64-bit so that a large offset cannot wrap; a position beyond int32
            // counts as mask 0 and leaves the pixel untouched.
            const uint32_t m =
                quadScanFitsInt32(mx) && quadScanFitsInt32(my) ? mask->getPixel8(int32_t(mx), int32_t(my)) : 0;
            if (m == 0)
                return;
            if (m != 255) {
                // Divides by 255 without a division, rounding down: m 128 at opacity 255 gives v
                // 32641, and (32641 + 127) >> 8 is 128.
                const uint32_t v = m * param.opacity + 1;
                opacity = uint8_t((v + (v >> 8)) >> 8);
            }
        }
        image.blendPixel(x, j, colour, opacity);
    });
}

} // namespace tolv
