#pragma once

#include <cstdint>

#include "engine/pixel/div255.h"
#include "engine/pixel/soft_light_roots.h"

// The per-channel functions X = f(D, S) of the blend modes, D the destination and S the source
// channel (0..255). Each result lies in 0..255. The kernel frames (blend_pixel_word.h) mix X
// with the destination by the effective source weight.

namespace tolv::blendmode {

struct TMul {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s) { return div255Round(s * d); }
};

struct TDiv {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s)
    {
        const uint32_t q = (d * 256u) / (s + 1u);
        return q < 255u ? q : 255u;
    }
};

struct TOverlay {
    // 511, not 510: the light half is one step darker than a mirrored dark half would be.
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s)
    {
        return d < 128u ? div255Round(2u * d * s) : 255u - div255Round((511u - 2u * d) * (255u - s));
    }
};

struct TScreen {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s) { return 255u - div255Round((255u - s) * (255u - d)); }
};

struct TLight {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s) { return d > s ? d : s; }
};

struct TDark {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s) { return d < s ? d : s; }
};

struct TDiff {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s) { return d > s ? d - s : s - d; }
};

struct TExclusion {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s) { return s + d - div255Round(2u * s * d); }
};

struct TDodge {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s)
    {
        const uint32_t q = (d * 256u) / (256u - s);
        return q < 255u ? q : 255u;
    }
};

struct TBurn {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s)
    {
        const uint32_t q = ((255u - d) * 256u) / (s + 1u);
        return 255u - (q < 255u ? q : 255u);
    }
};

struct TSoftLight {
    [[gnu::always_inline]] static uint32_t channel(uint32_t d, uint32_t s)
    {
        if (s < 128u)
            return div255Round(2u * d * s) + div255Round(div255Round((255u - 2u * s) * d * d));
        return div255Round((2u * s - 255u) * softLightRoots[d]) + div255Round((510u - 2u * s) * d);
    }
};

struct THardLight {
    [[gnu::always_inline]] static constexpr uint32_t channel(uint32_t d, uint32_t s)
    {
        return s < 128u ? div255Round(2u * s * d) : 255u - div255Round(2u * (255u - s) * (255u - d));
    }
};

// Add carries the source weight e inside its function: X = min(255, D + R(S × e)), and the
// kernels skip the mixing step for it.
struct TAdd {
    [[gnu::always_inline]] static constexpr uint32_t weighted(uint32_t d, uint32_t s, uint32_t e)
    {
        const uint32_t x = d + div255Round(s * e);
        return x < 255u ? x : 255u;
    }
};

// The non-separable modes take hue, chroma and luma from one pixel or the other and convert
// back with the luma kept; X is the whole colour (alpha byte 0).
struct THue {
    static constexpr bool skipsGreyDestination = true; // alpha-kept form only
    static uint32_t colour(uint32_t d, uint32_t s);
};

struct TSaturation {
    static uint32_t colour(uint32_t d, uint32_t s);
};

struct TColor {
    static uint32_t colour(uint32_t d, uint32_t s);
};

struct TLuminosity {
    static uint32_t colour(uint32_t d, uint32_t s);
};

} // namespace tolv::blendmode
