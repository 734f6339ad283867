/*
 * Fills 256-entry byte tables that map an input level to an output level, each computed directly
 * from its index. The caller owns the table, and a null one is refused before anything is written.
 * Builders that return bool give false for parameters they reject and leave the table as it was.
 * Computed curves are truncated and then clamped to a byte, while caller-supplied values wrap.
 */
#include "engine/pixel/tone_table.h"

#include <algorithm>
#include <cmath>

namespace tolv {

namespace {

// Truncation toward zero that stays defined for NaN (0) and for values past any table range.
int64_t toneTruncate(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int64_t>(std::clamp(v, -1e15, 1e15));
}

uint8_t toneByte(double v)
{
    return static_cast<uint8_t>(std::clamp<int64_t>(toneTruncate(v), 0, 255));
}

} // namespace

void tableFromDoubles(uint8_t* table, const double* values)
{
    if (!table || !values)
        return;
    // Keeps the low eight bits instead of clamping: 256 becomes 0 and -1 becomes 255.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(toneTruncate(values[i]) & 0xff);
}

bool makeGammaTable(uint8_t* table, double gamma)
{
    if (!table || gamma == 0.0)
        return false;
    for (int i = 0; i < 256; ++i)
        table[i] = toneByte(std::pow(i / 256.0, 1.0 / gamma) * 256.0);
    return true;
}

void makeInvertTable(uint8_t* table)
{
    if (!table)
        return;
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(255 - i);
}

bool makeLevelsTable(uint8_t* table, const TLevelsParam& params)
{
    if (!table || params.inputWhite == params.inputBlack)
        return false;
    const double black = params.inputBlack;
    const double range = static_cast<double>(params.inputWhite) - black;
    const double outRange = static_cast<double>(params.outputWhite) - params.outputBlack;
    for (int i = 0; i < 256; ++i) {
        // Holding the input between the two points keeps the power's base within 0..1. With black
        // 50, white 200, gamma 1 and output 0..255, input 125 gives 0.5 and so 127.
        const double x = std::min(std::max(static_cast<double>(i), black), static_cast<double>(params.inputWhite));
        const double d = std::pow((x - black) / range, 1.0 / params.gamma);
        table[i] = toneByte(params.outputBlack + d * outRange);
    }
    return true;
}

void makeScaleTable(uint8_t* table, int32_t percent)
{
    if (!table)
        return;
    // The 64-bit index keeps the product from overflowing for any percent.
    for (int64_t i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(std::clamp<int64_t>(i * percent / 100, 0, 255));
}

bool makePosterizeTable(uint8_t* table, int32_t levels)
{
    if (!table || levels < 2)
        return false;
    const double step = 255.0 / levels;
    const double size = 255.0 / (levels - 1);
    // With 4 levels, step is 63.75 and size 85, so input 100 falls in band 1 and gives 85. Input
    // 255 reaches band 4, one past the last, and the minimum brings its 340 back to 255.
    for (int i = 0; i < 256; ++i)
        table[i] = toneByte(std::min(255.0, std::floor(i / step) * size));
    return true;
}

void makeStepTable(uint8_t* table, double fraction)
{
    if (!table)
        return;
    // Written so that NaN falls to the lower bound.
    const double a = fraction >= 0.01 ? std::min(fraction, 1.0) : 0.01;
    const int b = std::max(static_cast<int>(a * 255.0), 2);
    table[0] = 0;
    // Rounds up to the next multiple of b strictly above i. For fraction 0.5, b is 127: 1..126
    // give 127, 127..253 give 254, and the rest are capped at 255.
    for (int i = 1; i < 256; ++i)
        table[i] = static_cast<uint8_t>(std::min(255, i + b - i % b));
}

} // namespace tolv
