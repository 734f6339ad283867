#include "engine/filter/auto_threshold.h"
#include "engine/filter/pixel_op_walk.h"
#include "engine/filter/positional_tile_walk.h"
#include "engine/image/halftone_pattern.h"
#include "engine/pixel/pixel_density.h"

namespace tolv {

namespace {

// Threads are used from two on, whatever the size of the target.
constexpr int32_t binarizeMinimumThreads = 2;

struct TBinarizeOp {
    uint32_t threshold;
    void operator()(uint32_t& p, uint32_t m) const
    {
        if (m != 0)
            p = pixelDensity(&p) < threshold ? 0u : 0xFF000000u;
    }
    void operator()(uint8_t& v, uint32_t m) const
    {
        if (m != 0)
            v = v >= threshold ? 255 : 0;
    }
};

uint32_t halftoneInk(uint32_t, bool ink)
{
    return ink ? 0xFF000000u : 0xFFFFFFFFu;
}

uint8_t halftoneInk(uint8_t, bool ink)
{
    return ink ? 255 : 0;
}

template <class TileImage>
void binarizeHalftoneAny(const CFilterApplier& applier, CImageTile<TileImage>& layer, int32_t mode, double linesPerInch,
                         int32_t dotsPerInch)
{
    CHalftonePattern pattern;
    pattern.build(mode, linesPerInch, dotsPerInch, applier.cancel);
    const int32_t s = applier.scale;
    runPositionalTiles(applier, layer, binarizeMinimumThreads, EShiftedSelectionFailure::ignoreSelection,
                       [&pattern, s](auto& p, int32_t x, int32_t y) {
                           uint32_t level = 0;
                           if constexpr (sizeof(p) == 4)
                               level = pixelDensity(&p);
                           else
                               level = p;
                           uint8_t bit = 0;
                           pattern.sample(bit, s * x, s * y, int32_t(level));
                           p = halftoneInk(p, (bit & 1) != 0);
                       });
}

} // namespace

void CFilterApplier::binarize32(CImageTile<CImage32>& layer, uint8_t threshold) const
{
    applyPixelOp(*this, layer, TBinarizeOp{threshold}, false, false, binarizeMinimumThreads,
                 EAbsentSelectionTile::skip);
}

void CFilterApplier::binarize8(CImageTile<CImage8>& layer, uint8_t threshold) const
{
    applyPixelOp(*this, layer, TBinarizeOp{threshold}, false, false, binarizeMinimumThreads,
                 EAbsentSelectionTile::skip);
}

void CFilterApplier::binarizeAuto32(CImageTile<CImage32>& layer) const
{
    binarize32(layer, autoThreshold32(layer, cancel));
}

void CFilterApplier::binarizeAuto8(CImageTile<CImage8>& layer) const
{
    binarize8(layer, autoThreshold8(layer, cancel));
}

void CFilterApplier::binarizeHalftone32(CImageTile<CImage32>& layer, int32_t mode, double linesPerInch,
                                        int32_t dotsPerInch) const
{
    binarizeHalftoneAny(*this, layer, mode, linesPerInch, dotsPerInch);
}

void CFilterApplier::binarizeHalftone8(CImageTile<CImage8>& layer, int32_t mode, double linesPerInch,
                                       int32_t dotsPerInch) const
{
    binarizeHalftoneAny(*this, layer, mode, linesPerInch, dotsPerInch);
}

} // namespace tolv
