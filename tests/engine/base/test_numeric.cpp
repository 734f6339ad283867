/*
 * Checks the numeric helpers and the unit conversions on tables of inputs with known results. The
 * tables concentrate on the points where plain C++ arithmetic would differ or be undefined: NaN,
 * infinities, negative operands, zero divisors and the ends of the int32 range. Most comparisons
 * of doubles are exact, so a change in the order of operations inside a helper can fail a test
 * even when the result is mathematically equal.
 */
#include <gtest/gtest.h>

#include "engine/base/numeric.h"
#include "engine/base/unit_conversion.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(Numeric, GuardedSqrtAndAtan2)
{
    EXPECT_EQ(tolv::safeSqrt(-4), 0.0);
    EXPECT_EQ(tolv::safeSqrt(0), 0.0);
    // NaN compares false with everything, so a guard that tests only for v < 0 would pass it on to
    // the root.
    EXPECT_EQ(tolv::safeSqrt(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(tolv::safeSqrt(9), 3.0);
    EXPECT_EQ(tolv::vectorLength(3, -4), 5.0);

    EXPECT_EQ(tolv::safeAtan2(0, 0), 0.0);
    EXPECT_EQ(tolv::safeAtan2(-1, 0), -1.5707963267948966);
    EXPECT_EQ(tolv::safeAtan2(2, 0), 1.5707963267948966);
    EXPECT_EQ(tolv::safeAtan2(0, -1), std::atan2(0.0, -1.0));
    EXPECT_EQ(tolv::safeAtan2(1, 1), std::atan2(1.0, 1.0));
}

TEST(Numeric, ClampRealKeepsNaNOut)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double v, out;
    } cases[] = {
        {0.05, 0.1}, {0.1, 0.1},   {1.5, 1.5},  {100.0, 100.0}, {100.5, 100.0},
        {nan, 0.1},  {inf, 100.0}, {-inf, 0.1}, {-0.0, 0.1},
    };
    // NaN must land on the lower bound, 0.1. std::clamp would hand it back unchanged, since both
    // of its comparisons are false.
    for (const auto& c : cases)
        EXPECT_EQ(tolv::clampReal(c.v, 0.1, 100.0), c.out) << c.v;
}

TEST(Numeric, RoundingAndSaturatingConversion)
{
    // Ties separate this from floor(v + 0.5), which turns -2.5 into -2 instead of -3.
    const double cases[][2] = {{2.5, 3}, {-2.5, -3}, {0.5, 1}, {-0.5, -1}, {1.49, 1}, {-1.51, -2}, {0.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tolv::roundHalfAwayFromZero(c[0]), c[1]) << c[0];

    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        int32_t expected;
    };
    // Fractions are cut toward zero, values outside the range stop at its ends and NaN becomes 0.
    // A bare cast of such values is undefined behaviour in C++.
    const Case ints[] = {
        {1.9, 1},         {-1.9, -1},        {std::nan(""), 0},          {inf, INT32_MAX},          {-inf, INT32_MIN},
        {3e9, INT32_MAX}, {-3e9, INT32_MIN}, {2147483646.5, 2147483646}, {-2147483648.0, INT32_MIN}};
    for (const Case& c : ints)
        EXPECT_EQ(tolv::saturateToInt32(c.v), c.expected) << c.v;
}

TEST(Numeric, GridRounding)
{
    const struct {
        int v, step, floor, ceil;
    } cases[] = {
        {-128, 128, -128, -128}, {-1, 128, -128, 0},   {0, 128, 0, 0},          {1, 128, 0, 128},
        {130, 128, 128, 256},    {256, 128, 256, 256}, {-129, 128, -256, -128}, {7, 0, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolv::floorToMultiple(c.v, c.step), c.floor) << c.v << "/" << c.step;
        // Rows with a negative v compare the floor column alone. A step of 0 returns v unchanged.
        if (c.v >= 0 || c.step == 0) {
            EXPECT_EQ(tolv::ceilToMultiple(c.v, c.step), c.ceil) << c.v << "/" << c.step;
        }
    }
}

TEST(Numeric, FloorDivAndMod)
{
    const struct {
        // The quotient rounds down and the remainder is never negative for these positive n, with
        // div * n + mod == a: -129 is -2 * 128 + 127. The built-in operators would give -1 and -1.
        int a, n, div, mod;
    } cases[] = {
        {-1, 128, -1, 127},
        {-128, 128, -1, 0},
        {-129, 128, -2, 127},
        {0, 128, 0, 0},
        {127, 128, 0, 127},
        {300, 128, 2, 44},
        {INT32_MIN, 128, INT32_MIN / 128, 0},
        {INT32_MIN + 1, 128, INT32_MIN / 128, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolv::floorDiv(c.a, c.n), c.div) << c.a;
        EXPECT_EQ(tolv::floorMod(c.a, c.n), c.mod) << c.a;
    }
    EXPECT_EQ(tolv::floorDiv(5, 0), 0);
    EXPECT_EQ(tolv::floorMod(5, 0), 0);
}

