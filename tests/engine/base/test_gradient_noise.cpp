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
    for (const double x : {0.0, 1.0, 17.0, 300.0})
        EXPECT_DOUBLE_EQ(tolv::gradientNoise(x, 5.0, 2.0, 0, nullptr), 0.5) << x;
    EXPECT_DOUBLE_EQ(tolv::fractalNoise(3.0, 4.0, 5.0, 4, 0.5, 0, nullptr), 0.5);

    const int* table = tolv::referenceNoisePermutation();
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
    EXPECT_EQ(gradientNoise(1.25, 0.3, 0.7, 4), gradientNoise(5.25, 0.3, 0.7, 4));
    EXPECT_EQ(gradientNoise(0.4, 2.5, 1.75, 3), gradientNoise(3.4, 8.5, 4.75, 3));
    EXPECT_NE(gradientNoise(1.25, 0.3, 0.7, 0), gradientNoise(5.25, 0.3, 0.7, 0));
}

TEST(GradientNoise, OctavesAreAWeightedMean)
{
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
