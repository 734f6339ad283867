/*
 * Averages the pixels under a disc of a tiled image: plainly for 16-bit values, weighted by alpha
 * for 64-bit colours. Both averages pass a lambda holding their running sums to visitDiscPixels,
 * which walks the disc and hands over each pixel as a 64-bit word. Pixels outside the image are
 * neither summed nor counted, so a disc across an edge averages only the part inside.
 */
#include "engine/tileops/round_dab.h"

#include <cstdint>
#include <vector>

#include "engine/geometry/disc_spans.h"
#include "engine/tile/image_tile.h"

namespace tolv {

namespace {

// Calls visit with every pixel value under the disc spans of radius r about (x, y) that lies
// inside the image; unallocated tiles give their fill.
template <class TileImage, class Visit>
void visitDiscPixels(const CImageTile<TileImage>& image, int32_t x, int32_t y, int32_t r, Visit&& visit)
{
    std::vector<TIntPoint> spans;
    makeDiscSpans(spans, r);
    // Spans come as pairs of points: left end at k, right end at k + 1, both inclusive, with the
    // row taken from the left one.
    for (size_t k = 0; k + 1 < spans.size(); k += 2) {
        const int32_t py = y + spans[k].y;
        if (py < 0 || py >= image.height())
            continue;
        for (int32_t dx = spans[k].x; dx <= spans[k + 1].x; ++dx) {
            const int32_t px = x + dx;
            if (px < 0 || px >= image.width())
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            const auto* p = image.pixelAndFill(px, py, fill);
            visit(uint64_t(p ? *p : fill));
        }
    }
}

} // namespace

uint16_t averageInDisc(const CImageTile<CImage16>& image, int32_t x, int32_t y, int32_t r)
{
    if (r <= 0)
        return 0;
    uint64_t sum = 0;
    uint64_t count = 0;
    visitDiscPixels(image, x, y, r, [&](uint64_t v) {
        sum += v;
        ++count;
    });
    return count ? uint16_t(sum / count) : 0;
}

uint64_t averageColourInDisc(const CImageTile<CImage64>& image, int32_t x, int32_t y, int32_t r)
{
    if (r <= 0)
        return 0;
    uint64_t count = 0;
    uint64_t sums[4] = {0, 0, 0, 0};
    visitDiscPixels(image, x, y, r, [&](uint64_t v) {
        const uint64_t a = v >> 48;
        // Weighting by alpha keeps the colour of transparent pixels out of the mean. A product of
        // two 16-bit numbers stays below 2^32, so the 64-bit sums have ample room.
        for (int ch = 0; ch < 3; ++ch)
            sums[ch] += ((v >> (16 * ch)) & 0xffff) * a;
        sums[3] += a;
        ++count;
    });
    // Without any alpha there is no colour to recover, and the division below would be by zero.
    if (count == 0 || sums[3] == 0)
        return 0;
    // Alpha is divided by the pixel count, colour by the alpha sum. A pixel with alpha 65535 and
    // channel 1000 beside a fully transparent one gives alpha 32767 and channel 1000.
    uint64_t out = (sums[3] / count) << 48;
    for (int ch = 0; ch < 3; ++ch)
        out |= (sums[ch] / sums[3]) << (16 * ch);
    return out;
}

} // namespace tolv
