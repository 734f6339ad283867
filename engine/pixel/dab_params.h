#pragma once

#include <cstdint>

namespace tolv {

class TRowSpans;
struct TDabWidths;

// Round-dab records, one per target depth, filled by the caller for each dab. The sub-sample
// grid has subSamples points per pixel and axis at steps of subStepX / subStepY in
// 1/subSamples pixel; hardness is the exponent of the falloff curve (used clamped to 1..100).

// 16-bit coverage buffer: pixels move toward value (0xffff for plain coverage).
struct TDabParam16 {
    uint16_t value = 0xffff;
    uint16_t opacity = 0xffff;
    uint8_t maximumMode = 0;
    uint8_t antialias = 1;
    int32_t subSamples = 1;
    int32_t subStepX = 1;
    int32_t subStepY = 1;
    uint8_t unionMode = 0;
    uint8_t falloff = 0;
    double hardness = 1.0;
    uint8_t dither = 0;
};

// 8-bit tiled images: the same meanings at 8-bit scale. When changedRows is given, the columns
// of each row whose value the dab changed are marked in it (its rows made ready by the caller).
// When widths is given, a dab keeps its disc's widths there for the next dab (a dab drawn in bands
// of rows on several threads works them all out first).
struct TDabParam8 {
    uint8_t value = 255;
    uint8_t opacity = 255;
    uint8_t maximumMode = 0;
    uint8_t antialias = 1;
    int32_t subSamples = 1;
    int32_t subStepX = 1;
    int32_t subStepY = 1;
    uint8_t unionMode = 0;
    uint8_t falloff = 0;
    double hardness = 1.0;
    uint8_t dither = 0;
    TRowSpans* changedRows = nullptr;
    TDabWidths* widths = nullptr;
};

// 1-bit tiled images: bit 0 of value sets or clears; edges are decided at half coverage, and
// opacity is only the falloff peak and the level the dither threshold is compared with.
struct TDabParam1 {
    uint8_t value = 1;
    uint8_t opacity = 255;
    int32_t subSamples = 1;
    int32_t subStepX = 1;
    int32_t subStepY = 1;
    uint8_t falloff = 0;
    double hardness = 1.0;
    uint8_t dither = 0;
};

// 32-bit tiled images: colour 0xAARRGGBB; inlineOver picks the compositor's own alpha-over
// in place of the normal blend kernel.
struct TDabParam32 {
    uint32_t colour = 0xff000000u;
    uint8_t opacity = 255;
    uint8_t antialias = 1;
    int32_t subSamples = 1;
    int32_t subStepX = 1;
    int32_t subStepY = 1;
    uint8_t inlineOver = 0;
    uint8_t falloff = 0;
    double hardness = 1.0;
    uint8_t dither = 0;
};

// 64-bit colour buffer: four 16-bit channels B, G, R, A from the low end, 0xffff opaque.
struct TDabParam64 {
    uint64_t colour = 0xffff000000000000ull;
    uint16_t opacity = 0xffff;
    uint8_t antialias = 1;
    int32_t subSamples = 1;
    int32_t subStepX = 1;
    int32_t subStepY = 1;
    uint8_t inlineOver = 0;
    uint8_t falloff = 0;
    double hardness = 1.0;
    uint8_t dither = 0;
};

} // namespace tolv
