#include <gtest/gtest.h>

#include "engine/brush/redud_mixing.h"

namespace {

using tolv::TRedudMix;

void expectMix(const TRedudMix& mix, double c0, double c1, double c2, const char* what)
{
    EXPECT_NEAR(mix.c0, c0, 1e-9) << what;
    EXPECT_NEAR(mix.c1, c1, 1e-9) << what;
    EXPECT_NEAR(mix.c2, c2, 1e-9) << what;
}

TEST(RedudMixing, StartAndDabMixing)
{
    TRedudMix mix;
    // Opaque blue under a red brush: ratio 1 takes the sample, 0.5 half-way, a transparent
    // sample nothing of it.
    tolv::initMix32(mix, 0xff0000ffu, 0xffff0000u, 1.0);
    expectMix(mix, 0, 0, 255, "ratio 1");
    EXPECT_EQ(mix.base, 0xffff0000u);
    tolv::initMix32(mix, 0xff0000ffu, 0xffff0000u, 0.5);
    expectMix(mix, 127.5, 0, 127.5, "ratio 0.5");
    tolv::initMix32(mix, 0x000000ffu, 0xffff0000u, 1.0);
    expectMix(mix, 255, 0, 0, "transparent sample");

    // Refill 1 puts the brush colour back at every dab; mixing and refill 0 change nothing.
    const uint32_t white[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    tolv::initMix32(mix, 0xff0000ffu, 0xffff0000u, 1.0);
    tolv::mixFour32(mix, white, 0.2, 1.0);
    expectMix(mix, 255, 0, 0, "refill 1");
    tolv::initMix32(mix, 0xff0000ffu, 0xffff0000u, 1.0);
    tolv::mixFour32(mix, white, 0.0, 0.0);
    expectMix(mix, 0, 0, 255, "no mixing");
    // Four opaque whites at mixing 0.2 and mean alpha 1: each channel moves 20 % toward 255.
    tolv::mixFour32(mix, white, 0.2, 0.0);
    expectMix(mix, 51, 51, 255, "mixing 0.2");
    EXPECT_EQ(tolv::mixColour(mix), 0xff3333ffu);
    // Half the samples transparent: the colour of the opaque ones at half the mixing.
    const uint32_t halfWhite[4] = {0xffffffffu, 0u, 0xffffffffu, 0u};
    tolv::initMix32(mix, 0xff000000u, 0xff000000u, 1.0);
    tolv::mixFour32(mix, halfWhite, 0.2, 0.0);
    expectMix(mix, 25.5, 25.5, 25.5, "half alpha");

    // 8 bits: black brush, ink 255; a sample of 55 at ratio 0.5 gives 155.
    tolv::initMix8(mix, 55u << 16, 0xff000000u, 0.5);
    EXPECT_NEAR(mix.c0, 155.0, 1e-9);
    EXPECT_EQ((mix.base >> 16) & 0xff, 255u);
    const uint32_t hundreds[4] = {100u << 16, 100u << 16, 100u << 16, 100u << 16};
    mix.c0 = 200;
    tolv::mixFour8(mix, hundreds, 0.5, 0.0);
    EXPECT_NEAR(mix.c0, 150.0, 1e-9);
    tolv::mixFour8(mix, hundreds, 0.5, 1.0);
    EXPECT_NEAR(mix.c0, 255.0, 1e-9);
    EXPECT_EQ(tolv::mixInk(mix), 255);
}

TEST(RedudMixing, AveragesDensityTipSizeAndGreys)
{
    tolv::CImageTile<tolv::CImage32> image;
    ASSERT_TRUE(image.resize(8, 8));
    image.setPixel(1, 1, 0xffff0000u);
    // One opaque red among four points: red channels, alpha 255 / 4 = 63.
    EXPECT_EQ(tolv::averageColour32(image, {{1.5, 1.9}, {2, 2}, {3, 3}, {-4, 1}}), 0x3fff0000u);
    EXPECT_EQ(tolv::averageColour32(image, {{5, 5}}), 0u);
    tolv::CImageTile<tolv::CImage8> bytes;
    ASSERT_TRUE(bytes.resize(8, 8));
    bytes.setPixel(0, 0, 100);
    bytes.setPixel(1, 0, 51);
    EXPECT_EQ(tolv::averageValue8(bytes, {{0, 0}, {1, 0}, {20, 0}}), 50);
    EXPECT_EQ(tolv::averageValue8(bytes, {}), 0);

    tolv::TBrushParamTable params;
    const struct {
        int32_t value;
        double density;
    } densities[] = {{0, 0.0}, {69, 17.25}, {70, 17.5}, {100, 115.0}};
    for (const auto& d : densities) {
        params.value[0] = d.value;
        EXPECT_DOUBLE_EQ(tolv::scatterDensity(params, 0), d.density) << d.value;
    }

    const struct {
        double scale;
        int32_t side;
    } sizes[] = {{1.0, 12}, {0.55, 8}, {0.5, 8}, {2.0, 22}};
    for (const auto& s : sizes) {
        int32_t w = 0;
        int32_t h = 0;
        tolv::rotatedTipSize(10, 10, s.scale, 0.0, w, h);
        EXPECT_EQ(w, s.side) << s.scale;
        EXPECT_EQ(h, s.side) << s.scale;
    }

    EXPECT_TRUE(tolv::isDarkColour(0xff7f7f7fu));
    EXPECT_FALSE(tolv::isDarkColour(0xff808080u));
    EXPECT_EQ(tolv::inkOfColour(0xff7f7f7fu), 128);
    EXPECT_EQ(tolv::inkOfColour(0x00ffffffu), 0);
}

} // namespace
