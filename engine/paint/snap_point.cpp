/*
 * Rounds a point to whole pixels, then to grid lines whose spacing is given in pixels or in
 * centimetres at the document's dpi. The grid step is worked out in integer thousandths, and its
 * result is rounded to a whole pixel again, so lines at fractional spacings land on the nearest
 * pixel.
 */
#include "engine/paint/snap_point.h"

#include "engine/geometry/grid_setting.h"
#include "engine/paint/manga_snap.h"

#include <algorithm>
#include <cmath>

namespace tolv {

namespace {

constexpr double kSnapPointLimit = 4.0e15; // thousandths that still fit 64 bits with room to spare

bool snapPointThousandths(double v, int64_t& out)
{
    const double scaled = v * 1000.0;
    // Refused before the cast, since converting NaN or an out-of-range double to an integer is
    // undefined.
    if (!std::isfinite(scaled) || std::fabs(scaled) > kSnapPointLimit)
        return false;
    out = static_cast<int64_t>(scaled);
    return true;
}

// Nearest whole pixel, halves upwards, on both sides of zero.
double snapPointRound(double v)
{
    return std::floor(v + 0.5);
}

} // namespace

double roundToGridStep(double v, double step)
{
    int64_t c = 0;
    int64_t d = 0;
    if (!snapPointThousandths(v, c) || !snapPointThousandths(step, d) || d <= 0)
        return v;
    // The remainder is taken towards minus infinity so that negative values find their nearest line too.
    int64_t r = c % d;
    if (r < 0)
        r += d;
    // For v = -3 and step 10, r is 7000 and base -10000; 7000 is above 5000, so base moves up to
    // 0.
    int64_t base = c - r;
    if (r > d / 2)
        base += d;
    return snapPointRound(static_cast<double>(base) / 1000.0);
}

void snapPoint(const CMangaSnap* snap, const TGridSetting* grid, double zoom, int32_t dpi, double x, double y,
               double& outX, double& outY)
{
    if (!snap || !grid)
        return;
    x = snapPointRound(x);
    y = snapPointRound(y);
    if (grid->enabled && snap->getGridSnap() == 1) {
        if (grid->unit == 0) {
            const double divisions = grid->validDivisions();
            x = roundToGridStep(x, grid->validSpacingX() / divisions);
            y = roundToGridStep(y, grid->validSpacingY() / divisions);
        } else if (grid->unit == 1) {
            const double cmX = grid->validCmX();
            const double cmY = grid->validCmY();
            // A 1 cm grid splits into millimetres once a centimetre spans 100 view pixels: 300 dpi
            // gives 118 at zoom 1, but 59 at zoom 0.5.
            const bool subdivide = cmX == 1.0 && cmY == 1.0 && dpi * std::min(cmX, cmY) / 2.54 * zoom >= 100.0;
            const double f = subdivide ? 0.1 : 1.0;
            x = roundToGridStep(x, dpi * f * cmX / 2.54);
            y = roundToGridStep(y, dpi * f * cmY / 2.54);
        }
    }
    outX = x;
    outY = y;
}

} // namespace tolv
