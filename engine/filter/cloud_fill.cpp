/*
 * Paints fractal noise in two passes: the first stores a value for every position of the work area
 * and finds the lowest and highest, the second stretches that range over a table of 256 colours
 * and writes the layer. The second cannot start earlier, because the range is known only once all
 * values exist. cloud32 and cloud8 differ in the table they build from the two colours and share
 * the rest.
 */
#include "engine/base/gradient_noise.h"
#include "engine/base/random.h"
#include "engine/filter/cloud_param.h"
#include "engine/filter/filter_applier.h"

#include <algorithm>
#include <memory>
#include <new>

namespace tolv {

namespace {

// Noise units span at most this many pixels, so large rectangles keep their detail.
constexpr int32_t cloudUnitMax = 512;

// Index 0 gives b and 255 gives a, truncated between: b = 10, a = 20, i = 128 gives 3830 / 255 =
// 15.
uint32_t cloudBlend(uint32_t b, uint32_t a, int32_t i)
{
    return (b * uint32_t(255 - i) + a * uint32_t(i)) / 255;
}

template <class TileImage, class Pixel>
bool cloudFill(const CFilterApplier& applier, CImageTile<TileImage>& layer, const Pixel (&table)[256],
               const TCloudParam& param)
{
    // Not clipped to the layer: positions outside it still get noise and count towards the range,
    // so clipping here would change the contrast and placing of the pattern.
    const TRect r = applier.workArea(layer.width(), layer.height());
    const int32_t smaller = std::min(r.w, r.h);
    if (smaller <= 0)
        return false;
    // A 1000 x 300 area has 300 pixels to the unit and so spans about 3.3 units across and 1 down.
    const double unit = std::min(cloudUnitMax, smaller);
    const size_t count = size_t(r.w) * size_t(r.h);
    // Allocated before the first write, so a failure leaves the layer as it was.
    std::unique_ptr<float[]> values(new (std::nothrow) float[count]);
    if (!values)
        return false;
    // Seeding has to come before the two draws, which set the noise coordinates of the area's top
    // left corner.
    seedRandom(uint32_t(param.seed));
    const int32_t t = randomValue();
    const int32_t u = randomValue();
    const double x0 = t % 255;
    const double y0 = u % 255;
    float smallest = 99999.0f;
    float largest = -99999.0f;
    for (int32_t j = 0; j < r.h; ++j) {
        double sx = x0;
        for (int32_t i = 0; i < r.w; ++i, sx += 1.0 / unit) {
            const float v = float(fractalNoise(sx, y0 + j / unit, 0.0, param.octaves, param.persistence, -1, nullptr));
            values[size_t(j) * size_t(r.w) + size_t(i)] = v;
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
    }
    float range = largest - smallest;
    // Flat noise would divide by zero; with a range of 1 every pixel gets index 0, the colour b.
    if (range == 0.0f)
        range = 1.0f;
    for (int32_t j = 0; j < r.h; ++j)
        for (int32_t i = 0; i < r.w; ++i) {
            const int64_t x = int64_t(r.x) + i;
            const int64_t y = int64_t(r.y) + j;
            if (x < 0 || y < 0 || x >= layer.width() || y >= layer.height())
                continue;
            const float v = values[size_t(j) * size_t(r.w) + size_t(i)];
            // The lowest value gives 0, the middle 127.75, cut to 127, and the highest 255.5, cut
            // to 255; the clamp keeps the index inside the table.
            const Pixel c = table[std::clamp(int32_t((v - smallest) / range * 255.5f), 0, 255)];
            Pixel fill = 0;
            Pixel* p = layer.ownPixelAndFill(int32_t(x), int32_t(y), fill);
            if (!p) {
                // Where the slot has no pixel of its own and its fill already is the colour,
                // nothing is written and no tile is asked for.
                if (c == fill)
                    continue;
                p = layer.pixelForWrite(int32_t(x), int32_t(y));
                if (!p)
                    continue;
            }
            if (!applier.selection) {
                *p = c;
                continue;
            }
            const uint8_t opacity = applier.selectionByte(int32_t(x), int32_t(y));
            // With a selection p is not written through; getting it has made sure of a pixel to
            // blend on, and the tile now mixes the colour in at the selection byte.
            TileImage* tile = layer.ownTileAt(int32_t(x / tileSide), int32_t(y / tileSide));
            if (tile)
                tile->blendPixel(int32_t(x % tileSide), int32_t(y % tileSide), c, opacity);
        }
    return true;
}

} // namespace

bool CFilterApplier::cloud32(CImageTile<CImage32>& layer, uint32_t a, uint32_t b, const TCloudParam& param) const
{
    uint32_t table[256];
    for (int32_t i = 0; i < 256; ++i) {
        // The result is always opaque: the alpha bytes of a and b are ignored.
        uint32_t c = 0xFF000000u;
        for (int32_t shift = 0; shift < 24; shift += 8)
            c |= cloudBlend((b >> shift) & 0xFF, (a >> shift) & 0xFF, i) << shift;
        table[i] = c;
    }
    return cloudFill(*this, layer, table, param);
}

bool CFilterApplier::cloud8(CImageTile<CImage8>& layer, uint32_t a, uint32_t b, const TCloudParam& param) const
{
    uint8_t table[256];
    // Just the low byte of a and b counts here.
    for (int32_t i = 0; i < 256; ++i)
        table[i] = uint8_t(cloudBlend(b & 0xFF, a & 0xFF, i));
    return cloudFill(*this, layer, table, param);
}

} // namespace tolv
