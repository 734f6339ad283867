#pragma once

#include <cstdint>

namespace tolv {

// The canvas grid of the engine settings, with the settings' defaults. The fields stay plain so that the
// view and the main window can read and write them, but anything that divides by a spacing or by the
// subdivision count reads it through the valid... accessors, which limit a value written directly (or
// read from a damaged settings file) to its range; the setters store only values within range.
struct TGridSetting {
    int32_t unit = 1;       // 0 pixels, 1 centimetres, 2 the alternate real-valued pair
    uint8_t enabled = 1;    // the grid is shown
    int32_t spacingX = 100; // pixels, 5..1000
    int32_t spacingY = 100;
    double cmX = 1.0; // centimetres, 0.1..100
    double cmY = 1.0;
    double altX = 1.0; // 0.1..100
    double altY = 1.0;
    int32_t divisions = 1;        // sub-lines per cell, 1..10; the pixel spacing is divided by it when snapping
    uint8_t pixelGridVisible = 1; // the pixel grid is drawn from the settings' pixelGridMinZoom on

    static constexpr int32_t kMinSpacing = 5;
    static constexpr int32_t kMaxSpacing = 1000;
    static constexpr double kMinLength = 0.1;
    static constexpr double kMaxLength = 100.0;
    static constexpr int32_t kMinDivisions = 1;
    static constexpr int32_t kMaxDivisions = 10;

    // Range limits; a NaN length gives the lower limit.
    static int32_t clampSpacing(int32_t v);
    static double clampLength(double v);
    static int32_t clampDivisions(int32_t v);

    // Each stores its value limited to the range and returns what it stored.
    int32_t setSpacingX(int32_t v);
    int32_t setSpacingY(int32_t v);
    double setCmX(double v);
    double setCmY(double v);
    double setAltX(double v);
    double setAltY(double v);
    int32_t setDivisions(int32_t v);
    // Units 0..2 are stored; any other value leaves the unit as it was. Returns the unit in force.
    int32_t setUnit(int32_t v);

    // The unit together with its pair of spacings.
    void setPixels(int32_t x, int32_t y);
    void setCentimetres(double x, double y);
    void setAlternate(double x, double y);

    int32_t validSpacingX() const { return clampSpacing(spacingX); }
    int32_t validSpacingY() const { return clampSpacing(spacingY); }
    double validCmX() const { return clampLength(cmX); }
    double validCmY() const { return clampLength(cmY); }
    double validAltX() const { return clampLength(altX); }
    double validAltY() const { return clampLength(altY); }
    int32_t validDivisions() const { return clampDivisions(divisions); }
};

} // namespace tolv
