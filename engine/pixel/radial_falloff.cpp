/*
 * Tabulates a radial falloff by squared distance, so a lookup needs no square root; entries past
 * the rim continue the same curve.
 */
#include "engine/pixel/radial_falloff.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tolv {

namespace {
// Far beyond any dab radius (dabs stop at 1000); keeps the entry count inside int.
constexpr double kFalloffMaxRadius = 100000.0;
} // namespace

double radialFalloffCurve(double d, double hardness)
{
    const double h = std::clamp(hardness, 1.0, 100.0);
    const double g = h != 1.0 ? std::pow(d, h) : d;
    return std::exp(-(g * g) / 0.14609203798392983);
}

int32_t* makeRadialFalloff(double r, int32_t scale, double hardness)
{
    // The negated comparison also rejects NaN, which would otherwise reach the integer conversion.
    if (!(r > -5) || r > kFalloffMaxRadius)
        return nullptr;
    const int32_t n = int32_t((r + 5) * 4);
    if (n <= 0)
        return nullptr;
    auto* table = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * size_t(n)));
    if (!table)
        return nullptr;
    // At least 1, so a radius below 0.25 cannot divide by zero. Radius 10 gives 60 entries and s =
    // 40, so entry 40 is the rim.
    const int32_t s = std::max(1, int32_t(4 * r));
    for (int32_t i = 0; i < n; ++i) {
        const double f = radialFalloffCurve(std::sqrt(double(i) / s), hardness);
        table[i] = int32_t(std::clamp(f, 0.0, 1.0) * scale);
    }
    return table;
}

} // namespace tolv
