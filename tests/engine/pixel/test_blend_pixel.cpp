#include <gtest/gtest.h>

#include <cstring>

#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/soft_light_roots.h"
#include "tests/engine/pixel/blend32_reference.h"
#include "tests/engine/pixel/blend32_samples.h"

namespace {

using TPixelKernel = void (*)(uint8_t*, const uint8_t*, uint8_t);

uint32_t blendPixelRun(TPixelKernel kernel, uint32_t d, uint32_t s, int o)
{
    uint8_t db[4], sb[4];
    std::memcpy(db, &d, 4);
    std::memcpy(sb, &s, 4);
    kernel(db, sb, static_cast<uint8_t>(o));
    std::memcpy(&d, db, 4);
    return d;
}

struct TKernelCase {
    const char* name;
    TPixelKernel kernel;
    blendref32::TMode mode;
    bool full;
};

const TKernelCase blendPixelCases[] = {
    {"Normal", tolv::blendPixelNormal, blendref32::Normal, false},
    {"NormalAlpha", tolv::blendPixelNormalAlpha, blendref32::Normal, true},
    {"Add", tolv::blendPixelAdd, blendref32::Add, false},
    {"AddAlpha", tolv::blendPixelAddAlpha, blendref32::Add, true},
    {"Mul", tolv::blendPixelMul, blendref32::Mul, false},
    {"MulAlpha", tolv::blendPixelMulAlpha, blendref32::Mul, true},
    {"Div", tolv::blendPixelDiv, blendref32::Div, false},
    {"DivAlpha", tolv::blendPixelDivAlpha, blendref32::Div, true},
    {"Overlay", tolv::blendPixelOverlay, blendref32::Overlay, false},
    {"OverlayAlpha", tolv::blendPixelOverlayAlpha, blendref32::Overlay, true},
    {"Screen", tolv::blendPixelScreen, blendref32::Screen, false},
    {"ScreenAlpha", tolv::blendPixelScreenAlpha, blendref32::Screen, true},
    {"Light", tolv::blendPixelLight, blendref32::Light, false},
    {"LightAlpha", tolv::blendPixelLightAlpha, blendref32::Light, true},
    {"Dark", tolv::blendPixelDark, blendref32::Dark, false},
    {"DarkAlpha", tolv::blendPixelDarkAlpha, blendref32::Dark, true},
    {"Diff", tolv::blendPixelDiff, blendref32::Diff, false},
    {"DiffAlpha", tolv::blendPixelDiffAlpha, blendref32::Diff, true},
    {"Exclusion", tolv::blendPixelExclusion, blendref32::Exclusion, false},
    {"ExclusionAlpha", tolv::blendPixelExclusionAlpha, blendref32::Exclusion, true},
    {"Dodge", tolv::blendPixelDodge, blendref32::Dodge, false},
    {"DodgeAlpha", tolv::blendPixelDodgeAlpha, blendref32::Dodge, true},
    {"Burn", tolv::blendPixelBurn, blendref32::Burn, false},
    {"BurnAlpha", tolv::blendPixelBurnAlpha, blendref32::Burn, true},
    {"SoftLight", tolv::blendPixelSoftLight, blendref32::SoftLight, false},
    {"SoftLightAlpha", tolv::blendPixelSoftLightAlpha, blendref32::SoftLight, true},
    {"HardLight", tolv::blendPixelHardLight, blendref32::HardLight, false},
    {"HardLightAlpha", tolv::blendPixelHardLightAlpha, blendref32::HardLight, true},
    {"Hue", tolv::blendPixelHue, blendref32::Hue, false},
    {"HueAlpha", tolv::blendPixelHueAlpha, blendref32::Hue, true},
    {"Saturation", tolv::blendPixelSaturation, blendref32::Saturation, false},
    {"SaturationAlpha", tolv::blendPixelSaturationAlpha, blendref32::Saturation, true},
    {"Color", tolv::blendPixelColor, blendref32::Color, false},
    {"ColorAlpha", tolv::blendPixelColorAlpha, blendref32::Color, true},
    {"Luminosity", tolv::blendPixelLuminosity, blendref32::Luminosity, false},
    {"LuminosityAlpha", tolv::blendPixelLuminosityAlpha, blendref32::Luminosity, true},
};

uint32_t blendPixelReference(const TKernelCase& c, uint32_t d, uint32_t s, int o)
{
    return c.full ? blendref32::full(c.mode, d, s, o) : blendref32::kept(c.mode, d, s, o);
}

TEST(BlendPixel, SquareRootTableHoldsTheKnownEntries)
{
    EXPECT_EQ(tolv::softLightRoots[0], 0);
    EXPECT_EQ(tolv::softLightRoots[1], 15); // int(255 × √(1/255)) = int(15.97)
    EXPECT_EQ(tolv::softLightRoots[64], 127);
    EXPECT_EQ(tolv::softLightRoots[128], 180);
    EXPECT_EQ(tolv::softLightRoots[255], 255);
}

// Results worked out by hand from the kernel formulas.
TEST(BlendPixel, WorkedExamples)
{
    struct TExample {
        TPixelKernel kernel;
        uint32_t d, s;
        int o;
        uint32_t expected;
    };
    const TExample examples[] = {
        // Opaque source at full opacity: B, G, R copied, the half-transparent alpha kept.
        {tolv::blendPixelNormal, 0x80102030u, 0xff405060u, 255, 0x80405060u},
        // e = 128: R(48 × 127 + 96 × 128) = R(18384) = 72, R(14304) = 56, R(10224) = 40.
        {tolv::blendPixelNormal, 0x80102030u, 0x80405060u, 255, 0x80283848u},
        // Onto opaque black: m = 65025, each channel 255 × 32640 / 65025 = 128, alpha 255.
        {tolv::blendPixelNormalAlpha, 0xff000000u, 0x80ffffffu, 255, 0xff808080u},
        // Onto half-transparent black: m = 48896, channels 8323200 / 48896 = 170, alpha R(48896) = 191.
        {tolv::blendPixelNormalAlpha, 0x80000000u, 0x80ffffffu, 255, 0xbfaaaaaau},
        // R(128 × 128) = R(16384) = 64.
        {tolv::blendPixelMul, 0xff808080u, 0xff808080u, 255, 0xff404040u},
        // A white source leaves the destination whatever its alpha.
        {tolv::blendPixelMul, 0x7f123456u, 0x33ffffffu, 200, 0x7f123456u},
        // Dodge with S = 255: 255 for D > 0, 0 for D = 0.
        {tolv::blendPixelDodge, 0xff000109u, 0xffffffffu, 255, 0xff00ffffu},
        // Div with S = 0: min(255, 256 × D).
        {tolv::blendPixelDiv, 0xff000180u, 0xff000000u, 255, 0xff00ffffu},
        // Burn with S = 0: 0 unless D = 255.
        {tolv::blendPixelBurn, 0xffff00feu, 0xff000000u, 255, 0xffff0000u},
        // Overlay of D = 128: S = 0 gives 0, S = 255 gives 255 (the 511 term).
        {tolv::blendPixelOverlay, 0xff808080u, 0xff00ff00u, 255, 0xff00ff00u},
        // Exclusion of 255 and 255: 510 − R(130050) = 510 − 509 = 1.
        {tolv::blendPixelExclusion, 0xffff0000u, 0xffff0000u, 255, 0xff010000u},
        // Add at e = R(128 × 255) = 128: min(255, D + R(S × 128)).
        {tolv::blendPixelAdd, 0x20f01000u, 0x80ff80ffu, 255, 0x20ff5080u},
        // Inverse onto opaque black with an opaque black source: full inversion, N = 0, I = 255.
        {tolv::blendPixelInverseAlpha, 0xff000000u, 0xff000000u, 255, 0xffffffffu},
        // A white source does not invert: the colour stays.
        {tolv::blendPixelInverseAlpha, 0xff123456u, 0xffffffffu, 255, 0xff123456u},
        // Hue onto a grey destination keeps it in the alpha-kept form.
        {tolv::blendPixelHue, 0xff808080u, 0xffff0000u, 255, 0xff808080u},
    };
    for (const TExample& e : examples)
        EXPECT_EQ(blendPixelRun(e.kernel, e.d, e.s, e.o), e.expected) << std::hex << e.d << " " << e.s << " " << e.o;
}

TEST(BlendPixel, ZeroOpacityOrTransparentSourceChangesNothing)
{
    const auto pixels = blendref32::samplePixels(256, 11);
    for (const TKernelCase& c : blendPixelCases) {
        for (size_t i = 0; i + 1 < pixels.size(); ++i) {
            const uint32_t d = pixels[i] | 0x01000000u; // the full-alpha kernels want da > 0
            EXPECT_EQ(blendPixelRun(c.kernel, d, pixels[i + 1], 0), d) << c.name;
            EXPECT_EQ(blendPixelRun(c.kernel, d, pixels[i + 1] & 0x00ffffffu, 255), d) << c.name;
        }
    }
    EXPECT_EQ(blendPixelRun(tolv::blendPixelInverseAlpha, 0x80123456u, 0x00ffffffu, 255), 0x80123456u);
    EXPECT_EQ(blendPixelRun(tolv::blendPixelInverseAlpha, 0x80123456u, 0xff000000u, 0), 0x80123456u);
}

// The mode kernels only: normal over an opaque pixel divides by m instead.
TEST(BlendPixel, FullAlphaModesOntoOpaqueEqualAlphaKept)
{
    const auto pixels = blendref32::samplePixels(512, 12);
    for (size_t k = 2; k + 1 < std::size(blendPixelCases); k += 2) {
        const TKernelCase& kept = blendPixelCases[k];
        const TKernelCase& full = blendPixelCases[k + 1];
        for (int o = 0; o < 256; o += 3) {
            for (size_t i = 0; i + 1 < pixels.size(); ++i) {
                const uint32_t d = pixels[i] | 0xff000000u;
                const bool grey = ((d ^ (d >> 8)) & 0xffff) == 0;
                if (kept.mode == blendref32::Hue && grey)
                    continue; // only the alpha-kept hue keeps a grey destination
                ASSERT_EQ(blendPixelRun(full.kernel, d, pixels[i + 1], o),
                          blendPixelRun(kept.kernel, d, pixels[i + 1], o))
                    << full.name << std::hex << " d=" << d << " s=" << pixels[i + 1] << std::dec << " o=" << o;
            }
        }
    }
}

// The mode functions over every (D, S) pair: an opaque source at full opacity gives X itself.
TEST(BlendPixel, ModeFunctionsMatchTheReferenceForEveryChannelPair)
{
    for (const TKernelCase& c : blendPixelCases) {
        if (c.full || c.mode >= blendref32::Hue)
            continue;
        for (uint32_t dv = 0; dv < 256; ++dv) {
            for (uint32_t sv = 0; sv < 256; ++sv) {
                const uint32_t d = 0xff000000u | dv | (sv << 8) | ((255 - dv) << 16);
                const uint32_t s = 0xff000000u | sv | (dv << 8) | ((sv ^ 0x5a) << 16);
                ASSERT_EQ(blendPixelRun(c.kernel, d, s, 255), blendPixelReference(c, d, s, 255))
                    << c.name << " " << dv << " " << sv;
            }
        }
    }
}

TEST(BlendPixel, EveryKernelMatchesTheReferenceAtEveryOpacity)
{
    const auto dst = blendref32::samplePixels(384, 13);
    const auto src = blendref32::samplePixels(384, 14);
    for (const TKernelCase& c : blendPixelCases) {
        const size_t n = c.mode >= blendref32::Hue ? 96 : dst.size();
        for (int o = 0; o < 256; ++o) {
            for (size_t i = 0; i < n; ++i) {
                // The full-alpha kernels expect da > 0; their transparent case is the rows' business.
                const uint32_t d = c.full && (dst[i] >> 24) == 0 ? dst[i] | 0x01000000u : dst[i];
                ASSERT_EQ(blendPixelRun(c.kernel, d, src[i], o), blendPixelReference(c, d, src[i], o))
                    << c.name << std::hex << " d=" << d << " s=" << src[i] << std::dec << " o=" << o;
            }
        }
    }
    for (int o = 0; o < 256; ++o) {
        for (size_t i = 0; i < dst.size(); ++i)
            ASSERT_EQ(blendPixelRun(tolv::blendPixelInverseAlpha, dst[i], src[i], o),
                      blendref32::inverseAlpha(dst[i], src[i], o))
                << std::hex << " d=" << dst[i] << " s=" << src[i] << std::dec << " o=" << o;
    }
}

TEST(BlendPixel, NormalKernelsMatchTheReferenceForEveryAlphaAndOpacity)
{
    // Every (da, sa, o) with a few channel pairs: the divisions by m in the full-alpha form.
    const uint32_t colours[][2] = {{0x000000u, 0xffffffu}, {0xff01feu, 0x00fe01u}, {0x7f8081u, 0x81807fu}};
    for (const auto& cp : colours) {
        for (uint32_t sa = 1; sa < 256; sa += 2) {
            for (uint32_t da = 1; da < 256; da += 3) {
                for (int o = 1; o < 256; o += 2) {
                    const uint32_t d = cp[0] | (da << 24);
                    const uint32_t s = cp[1] | (sa << 24);
                    ASSERT_EQ(blendPixelRun(tolv::blendPixelNormalAlpha, d, s, o), blendref32::normalAlpha(d, s, o))
                        << da << " " << sa << " " << o;
                }
            }
        }
    }
}

} // namespace
