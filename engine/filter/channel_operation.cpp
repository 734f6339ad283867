/*
 * Rebuilds each selected pixel of a 32-bit layer from its own four bytes, taking for every output
 * channel a source channel, a complement, a constant or the grey mean. The four selectors reach
 * the tile jobs as one record; channelOperationTile gets the fresh byte from channelSource and
 * weights it against the old one by the selection byte.
 */
#include "engine/filter/colour_filter_pixels.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_tile_jobs.h"

namespace tolv {

namespace {

struct TChannelSelectors {
    int32_t selector[4]; // output A, R, G, B
};

uint32_t channelSource(int32_t selector, uint32_t pixel, uint32_t own)
{
    const uint32_t a = filterChannel(pixel, 24);
    const uint32_t r = filterChannel(pixel, 16);
    const uint32_t g = filterChannel(pixel, 8);
    const uint32_t b = filterChannel(pixel, 0);
    // An unweighted mean, truncated: pure red (255, 0, 0) gives 85, and its complement 170.
    const uint32_t grey = (r + g + b) / 3;
    switch (selector) {
    case 0:
        return a;
    case 1:
        return r;
    case 2:
        return g;
    case 3:
        return b;
    case 4:
        return 255 - a;
    case 5:
        return 255 - r;
    case 6:
        return 255 - g;
    case 7:
        return 255 - b;
    case 8:
        return 0;
    case 9:
        return 255;
    case 10:
        return grey;
    case 11:
        return 255 - grey;
    default:
        return own;
    }
}

void channelOperationTile(const TFilterTileJob<TChannelSelectors>& job)
{
    constexpr int kShifts[4] = {24, 16, 8, 0};
    // Unlike the other colour filters it rewrites transparent pixels too, but not unselected ones.
    forEachSelectedPixel(job, true, [&](int32_t, int32_t, uint32_t& value, uint32_t m) {
        // All four outputs read this untouched copy, so channels can trade places: selectors 0, 3,
        // 2, 1 swap red and blue.
        const uint32_t old = value;
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const uint32_t own = filterChannel(old, kShifts[c]);
            const uint32_t fresh = channelSource(job.params->selector[c], old, own);
            out |= (m == 255 ? fresh : (fresh * m + own * (255 - m)) / 255) << kShifts[c];
        }
        value = out;
    });
}

} // namespace

void CFilterApplier::channelOperation(CImageTile<CImage32>& layer, int32_t alpha, int32_t red, int32_t green,
                                      int32_t blue) const
{
    const TChannelSelectors selectors{{alpha, red, green, blue}};
    // Selector 9 for alpha makes even transparent pixels opaque, so the walk cannot be limited to
    // painted tiles.
    runFilterTiles(*this, layer, selectors, EFilterTileVisit::everySlot, channelOperationTile);
}

} // namespace tolv
