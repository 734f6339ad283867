/*
 * Fills a 65536-entry colour table, either as a ramp between two colours or from a gradient's
 * anchors. The anchor build sorts them, resolves each neighbouring pair to colour stops, mixes the
 * channels along the left anchor's curve, turns the hue and then fills both ends. The table owns
 * its memory: both ramp paths reallocate it, while the anchor path reuses an existing one and
 * overwrites it.
 */
#include "engine/colour/gradient_table.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/alloc_pixels.h"
#include "engine/colour/gradient.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/pixel_bytes.h"

namespace tolv {

namespace {

struct TGradientStop {
    int32_t a;
    int32_t r;
    int32_t g;
    int32_t b;
};

// An opacity byte of an alpha held to 0..1 (a value that is not a number counts as 0).
int32_t gradientAlphaByte(double alpha, uint32_t scale)
{
    const double a = alpha > 0.0 ? (alpha < 1.0 ? alpha : 1.0) : 0.0;
    return int32_t(double(scale) * a);
}

TGradientStop gradientStop(const TGradientAnchor& anchor, uint32_t foreground, uint32_t background)
{
    uint32_t rgb = anchor.color;
    int32_t alpha = int32_t(anchor.color >> 24);
    // Types 0 and 1 take only the colour from the caller, whose alpha byte is ignored; the opacity
    // is the anchor's alpha. Type 2 scales the colour's own alpha byte, so 128 at alpha 0.5 gives
    // 64. Other types use the anchor's colour unchanged.
    switch (anchor.colorType) {
    case 0:
        rgb = foreground;
        alpha = gradientAlphaByte(anchor.alpha, 255);
        break;
    case 1:
        rgb = background;
        alpha = gradientAlphaByte(anchor.alpha, 255);
        break;
    case 2:
        alpha = gradientAlphaByte(anchor.alpha, anchor.color >> 24);
        break;
    default:
        break;
    }
    return {alpha, int32_t((rgb >> 16) & 0xff), int32_t((rgb >> 8) & 0xff), int32_t(rgb & 0xff)};
}

// The segment position t shaped by the left anchor's curve; 0 maps to 0 and 1 to 1.
double gradientCurve(int32_t type, double t)
{
    switch (type) {
    // Holds the left colour over the whole segment, which makes a step at the right anchor.
    case 0:
        return 0.0;
    case 2:
        return (1.0 - std::cos(M_PI * t)) / 2.0;
    case 3:
    case 4: {
        const double k = type == 3 ? 1.5 : 2.0;
        const auto sigma = [k](double x) { return 1.0 / (1.0 + std::exp(-k * x)); };
        // A logistic curve stretched to meet its ends: at t = 0 the quotient is -0.5 and the
        // result 0, at t = 1 it is 0.5 and the result 1.
        return 0.5 + (sigma(2.0 * t - 1.0) - 0.5) * 0.5 / (0.5 - sigma(-1.0));
    }
    default:
        return t;
    }
}

int32_t gradientEntryIndex(double pos)
{
    const double p = pos > 0.0 ? (pos < 1.0 ? pos : 1.0) : 0.0;
    return int32_t(p * 65535);
}

void gradientRamp(uint32_t* table, uint32_t first, uint32_t second, int32_t opacity)
{
    for (int32_t i = 0; i < TGradientTable::kEntries; ++i) {
        uint32_t c = first;
        // The blend writes into its destination, hence the fresh copy of the first colour for each
        // entry. At opacity 255, entry 32768 is blended at 127.
        blendPixelNormal(pixelBytes(&c), pixelBytes(&second), uint8_t(int32_t(i / 65536.0 * opacity)));
        table[i] = c;
    }
}

int32_t gradientOpacity(int32_t opacity)
{
    return opacity < 0 ? 0 : opacity > 255 ? 255 : opacity;
}

} // namespace

bool TGradientTable::reallocate()
{
    // Freeing first means a failed allocation leaves a null table, not a stale one.
    release();
    table = static_cast<uint32_t*>(allocPixels(uint64_t(kEntries) * sizeof(uint32_t)));
    return table != nullptr;
}

void TGradientTable::release()
{
    std::free(table);
    // Cleared so that a later release(), such as the destructor's, frees nothing twice.
    table = nullptr;
}

bool TGradientTable::buildTwoColor(uint32_t first, uint32_t second)
{
    if (!reallocate())
        return false;
    gradientRamp(table, first, second, gradientOpacity(opacity));
    return true;
}

bool TGradient::buildTable(TGradientTable& out, uint32_t foreground, uint32_t background)
{
    // The segments below rely on ascending positions to join without gaps.
    sortAnchors();
    if (anchorCount() < 2) {
        if (!out.reallocate())
            return false;
        gradientRamp(out.table, 0xff000000u, 0xffffffffu, gradientOpacity(out.opacity));
        return true;
    }
    if (!out.table && !out.reallocate())
        return false;
    uint32_t* table = out.table;

    uint32_t headColour = 0;
    int32_t headLength = 0;
    uint32_t lastColour = 0;
    int32_t lastIndex = 0;
    for (int32_t k = 0; k + 1 < anchorCount(); ++k) {
        const TGradientAnchor& left = *anchorAt(k);
        const TGradientAnchor& right = *anchorAt(k + 1);
        const int32_t f = gradientEntryIndex(left.pos);
        const int32_t l = gradientEntryIndex(right.pos);
        if (k == 0) {
            headColour = left.color;
            headLength = f;
        }
        // Anchors sharing an entry form an empty segment; skipping it avoids dividing by zero
        // below. Anchors at 0, 0.5, 0.5 and 1 thus give a hard edge at entry 32767.
        if (f >= l)
            continue;
        const TGradientStop a = gradientStop(left, foreground, background);
        const TGradientStop b = gradientStop(right, foreground, background);
        // The right anchor's entry is left to the next segment or to the tail fill.
        for (int32_t j = f; j < l; ++j) {
            const double t = gradientCurve(left.type, double(j - f) / double(l - f));
            // The difference is truncated towards zero, so at t = 0.55 both 10 to 20 and 20 to 10
            // give 15. Results stay between the two bytes, so the shifted channels cannot overlap.
            const auto mix = [t](int32_t from, int32_t to) { return uint32_t(from + int32_t((to - from) * t)); };
            uint32_t c = (mix(a.a, b.a) << 24) | (mix(a.r, b.r) << 16) | (mix(a.g, b.g) << 8) | mix(a.b, b.b);
            if (hue() != 0) {
                double h = 0;
                double s = 0;
                double v = 0;
                pixelToHsv(c, h, s, v);
                h += hue();
                if (h >= 360.0)
                    h -= 360.0;
                hsvToPixel(h, s, v, &c);
            }
            table[j] = c;
            lastColour = c;
            lastIndex = j;
        }
    }
    for (int32_t i = 0; i < headLength; ++i)
        table[i] = headColour;
    // With anchors at 0 and 1 the loop ends at entry 65534, and its colour is carried into 65535.
    for (int32_t i = lastIndex; i < TGradientTable::kEntries; ++i)
        table[i] = lastColour;
    return true;
}

} // namespace tolv
