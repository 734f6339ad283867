/*
 * Compares the gradient noise with known values, with its own symmetries and with a second
 * implementation written out below. Results are mapped from -1..1 to 0..1, so 0.5 is the zero of
 * the raw noise. textbookNoise reads the same permutation table as the code under test and leaves
 * the gradients to textbookGrad, so the final grid test compares the arithmetic, while the table
 * itself is checked separately in the first test.
 */
#include "engine/base/gradient_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

namespace {

TEST(GradientNoiseTest, ReferenceValuesAndLattice)
{
    // The reference implementation's noise(3.14, 42, 7) is 0.13691995878400012, here mapped to 0..1.
    EXPECT_NEAR(tolv::gradientNoise(3.14, 42.0, 7.0, 0, nullptr), (0.13691995878400012 + 1.0) / 2.0, 1e-12);
    // On a lattice point all three fractions are 0: the cell's own corner has a zero dot product
    // and the other corners a zero weight, so the raw noise is 0 and the result (0 + 1) / 2.
    for (const double x : {0.0, 1.0, 17.0, 300.0})
        EXPECT_DOUBLE_EQ(tolv::gradientNoise(x, 5.0, 2.0, 0, nullptr), 0.5) << x;
    EXPECT_DOUBLE_EQ(tolv::fractalNoise(3.0, 4.0, 5.0, 4, 0.5, 0, nullptr), 0.5);

    const int* table = tolv::referenceNoisePermutation();
    // With 256 distinct values, lowest 0 and highest 255, the first half must be a permutation of
    // 0..255. The second half repeats it, so a sum of an entry and a cell index can be looked up
    // without wrapping.
    std::set<int> values(table, table + 256);
    EXPECT_EQ(values.size(), 256u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 255);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[i], table[i + 256]);

    // A period of 4: the same value one period further, whatever the table wraps to.
    EXPECT_DOUBLE_EQ(tolv::gradientNoise(1.3, 2.7, 0.4, 4, nullptr), tolv::gradientNoise(5.3, 6.7, 4.4, 4, nullptr));
    // Far or undefined coordinates give a value, not a fault.
    const double far = tolv::gradientNoise(1e300, -1e300, 0.25, 0, nullptr);
    EXPECT_GE(far, 0.0);
    EXPECT_LE(far, 1.0);
    EXPECT_DOUBLE_EQ(tolv::gradientNoise(std::nan(""), 0.0, 0.0, 0, nullptr), 0.5);
}

using tolv::fractalNoise;
using tolv::gradientNoise;

TEST(GradientNoise, LatticePointsAndWorkedValues)
{
    // 255 and 256 lie on both sides of the point where the cell index wraps to 0.
    for (const double x : {0.0, 1.0, 7.0, 255.0, 256.0, 1000.0})
        for (const double y : {0.0, 3.0, 12.0})
            EXPECT_EQ(gradientNoise(x, y, 2.0, 0), 0.5) << x << ", " << y;
    EXPECT_EQ(gradientNoise(9.0, 9.0, 9.0, 4), 0.5);

    // Worked through the steps by hand (table lookups, fade, gradients and lerps).
    struct Case {
        double x, y, z;
        int32_t repeat;
        double value;
    };
    const Case cases[] = {
        {0.5, 0, 0, 0, 0.5},
        {1.25, 0.3, 0.7, 0, 0.47893730436640625},
        {10.1, 20.2, 30.3, 0, 0.2875093752},
        {-2.75, 3.5, 0.25, 0, 8.695630073547363}, // negative fractions are not wrapped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(gradientNoise(c.x, c.y, c.z, c.repeat), c.value, 1e-9) << c.x;
}

TEST(GradientNoise, RepeatMakesItPeriodic)
{
    // Both 1.25 and 5.25 are exact in binary, so the fraction is exactly 0.25 in both cells and
    // the results can be compared for equality.
    EXPECT_EQ(gradientNoise(1.25, 0.3, 0.7, 4), gradientNoise(5.25, 0.3, 0.7, 4));
    EXPECT_EQ(gradientNoise(0.4, 2.5, 1.75, 3), gradientNoise(3.4, 8.5, 4.75, 3));
    EXPECT_NE(gradientNoise(1.25, 0.3, 0.7, 0), gradientNoise(5.25, 0.3, 0.7, 0));
}

TEST(GradientNoise, OctavesAreAWeightedMean)
{
    // The second octave doubles the coordinates and weighs 0.5; dividing by the weight sum 1 + 0.5
    // keeps the mean in the range of a single octave.
    const double a = gradientNoise(1.3, 2.6, 0.9, 0);
    const double b = gradientNoise(2.6, 5.2, 1.8, 0);
    EXPECT_EQ(fractalNoise(1.3, 2.6, 0.9, 1, 0.5, 0), a);
    EXPECT_NEAR(fractalNoise(1.3, 2.6, 0.9, 2, 0.5, 0), (a + 0.5 * b) / 1.5, 1e-15);
    // Fewer than one octave counts as one: always a number.
    for (const int32_t octaves : {0, -3}) {
        EXPECT_TRUE(std::isfinite(fractalNoise(1.3, 2.6, 0.9, octaves, 0.5, 0)));
        EXPECT_EQ(fractalNoise(1.3, 2.6, 0.9, octaves, 0.5, 0), a);
    }
    // Coordinates beyond any integer stay defined.
    EXPECT_TRUE(std::isfinite(gradientNoise(1e300, -1e300, 0.5, 7)));
    EXPECT_TRUE(std::isfinite(gradientNoise(NAN, 0.5, INFINITY, 0)));
}

} // namespace

