/*
 * Draws its numbers from one 32-bit state per thread, which randomValue advances and the
 * floating-point functions scale.
 */
#include "engine/base/random.h"

namespace tolv {

namespace {

thread_local uint32_t randomState = 1;

} // namespace

void seedRandom(uint32_t seed)
{
    randomState = seed;
}

int32_t randomValue()
{
    // Unsigned overflow wraps by design: state 1 becomes 2745024, whose upper half gives the value
    // 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int32_t>((randomState >> 16) & 0x7fffu);
}

double randomUnit()
{
    return randomValue() / 32767.0;
}

double randomRange(double a, double b)
{
    return randomUnit() * (b - a) + a;
}

double randomNormal(double mean, double sd)
{
    double sum = 0.0;
    for (int i = 0; i < 48; ++i)
        sum += randomUnit() - 0.5;
    return sum * sd * 0.5 + mean;
}

} // namespace tolv
