/*
 * Limits the taper fractions so that the two ramps cannot overlap: 0.9 and 0.6 become 0.6 and 0.4.
 */
#include "engine/paint/taper.h"

#include "engine/base/numeric.h"

namespace tolv {

void TTaper::set(double startLength, double endLength, int32_t curveKind)
{
    start = clampReal(startLength, 0.0, 1.0);
    end = clampReal(endLength, 0.0, 1.0);
    const double sum = start + end;
    if (sum > 1.0) {
        start /= sum;
        end /= sum;
    }
    curve = curveKind;
}

} // namespace tolv
