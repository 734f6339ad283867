#include "engine/image/transformed_image.h"

#include <cmath>

#include "engine/geometry/quad_scan.h"
#include "engine/image/image_sampler.h"
#include "engine/pixel/blend_pixel_word.h"

namespace tolv {

namespace {

// Half a source pixel in 16.16: bilinear weights are centred on source pixel centres.
constexpr int64_t transformedSmoothCentre = 0x8000;
constexpr uint32_t transformedOpaque = 255;

} // namespace

bool drawTransformedImage(CImage32& destination, const CImage32& source, const TImageTransform& transform)
{
    const double sw = source.width;
    const double sh = source.height;
    const double hw = sw * 0.5;
    const double hh = sh * 0.5;
    const double m = transform.mirror ? -1.0 : 1.0;
    const double k = transform.scale;
    const double c = std::cos(transform.angle);
    const double n = std::sin(transform.angle);
    // The source's corners in the order top-left, top-right, bottom-right, bottom-left; a mirror
    // swaps the sides they land on, not the texture coordinates.
    const double local[4][2] = {{-hw * m, -hh}, {hw * m, -hh}, {hw * m, hh}, {-hw * m, hh}};
    const double texture[4][2] = {{0, 0}, {sw, 0}, {sw, sh}, {0, sh}};
    TQuad quad;
    for (int32_t i = 0; i < 4; ++i) {
        const double px = local[i][0] * k;
        const double py = local[i][1] * k;
        quad.addVertex(px * c - py * n + transform.x, px * n + py * c + transform.y, texture[i][0], texture[i][1]);
    }
    return fillTexturedQuad(destination, source, quad, transform.opacity, transform.smooth != 0);
}

bool fillTexturedQuad(CImage32& destination, const CImage32& source, const TQuad& quad, uint8_t opacity, bool smooth)
{
    const int64_t centre = smooth ? transformedSmoothCentre : 0;
    // Rows are reached through the image's own row access once per row (the walker visits a
    // row's pixels in turn), not per pixel.
    int32_t destinationY = -1;
    uint32_t* destinationRow = nullptr;
    int32_t sourceY = -1;
    const uint32_t* sourceRow = nullptr;
    // The walker steps texture positions in 64 bits, so large scales and far placements cannot
    // wrap around; a bilinear position beyond 32 bits lies far outside the source and reads as
    // transparent.
    return scanQuad(quad, destination.width, destination.height, centre,
                    [&](int32_t x, int32_t y, int64_t s, int64_t t) {
                        uint32_t sample = 0;
                        if (smooth) {
                            if (!quadScanFitsInt32(s) || !quadScanFitsInt32(t))
                                return;
                            sampleBilinear(source, int32_t(s), int32_t(t), sample);
                        } else {
                            const int64_t sx = s >> 16;
                            const int64_t sy = t >> 16;
                            if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height)
                                return;
                            if (sy != sourceY) {
                                sourceY = int32_t(sy);
                                sourceRow = source.pixelPtrUnchecked(0, sourceY);
                            }
                            sample = sourceRow[sx];
                        }
                        if (y != destinationY) {
                            destinationY = y;
                            destinationRow = destination.pixelPtrUnchecked(0, y);
                        }
                        // An opaque sample at full opacity replaces the pixel and a transparent one
                        // leaves it, as the blend itself would; most pictures are mostly one or the other.
                        const uint32_t alpha = sample >> 24;
                        if (alpha == 0)
                            return;
                        if (alpha == transformedOpaque && opacity == transformedOpaque)
                            destinationRow[x] = sample;
                        else
                            destinationRow[x] = blendNormalAlphaWord(destinationRow[x], sample, opacity);
                    });
}

} // namespace tolv
