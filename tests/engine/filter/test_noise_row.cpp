#include "engine/base/gradient_noise.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/noise_divisor.h"
#include "engine/filter/noise_param.h"
#include "engine/filter/noise_row.h"
#include "engine/filter/noise_row_octave.h"
#include "engine/pixel/kernel_isa.h"
#include "engine/pixel/tone_table.h"
#include "tests/support/kernel_isa_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;

// Runs body with the instruction-set variant switched to isa, and puts the active one back.
// False when the processor lacks it.
template <class Body>
bool withNoiseIsa(tolv::TKernelIsa isa, Body body)
{
    const tolv::TKernelIsa active = tolv::kernelIsa();
    if (!testisa::useKernelIsa(isa))
        return false;
    body();
    tolv::setKernelIsa(active);
    return true;
}

uint64_t noiseRowBits(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Rows of positions the filter meets (steps of a scale over a denominator, uneven counts, a row
// longer than one chunk, x cell 255 next to cell 0, points on the lattice planes where gradients
// come out as zeros of either sign) and those it should never meet but must survive: negative
// positions, cells past the 32-bit range, not-a-number.
TEST(NoiseRowTest, SameBitsAsThePointFormOnEveryVariant)
{
    struct TRowCase {
        double x0;
        double step;
        int32_t count;
        double y;
        double z;
        int32_t octaves;
        double persistence;
    };
    const TRowCase cases[] = {
        {0.0, 4.0 / 128.0, 256, 37.0 * 4.0 / 128.0, 0.0, 4, 0.5},     // the dialog's first values
        {1.5, 4.0 / 66.0, 253, 911.0 * 4.0 / 33.0, 17.125, 13, 0.84}, // "Watercolor Paper 1", tail of 1
        {3.0, 0.173, 600, 0.61, 1.29, 1, 1.0},                        // one octave, three chunks
        {-40.0, 0.37, 7, 2.5, -3.25, 3, 0.7},                         // negative cells
        {2.0e9, 1.0e3, 9, 1.0, 0.5, 2, 0.5},                          // cells past 2^31 at octave 1
        {1.5e9, 2.0e3, 11, 1.0, 0.5, 3, 0.5},                         // the same without a NaN
        {0.25, 0.5, 5, 1.0e300, 0.0, 2, 0.5},                         // y clamped
        {250.25, 0.25, 43, 7.5, 2.0, 1, 1.0},                         // cells 250 .. 260
        {0.0, 0.5, 40, 3.0, 0.0, 3, 0.5},                             // y, z and x on the lattice
        {-3.0, 0.5, 17, -2.0, -1.0, 2, 0.5},                          // the same below zero
    };
    for (const tolv::TKernelIsa isa : {tolv::TKernelIsa::baseline, tolv::TKernelIsa::avx2, tolv::TKernelIsa::avx512}) {
        withNoiseIsa(isa, [&] {
            for (const TRowCase& c : cases) {
                std::vector<double> xs(size_t(c.count));
                for (int32_t i = 0; i < c.count; ++i)
                    xs[size_t(i)] = c.x0 + i * c.step;
                if (c.count == 9)
                    xs[3] = std::numeric_limits<double>::quiet_NaN();
                std::vector<double> out(size_t(c.count));
                tolv::fractalNoiseRow(xs.data(), c.count, c.y, c.z, c.octaves, c.persistence, out.data());
                for (int32_t i = 0; i < c.count; ++i)
                    ASSERT_EQ(noiseRowBits(out[size_t(i)]),
                              noiseRowBits(tolv::fractalNoise(xs[size_t(i)], c.y, c.z, c.octaves, c.persistence, 0)))
                        << int(isa) << " x " << xs[size_t(i)] << " y " << c.y << " octaves " << c.octaves;
            }
        });
    }
}

// Turned rows, where each point has its own y: positions the filter meets (turns either way and
// past a quarter, a row longer than a run of shared points, points on the lattice planes) and
// those it must survive (cells past the 32-bit range, not-a-number).
TEST(NoiseRowTest, TurnedPointsSameBitsAsThePointFormOnEveryVariant)
{
    struct TTurnCase {
        double degrees;
        int32_t count;
        int32_t row;
        double denomX;
        double denomY;
        double z;
        int32_t octaves;
        double persistence;
    };
    const TTurnCase cases[] = {
        {-30.0, 253, 37, 16.0 / 4.0, 512.0 / 4.0, 0.0, 8, 0.9}, // "Sketch" at 25 %
        {30.0, 1100, 5, 1.7, 2.3, 3.25, 3, 0.5},                // two runs
        {135.0, 40, 911, 66.0, 33.0, 17.125, 13, 0.84},         // past a quarter turn
        {90.0, 17, 3, 1.0, 1.0, 2.0, 2, 0.5},                   // on the lattice
        {-45.0, 9, 2, 1.0e-9, 1.0e-9, 0.0, 2, 0.5},             // cells past 2^31
        {90.0, 18, 3, -1.0, -0.5, 2.0, 2, 0.5},                 // below zero, on the lattice
        {-30.0, 70, 37, -4.0, -128.0, 0.75, 8, 0.9},            // below zero, off it
        {-30.0, 30, 37, 4.0, 128.0, 0.0, 3, 3.0 * 0x1p-1074},   // the second amplitude's half rounds
        {-30.0, 30, 37, 4.0, 128.0, 0.0, 3, 1.0e300},           // the third amplitude is infinite
    };
    for (const tolv::TKernelIsa isa : {tolv::TKernelIsa::baseline, tolv::TKernelIsa::avx2, tolv::TKernelIsa::avx512}) {
        withNoiseIsa(isa, [&] {
            for (const TTurnCase& c : cases) {
                const double angle = c.degrees * M_PI / 180.0;
                std::vector<double> xs(size_t(c.count));
                std::vector<double> ys(size_t(c.count));
                for (int32_t i = 0; i < c.count; ++i) {
                    const double x = i;
                    const double y = c.row;
                    xs[size_t(i)] = std::fabs(x * std::cos(angle) - y * std::sin(angle)) / c.denomX;
                    ys[size_t(i)] = std::fabs(x * std::sin(angle) + y * std::cos(angle)) / c.denomY;
                }
                if (c.count == 17)
                    xs[4] = std::numeric_limits<double>::quiet_NaN();
                std::vector<double> out(size_t(c.count));
                tolv::fractalNoisePoints(xs.data(), ys.data(), c.count, c.z, c.octaves, c.persistence, out.data());
                for (int32_t i = 0; i < c.count; ++i)
                    ASSERT_EQ(noiseRowBits(out[size_t(i)]),
                              noiseRowBits(
                                  tolv::fractalNoise(xs[size_t(i)], ys[size_t(i)], c.z, c.octaves, c.persistence, 0)))
                        << int(isa) << " turn " << c.degrees << " point " << i;
            }
        });
    }
}

// One octave of turned points on AVX-512 adds the point form's noise times the amplitude to each
// total, bit for bit, or declines: from a total of 0 the product shows whole, with amplitudes
// whose halves are exact, one whose half rounds (an odd subnormal) and an infinite one.
TEST(NoiseRowTest, TurnedOctaveAddsThePointFormsProduct)
{
    if (!tolv::kernelIsaSupported(tolv::TKernelIsa::avx512))
        GTEST_SKIP() << "AVX-512 kernels untested: " << testisa::kernelIsaMissingReason(tolv::TKernelIsa::avx512);
    const int32_t count = 37;
    std::vector<double> xs(static_cast<size_t>(count));
    std::vector<double> ys(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        xs[size_t(i)] = 0.37 * i + 0.11;
        ys[size_t(i)] = 5.5 - 0.13 * i;
    }
    const double reach = std::max(tolv::noiseRowReach(xs.data(), count), tolv::noiseRowReach(ys.data(), count));
    for (const double amplitude : {1.0, 0.729, 3.0 * 0x1p-1074, std::numeric_limits<double>::infinity()}) {
        std::vector<double> total(static_cast<size_t>(count), 0.0);
        const double frequency = 4.0;
        const double z = 1.25;
        if (!tolv::noisePointsOctaveAvx512(xs.data(), ys.data(), count, reach, z, frequency, amplitude, total.data()))
            continue;
        for (int32_t i = 0; i < count; ++i) {
            const double noise =
                tolv::gradientNoise(xs[size_t(i)] * frequency, ys[size_t(i)] * frequency, z * frequency, 0);
            EXPECT_EQ(noiseRowBits(total[size_t(i)]), noiseRowBits(0.0 + noise * amplitude))
                << amplitude << ", point " << i;
        }
    }
}

// The divisor takes the product only for a power of two whose reciprocal is finite, and gives the quotient's bits for
// every numerator: zeros of both signs, subnormal and overflowing results, infinities and not-a-number.
TEST(NoiseRowTest, DivisorGivesTheQuotientsBits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TDivisorCase {
        double denom;
        bool byProduct;
    };
    const TDivisorCase cases[] = {
        {16.0, true},
        {512.0, true},
        {0.25, true},
        {-8.0, true},
        {std::ldexp(1.0, 1023), true},   // reciprocal 2^-1023, subnormal but exact
        {std::ldexp(1.0, -1023), true},  // subnormal itself, reciprocal 2^1023
        {std::ldexp(1.0, -1024), false}, // reciprocal 2^1024 overflows
        {66.0, false},
        {3.0, false},
        {0.1, false},
        {0.0, false},
        {inf, false},
        {nan, false},
    };
    const double numerators[] = {0.0,     -0.0, 1.0,  3.7, -1234.5678, 4.0e-310, std::ldexp(1.0, -1070),
                                 1.0e308, inf,  -inf, nan};
    for (const TDivisorCase& c : cases) {
        const tolv::CNoiseDivisor divisor(c.denom);
        EXPECT_EQ(divisor.byProduct(), c.byProduct) << c.denom;
        for (const double x : numerators)
            EXPECT_EQ(noiseRowBits(divisor.of(x)), noiseRowBits(x / c.denom)) << x << " / " << c.denom;
    }
}

// The filter's image from the whole-row form equals, byte for byte, the one from the per-pixel
// level the turned and density-reading settings still take, on every variant; a hash of the whole
// image on the AVX2 and AVX-512 variants equals the baseline's. The settings: a few octaves whose
// cells span pixels, "Watercolor Paper 1", whose higher octaves have cells narrower than one, and
// the turned "Sketch".
TEST(NoiseRowTest, FilterImageSameOnEveryVariant)
{
    tolv::TNoiseParam fewOctaves = tolv::noiseDialogDefaults();
    fewOctaves.zValue = 12.345;
    fewOctaves.octaves = 6;
    tolv::TNoiseParam watercolour = tolv::noiseDialogDefaults();
    watercolour.denomX = 66.0;
    watercolour.denomY = 33.0;
    watercolour.octaves = 13;
    watercolour.persistence = 0.84;
    watercolour.cutoff = 1.77;
    watercolour.offset = -15;
    const int32_t w = 300;
    const int32_t h = 70;
    const int32_t scale = 4;
    const auto hash = [](const std::vector<uint32_t>& pixels) {
        uint64_t v = 1469598103934665603ull;
        for (const uint32_t p : pixels)
            v = (v ^ p) * 1099511628211ull;
        return v;
    };
    tolv::TNoiseParam sketch = tolv::noiseDialogDefaults();
    sketch.denomX = 16.0;
    sketch.denomY = 512.0;
    sketch.octaves = 8;
    sketch.persistence = 0.9;
    sketch.cutoff = 0.6;
    sketch.angle = -30.0 * M_PI / 180.0;
    for (tolv::TNoiseParam param : {fewOctaves, watercolour, sketch}) {
        param.writeType = 4; // the level becomes the alpha
        const auto render = [&] {
            Tile32 layer;
            EXPECT_TRUE(layer.resize(w, h));
            layer.fillRect(0, 0, w, h, 0x80406080u);
            tolv::CFilterApplier applier;
            applier.setup(layer, 0, 0, nullptr, nullptr);
            applier.scale = scale;
            applier.perlinNoise32(layer, param);
            std::vector<uint32_t> pixels;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    pixels.push_back(layer.getPixel32(x, y));
            return pixels;
        };
        std::vector<uint32_t> baseline;
        withNoiseIsa(tolv::TKernelIsa::baseline, [&] { baseline = render(); });
        tolv::TNoiseParam table = param;
        tolv::makeGammaTable(table.toneTable, table.gamma);
        size_t k = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x, ++k) {
                const uint8_t t = table.level(x, y, 0, scale);
                ASSERT_EQ(baseline[k], 0x00406080u | uint32_t(t) << 24) << param.octaves << ": " << x << ", " << y;
            }
        for (const tolv::TKernelIsa isa : {tolv::TKernelIsa::avx2, tolv::TKernelIsa::avx512}) {
            std::vector<uint32_t> wide;
            if (!withNoiseIsa(isa, [&] { wide = render(); }))
                continue;
            EXPECT_EQ(hash(wide), hash(baseline)) << int(isa) << ", " << param.octaves << " octaves";
            EXPECT_EQ(wide, baseline) << int(isa) << ", " << param.octaves << " octaves";
        }
    }
}

// The filter hands the noise whole layer rows across a row of tiles: more than a run of shared
// points wide (11 tiles), with a tile the selection leaves out (a gap in the row) and one it
// selects in part, over two rows of tiles. Every selected pixel gets the per-pixel level (the
// alpha write) or the colour (the copy write, both colours the same, so any level gives it), every
// other keeps its value.
TEST(NoiseRowTest, WideRowsWithGapsMatchThePerPixelLevel)
{
    const uint32_t colour = 0xFF336699u;
    for (const int32_t writeType : {4, 0}) {
        tolv::TNoiseParam param = tolv::noiseDialogDefaults();
        param.denomX = 66.0;
        param.denomY = 33.0;
        param.octaves = 7;
        param.persistence = 0.84;
        param.writeType = writeType;
        param.setColors(colour, colour);
        const int32_t w = 11 * tolv::tileSide - 50;
        const int32_t h = tolv::tileSide + 12;
        const int32_t gapColumn = 3;
        const int32_t partColumn = 9;
        const uint32_t before = 0x80406080u;
        Tile32 layer;
        ASSERT_TRUE(layer.resize(w, h));
        layer.fillRect(0, 0, w, h, before);
        tolv::CImageTile<tolv::CImage8> selection;
        ASSERT_TRUE(selection.resize(w, h));
        for (int32_t row = 0; row < 2; ++row)
            for (int32_t column = 0; column < 11; ++column)
                if (column != gapColumn && column != partColumn)
                    selection.setTileFill(column, row, 255);
        const auto partSelected = [&](int32_t x, int32_t y) {
            return x / tolv::tileSide == partColumn && (x + y) % 3 == 0;
        };
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = partColumn * tolv::tileSide; x < std::min(w, (partColumn + 1) * tolv::tileSide); ++x)
                if (partSelected(x, y))
                    selection.setPixel(x, y, 200);
        tolv::CFilterApplier applier;
        applier.setup(layer, 0, 0, &selection, nullptr);
        applier.scale = 4;
        applier.perlinNoise32(layer, param);

        tolv::TNoiseParam table = param;
        tolv::makeGammaTable(table.toneTable, table.gamma);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const int32_t column = x / tolv::tileSide;
                const bool selected = column == partColumn ? partSelected(x, y) : column != gapColumn;
                const uint32_t written =
                    writeType == 0 ? colour : 0x00406080u | uint32_t(table.level(x, y, 0, applier.scale)) << 24;
                ASSERT_EQ(layer.getPixel32(x, y), selected ? written : before) << writeType << ": " << x << ", " << y;
            }
    }
}

} // namespace
