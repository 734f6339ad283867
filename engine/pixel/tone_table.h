#pragma once

#include <cstdint>

namespace tolv {

// Tone tables: 256 bytes, entry i the output for input value i. Every builder writes all 256
// entries of its out table, or none when it returns false.

struct TLevelsParam {
    int32_t inputBlack = 0;
    int32_t reserved = 0; // carried by the record's users; the table does not read it
    int32_t inputWhite = 255;
    int32_t outputBlack = 0;
    int32_t outputWhite = 255;
    double gamma = 1.0;
};

// Entry i = the low byte of the truncated value i.
void tableFromDoubles(uint8_t* table, const double* values);
// Entry i = int(pow(i / 256, 1 / gamma) * 256), at most 255. A gamma of 0 leaves the table alone.
bool makeGammaTable(uint8_t* table, double gamma);
void makeInvertTable(uint8_t* table);
// False (table untouched) when input white equals input black.
bool makeLevelsTable(uint8_t* table, const TLevelsParam& params);
// Entry i = min(255, i * percent / 100).
void makeScaleTable(uint8_t* table, int32_t percent);
// n levels spread evenly over 0..255; false (table untouched) below 2 levels.
bool makePosterizeTable(uint8_t* table, int32_t levels);
// Steps of b = int(fraction * 255) (fraction held to 0.01..1, b at least 2): each entry above 0
// goes up to the next multiple of b, at most 255.
void makeStepTable(uint8_t* table, double fraction);

} // namespace tolv
