/*
 * Times the colour conversion of a 1920 x 1080 image by the engine's CColorManagement, beside
 * Little CMS called directly, once from a wide-gamut RGB space to the display and once with a CMYK
 * step between. Both sides start from the same profile bytes and the same generated pixels. The
 * engine converts its image in place, so the source is copied back before each run with the timer
 * paused. The peer reads packed rows that stay unchanged and needs no such copy. Profiles,
 * transforms and packing are set up before the timed loops.
 */
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <vector>

#include "engine/colour/color_management.h"
#include "engine/image/image32.h"
#include "tests/engine/document/colour_profiles.h"

namespace {

constexpr int32_t benchColourWidth = 1920;
constexpr int32_t benchColourHeight = 1080;

// Serialises a profile and closes it, so the handle passed in must not be used afterwards.
std::vector<uint8_t> benchColourBytes(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    // Without a buffer the call only reports the size needed; the second call writes the bytes.
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// A wide-gamut RGB space, so that the conversion to sRGB is not an identity.
std::vector<uint8_t> benchColourWide()
{
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    // Red and blue are the sRGB primaries; only green lies further out, at (0.21, 0.71) instead of
    // (0.30, 0.60), and that widens the gamut.
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The profile holds its own copy of the curve. All three entries point to this one curve, so
    // it is freed once.
    cmsFreeToneCurve(gamma);
    return benchColourBytes(profile);
}

// Opaque pixels whose red follows the column, green the row and blue their sum, each wrapping at
// 256, so neighbouring pixels differ. Pixel (300, 10) gets red 44, green 10 and blue 54, which is
// 0xff2c0a36.
tolv::CImage32 benchColourImage()
{
    tolv::CImage32 image(benchColourWidth, benchColourHeight);
    for (int32_t y = 0; y < benchColourHeight; ++y)
        for (int32_t x = 0; x < benchColourWidth; ++x)
            image.setPixel(x, y,
                           0xff000000u | uint32_t(x & 0xff) << 16 | uint32_t(y & 0xff) << 8 | uint32_t((x + y) & 0xff));
    return image;
}

void benchColourDisplay(benchmark::State& state)
{
    const std::vector<uint8_t> wide = benchColourWide();
    tolv::CColorManagement colour;
    colour.setRgbProfile(wide.data(), wide.size());
    // Comes after the profile is set, since the transforms are built from it, and before the loop,
    // to keep that work out of the time.
    colour.rebuildTransforms();
    colour.setEnabled(true);
    const tolv::CImage32 source = benchColourImage();
    tolv::CImage32 image;
    for (auto _ : state) {
        // Every run converts the same pixels, not the result of the run before.
        state.PauseTiming();
        image.copyFrom(source);
        state.ResumeTiming();
        colour.applyToImage(image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * benchColourWidth * benchColourHeight);
}
BENCHMARK(benchColourDisplay)->Unit(benchmark::kMillisecond);

// The peer: Little CMS over rows already packed as R, G, B.
void benchColourDisplayLcms(benchmark::State& state)
{
    const std::vector<uint8_t> wide = benchColourWide();
    cmsHPROFILE from = cmsOpenProfileFromMem(wide.data(), cmsUInt32Number(wide.size()));
    cmsHPROFILE to = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform =
        cmsCreateTransform(from, TYPE_RGB_8, to, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION);
    // The same pixels as the image, packed beforehand.
    const tolv::CImage32 image = benchColourImage();
    // Rows are packed without padding: 1920 pixels of 3 bytes make 5760 bytes.
    const size_t row = size_t(benchColourWidth) * 3;
    std::vector<uint8_t> in(row * benchColourHeight);
    for (int32_t y = 0; y < benchColourHeight; ++y)
        for (int32_t x = 0; x < benchColourWidth; ++x) {
            const uint32_t p = image.getPixel(x, y);
            uint8_t* t = &in[size_t(y) * row + size_t(x) * 3];
            // The casts keep the low byte of each shift, so 0xff2c0a36 is stored as 2c, 0a, 36 and
            // the alpha is dropped.
            t[0] = uint8_t(p >> 16);
            t[1] = uint8_t(p >> 8);
            t[2] = uint8_t(p);
        }
    // One output row is enough, as each row overwrites the last and the result is not read.
    std::vector<uint8_t> out(row);
    for (auto _ : state) {
        // The last argument of cmsDoTransform counts pixels, not bytes: 1920 here, not 5760.
        for (int32_t y = 0; y < benchColourHeight; ++y)
            cmsDoTransform(transform, &in[size_t(y) * row], out.data(), benchColourWidth);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * benchColourWidth * benchColourHeight);
    cmsDeleteTransform(transform);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
}
BENCHMARK(benchColourDisplayLcms)->Unit(benchmark::kMillisecond);

// The soft proof through a CMYK profile and back, against the two Little CMS transforms over
// the same packed rows.
void benchColourSoftProof(benchmark::State& state)
{
    const std::vector<uint8_t> wide = benchColourWide();
    const std::vector<uint8_t> cmyk = colourfix::cmyk();
    tolv::CColorManagement colour;
    colour.setRgbProfile(wide.data(), wide.size());
    colour.setCmykProfile(cmyk.data(), cmyk.size());
    colour.rebuildTransforms();
    colour.setEnabled(true);
    // This switch sets the benchmark apart from benchColourDisplay: the CMYK profile is loaded
    // above, and the view turns on the proof through it.
    colour.setCmykView(true);
    const tolv::CImage32 source = benchColourImage();
    tolv::CImage32 image;
    for (auto _ : state) {
        // Every run converts the same pixels, not the result of the run before.
        state.PauseTiming();
        image.copyFrom(source);
        state.ResumeTiming();
        colour.applyToImage(image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * benchColourWidth * benchColourHeight);
}
BENCHMARK(benchColourSoftProof)->Unit(benchmark::kMillisecond);

void benchColourSoftProofLcms(benchmark::State& state)
{
    const std::vector<uint8_t> wide = benchColourWide();
    const std::vector<uint8_t> cmyk = colourfix::cmyk();
    cmsHPROFILE from = cmsOpenProfileFromMem(wide.data(), cmsUInt32Number(wide.size()));
    cmsHPROFILE press = cmsOpenProfileFromMem(cmyk.data(), cmsUInt32Number(cmyk.size()));
    cmsHPROFILE to = cmsCreate_sRGBProfile();
    const cmsUInt32Number flags = cmsFLAGS_BLACKPOINTCOMPENSATION;
    // The inks pass between the two transforms as 16-bit values, so they are not rounded to 8 bits
    // halfway.
    cmsHTRANSFORM toCmyk = cmsCreateTransform(from, TYPE_RGB_8, press, TYPE_CMYK_16, INTENT_PERCEPTUAL, flags);
    cmsHTRANSFORM back = cmsCreateTransform(press, TYPE_CMYK_16, to, TYPE_RGB_8, INTENT_PERCEPTUAL, flags);
    const tolv::CImage32 image = benchColourImage();
    const size_t row = size_t(benchColourWidth) * 3;
    std::vector<uint8_t> in(row * benchColourHeight);
    for (int32_t y = 0; y < benchColourHeight; ++y)
        for (int32_t x = 0; x < benchColourWidth; ++x) {
            const uint32_t p = image.getPixel(x, y);
            uint8_t* t = &in[size_t(y) * row + size_t(x) * 3];
            t[0] = uint8_t(p >> 16);
            t[1] = uint8_t(p >> 8);
            t[2] = uint8_t(p);
        }
    // One row of four 16-bit inks per pixel, 7680 values. It can be reused because each row goes
    // through both transforms before the next one starts.
    std::vector<uint16_t> middle(size_t(benchColourWidth) * 4);
    std::vector<uint8_t> out(row);
    for (auto _ : state) {
        for (int32_t y = 0; y < benchColourHeight; ++y) {
            cmsDoTransform(toCmyk, &in[size_t(y) * row], middle.data(), benchColourWidth);
            cmsDoTransform(back, middle.data(), out.data(), benchColourWidth);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * benchColourWidth * benchColourHeight);
    cmsDeleteTransform(toCmyk);
    cmsDeleteTransform(back);
    cmsCloseProfile(from);
    cmsCloseProfile(press);
    cmsCloseProfile(to);
}
BENCHMARK(benchColourSoftProofLcms)->Unit(benchmark::kMillisecond);

} // namespace
