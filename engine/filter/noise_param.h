#pragma once

#include <algorithm>
#include <cstdint>

namespace tolv {

// What the Perlin-noise filter writes and how: the noise's scale, octaves, rotation and z source,
// the mapping of the noise to a level 0..255 (contrast, gamma table, offset, clip bounds) and the
// write type with its two colours.
struct TNoiseParam {
    int32_t zType = 0; // 1: z from the pixel's ink density; anything else: zValue
    double denomX = 1.0;
    double denomY = 1.0;
    double denomZ = 1.0;
    int32_t repeat = 0;
    int32_t octaves = 1;
    double persistence = 1.0;
    double angle = 0.0;
    double zValue = 0.0;
    double cutoff = 0.0;
    double gamma = 1.0;
    int32_t offset = 0;
    uint8_t clipLow = 0;
    uint8_t clipHigh = 255;
    int32_t clipLowMode = 0;
    int32_t clipHighMode = 0;
    // 0 copy, 1 normal, 2 add, 3 subtract, 4 alpha, 5 alpha subtract.
    int32_t writeType = 0;
    uint32_t foreColor = 0xFF000000u;
    uint32_t backColor = 0xFFFFFFFFu;
    uint8_t toneTable[256] = {};

    TNoiseParam() = default;
    TNoiseParam(double denomX, double denomY, int32_t octaves, double persistence, double cutoff, double angle,
                int32_t zType, double denomZ, int32_t repeat, double gamma, int32_t offset, uint8_t clipLow,
                uint8_t clipHigh, int32_t clipLowMode, int32_t clipHighMode, uint32_t foreColor, uint32_t backColor);

    // Both colours made opaque.
    void setColors(uint32_t fore, uint32_t back);
    // zValue from the engine's generator seeded with the time in seconds: runs in the same second give
    // the same pattern.
    void randomizeZ();
    void randomizeZAt(int64_t seconds);

    // The rotation's cosine and sine, worked out once for a whole image.
    struct TTurn {
        bool turned = false;
        double c = 1.0;
        double s = 0.0;
    };
    TTurn turn() const;
    // Whether level reads the pixel's ink density (z from the density).
    bool readsDensity() const { return zType == 1; }

    // The level of the pixel at (px, py) of the target image, whose ink density is given, at the
    // target's scale (document pixels per target pixel); reads toneTable.
    uint8_t level(int32_t px, int32_t py, uint8_t density, int32_t scale) const;
    // The same with the rotation given by turn().
    uint8_t level(int32_t px, int32_t py, uint8_t density, int32_t scale, const TTurn& turned) const;
    // The level of a noise value 0..1: contrast, tone table, offset and the clip bounds.
    uint8_t levelOfNoise(double n) const { return levelOfStep(stepOfNoise(n)); }
    // The first of those: the noise value stretched by the cut-off onto the steps 0..255.
    int32_t stepOfNoise(double n) const
    {
        const double v = ((2.0 * cutoff + 1.0) * n - cutoff) * 255.0;
        // NaN falls to 0: the lower bound is taken with v second, which a comparison with NaN
        // gives. Written so, a loop of steps becomes the processor's min and max.
        return int32_t(std::max(0.0, std::min(v, 255.0)));
    }
    // The rest: the level of a step 0..255.
    uint8_t levelOfStep(int32_t step) const;
    // Whether the noise of a pixel row shares its z: z not read from the pixels, no repeat (the
    // whole-row forms serve it; unturned, the row shares y too).
    bool rowsShareZ() const { return !readsDensity() && repeat == 0; }

    // The settings compared as the dialog shows them: denominators as integers, fractions to 1/100;
    // z, write type, colours and table left out.
    bool operator==(const TNoiseParam& other) const;
};

// The built-in records.
TNoiseParam noiseDialogDefaults();
TNoiseParam noiseCloudParam();
TNoiseParam noiseSandParam();

} // namespace tolv