TEST(Numeric, PowerOfTwoIgnoresBit31)
{
    // Bit 31 is left out of the test, so INT32_MIN passes as 0 does and INT32_MIN | 8 as 8 does.
    // -1 still has 31 other bits set and fails.
    for (int32_t v : {0, 1, 2, 64, 0x40000000, INT32_MIN, INT32_MIN | 8})
        EXPECT_TRUE(tolv::isPowerOfTwo(v)) << v;
    for (int32_t v : {3, 6, 0x40000001, -1})
        EXPECT_FALSE(tolv::isPowerOfTwo(v)) << v;
}

TEST(Numeric, BitRowBytes)
{
    const struct {
        // Rows of one bit per pixel are padded to whole 32-bit or 16-bit units. Width 33 needs 64
        // bits, so 8 bytes with 31 spare, or 48 bits, so 6 bytes with 15 spare.
        int width, bytes32, pad32, bytes16, pad16;
    } cases[] = {
        {33, 8, 31, 6, 15}, {32, 4, 0, 4, 0}, {17, 4, 15, 4, 15}, {16, 4, 16, 2, 0}, {1, 4, 31, 2, 15}, {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // No row expects -1, so an output the first call leaves unwritten is noticed.
        int32_t bytes = -1, pad = -1;
        EXPECT_EQ(tolv::bitRowBytes32(c.width, bytes, pad), c.bytes32) << c.width;
        EXPECT_EQ(bytes, c.bytes32) << c.width;
        EXPECT_EQ(pad, c.pad32) << c.width;
        EXPECT_EQ(tolv::bitRowBytes16(c.width, bytes, pad), c.bytes16) << c.width;
        EXPECT_EQ(bytes, c.bytes16) << c.width;
        EXPECT_EQ(pad, c.pad16) << c.width;
    }
}

TEST(UnitConversion, LengthsAndResolutions)
{
    EXPECT_DOUBLE_EQ(tolv::cmToInch(5.08), 2.0);
    EXPECT_DOUBLE_EQ(tolv::inchToCm(2.0), 5.08);
    EXPECT_EQ(tolv::cmToPixel(1.0, 300), 300.0 * 1.0 / 2.54);
    EXPECT_EQ(tolv::cmToPixelInt(1.0, 300), 118);
    EXPECT_EQ(tolv::cmToPixelInt(-1.0, 300), -118);
    EXPECT_EQ(tolv::inchToPixel(0.5, 75), 37.5);
    // Pixel counts are cut toward zero, not rounded: 37.5 gives 37 and -37.5 gives -37.
    EXPECT_EQ(tolv::inchToPixelInt(0.5, 75), 37);
    EXPECT_EQ(tolv::inchToPixelInt(-0.5, 75), -37);
    EXPECT_EQ(tolv::pixelToCm(100, 0), 0.0);
    EXPECT_EQ(tolv::pixelToInch(100, 0), 0.0);
    EXPECT_EQ(tolv::pixelToCm(254, 100), 254 * 2.54 / 100);
    EXPECT_EQ(tolv::pixelToInch(150, 300), 0.5);

    // These two round to nearest: 72 / 0.0254 is about 2834.6 and gives 2835, and 11811 * 0.0254
    // is about 299.9994 and gives 300, so both resolutions survive the round trip.
    EXPECT_EQ(tolv::dpiToDotsPerMetre(72), 2835);
    EXPECT_EQ(tolv::dpiToDotsPerMetre(300), 11811);
    EXPECT_EQ(tolv::dpiToDotsPerMetre(-72), -2835);
    EXPECT_EQ(tolv::dotsPerMetreToDpi(2835), 72);
    EXPECT_EQ(tolv::dotsPerMetreToDpi(11811), 300);
    EXPECT_EQ(tolv::dotsPerMetreToDpi(-2835), -72);
}

TEST(UnitConversion, Angles)
{
    EXPECT_EQ(tolv::degToRad(90), 1.5707963267948966);
    EXPECT_EQ(tolv::degToRad(180), 3.141592653589793);
    EXPECT_EQ(tolv::radToDeg(3.141592653589793), 180.0);
    EXPECT_DOUBLE_EQ(tolv::radToDeg(tolv::degToRad(37.0)), 37.0);
}

} // namespace
