/*
 * Computes the tone level of a pixel for the noise filter from a record of settings. level scales
 * and turns the position, samples the noise, and passes the value through stepOfNoise and
 * levelOfStep, which apply the cut-off, tone table, offset and clip bounds in that order. The
 * constructor leaves zValue, writeType and toneTable at their defaults, so the table has to be
 * filled before levels are read.
 */
#include "engine/filter/noise_param.h"

#include "engine/base/gradient_noise.h"
#include "engine/base/random.h"
#include "engine/filter/filter_description.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tolv {

namespace {

TNoiseParam noiseRecord(double denom, int32_t octaves, double persistence, double cutoff)
{
    return TNoiseParam(denom, denom, octaves, persistence, cutoff, 0.0, 0, 1.0, 0, 1.0, 0, 0, 255, 0, 0, 0xFF000000u,
                       0xFFFFFFFFu);
}

// Truncates, so 0.25 and 0.257 both give 25 and compare equal. The clamp keeps the cast in range,
// since converting an oversized double to an integer is undefined; not-a-number and infinities
// become 0.
int64_t noiseHundredths(double v)
{
    return std::isfinite(v) ? int64_t(std::clamp(v * 100.0, -1e15, 1e15)) : 0;
}

int64_t noiseWhole(double v)
{
    return std::isfinite(v) ? int64_t(std::clamp(v, -1e15, 1e15)) : 0;
}

} // namespace

TNoiseParam::TNoiseParam(double denomX, double denomY, int32_t octaves, double persistence, double cutoff, double angle,
                         int32_t zType, double denomZ, int32_t repeat, double gamma, int32_t offset, uint8_t clipLow,
                         uint8_t clipHigh, int32_t clipLowMode, int32_t clipHighMode, uint32_t foreColor,
                         uint32_t backColor)
    : zType(zType), denomX(denomX), denomY(denomY), denomZ(denomZ), repeat(repeat), octaves(octaves),
      persistence(persistence), angle(angle), cutoff(cutoff), gamma(gamma), offset(offset), clipLow(clipLow),
      clipHigh(clipHigh), clipLowMode(clipLowMode), clipHighMode(clipHighMode), foreColor(foreColor),
      backColor(backColor)
{
}

void TNoiseParam::setColors(uint32_t fore, uint32_t back)
{
    foreColor = fore | 0xFF000000u;
    backColor = back | 0xFF000000u;
}

void TNoiseParam::randomizeZ()
{
    randomizeZAt(int64_t(std::time(nullptr)));
}

void TNoiseParam::randomizeZAt(int64_t seconds)
{
    seedRandom(uint32_t(seconds));
    // At most 32.767, so the whole part is already below 256.
    zValue = randomValue() / 1000.0;
}

TNoiseParam::TTurn TNoiseParam::turn() const
{
    // Zero is tested exactly; the default result makes level skip both the rotation and its
    // mirroring.
    if (angle == 0.0)
        return TTurn();
    return TTurn{true, std::cos(angle), std::sin(angle)};
}

uint8_t TNoiseParam::level(int32_t px, int32_t py, uint8_t density, int32_t scale) const
{
    return level(px, py, density, scale, turn());
}

uint8_t TNoiseParam::level(int32_t px, int32_t py, uint8_t density, int32_t scale, const TTurn& turned) const
{
    double x = double(int64_t(scale) * px);
    double y = double(int64_t(scale) * py);
    if (turned.turned) {
        // The new x is held aside because y still needs the old one. fabs mirrors negative
        // positions: (10, 20) after a quarter turn is about (-20, 10) and is read at (20, 10).
        const double turnedX = std::fabs(x * turned.c - y * turned.s);
        y = std::fabs(x * turned.s + y * turned.c);
        x = turnedX;
    }
    const double z = zType == 1 ? density / denomZ : zValue;
    const double n = octaves <= 1 ? gradientNoise(x / denomX, y / denomY, z, repeat, nullptr)
                                  : fractalNoise(x / denomX, y / denomY, z, octaves, persistence, repeat, nullptr);
    return levelOfNoise(n);
}

uint8_t TNoiseParam::levelOfStep(int32_t step) const
{
    // The sum is 64-bit, so a large offset cannot overflow before the clamp. With clipLow = 50, a
    // table value of 30 and offset 10 make 40, which mode 1 raises to 50 and modes 0 and 2 drop to
    // 0.
    int32_t t = int32_t(std::clamp<int64_t>(int64_t(toneTable[std::clamp(step, 0, 255)]) + offset, 0, 255));
    if (t < clipLow) {
        if (clipLowMode == 0 || clipLowMode == 2)
            t = 0;
        else if (clipLowMode == 1)
            t = clipLow;
    } else if (t > clipHigh) {
        if (clipHighMode == 0)
            t = 0;
        else if (clipHighMode == 1)
            t = 255;
        else if (clipHighMode == 2)
            t = clipHigh;
    }
    return uint8_t(t);
}

bool TNoiseParam::operator==(const TNoiseParam& o) const
{
    return zType == o.zType && repeat == o.repeat && octaves == o.octaves && offset == o.offset && clipLow == o.clipLow
        && clipHigh == o.clipHigh && clipLowMode == o.clipLowMode && clipHighMode == o.clipHighMode
        && noiseWhole(denomX) == noiseWhole(o.denomX) && noiseWhole(denomY) == noiseWhole(o.denomY)
        && noiseWhole(denomZ) == noiseWhole(o.denomZ) && noiseHundredths(persistence) == noiseHundredths(o.persistence)
        && noiseHundredths(angle) == noiseHundredths(o.angle) && noiseHundredths(cutoff) == noiseHundredths(o.cutoff)
        && noiseHundredths(gamma) == noiseHundredths(o.gamma);
}

TNoiseParam noiseDialogDefaults()
{
    namespace p = filter_parameters;
    return noiseRecord(p::perlinZoom.initial, p::perlinOctaves.initial,
                       p::perlinPersistence.kernelValue(p::perlinPersistence.initial),
                       p::perlinCutOff.kernelValue(p::perlinCutOff.initial));
}

TNoiseParam noiseCloudParam()
{
    // The cut-off of 0.25 stretches n to 1.5 * n - 0.25, so noise below 1/6 becomes step 0 and
    // above 5/6 step 255.
    return noiseRecord(512.0, 6, 0.5, 0.25);
}

TNoiseParam noiseSandParam()
{
    // With one octave, level ignores the persistence. The cut-off gives 2 * n - 0.5, a harder
    // contrast than the cloud's: 0 up to 0.25, 255 from 0.75.
    return noiseRecord(4.0, 1, 1.0, 0.5);
}

} // namespace tolv
