#include "engine/filter/filter_applier.h"
#include "engine/filter/noise_param.h"
#include "tests/engine/base/global_pool_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;

// Denominators of 1 and an integral z put every sample on a lattice point: level 127 everywhere.
tolv::TNoiseParam perlinFlat(int32_t writeType)
{
    tolv::TNoiseParam param;
    param.zValue = 3.0;
    param.writeType = writeType;
    return param;
}

std::vector<uint32_t> perlinRun32(const std::vector<uint32_t>& in, const tolv::TNoiseParam& param)
{
    Tile32 layer;
    EXPECT_TRUE(layer.resize(int32_t(in.size()), 1));
    for (size_t i = 0; i < in.size(); ++i)
        layer.setPixel(int32_t(i), 0, in[i]);
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    applier.perlinNoise32(layer, param);
    std::vector<uint32_t> out;
    for (size_t i = 0; i < in.size(); ++i)
        out.push_back(layer.getPixel32(int32_t(i), 0));
    return out;
}

TEST(PerlinNoiseTest, WriteTypesAtLevel127)
{
    const std::vector<uint32_t> in = {0x00123456u, 0xFF102030u, 0xC8F0E0D0u, 0x64102030u};
    struct TCase {
        int32_t writeType;
        std::vector<uint32_t> out;
    };
    const TCase cases[] = {
        // Add and subtract leave transparent pixels; 0x10 + 127 = 0x8F.
        {2, {0x00123456u, 0xFF8F9FAFu, 0xC8FFFFFFu, 0x648F9FAFu}},
        {3, {0x00123456u, 0xFF000000u, 0xC8716151u, 0x64000000u}},
        {4, {0x7F123456u, 0x7F102030u, 0x7FF0E0D0u, 0x7F102030u}},
        // Alpha 200 - 127 = 73; alphas 0 and 100 end at 0 and the pixel becomes 0.
        {5, {0u, 0x80102030u, 0x49F0E0D0u, 0u}},
        // Outside 0..5 nothing changes.
        {6, in},
        {-1, in},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(perlinRun32(in, perlinFlat(c.writeType)), c.out) << c.writeType;

    // Copy: black over white at 127 / 255, a mid grey, alpha of the back colour.
    const uint32_t copied = perlinRun32({0x12345678u}, perlinFlat(0))[0];
    EXPECT_EQ(copied >> 24, 0xFFu);
    EXPECT_NEAR(int32_t(copied & 0xFF), 128, 2);
    EXPECT_EQ((copied >> 8) & 0xFF, copied & 0xFF);

    // A gamma that is not a positive number changes nothing.
    for (const double gamma : {0.0, -2.0, std::nan("")}) {
        tolv::TNoiseParam param = perlinFlat(4);
        param.gamma = gamma;
        EXPECT_EQ(perlinRun32(in, param), in) << gamma;
    }
}

TEST(PerlinNoiseTest, EightBitLevels)
{
    Tile8 layer;
    ASSERT_TRUE(layer.resize(3, 1));
    const uint8_t values[3] = {0, 90, 255};
    auto reset = [&] {
        for (int32_t x = 0; x < 3; ++x)
            layer.setPixel(x, 0, values[x]);
    };
    tolv::CFilterApplier applier;
    applier.setup(layer, 0, 0, nullptr, nullptr);
    // Several octaves stay on the lattice too.
    tolv::TNoiseParam param = perlinFlat(0);
    param.octaves = 4;
    param.persistence = 0.5;
    reset();
    applier.perlinNoise8(layer, param);
    for (int32_t x = 0; x < 3; ++x)
        EXPECT_EQ(layer.getPixel8(x, 0), 127) << x;
    // Normal multiplies: level 255 (offset +255) keeps, level 0 (offset -255) clears.
    param = perlinFlat(1);
    param.offset = 255;
    reset();
    applier.perlinNoise8(layer, param);
    EXPECT_EQ(layer.getPixel8(1, 0), 90);
    param.offset = -255;
    applier.perlinNoise8(layer, param);
    EXPECT_EQ(layer.getPixel8(1, 0), 0);
    EXPECT_EQ(layer.getPixel8(2, 0), 0);
    // Clip bounds: 127 above a high bound of 100 becomes 255 in mode 1, 100 in mode 2.
    param = perlinFlat(4);
    param.clipHigh = 100;
    param.clipHighMode = 1;
    applier.perlinNoise8(layer, param);
    EXPECT_EQ(layer.getPixel8(0, 0), 255);
    param.clipHighMode = 2;
    applier.perlinNoise8(layer, param);
    EXPECT_EQ(layer.getPixel8(0, 0), 100);
    param.clipHigh = 255;
    param.clipLow = 200;
    param.clipLowMode = 1;
    applier.perlinNoise8(layer, param);
    EXPECT_EQ(layer.getPixel8(0, 0), 200);
}

TEST(PerlinNoiseTest, LevelFollowsTheNoise)
{
    tolv::TNoiseParam param;
    param.denomX = 7.3;
    param.denomY = 5.1;
    param.zValue = 0.4;
    for (int32_t i = 0; i < 256; ++i)
        param.toneTable[i] = uint8_t(i);
    // The noise values below were worked out with Ken Perlin's improved noise (the reference that gives
    // 0.136919958784 at (3.14, 42, 7)) on its own permutation, mapped to (n + 1) / 2:
    // n(20 / 7.3, 9 / 5.1, 0.4) = 0.338561, n(20 / 7.3, 9 / 5.1, 0.5) = 0.376570, n(9 / 7.3, 20 / 5.1, 0.4) = 0.560671.
    // Defaults: trunc(255 n) = trunc(86.33).
    EXPECT_EQ(param.level(20, 9, 0, 1), 86);
    // Scale 2 samples the doubled position; density z when asked: 50 / 100 gives trunc(96.03).
    EXPECT_EQ(param.level(10, 9, 0, 2), param.level(20, 18, 0, 1));
    param.zType = 1;
    param.denomZ = 100.0;
    EXPECT_EQ(param.level(20, 9, 50, 1), 96);
    // Contrast: ((2c + 1) n - c) x 255, clamped: (1.5 x 0.338561 - 0.25) x 255 = 65.75.
    param.zType = 0;
    param.cutoff = 0.25;
    EXPECT_EQ(param.level(20, 9, 0, 1), 65);
    // A turned grid reads the position turned by the angle, mirrored into the positive quadrant:
    // (20, 9) turned by a quarter reads (9, 20), trunc(142.97).
    param.cutoff = 0.0;
    param.angle = M_PI / 2;
    EXPECT_EQ(param.level(20, 9, 0, 1), 142);
}

TEST(PerlinNoiseTest, SelectionAndMaskTiles)
{
    tolv::TNoiseParam param = perlinFlat(4);
    // Displaced selection: exactly the selected pixels are written.
    Tile8 layer;
    ASSERT_TRUE(layer.resize(300, 200));
    Tile8 selection;
    ASSERT_TRUE(selection.resize(400, 300));
    const int32_t dx = 37;
    const int32_t dy = 11;
    selection.setPixel(5 + dx, 6 + dy, 1);
    selection.setPixel(140 + dx, 6 + dy, 255);
    selection.setPixel(299 + dx, 199 + dy, 77);
    tolv::CFilterApplier applier;
    applier.setup(layer, dx, dy, &selection, nullptr);
    applier.perlinNoise8(layer, param);
    int32_t written = 0;
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x)
            written += layer.getPixel8(x, y) != 0;
    EXPECT_EQ(written, 3);
    EXPECT_EQ(layer.getPixel8(140, 6), 127);

    // Aligned: a mask slot of fill 255 writes the whole tile, the default fill 0 none of it.
    Tile8 aligned;
    ASSERT_TRUE(aligned.resize(256, 128));
    Tile8 full;
    ASSERT_TRUE(full.resize(256, 128));
    full.setTileFill(0, 0, 255);
    ASSERT_NE(full.tileForWrite(1, 0), nullptr); // a present tile of zeros
    tolv::CFilterApplier tiles;
    tiles.setup(aligned, 0, 0, &full, nullptr);
    tiles.perlinNoise8(aligned, param);
    EXPECT_EQ(aligned.getPixel8(0, 0), 127);
    EXPECT_EQ(aligned.getPixel8(127, 127), 127);
    EXPECT_EQ(aligned.getPixel8(130, 5), 0);
}

