/*
 * Draws one tiled image into another of the same depth by sampling the source at each pixel
 * scanned in a quadrilateral. The drawScaledRotated overloads only build the quad and hand it to
 * fillQuad. There scanQuad calls back with a destination pixel and its source position, sampleQuad
 * turns that position into a value, and putSample writes it by the rule of the image's depth.
 */
#include "engine/tileops/tiled_fill_quad.h"

#include <cstdint>

#include "engine/geometry/quad.h"
#include "engine/geometry/quad_scan.h"
#include "engine/geometry/scaled_rotated_quad.h"
#include "engine/pixel/resample_param.h"
#include "engine/tile/image_tile.h"

namespace tolv {

template <class TileImage>
void putSample(CImageTile<TileImage>& image, int32_t x, int32_t y, typename CImageTile<TileImage>::Pixel sample,
               const TResampleParam& param) requires CImageTile<TileImage>::isLayerDepth
{
    // The opacity plays no part in this branch: a set sample sets the pixel even at opacity 0.
    if constexpr (CImageTile<TileImage>::isDepth1) {
        // Only set bits are drawn: the fill adds to what the target holds.
        if (sample & 1)
            image.setPixel(x, y, 1);
    } else if constexpr (CImageTile<TileImage>::isDepth8) {
        uint32_t a = sample;
        if (param.opacity != 255) {
            // Integer form of sample * opacity / 255, rounded down. Sample 128 at opacity 128
            // gives z = 16385, then (16385 + 64) >> 8 = 64. Sample 254 at opacity 1 gives 0, so
            // nothing is drawn.
            const uint32_t z = uint32_t(sample) * param.opacity + 1;
            a = (z + (z >> 8)) >> 8;
        }
        // Ink at opacity 0 changes nothing; skipping it keeps empty tiles unallocated.
        if (a != 0)
            image.blendPixel(x, y, 255, uint8_t(a));
    } else {
        // Unlike the 8-bit branch, the opacity is not folded into the sample first but passed on
        // for blendPixel to apply.
        image.blendPixel(x, y, sample, param.opacity);
    }
}

template <class TileImage>
bool fillQuad(CImageTile<TileImage>& image, const CImageTile<TileImage>& source, const TQuad& quad,
              const TResampleParam& param) requires CImageTile<TileImage>::isLayerDepth
{
    const uint32_t mode = param.interpolation;
    // The interpolating samplers weigh the pixels whose centres surround the point.
    const int64_t centre = mode == TResampleParam::bilinear || mode == TResampleParam::bicubic ? 0x8000 : 0;
    // The result is scanQuad's own, so true does not mean that a pixel changed.
    return scanQuad(quad, image.width(), image.height(), centre, [&](int32_t x, int32_t y, int64_t S, int64_t T) {
        putSample(image, x, y, source.sampleQuad(mode, S, T), param);
    });
}

template <class TileImage>
bool drawScaledRotated(CImageTile<TileImage>& image, double x, double y, double angle, double sx, double sy, bool flip,
                       const CImageTile<TileImage>& source,
                       const TResampleParam& param) requires CImageTile<TileImage>::isLayerDepth
{
    // The whole source is the rectangle from (0, 0) with the source's full size.
    return drawScaledRotated(image, x, y, angle, sx, sy, flip, source, 0, 0, source.width(), source.height(), param);
}

template <class TileImage>
bool drawScaledRotated(CImageTile<TileImage>& image, double x, double y, double angle, double sx, double sy, bool flip,
                       const CImageTile<TileImage>& source, double s0, double t0, double sw, double sh,
                       const TResampleParam& param) requires CImageTile<TileImage>::isLayerDepth
{
    return fillQuad(image, source, scaledRotatedQuad(x, y, angle, sx, sy, flip, s0, t0, sw, sh), param);
}

// The template bodies live in this .cpp, so other units can link only to the depths instantiated
// here; a further depth needs its own line below.
#define TILED_FILL_QUAD_INSTANTIATE(T)                                                                                 \
    template void putSample(CImageTile<T>&, int32_t, int32_t, CImageTile<T>::Pixel, const TResampleParam&);            \
    template bool fillQuad(CImageTile<T>&, const CImageTile<T>&, const TQuad&, const TResampleParam&);                 \
    template bool drawScaledRotated(CImageTile<T>&, double, double, double, double, double, bool,                      \
                                    const CImageTile<T>&, const TResampleParam&);                                      \
    template bool drawScaledRotated(CImageTile<T>&, double, double, double, double, double, bool,                      \
                                    const CImageTile<T>&, double, double, double, double, const TResampleParam&);

TILED_FILL_QUAD_INSTANTIATE(CImage1)
TILED_FILL_QUAD_INSTANTIATE(CImage8)
TILED_FILL_QUAD_INSTANTIATE(CImage32)

#undef TILED_FILL_QUAD_INSTANTIATE

} // namespace tolv
