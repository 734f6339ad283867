/*
 * Keeps a brush's integer parameters within fixed arrays and moves values from an older file
 * layout to the current one. Defining a parameter overwrites its value with the default, so values
 * read from a file go in after the kind has been set up, and conversion follows on those values.
 */
#include "engine/paint/brush_param_table.h"

#include <algorithm>

namespace tolv {

namespace {

bool brushParamIndexValid(int32_t i)
{
    return i >= 0 && i < TBrushParamTable::kMaxParams;
}

// Old switch values come from brush files: any number, so the product is held to int32.
int32_t brushParamTimes100(int32_t v)
{
    // Widening before the product avoids overflow: 30000000 x 100 is 3000000000, which is held to
    // 2147483647.
    return int32_t(std::clamp<int64_t>(int64_t(v) * 100, INT32_MIN, INT32_MAX));
}

} // namespace

void TBrushParamTable::reset()
{
    count = 0;
    for (int32_t i = 0; i < kMaxParams; ++i)
        resetParam(i);
}

void TBrushParamTable::resetParam(int32_t i)
{
    if (!brushParamIndexValid(i))
        return;
    label[i] = u"name";
    hint[i] = u"hint";
    value[i] = 50;
    min[i] = 0;
    max[i] = 100;
    def[i] = 50;
    offset[i] = 0;
    reserved[i] = -1;
    needsTips[i] = 0;
}

void TBrushParamTable::setParam(int32_t i, int32_t lo, int32_t hi, int32_t defaultValue)
{
    if (!brushParamIndexValid(i))
        return;
    min[i] = lo;
    max[i] = hi;
    def[i] = defaultValue;
    value[i] = defaultValue;
    offset[i] = 0;
    reserved[i] = -1;
    needsTips[i] = 0;
}

void TBrushParamTable::clampValues()
{
    // Covers the whole table, not just the first count slots; unused slots have ranges too.
    for (int32_t i = 0; i < kMaxParams; ++i) {
        if (value[i] < min[i])
            value[i] = min[i];
        if (value[i] > max[i])
            value[i] = max[i];
    }
}

bool TBrushParamTable::isSwitch(int32_t i) const
{
    return brushParamIndexValid(i) && min[i] == 0 && max[i] == 1;
}

void TBrushParamTable::convertLegacyBitmapOptions()
{
    // The values shift upwards, so reading them from a copy keeps a slot from being overwritten
    // before it is moved. For example 50, 1, 1, 1 becomes 50, 1, 50, 100, 1, 0, 0. Run it once per
    // load: a second pass would take the angle 50 for the switch and store 5000.
    int32_t old[kMaxParams];
    std::copy(value, value + kMaxParams, old);
    value[2] = 50;
    value[3] = brushParamTimes100(old[2]);
    value[4] = old[3];
    value[5] = 0;
    value[6] = 0;
}

void TBrushParamTable::convertLegacyBitmapWaterColorOptions()
{
    int32_t old[kMaxParams];
    std::copy(value, value + kMaxParams, old);
    value[2] = 50;
    value[3] = brushParamTimes100(old[2]);
    value[4] = old[3];
    value[5] = old[4];
}

void TBrushParamTable::convertLegacyScatterOptions()
{
    int32_t old[kMaxParams];
    std::copy(value, value + kMaxParams, old);
    // The older layout has no slot for rotating with the stroke either, so it is set to off and
    // later values move up by two: 20, 30, 20, 1, 1, 40, 10 becomes 20, 30, 20, 0, 50, 100, 1, 40,
    // 10.
    value[3] = 0;
    value[4] = 50;
    value[5] = brushParamTimes100(old[3]);
    value[6] = old[4];
    value[7] = old[5];
    value[8] = old[6];
}

void TBrushParamTable::convertLegacyScatterWaterColorOptions()
{
    int32_t old[kMaxParams];
    std::copy(value, value + kMaxParams, old);
    value[3] = 0;
    value[4] = 50;
    value[5] = brushParamTimes100(old[3]);
    value[6] = old[4];
    value[7] = old[5];
}

} // namespace tolv