TEST(PerlinNoiseTest, SameBytesOnAnyPool)
{
    tolv::TNoiseParam param = tolv::noiseDialogDefaults();
    param.zValue = 1.25;
    param.writeType = 1;
    for (int32_t i = 0; i < 256; ++i)
        param.toneTable[i] = 0;
    auto render = [&](Tile32& layer) {
        ASSERT_TRUE(layer.resize(600, 300));
        layer.fillRect(0, 0, 600, 300, 0x80406080u);
        tolv::CFilterApplier applier;
        applier.setup(layer, 0, 0, nullptr, nullptr);
        applier.perlinNoise32(layer, param);
    };
    Tile32 reference;
    render(reference);
    GlobalPoolGuard guard;
    for (const int threads : {1, 2, 8}) {
        guard.pool()->setMaxThreadCount(threads);
        Tile32 layer;
        render(layer);
        int32_t diffs = 0;
        for (int32_t y = 0; y < 300; y += 3)
            for (int32_t x = 0; x < 600; ++x)
                diffs += layer.getPixel32(x, y) != reference.getPixel32(x, y);
        EXPECT_EQ(diffs, 0) << threads;
    }
}

TEST(NoiseParamTest, RecordsAndComparison)
{
    tolv::TNoiseParam a;
    a.randomizeZAt(1000);
    tolv::TNoiseParam b;
    b.randomizeZAt(1000);
    EXPECT_EQ(a.zValue, b.zValue);
    EXPECT_GE(a.zValue, 0.0);
    EXPECT_LE(a.zValue, 32.767);
    b.randomizeZAt(1001);
    EXPECT_NE(a.zValue, b.zValue);

    const tolv::TNoiseParam cloud = tolv::noiseCloudParam();
    EXPECT_EQ(cloud.denomX, 512.0);
    EXPECT_EQ(cloud.octaves, 6);
    EXPECT_EQ(cloud.cutoff, 0.25);
    EXPECT_EQ(tolv::noiseSandParam().denomY, 4.0);
    EXPECT_EQ(tolv::noiseDialogDefaults().persistence, 0.5);

    tolv::TNoiseParam c = cloud;
    c.denomX = 512.9; // the same whole number
    c.cutoff = 0.259; // the same hundredths
    c.zValue = 9.0;   // not compared
    c.setColors(0x00112233u, 0x00445566u);
    EXPECT_EQ(c.foreColor, 0xFF112233u);
    EXPECT_TRUE(c == cloud);
    c.gamma = 1.01;
    EXPECT_FALSE(c == cloud);
}

// The contrast step of a noise value: ((2 cut-off + 1) n - cut-off) x 255 cut down to a whole
// number and held to 0 .. 255; not-a-number gives 0.
TEST(NoiseParamTest, StepOfNoise)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct TStepCase {
        double cutoff;
        double n;
        int32_t step;
    };
    const TStepCase cases[] = {
        {0.25, 0.0, 0},    // -63.75
        {0.25, 0.2, 12},   // 12.75
        {0.25, 0.5, 127},  // 127.5
        {0.25, 0.8, 242},  // 242.25
        {0.25, 1.0, 255},  // 318.75
        {0.0, 1.0, 255},   // 255 itself
        {0.0, 0.999, 254}, // 254.745
        {0.0, -0.0, 0},    // a zero below
        {0.0, -0.5, 0},    // -127.5
        {0.25, inf, 255},  {0.25, -inf, 0}, {0.25, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const TStepCase& c : cases) {
        tolv::TNoiseParam param;
        param.cutoff = c.cutoff;
        EXPECT_EQ(param.stepOfNoise(c.n), c.step) << c.cutoff << ", " << c.n;
    }
}

} // namespace
