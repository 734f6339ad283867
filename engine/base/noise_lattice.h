#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tolv {

// The steps of the improved gradient noise that its whole-row forms share with the point form, so
// that every form does the same IEEE operations in the same order and gives the same bits.

inline double noiseFade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

inline double noiseLerp(double a, double b, double t)
{
    return a + t * (b - a);
}

// Perlin's twelve gradients (four of them twice) as the sum of two signed coordinates, picked by
// the hash's low four bits without a branch: the hash is random, so a switch mispredicts half the
// time. Each sum is the same IEEE operation as writing it out, so the values do not change.
// The first coordinate is y when bit 3 is set, else x, negated when bit 0 is set; the second is y
// below 4, x for 12 and 14, else z, negated when bit 1 is set.
struct TNoiseGradient {
    uint8_t first;
    uint8_t second;
    double firstSign;
    double secondSign;
};
inline constexpr uint8_t noiseGx = 0;
inline constexpr uint8_t noiseGy = 1;
inline constexpr uint8_t noiseGz = 2;
inline constexpr TNoiseGradient noiseGradients[16] = {
    {noiseGx, noiseGy, 1.0, 1.0},   {noiseGx, noiseGy, -1.0, 1.0},  {noiseGx, noiseGy, 1.0, -1.0},
    {noiseGx, noiseGy, -1.0, -1.0}, {noiseGx, noiseGz, 1.0, 1.0},   {noiseGx, noiseGz, -1.0, 1.0},
    {noiseGx, noiseGz, 1.0, -1.0},  {noiseGx, noiseGz, -1.0, -1.0}, {noiseGy, noiseGz, 1.0, 1.0},
    {noiseGy, noiseGz, -1.0, 1.0},  {noiseGy, noiseGz, 1.0, -1.0},  {noiseGy, noiseGz, -1.0, -1.0},
    {noiseGy, noiseGx, 1.0, 1.0},   {noiseGy, noiseGz, -1.0, 1.0},  {noiseGy, noiseGx, 1.0, -1.0},
    {noiseGy, noiseGz, -1.0, -1.0},
};

inline double noiseGrad(int hash, double x, double y, double z)
{
    const double coordinates[3] = {x, y, z};
    const TNoiseGradient& g = noiseGradients[hash & 0xF];
    return g.firstSign * coordinates[g.first] + g.secondSign * coordinates[g.second];
}

// The cell and the offset in it; integer parts beyond the 64-bit range are held there.
struct TNoiseAxis {
    int64_t cell = 0;
    double fraction = 0.0;
};

inline TNoiseAxis noiseAxis(double v, int repeat)
{
    if (!std::isfinite(v))
        return {};
    const double whole = std::trunc(std::clamp(v, -1e15, 1e15));
    TNoiseAxis axis{int64_t(whole), std::clamp(v, -1e15, 1e15) - whole};
    if (repeat > 0)
        axis.cell %= repeat;
    return axis;
}

} // namespace tolv
