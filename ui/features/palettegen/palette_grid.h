#pragma once

#include <QJsonObject>

#include <cstdint>
#include <vector>

// The tab settings of the palette generator as the grid reads them: integers default to 0, flags to
// false, the custom angles to none.
struct TPaletteGridSettings {
    enum HuePattern : int { patternAngle = 0, patternDivision = 1, patternCustom = 2 };

    int huePattern = patternAngle;
    int hCount = 0;
    int vCount = 0;
    int hueDeg = 0;
    std::vector<int> customDeg;
    int sStart = 0;
    int sEnd = 0;
    int bStart = 0;
    int bEnd = 0;
    bool sCurVal = false;
    bool bCurVal = false;

    static TPaletteGridSettings fromJson(const QJsonObject& settings);
};

// One swatch: its column and row (row 0 the hue row), the colour as the HSV conversion writes it
// (its alpha byte means nothing) and whether it shows black because its saturation is exactly 0.
struct TPaletteGridCell {
    int column = 0;
    int row = 0;
    uint32_t colour = 0;
    bool shownBlack = false;
};

// The whole hue degree, 0 to 359, of a column: the base hue plus the column's offset, wrapped.
int paletteColumnHue(double baseHue, const TPaletteGridSettings& settings, int column);

// Every swatch of the grid, column by column, each column's hue row first.
std::vector<TPaletteGridCell> generatePaletteGrid(uint32_t baseColour, const TPaletteGridSettings& settings);
