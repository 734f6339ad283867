#pragma once

#include <cstdint>

namespace tolv {

// 0 for x <= 0 (and NaN), else the square root.
double safeSqrt(double x);
double vectorLength(double dx, double dy);
// atan2 with x = 0 settled explicitly: +pi/2 for y > 0, -pi/2 for y < 0, 0 for y = 0.
double safeAtan2(double y, double x);

// v limited to lo..hi: below lo, and NaN, gives lo; above hi gives hi (infinities included).
double clampReal(double v, double lo, double hi);
// The nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3).
double roundHalfAwayFromZero(double v);
// v truncated toward zero and held to the int32 range; NaN gives 0. For positions read from
// outside data, where a plain conversion of an out-of-range value is undefined.
int32_t saturateToInt32(double v);

// Grid rounding for steps of 1 and up; a smaller step returns v unchanged.
// floorToMultiple rounds toward minus infinity; ceilToMultiple rounds up (meant for v >= 0).
int32_t floorToMultiple(int32_t v, int32_t step);
int32_t ceilToMultiple(int32_t v, int32_t step);
// a / b rounded toward minus infinity for b > 0; 0 when b is 0.
int32_t floorDiv(int32_t a, int32_t b);
// a mod n in 0..n-1 for n > 0, also for negative a; 0 when n is below 1.
int32_t floorMod(int32_t a, int32_t n);
// True when at most one of bits 0..30 is set: 0 and 1 count; bit 31 is not looked at.
bool isPowerOfTwo(int32_t v);

// Row layout of widthBits one-bit pixels: outPadBits unused bits up to the next 32-bit (16-bit)
// unit, outBytes the row rounded up to whole bytes and then to 4 (2) bytes. Returns outBytes.
int32_t bitRowBytes32(int32_t widthBits, int32_t& outBytes, int32_t& outPadBits);
int32_t bitRowBytes16(int32_t widthBits, int32_t& outBytes, int32_t& outPadBits);

} // namespace tolv
