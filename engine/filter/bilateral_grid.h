#pragma once

#include "engine/base/progress.h"
#include "engine/filter/filter_description.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"

#include <cstdint>

namespace tolv {

// The bilateral filter's settings: grid cell side in pixels, cell height in levels, passes, and for
// 32-bit layers what closeness in value means (0 Y, Cr, Cb and alpha apart; 1 R, G, B and alpha apart;
// 2 darkness; anything else the darkness of the R, G, B average).
struct TBilateralParam {
    int32_t spatialSigma = filter_parameters::bilateralSpatial.initial;
    int32_t rangeSigma = filter_parameters::bilateralColour.initial;
    int32_t iterations = filter_parameters::bilateralPasses.initial;
    int32_t channelMode = 2;

    TBilateralParam() = default;
    TBilateralParam(int32_t spatial, int32_t range, int32_t passes, int32_t mode)
        : spatialSigma(spatial), rangeSigma(range), iterations(passes), channelMode(mode)
    {
    }
    bool operator==(const TBilateralParam& other) const = default;
};

// The darkness of a pixel from the average of R, G and B, scaled by alpha like its luma twin.
uint8_t averageDarknessKey(uint32_t pixel);

// The bytes of one pass's two grid arrays over a width x height image whose values span the whole 0..255
// range (the most a pass can take), with the colour cells of the 32-bit forms or the plane's; 0 when the
// pass would not run.
int64_t bilateralGridBytes(int32_t width, int32_t height, const TBilateralParam& param, bool colourCells);
// The settings with the cell side grown (and, past the image, the value step) until the grid of a pass
// over width x height holds at most maxCells cells in at most maxBytes; false when no grid fits.
bool bilateralParamWithin(int32_t width, int32_t height, TBilateralParam& param, bool colourCells, int64_t maxCells,
                          int64_t maxBytes);

// One pass of the bilateral grid over a plain image in place: pixels splatted to their nearest cell of
// a (row, column, value) grid of cell sizes spatialSigma and rangeSigma, the grid blurred by 1 4 6 4 1
// along each axis, normalised, and every pixel read back by trilinear interpolation. The 32-bit forms
// average premultiplied colour keyed by darkness. False, the image unchanged, for an empty image, a
// sigma not above 0, or a grid that cannot be allocated; false too, the image unchanged, when cancel is
// raised (polled between rows and grid slabs). Slices rows on the band runner.
bool bilateralPass8(CImage8& plane, const TBilateralParam& param, CWorkCancel* cancel = nullptr);
bool bilateralPassLuma(CImage32& image, const TBilateralParam& param, CWorkCancel* cancel = nullptr);
bool bilateralPassAverage(CImage32& image, const TBilateralParam& param, CWorkCancel* cancel = nullptr);

} // namespace tolv
