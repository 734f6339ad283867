#include "engine/base/gradient_noise.h"

#include <gtest/gtest.h>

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

} // namespace
