/*
 * Byte-pointer entry points over the word kernels: each function loads both pixels as 0xAARRGGBB
 * words, runs one kernel fixed at compile time and stores the result over the destination. The
 * plain forms pick a kernel that copies the destination's alpha byte, the Alpha forms one that
 * computes a new alpha from both pixels and the opacity. No state is kept between calls, so each
 * result depends on the two pixels and the opacity alone.
 */
#include "engine/pixel/blend_pixel.h"

#include <bit>
#include <cstring>

#include "engine/pixel/blend_pixel_word.h"

namespace tolv {

// On a big-endian target the memcpy below would put alpha in the lowest byte, and the kernels'
// shifts would pick the wrong channels.
static_assert(std::endian::native == std::endian::little, "pixel words are stored as the bytes B, G, R, A");

namespace {

// The kernel is a template argument, so each instance calls it directly and it can be inlined.
// memcpy accepts pointers of any alignment, and both words are read before the store, so src may
// be the same pixel as dst.
template <uint32_t (*Kernel)(uint32_t, uint32_t, uint32_t)>
inline void blendPixelBytes(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    uint32_t d;
    uint32_t s;
    std::memcpy(&d, dst, 4);
    std::memcpy(&s, src, 4);
    d = Kernel(d, s, opacity);
    std::memcpy(dst, &d, 4);
}

} // namespace

// Source alpha 128 at opacity 128 gives the weight e = R(16384 / 255) = 64; a channel of 200 over
// 100 then becomes R((200 × 64 + 100 × 191) / 255) = 125.
void blendPixelNormal(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendNormalKeptWord>(dst, src, opacity);
}

// Alpha 128 over alpha 128 at opacity 255 gives m = 48896 and the new alpha R(m / 255) = 192; a
// channel of 255 over 0 becomes 32640 × 255 / 48896 = 170, truncated.
void blendPixelNormalAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendNormalAlphaWord>(dst, src, opacity);
}

void blendPixelAdd(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TAdd>>(dst, src, opacity);
}

// In the full-alpha frame an opaque destination gives w of at least 255, so the mode's colour is
// used alone. A transparent one gives w = 0 and, under a nonzero weight, takes the plain source
// colour whatever the mode.
void blendPixelAddAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TAdd>>(dst, src, opacity);
}

void blendPixelMul(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TMul>>(dst, src, opacity);
}

void blendPixelMulAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TMul>>(dst, src, opacity);
}

void blendPixelDiv(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TDiv>>(dst, src, opacity);
}

void blendPixelDivAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TDiv>>(dst, src, opacity);
}

void blendPixelOverlay(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TOverlay>>(dst, src, opacity);
}

void blendPixelOverlayAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TOverlay>>(dst, src, opacity);
}

void blendPixelScreen(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TScreen>>(dst, src, opacity);
}

void blendPixelScreenAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TScreen>>(dst, src, opacity);
}

void blendPixelLight(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TLight>>(dst, src, opacity);
}

void blendPixelLightAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TLight>>(dst, src, opacity);
}

void blendPixelDark(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TDark>>(dst, src, opacity);
}

void blendPixelDarkAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TDark>>(dst, src, opacity);
}

void blendPixelDiff(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TDiff>>(dst, src, opacity);
}

void blendPixelDiffAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TDiff>>(dst, src, opacity);
}

void blendPixelExclusion(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TExclusion>>(dst, src, opacity);
}

void blendPixelExclusionAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TExclusion>>(dst, src, opacity);
}

void blendPixelDodge(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TDodge>>(dst, src, opacity);
}

void blendPixelDodgeAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TDodge>>(dst, src, opacity);
}

void blendPixelBurn(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TBurn>>(dst, src, opacity);
}

void blendPixelBurnAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TBurn>>(dst, src, opacity);
}

void blendPixelSoftLight(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TSoftLight>>(dst, src, opacity);
}

void blendPixelSoftLightAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TSoftLight>>(dst, src, opacity);
}

void blendPixelHardLight(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::THardLight>>(dst, src, opacity);
}

void blendPixelHardLightAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::THardLight>>(dst, src, opacity);
}

// The kept frame returns a destination with equal B, G and R untouched when the mode type declares
// skipsGreyDestination; the full-alpha frame has no such test, so the two forms can treat grey
// pixels differently.
void blendPixelHue(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::THue>>(dst, src, opacity);
}

void blendPixelHueAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::THue>>(dst, src, opacity);
}

void blendPixelSaturation(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TSaturation>>(dst, src, opacity);
}

void blendPixelSaturationAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TSaturation>>(dst, src, opacity);
}

void blendPixelColor(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TColor>>(dst, src, opacity);
}

void blendPixelColorAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TColor>>(dst, src, opacity);
}

void blendPixelLuminosity(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendKeptWord<blendmode::TLuminosity>>(dst, src, opacity);
}

void blendPixelLuminosityAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendFullWord<blendmode::TLuminosity>>(dst, src, opacity);
}

// With both pixels opaque at full opacity, a source channel of 0 inverts the destination (30
// becomes 225), 255 leaves it alone, and 155 moves it by 195 × 100 / 255 = 76, to 106.
void blendPixelInverseAlpha(uint8_t* dst, const uint8_t* src, uint8_t opacity)
{
    blendPixelBytes<blendInverseAlphaWord>(dst, src, opacity);
}

} // namespace tolv