namespace {

// Ken Perlin's reference form, written out with its gradient switch, for non-negative coordinates.
double textbookGrad(int hash, double x, double y, double z)
{
    // Only the low four bits choose. There are twelve directions for sixteen values, so 0xC to 0xF
    // repeat 0x0, 0x9, 0x1 and 0xB.
    switch (hash & 0xF) {
    case 0x0:
        return x + y;
    case 0x1:
        return -x + y;
    case 0x2:
        return x - y;
    case 0x3:
        return -x - y;
    case 0x4:
        return x + z;
    case 0x5:
        return -x + z;
    case 0x6:
        return x - z;
    case 0x7:
        return -x - z;
    case 0x8:
        return y + z;
    case 0x9:
        return -y + z;
    case 0xA:
        return y - z;
    case 0xB:
        return -y - z;
    case 0xC:
        return y + x;
    case 0xD:
        return -y + z;
    case 0xE:
        return y - x;
    default:
        return -y - z;
    }
}

double textbookNoise(double x, double y, double z)
{
    const int* p = tolv::referenceNoisePermutation();
    const int xi = int(x) & 255;
    const int yi = int(y) & 255;
    const int zi = int(z) & 255;
    // trunc equals floor only from zero upwards, which is why this form is limited to non-negative
    // coordinates.
    const double xf = x - std::trunc(x);
    const double yf = y - std::trunc(y);
    const double zf = z - std::trunc(z);
    const auto fade = [](double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); };
    const auto lerp = [](double a, double b, double t) { return a + t * (b - a); };
    const double u = fade(xf);
    const double v = fade(yf);
    const double w = fade(zf);
    // The largest index is 255 + 256 = 511, reached when a cell index of 255 gets its + 1, and it
    // is still inside the doubled table.
    const auto h = [p](int a, int b, int c) { return p[p[p[a] + b] + c]; };
    // The four corners of the face at zi, blended along x and then y. Each corner gets the offset
    // from itself to the point, hence the - 1 on every axis where the corner is the far one.
    const double y1 =
        lerp(lerp(textbookGrad(h(xi, yi, zi), xf, yf, zf), textbookGrad(h(xi + 1, yi, zi), xf - 1, yf, zf), u),
             lerp(textbookGrad(h(xi, yi + 1, zi), xf, yf - 1, zf),
                  textbookGrad(h(xi + 1, yi + 1, zi), xf - 1, yf - 1, zf), u),
             v);
    const double y2 = lerp(lerp(textbookGrad(h(xi, yi, zi + 1), xf, yf, zf - 1),
                                textbookGrad(h(xi + 1, yi, zi + 1), xf - 1, yf, zf - 1), u),
                           lerp(textbookGrad(h(xi, yi + 1, zi + 1), xf, yf - 1, zf - 1),
                                textbookGrad(h(xi + 1, yi + 1, zi + 1), xf - 1, yf - 1, zf - 1), u),
                           v);
    return (lerp(y1, y2, w) + 1.0) / 2.0;
}

// Every gradient of the table, met many times over a grid of cells, gives the reference's bits.
TEST(GradientNoise, SameBitsAsTheReferenceForm)
{
    // x climbs to about 691.8 and so passes 256 and 512, which exercises the index wrap; y and z
    // cycle through 97 and 13 values to vary the cells.
    for (int i = 0; i < 4000; ++i) {
        const double x = i * 0.173 + 0.01;
        const double y = (i % 97) * 0.61 + 0.37;
        const double z = (i % 13) * 1.29 + 0.05;
        // The comparison is exact, so regrouping the fade or lerp terms on either side can fail it
        // by a last bit.
        ASSERT_EQ(gradientNoise(x, y, z, 0), textbookNoise(x, y, z)) << x << ", " << y << ", " << z;
    }
}

} // namespace
