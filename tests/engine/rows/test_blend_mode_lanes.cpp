#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/pixel/blend_modes.h"
#include "engine/pixel/soft_light_roots.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/hcy_colour_row.h"
#include "tests/engine/pixel/blend32_reference.h"
#include "tests/engine/pixel/blend32_samples.h"
#include "tests/engine/rows/blend32_row_check.h"

namespace {

using TLanes = tolv::TPixelVec4::u32;

TLanes modeLanesOf(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return TLanes{a, b, c, d};
}

} // namespace

// The lane root is the table's entry for every destination channel, and both are the root the
// curve defines.
TEST(BlendModeLanes, SoftLightRootInLanesIsTheTableForEveryChannel)
{
    for (uint32_t d = 0; d < 256; d += 4) {
        const TLanes r = tolv::blendmode::channelSoftLightRoot(modeLanesOf(d, d + 1, d + 2, d + 3));
        for (uint32_t k = 0; k < 4; ++k) {
            ASSERT_EQ(r[k], tolv::softLightRoots[d + k]) << "d " << d + k;
            ASSERT_EQ(r[k], uint32_t(blendref32::sqrtEntry(int(d + k)))) << "d " << d + k;
        }
    }
}

// Soft light in lanes over every pair of channels, each pair in every lane position, against
// the per-channel form and the literal formula.
TEST(BlendModeLanes, SoftLightInLanesMatchesEveryChannelPair)
{
    using tolv::blendmode::TSoftLight;
    for (uint32_t s = 0; s < 256; ++s) {
        for (uint32_t d = 0; d < 256; d += 4) {
            const uint32_t s1 = (s + 85) & 0xff;
            const TLanes x = TSoftLight::channel(modeLanesOf(d, d + 1, d + 2, d + 3), modeLanesOf(s, s1, s, s1));
            for (uint32_t k = 0; k < 4; ++k) {
                const uint32_t sk = k % 2 ? s1 : s;
                ASSERT_EQ(x[k], TSoftLight::channel(d + k, sk)) << "d " << d + k << " s " << sk;
                ASSERT_EQ(x[k], uint32_t(blendref32::f(blendref32::SoftLight, int(d + k), int(sk))))
                    << "d " << d + k << " s " << sk;
            }
        }
    }
}

namespace {

// Colours where the conversions change rule: black, white, greys, the primaries and secondaries
// (sector boundaries), two equal largest or smallest channels, near-greys, and saturated
// colours dark and light, which clip below and above when given another luma or chroma.
const uint32_t modeLanesEdgeColours[] = {
    0x000000, 0xffffff, 0x010101, 0x7f7f7f, 0x808080, 0xfefefe, 0xff0000, 0x00ff00, 0x0000ff,
    0xffff00, 0x00ffff, 0xff00ff, 0xc8c864, 0x64c8c8, 0xc864c8, 0x6464c8, 0x64c864, 0xc86464,
    0x807f7f, 0x7f807f, 0x7f7f80, 0xfffffe, 0x000001, 0x010000, 0xff8000, 0x80ff00, 0x00ff80,
    0x0080ff, 0x8000ff, 0xff0080, 0x200010, 0xffe0f0, 0x0a0000, 0xf5ffff, 0xff0001, 0x01ff00,
};

// Every edge colour against every other (both ways), then random pairs with random alphas,
// which the colours ignore.
void modeLanesPairs(std::vector<uint32_t>& d, std::vector<uint32_t>& s)
{
    for (uint32_t a : modeLanesEdgeColours) {
        for (uint32_t b : modeLanesEdgeColours) {
            d.push_back(a | 0x80000000u);
            s.push_back(b);
        }
    }
    const auto rd = blendref32::samplePixels(20003, 41);
    const auto rs = blendref32::samplePixels(20003, 42);
    d.insert(d.end(), rd.begin(), rd.end());
    s.insert(s.end(), rs.begin(), rs.end());
}

template <class M>
void modeLanesCheckColours(blendref32::TMode mode, tolv::TKernelIsa isa, const std::vector<uint32_t>& d,
                           const std::vector<uint32_t>& s)
{
    const int32_t n = int32_t(d.size());
    // A guard word past the end shows the tail is not overrun.
    std::vector<uint32_t> x(d.size() + 1, 0xdeadbeefu);
    tolv::hcyColourRow<M>(isa, d.data(), s.data(), x.data(), n);
    ASSERT_EQ(x.back(), 0xdeadbeefu);
    for (int32_t i = 0; i < n; ++i) {
        int ref[3];
        blendref32::hcyX(mode, d[size_t(i)], s[size_t(i)], ref);
        const uint32_t want = (uint32_t(ref[2]) << 16) | (uint32_t(ref[1]) << 8) | uint32_t(ref[0]);
        ASSERT_EQ(x[size_t(i)], want) << "isa " << static_cast<int>(isa) << " mode " << mode << std::hex
                                      << " d=" << d[size_t(i)] << " s=" << s[size_t(i)];
    }
}

} // namespace

