/*
 * Shifts the hue and scales the saturation and brightness of the selected pixels, once in
 * floating-point HSL and once in fixed-point HSV. Each public method brings the shift into one
 * non-negative turn, packs it with the scales into a parameter struct and passes that to the tile
 * runner with its per-tile function. The pixel loops depend on this, because they wrap the hue by
 * a single subtraction.
 */
#include "engine/filter/colour_filter_pixels.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_tile_jobs.h"
#include "engine/pixel/colour_model.h"

#include <algorithm>
#include <cmath>

namespace tolv {

namespace {

struct THslParam {
    double hueShift;
    double brightness;
    double saturation;
};

struct THsvParam {
    int32_t hueShift;   // tenths of a degree, within 0..3599
    int32_t saturation; // thousandths
    int32_t value;      // thousandths
};

// Up to 1 the channel scales towards black, above 1 it closes part of the gap to 255: c = 100 with
// t = 1.5 gives 100 + 77 = 177. t must stay within 0..2, or the result could leave 8 bits and
// spill into the next channel when shifted; the caller clamps it.
uint32_t hslBrighten(uint32_t c, double t)
{
    return t <= 1.0 ? uint32_t(double(c) * t) : c + uint32_t(double(255 - c) * (t - 1.0));
}

void hueSaturationLightnessTile(const TFilterTileJob<THslParam>& job)
{
    const THslParam& p = *job.params;
    const double t = std::clamp(p.brightness, 0.0, 2.0);
    forEachSelectedPixel(job, false, [&](int32_t, int32_t, uint32_t& value, uint32_t m) {
        const uint32_t old = value;
        double h = 0.0;
        double l = 0.0;
        double s = 0.0;
        pixelToHsl(old, h, l, s);
        h += p.hueShift;
        if (h >= 360.0)
            h -= 360.0;
        uint32_t fresh = old;
        hslToPixel(h, l, std::min(1.0, s * p.saturation), &fresh);
        uint32_t bright = 0;
        // Just the three colour channels are gathered, so bright has zero alpha and the old alpha
        // is passed on separately below.
        for (int shift = 0; shift < 24; shift += 8)
            bright |= hslBrighten(filterChannel(fresh, shift), t) << shift;
        value = filterWeightRgb(bright, old, m, old >> 24);
    });
}

void hueSaturationValueTile(const TFilterTileJob<THsvParam>& job)
{
    const THsvParam& p = *job.params;
    forEachSelectedPixel(job, false, [&](int32_t, int32_t, uint32_t& value, uint32_t m) {
        const uint32_t old = value;
        int h = 0;
        int s = 0;
        int v = 0;
        pixelToHsvFixed(old, h, s, v);
        h += p.hueShift;
        if (h >= 3600)
            h -= 3600;
        // The product is taken in 64 bits so a large factor can't overflow it; 1500 * 800 / 1000 =
        // 1200 is then capped at 1000.
        s = std::min(1000, int(int64_t(p.saturation) * s / 1000));
        v = std::min(255, int(int64_t(v) * p.value / 1000));
        uint32_t fresh = old;
        hsvToPixelFixed(h, s, v, &fresh);
        value = filterWeightRgb(fresh, old, m, old >> 24);
    });
}

} // namespace

void CFilterApplier::hueSaturationLightness(CImageTile<CImage32>& layer, double hueShift, double brightness,
                                            double saturation) const
{
    // A script may pass any shift: bring it into 0..360 so the single wrap of each pixel's hue suffices.
    double shift = std::fmod(hueShift, 360.0);
    // fmod keeps the sign of its input, so -30 becomes 330 here.
    if (shift < 0.0)
        shift += 360.0;
    const THslParam param{shift, brightness, saturation};
    runFilterTiles(*this, layer, param, EFilterTileVisit::painted, hueSaturationLightnessTile);
}

void CFilterApplier::hueSaturationValue(CImageTile<CImage32>& layer, double hueShift, double saturation,
                                        double value) const
{
    const int32_t shift = int32_t(std::fmod(hueShift, 360.0) * 10.0);
    // The second remainder lifts negative shifts: -30 degrees is -300 tenths, and -300 + 3600
    // gives 3300.
    const THsvParam param{(shift % 3600 + 3600) % 3600, int32_t(saturation * 1000.0), int32_t(value * 1000.0)};
    runFilterTiles(*this, layer, param, EFilterTileVisit::painted, hueSaturationValueTile);
}

} // namespace tolv
