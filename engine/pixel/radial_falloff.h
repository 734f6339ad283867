#pragma once

#include <cstdint>

namespace tolv {

// Falloff at a distance d from the centre, as a fraction of the radius: exp(-g^2 / 0.1461)
// with g = d^hardness, hardness clamped to 1..100. Hardness 1 is a Gaussian of sigma r / 3.7.
double radialFalloffCurve(double d, double hardness);

// Table of int((r + 5) * 4) entries, entry i the falloff at distance sqrt(i / int(4r)) times
// scale; the dab code looks entries up by 4r x distance^2 / radius^2. Allocated with malloc,
// released by the caller with free; null when r gives no table or memory is short.
int32_t* makeRadialFalloff(double r, int32_t scale, double hardness);

} // namespace tolv