// The colours of hue, saturation, colour and luminosity in double lanes, in every variant, over
// the edge colours crossed and a large random set (its length leaves a tail), against the
// scalar conversions bit for bit.
TEST(BlendModeLanes, HcyColoursInLanesMatchTheScalarConversions)
{
    std::vector<uint32_t> d;
    std::vector<uint32_t> s;
    modeLanesPairs(d, s);
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        modeLanesCheckColours<tolv::blendmode::THue>(blendref32::Hue, isa, d, s);
        modeLanesCheckColours<tolv::blendmode::TSaturation>(blendref32::Saturation, isa, d, s);
        modeLanesCheckColours<tolv::blendmode::TColor>(blendref32::Color, isa, d, s);
        modeLanesCheckColours<tolv::blendmode::TLuminosity>(blendref32::Luminosity, isa, d, s);
    });
}

// Runs shorter than one block and with every tail length take the per-pixel form for the rest.
TEST(BlendModeLanes, HcyColourRowsOfEveryShortLength)
{
    std::vector<uint32_t> d;
    std::vector<uint32_t> s;
    modeLanesPairs(d, s);
    blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
        for (size_t n = 0; n <= 17; ++n) {
            const std::vector<uint32_t> dn(d.begin() + 100, d.begin() + 100 + long(n));
            const std::vector<uint32_t> sn(s.begin() + 100, s.begin() + 100 + long(n));
            modeLanesCheckColours<tolv::blendmode::TColor>(blendref32::Color, isa, dn, sn);
        }
    });
}

namespace {

// Rows where every third destination pixel is grey (hue keeps such a pixel in its alpha-kept
// form) and sources are grey, near-grey or coloured, with the sample alphas; the destination is
// opaque where opaque is set.
void modeLanesGreyRows(std::vector<uint32_t>& src, std::vector<uint32_t>& dst, bool opaque)
{
    const size_t n = 300;
    src = blendref32::samplePixels(n, 43);
    dst = blendref32::samplePixels(n, 44);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = dst[i] & 0xffu;
        if (i % 3 == 0)
            dst[i] = (dst[i] & 0xff000000u) | (v * 0x010101u);
        if (i % 5 == 0)
            src[i] = (src[i] & 0xff000000u) | (((src[i] & 0xffu) * 0x010101u) ^ (i % 2 ? 1u : 0u));
        if (opaque)
            dst[i] |= 0xff000000u;
    }
}

} // namespace

// Soft light and the non-separable modes, alpha-kept and full-alpha, over grey and coloured
// pixels, onto mixed and opaque rows (the latter also with the opaque-destination promise):
// every opacity, every variant, against the reference pixel by pixel. The rows span three
// stretches of lane colours, the last one with a tail.
TEST(BlendModeLanes, ModesOverGreyAndColouredRows)
{
    for (bool opaque : {false, true}) {
        std::vector<uint32_t> src;
        std::vector<uint32_t> dst0;
        modeLanesGreyRows(src, dst0, opaque);
        const int32_t n = int32_t(src.size());
        blendref32::forEachKernelIsa([&](tolv::TKernelIsa isa) {
            for (int32_t op : {19, 21, 22, 23, 24, 53, 55, 56, 57, 58}) {
                for (int o = 0; o < 256; ++o) {
                    tolv::TLayerBlend b;
                    b.op = tolv::PasteOp(op);
                    b.opacity = static_cast<uint8_t>(o);
                    b.destinationOpaque = opaque;
                    ASSERT_TRUE(blendref32::rowBlendMatches(b, src, 0, dst0, 0, n))
                        << "isa " << static_cast<int>(isa) << " op " << op << " o " << o;
                }
            }
        });
    }
}
