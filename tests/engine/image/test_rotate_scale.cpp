#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/image/image32.h"
#include "engine/image/rotate_scale.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/image/image32_test_support.h"

namespace {

constexpr uint32_t resampleUntouched = 0xDEADBEEFu;
constexpr double resampleQuarterTurn = 1.5707963267948966;

tolv::CImage32 resampleCanvas(int32_t w, int32_t h)
{
    tolv::CImage32 image(w, h);
    image.fill(resampleUntouched);
    return image;
}

// 0xFF0000yx: every pixel tells where it came from.
tolv::CImage32 resampleNumbered(int32_t w, int32_t h)
{
    tolv::CImage32 image(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.setPixel(x, y, 0xFF000000u | uint32_t(y << 4) | uint32_t(x));
    return image;
}

// Four pixels whose channels differ in every direction (A R G B):
//   (0,0) 40 00 00 00   (1,0) FF 64 00 FF
//   (0,1) FF C8 FF 00   (1,1) FF 28 FF FF
tolv::CImage32 resampleMixedBlock()
{
    return image32From({{0x40000000u, 0xFF6400FFu}, {0xFFC8FF00u, 0xFF28FFFFu}});
}

const uint32_t U = resampleUntouched;

TEST(RotateScale, IdentityNearestCopiesTheSource)
{
    // The destination centre maps onto the source centre (integer half of the size): every
    // pixel centre lands on its own source pixel, odd sizes included.
    for (auto [w, h] : {std::pair{4, 4}, std::pair{3, 5}}) {
        const tolv::CImage32 source = resampleNumbered(w, h);
        tolv::CImage32 destination = resampleCanvas(w, h);
        destination.rotateScaleFrom(source, 0.0, 1.0, false, nullptr, w / 2, h / 2);
        EXPECT_EQ(image32Rows(destination), image32Rows(source)) << w << "x" << h;
    }
}

TEST(RotateScale, UnturnedNearestAtScaleOneIsTheSourceShifted)
{
    // Destination (x, y) shows source (x + offX - 3, y + offY - 2) of a 6 x 4 destination; the
    // rows are copied whole, so the clipping at every edge matters: pixels off the source stay.
    GlobalPoolGuard guard;
    const tolv::CImage32 source = resampleNumbered(5, 3);
    const int32_t offsets[][2] = {{3, 2}, {0, 0}, {6, 1}, {8, 2}, {-2, 2}, {4, 5}, {4, -1}, {9, 9}};
    for (const auto& off : offsets) {
        for (const bool parallel : {false, true}) {
            tolv::CImage32 destination = resampleCanvas(6, 4);
            if (parallel)
                tolv::rotateScaleRectParallel(destination, source, 0.0, 1.0, false, nullptr, 0, 0, 6, 4, off[0],
                                              off[1]);
            else
                destination.rotateScaleFrom(source, 0.0, 1.0, false, nullptr, off[0], off[1]);
            Rows32 expected(4, std::vector<uint32_t>(6, U));
            for (int32_t y = 0; y < 4; ++y)
                for (int32_t x = 0; x < 6; ++x) {
                    const int32_t sx = x + off[0] - 3;
                    const int32_t sy = y + off[1] - 2;
                    if (sx >= 0 && sx < 5 && sy >= 0 && sy < 3)
                        expected[y][x] = 0xFF000000u | uint32_t(sy << 4) | uint32_t(sx);
                }
            EXPECT_EQ(image32Rows(destination), expected) << off[0] << "," << off[1] << " parallel " << parallel;
        }
    }
}

TEST(RotateScale, IdentityBilinearWeighsTheTopLeftPixelOnly)
{
    // Fractions 0: weights 255, 0, 0, 0, so a channel v becomes (255v + 510) >> 8 and alpha 255;
    // the last source column and row are never interpolated and become 0.
    const tolv::CImage32 source = image32From(
        {{0x80C86400u, 0xFF0A141Eu, 0xFFFFFFFFu, 0xFF000000u}, {0x00000000u, 0x12345678u, 0xFFFFFFFFu, 0x00000000u}});
    tolv::CImage32 destination = resampleCanvas(4, 2);
    destination.rotateScaleFrom(source, 0.0, 1.0, true, nullptr, 2, 1);
    // 200 -> 201, 100 -> 101, 0 -> 1; 10 -> 11, 20 -> 21, 30 -> 31; 255 -> 65535 >> 8 = 255.
    EXPECT_EQ(image32Rows(destination), (Rows32{{0xFFC96501u, 0xFF0B151Fu, 0xFFFFFFFFu, 0}, {0, 0, 0, 0}}));
}

TEST(RotateScale, QuarterTurnNearest)
{
    // Steps (0, 1) along a row and (-1, 0) down the rows; the corner of the 2 x 4 destination maps
    // to (4, 0): destination (x, r) takes source (3 - r, x).
    const tolv::CImage32 source = resampleNumbered(4, 2);
    tolv::CImage32 destination = resampleCanvas(2, 4);
    destination.rotateScaleFrom(source, resampleQuarterTurn, 1.0, false, nullptr, 2, 1);
    EXPECT_EQ(image32Rows(destination),
              (Rows32{{0xFF000003u, 0xFF000013u},
                      {0xFF000002u, 0xFF000012u},
                      {0xFF000001u, 0xFF000011u},
                      {0xFF000000u, 0xFF000010u}}));
}

TEST(RotateScale, DoubleScaleNearestCoversTwoByTwoBlocks)
{
    // Step 0x8000, first centre at 0x4000: columns 0, 0, 1, 1.
    const tolv::CImage32 source = resampleNumbered(2, 2);
    tolv::CImage32 destination = resampleCanvas(4, 4);
    destination.rotateScaleFrom(source, 0.0, 2.0, false, nullptr, 1, 1);
    const uint32_t a = 0xFF000000u, b = 0xFF000001u, c = 0xFF000010u, d = 0xFF000011u;
    EXPECT_EQ(image32Rows(destination), (Rows32{{a, a, b, b}, {a, a, b, b}, {c, c, d, d}, {c, c, d, d}}));
}

TEST(RotateScale, DoubleScaleBilinearExactBytes)
{
    // Centres at 0x4000 + 0x8000 k; less half a pixel: -0x4000 (outside), 0x4000 (fraction 64),
    // 0xC000 (fraction 192), 0x14000 (last column, outside). Weights a, b, c, d:
    //   (64, 64) 143 48 48 16    (192, 64) 47 143 16 49
    //   (64, 192) 47 15 144 49   (192, 192) 15 47 48 145
    // e.g. R at (192, 64): (100 * 143 + 200 * 16 + 40 * 49 + 510) >> 8 = 19970 >> 8 = 78.
    tolv::CImage32 destination = resampleCanvas(4, 4);
    destination.rotateScaleFrom(resampleMixedBlock(), 0.0, 2.0, true, nullptr, 1, 1);
    EXPECT_EQ(image32Rows(destination),
              (Rows32{{0, 0, 0, 0}, {0, 0xFF3C4141u, 0xFF4E42C1u, 0}, {0, 0xFF80C241u, 0xFF50C2C1u, 0}, {0, 0, 0, 0}}));
}

TEST(RotateScale, BilinearOfEqualPixelsKeepsThemAlphaIncluded)
{
    const tolv::CImage32 source = image32From({{0x40102030u, 0x40102030u}, {0x40102030u, 0x40102030u}});
    tolv::CImage32 destination = resampleCanvas(4, 4);
    destination.rotateScaleFrom(source, 0.0, 2.0, true, nullptr, 1, 1);
    const uint32_t p = 0x40102030u;
    EXPECT_EQ(image32Rows(destination), (Rows32{{0, 0, 0, 0}, {0, p, p, 0}, {0, p, p, 0}, {0, 0, 0, 0}}));
}

TEST(RotateScale, AxisFactorsMirrorAboutTheCentre)
{
    // Mirrored, destination (x, y) lands exactly on source (3 - x, y) or (x, 3 - y), fraction 0.
    // Bilinear then weighs that pixel alone, (255v + 510) >> 8 = v + 1 for v < 255, and clears
    // the pixels whose block would reach past the last source column or row.
    const tolv::CImage32 source = resampleNumbered(4, 4);
    const Rows32 numbered = image32Rows(source);
    struct Case {
        double factors[2];
        bool flipX;
        bool flipY;
    } cases[] = {{{-1, 1}, true, false}, {{1, -1}, false, true}, {{-1, -1}, true, true}, {{1, 1}, false, false}};
    for (const Case& c : cases) {
        for (bool interpolate : {false, true}) {
            tolv::CImage32 destination = resampleCanvas(4, 4);
            destination.rotateScaleFrom(source, 0.0, 1.0, interpolate, c.factors, 2, 2);
            Rows32 expected(4, std::vector<uint32_t>(4));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const int sx = c.flipX ? 3 - x : x;
                    const int sy = c.flipY ? 3 - y : y;
                    const uint32_t v = numbered[sy][sx];
                    if (!interpolate)
                        expected[y][x] = v;
                    else
                        expected[y][x] = sx < 3 && sy < 3 ? 0xFF010100u | ((v & 0xFF) + 1) : 0;
                }
            EXPECT_EQ(image32Rows(destination), expected)
                << c.factors[0] << " " << c.factors[1] << " interpolate " << interpolate;
        }
    }
}

TEST(RotateScale, PixelsOutsideTheSourceFootprint)
{
    // A 2 x 2 source centred in a 4 x 4 destination at scale 1: destination (x, y) samples
    // source (x - 1, y - 1). Nearest leaves the rest alone; bilinear interpolates only the one
    // block that lies wholly inside (fractions 0: (255v + 510) >> 8) and clears the rest.
    tolv::CImage32 nearest = resampleCanvas(4, 4);
    nearest.rotateScaleFrom(resampleNumbered(2, 2), 0.0, 1.0, false, nullptr, 1, 1);
    EXPECT_EQ(image32Rows(nearest),
              (Rows32{{U, U, U, U}, {U, 0xFF000000u, 0xFF000001u, U}, {U, 0xFF000010u, 0xFF000011u, U}, {U, U, U, U}}));

    tolv::CImage32 bilinear = resampleCanvas(4, 4);
    bilinear.rotateScaleFrom(resampleMixedBlock(), 0.0, 1.0, true, nullptr, 1, 1);
    EXPECT_EQ(image32Rows(bilinear), (Rows32{{0, 0, 0, 0}, {0, 0xFF010101u, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST(RotateScale, FarZoomOutDoesNotWrapOntoTheSource)
{
    // Scale 1/256: one destination pixel steps 2^24 in 16.16. Pixel 0 lands on the 1 x 1 source;
    // pixel 256 is 2^32 further on, which a 32-bit position would wrap back onto the source.
    const tolv::CImage32 source = image32From({{0xFF112233u}});
    for (bool interpolate : {false, true}) {
        tolv::CImage32 destination = resampleCanvas(512, 1);
        destination.rotateScaleFrom(source, 0.0, 1.0 / 256, interpolate, nullptr, 65536 - 128, 0);
        Rows32 expected{std::vector<uint32_t>(512, interpolate ? 0u : U)};
        if (!interpolate)
            expected[0][0] = 0xFF112233u;
        EXPECT_EQ(image32Rows(destination), expected);
    }
}

TEST(RotateScale, TransformsThatDrawNothing)
{
    const tolv::CImage32 source = resampleNumbered(4, 4);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infFactors[2] = {inf, 1};
    const double nanFactors[2] = {1, nan};
    struct Case {
        double angle;
        double scale;
        const double* factors;
    } cases[] = {
        {0.0, 0.0, nullptr}, {0.3, -0.0, nullptr}, {0.0, nan, nullptr},    {nan, 1.0, nullptr},    {inf, 1.0, nullptr},
        {0.0, inf, nullptr}, {0.0, 1e-9, nullptr}, {0.0, 1.0, infFactors}, {0.0, 1.0, nanFactors},
    };
    for (const Case& c : cases) {
        for (bool interpolate : {false, true}) {
            tolv::CImage32 serial = resampleCanvas(4, 4);
            tolv::CImage32 parallel = resampleCanvas(4, 4);
            serial.rotateScaleFrom(source, c.angle, c.scale, interpolate, c.factors, 2, 2);
            parallel.rotateScaleFromParallel(source, c.angle, c.scale, interpolate, c.factors, 2, 2);
            const Rows32 untouched(4, std::vector<uint32_t>(4, U));
            EXPECT_EQ(image32Rows(serial), untouched) << c.angle << " " << c.scale;
            EXPECT_EQ(image32Rows(parallel), untouched) << c.angle << " " << c.scale;
        }
    }
}

TEST(RotateScale, ExtremeOffsetsAndTinySizes)
{
    const tolv::CImage32 source = resampleNumbered(3, 3);
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    for (auto [offX, offY] : {std::pair{big, small}, std::pair{small, big}}) {
        tolv::CImage32 nearest = resampleCanvas(3, 3);
        nearest.rotateScaleFrom(source, 0.7, 0.5, false, nullptr, offX, offY);
        EXPECT_EQ(image32Rows(nearest), Rows32(3, std::vector<uint32_t>(3, U)));
        tolv::CImage32 bilinear = resampleCanvas(3, 3);
        bilinear.rotateScaleFrom(source, 0.7, 0.5, true, nullptr, offX, offY);
        EXPECT_EQ(image32Rows(bilinear), Rows32(3, std::vector<uint32_t>(3, 0)));
    }

    // A 1 x 1 destination takes the centre of the source.
    tolv::CImage32 one = resampleCanvas(1, 1);
    one.rotateScaleFrom(source, 0.0, 1.0, false, nullptr, 1, 1);
    EXPECT_EQ(one.getPixel(0, 0), 0xFF000011u);

    // A 1 x 1 source has no block to interpolate.
    tolv::CImage32 fromOne = resampleCanvas(3, 3);
    fromOne.rotateScaleFrom(image32From({{0xFF123456u}}), 0.0, 0.25, true, nullptr, 0, 0);
    EXPECT_EQ(image32Rows(fromOne), Rows32(3, std::vector<uint32_t>(3, 0)));
}

TEST(RotateScale, RectangleIsNormalisedAndClipped)
{
    // Every pixel of a rectangle gets what the whole-image run gives it; the rest stays.
    const tolv::CImage32 source = resampleNumbered(6, 5);
    tolv::CImage32 whole = resampleCanvas(7, 6);
    whole.rotateScaleFrom(source, 0.4, 1.3, true, nullptr, 3, 2);
    const Rows32 full = image32Rows(whole);
    struct Case {
        int32_t x, y, w, h;     // as passed
        int32_t cx, cy, cw, ch; // what is drawn
    } cases[] = {
        {2, 1, 3, 2, 2, 1, 3, 2},   {5, 3, -3, -2, 2, 1, 3, 2}, {-4, -3, 6, 5, 0, 0, 2, 2},
        {5, 4, 10, 10, 5, 4, 2, 2}, {7, 0, 3, 3, 0, 0, 0, 0},   {0, 0, 0, 6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool parallel : {false, true}) {
            tolv::CImage32 destination = resampleCanvas(7, 6);
            if (parallel)
                tolv::rotateScaleRectParallel(destination, source, 0.4, 1.3, true, nullptr, c.x, c.y, c.w, c.h, 3, 2);
            else
                tolv::rotateScaleRect(destination, source, 0.4, 1.3, true, nullptr, c.x, c.y, c.w, c.h, 3, 2);
            Rows32 expected(6, std::vector<uint32_t>(7, U));
            for (int32_t y = c.cy; y < c.cy + c.ch; ++y)
                for (int32_t x = c.cx; x < c.cx + c.cw; ++x)
                    expected[y][x] = full[y][x];
            EXPECT_EQ(image32Rows(destination), expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        }
    }
}

TEST(RotateScale, SubclassRowsAreReachedThroughTheirOwnAddressing)
{
    const tolv::CImage32 plainSource = resampleNumbered(9, 7);
    Image32Elsewhere source(9, 7);
    source.copy(0, 0, plainSource);
    for (bool interpolate : {false, true}) {
        tolv::CImage32 plain = resampleCanvas(8, 8);
        Image32Elsewhere elsewhere(8, 8);
        elsewhere.fill(U);
        plain.rotateScaleFrom(plainSource, -0.6, 0.8, interpolate, nullptr, 4, 3);
        elsewhere.rotateScaleFrom(source, -0.6, 0.8, interpolate, nullptr, 4, 3);
        EXPECT_EQ(image32Rows(elsewhere), image32Rows(plain));
    }
}

class RotateScaleParallelTest : public ::testing::Test {
protected:
    void SetUp() override { savedSwitch = tolv::isMultiThreadEnabled(); }
    void TearDown() override { tolv::setMultiThreadEnabled(savedSwitch); }

    GlobalPoolGuard poolGuard;
    bool savedSwitch = true;
};

TEST_F(RotateScaleParallelTest, SameBytesSerialAndParallelAtAnyThreadCount)
{
    // Runs of equal pixels so that bilinear takes both of its branches.
    tolv::CImage32 source(37, 23);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < source.height; ++y)
        for (int32_t x = 0; x < source.width; ++x) {
            seed = seed * 214013u + 2531011u;
            source.setPixel(x, y, (x / 3 + y / 2) % 3 == 0 ? 0x80FF0000u : seed);
        }
    const double mirror[2] = {-1, 1};
    struct Case {
        double angle;
        double scale;
        const double* factors;
        int32_t x, y, w, h;
    } cases[] = {
        {0.5236, 1.3, nullptr, 0, 0, 53, 41},
        {-2.1, 0.45, mirror, 0, 0, 53, 41},
        {0.5236, 2.0, nullptr, 3, 5, 40, 3},
        {1.0, 1.0, nullptr, 50, 40, -30, -33},
    };
    for (const Case& c : cases) {
        for (bool interpolate : {false, true}) {
            tolv::CImage32 serial = resampleCanvas(53, 41);
            tolv::rotateScaleRect(serial, source, c.angle, c.scale, interpolate, c.factors, c.x, c.y, c.w, c.h, 18, 11);
            ASSERT_NE(image32Rows(serial), image32Rows(resampleCanvas(53, 41)));
            for (bool multiThread : {false, true}) {
                tolv::setMultiThreadEnabled(multiThread);
                for (int threads : {1, 2, 8}) {
                    poolGuard.pool()->setMaxThreadCount(threads);
                    tolv::CImage32 parallel = resampleCanvas(53, 41);
                    tolv::rotateScaleRectParallel(parallel, source, c.angle, c.scale, interpolate, c.factors, c.x, c.y,
                                                  c.w, c.h, 18, 11);
                    EXPECT_TRUE(parallel.equals(serial)) << c.angle << " interpolate " << interpolate << " switch "
                                                         << multiThread << " threads " << threads;
                }
            }
        }
    }
}

TEST_F(RotateScaleParallelTest, WholeImageMembersAgree)
{
    tolv::setMultiThreadEnabled(true);
    poolGuard.pool()->setMaxThreadCount(8);
    const tolv::CImage32 source = resampleNumbered(16, 16);
    for (bool interpolate : {false, true}) {
        tolv::CImage32 serial = resampleCanvas(20, 25);
        tolv::CImage32 parallel = resampleCanvas(20, 25);
        serial.rotateScaleFrom(source, 0.5236, 1.7, interpolate, nullptr, 8, 8);
        parallel.rotateScaleFromParallel(source, 0.5236, 1.7, interpolate, nullptr, 8, 8);
        EXPECT_TRUE(parallel.equals(serial));
    }
}

} // namespace
