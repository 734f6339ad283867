#include "ui/opening/image_resolution.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double resolutionInchesPerMetre = 39.37007874015748;
// A file may carry any number; documents go up to this many dots per inch.
constexpr double resolutionMaxDpi = 1200.0;

} // namespace

int32_t imageDpiFromDotsPerMetre(int dotsPerMetre)
{
    const double dpi = std::round(dotsPerMetre / resolutionInchesPerMetre);
    return dpi <= 0.0 ? 0 : int32_t(std::min(dpi, resolutionMaxDpi));
}
