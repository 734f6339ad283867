/*
 * Pulls red and blue apart: a selected pixel that is not transparent keeps its alpha and green,
 * while its red and blue come from two displaced places in source. The tile jobs write the layer
 * but read colours from source, which has to be a separate image, or displaced reads would meet
 * pixels already changed.
 */
#include "engine/filter/colour_filter_pixels.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_tile_jobs.h"

namespace tolv {

namespace {

struct TAberrationParam {
    const CImageTile<CImage32>* source;
    int32_t dx;
    int32_t dy;
};

// Outside the source (and in absent slots of fill 0) a pixel reads as 0.
uint32_t aberrationSourcePixel(const CImageTile<CImage32>& source, int64_t x, int64_t y)
{
    if (x < 0 || y < 0 || x >= source.width() || y >= source.height())
        return 0;
    return source.getPixel32(int32_t(x), int32_t(y));
}

void chromaticAberrationTile(const TFilterTileJob<TAberrationParam>& job)
{
    const TAberrationParam& p = *job.params;
    for (int32_t i = 0; i < 128; ++i)
        for (int32_t j = 0; j < 128; ++j) {
            const int64_t x = int64_t(job.originX) + j;
            const int64_t y = int64_t(job.originY) + i;
            const uint32_t m = job.applier->selectionByte(int32_t(x), int32_t(y));
            if (m == 0)
                continue;
            const uint32_t s = aberrationSourcePixel(*p.source, x, y);
            // The pixel's own alpha decides, so the fringes stay within the painted shape; the
            // displaced pixels lend their bytes whatever their alpha.
            if ((s >> 24) == 0)
                continue;
            const uint32_t red = filterChannel(aberrationSourcePixel(*p.source, x + p.dx, y + p.dy), 16);
            // dx parts the two channels, dy moves both the same way: with (3, 1), pixel (0, 0)
            // takes red from (3, 1) and blue from (-3, 1), which lies outside and gives 0.
            const uint32_t blue = filterChannel(aberrationSourcePixel(*p.source, x - p.dx, y + p.dy), 0);
            // At m = 51 an own red of 100 and a fetched 200 give (100 x 204 + 200 x 51) / 255 =
            // 120.
            const uint32_t r = job.applier->selection ? (filterChannel(s, 16) * (255 - m) + red * m) / 255 : red;
            const uint32_t b = job.applier->selection ? (blue * m + filterChannel(s, 0) * (255 - m)) / 255 : blue;
            *job.tile->pixelPtr(j, i) = (s & 0xFF00FF00u) | r << 16 | b;
        }
}

} // namespace

void CFilterApplier::chromaticAberration(CImageTile<CImage32>& layer, const CImageTile<CImage32>& source, int32_t dx,
                                         int32_t dy) const
{
    const TAberrationParam param{&source, dx, dy};
    runFilterTiles(*this, layer, param, EFilterTileVisit::painted, chromaticAberrationTile);
}

} // namespace tolv
