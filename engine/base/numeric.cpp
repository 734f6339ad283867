/*
 * Stateless arithmetic helpers for geometry, grid rounding and the row sizes of one-bit images.
 * Several settle awkward input, such as NaN, a zero divisor or a negative operand, before the
 * plain operation runs. Integer division in C++ truncates toward zero, so the floor versions
 * correct negative operands themselves.
 */
#include "engine/base/numeric.h"

#include <cmath>
#include <cstdlib>

namespace tolv {

double safeSqrt(double x)
{
    return x > 0.0 ? std::sqrt(x) : 0.0;
}

double vectorLength(double dx, double dy)
{
    return safeSqrt(dx * dx + dy * dy);
}

double safeAtan2(double y, double x)
{
    // Negative zero compares equal to 0, so y = 0 with x = -0.0 gives 0 here, where std::atan2
    // gives pi.
    if (x != 0.0)
        return std::atan2(y, x);
    if (y > 0.0)
        return 1.5707963267948966;
    if (y < 0.0)
        return -1.5707963267948966;
    return 0.0;
}

double clampReal(double v, double lo, double hi)
{
    // The negated test sends NaN, which fails every comparison, to lo.
    if (!(v >= lo))
        return lo;
    return v > hi ? hi : v;
}

double roundHalfAwayFromZero(double v)
{
    return std::round(v);
}

int32_t saturateToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= -2147483648.0)
        return INT32_MIN;
    if (v >= 2147483647.0)
        return INT32_MAX;
    return int32_t(v);
}

int32_t floorToMultiple(int32_t v, int32_t step)
{
    if (step < 1)
        return v;
    const int32_t r = v % step;
    if (v > 0)
        return v - r;
    // The remainder is zero or negative here: -7 with step 5 has r = -2 and gives -7 - 3 = -10.
    return r == 0 ? v : v - (r + step);
}

int32_t ceilToMultiple(int32_t v, int32_t step)
{
    if (step < 1)
        return v;
    const int32_t r = v % step;
    return r == 0 ? v : v + step - r;
}

int32_t floorDiv(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    if (a >= 0)
        return a / b;
    // Adding 1 first keeps exact multiples right: with b = 3, -7 gives -6 / 3 - 1 = -3, and -6
    // gives -5 / 3 - 1 = -2.
    return (a + 1) / b - 1;
}

int32_t floorMod(int32_t a, int32_t n)
{
    if (n < 1)
        return 0;
    if (a >= 0)
        return a % n;
    // In 64 bits so that the magnitude of INT32_MIN is representable.
    const int64_t r = -static_cast<int64_t>(a) % n;
    return r == 0 ? 0 : static_cast<int32_t>(n - r);
}

bool isPowerOfTwo(int32_t v)
{
    const uint32_t bits = static_cast<uint32_t>(v) & 0x7fffffffu;
    // The and clears the lowest set bit, so anything left means a second one. For 0 the unsigned
    // subtraction wraps and the result is still 0.
    return (bits & (bits - 1)) == 0;
}

namespace {

int32_t numericBitRowBytes(int32_t widthBits, int32_t unitBits, int32_t& outBytes, int32_t& outPadBits)
{
    // For 33 pixels and 32-bit units, rem is 1 and the padding 31 bits; 5 whole bytes round up to
    // 8, which matches 33 + 31 = 64 bits.
    const int32_t rem = widthBits % unitBits;
    outPadBits = rem == 0 ? 0 : unitBits - rem;
    const int32_t unitBytes = unitBits / 8;
    const int32_t bytes = (widthBits + 7) / 8;
    outBytes = (bytes + unitBytes - 1) / unitBytes * unitBytes;
    return outBytes;
}

} // namespace

int32_t bitRowBytes32(int32_t widthBits, int32_t& outBytes, int32_t& outPadBits)
{
    return numericBitRowBytes(widthBits, 32, outBytes, outPadBits);
}

int32_t bitRowBytes16(int32_t widthBits, int32_t& outBytes, int32_t& outPadBits)
{
    return numericBitRowBytes(widthBits, 16, outBytes, outPadBits);
}

} // namespace tolv
