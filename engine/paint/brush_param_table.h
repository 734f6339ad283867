#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// The kind-specific parameters of a brush: up to ten integer controls, each with its label,
// range, default and display offset.
struct TBrushParamTable {
    static constexpr int32_t kMaxParams = 10;

    int32_t count = 0;
    std::u16string label[kMaxParams];
    std::u16string hint[kMaxParams];
    int32_t value[kMaxParams];
    int32_t min[kMaxParams];
    int32_t max[kMaxParams];
    int32_t def[kMaxParams];
    // The controls show value + offset.
    int32_t offset[kMaxParams];
    // Kept and copied; nothing reads it.
    int32_t reserved[kMaxParams];
    // The control is enabled only while the brush has more than one tip.
    uint8_t needsTips[kMaxParams];

    TBrushParamTable() { reset(); }

    // Count 0 and every parameter reset.
    void reset();
    // Label "name", hint "hint", value and default 50, range 0..100, offset 0, reserved -1,
    // needsTips off. Other indices change nothing.
    void resetParam(int32_t i);
    // Range and default, the value set to the default; offset, reserved and needsTips back to
    // their reset values. Other indices change nothing.
    void setParam(int32_t i, int32_t lo, int32_t hi, int32_t defaultValue);
    // Each value raised to its min, then lowered to its max (so max wins when min exceeds it).
    void clampValues();
    // A parameter of range 0..1 is shown as a check box; it is on at 1.
    bool isSwitch(int32_t i) const;

    // Values of brush files of the older layout (no rotation angle, a 0/1 random-rotation
    // switch) moved to the current one: the angle at its middle, the switch as 0 or 100.
    void convertLegacyBitmapOptions();
    void convertLegacyBitmapWaterColorOptions();
    void convertLegacyScatterOptions();
    void convertLegacyScatterWaterColorOptions();
};

} // namespace tolv
