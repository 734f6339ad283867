#include "engine/pixel/blur_quotient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Every quotient from 0 to 255 with the numerators at both ends of its range (q d and q d + d - 1)
// over divisors from 1 to the largest the blurs make, including ones a float cannot hold exactly:
// the estimate may land one off on either side there, and the result must still be floor(n / d).
TEST(BlurQuotient, EqualsIntegerDivisionAtEveryQuotientsEnds)
{
    const int32_t divisors[] = {1, 2, 3, 7, 156, 255, 3392, 65025, 16777215, 16777217, 33554431, 8388609 * 3, 8421376};
    std::vector<int32_t> numerators;
    std::vector<int32_t> denominators;
    for (const int32_t d : divisors)
        for (int64_t q = 0; q < 256; ++q)
            for (const int64_t n : {q * d, q * d + d - 1, q * d + d / 2}) {
                if (n + d >= (int64_t(1) << 31))
                    continue;
                numerators.push_back(int32_t(n));
                denominators.push_back(d);
            }
    while (numerators.size() % 8 != 0) {
        numerators.push_back(0);
        denominators.push_back(1);
    }
    int32_t wrong = 0;
    for (size_t i = 0; i < numerators.size(); i += 8) {
        tolv::TBlurLanes n;
        tolv::TBlurLanes d;
        for (int32_t k = 0; k < 8; ++k) {
            n[k] = numerators[i + size_t(k)];
            d[k] = denominators[i + size_t(k)];
        }
        const tolv::TBlurLanes q = tolv::blurQuotients(n, d);
        for (int32_t k = 0; k < 8; ++k)
            if (q[k] != n[k] / d[k]) {
                ++wrong;
                ADD_FAILURE() << n[k] << " / " << d[k] << " gave " << q[k];
            }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(numerators.size(), size_t(8000));
}

// The rounded-product quotients against plain division for every divisor the box blurs give them, a
// count up to blurMeanCountMax times an alpha, at both ends of every quotient's numerators (q d and
// q d + d - 1): the product grows with n, so where both ends give q every numerator between does. The
// divisors of the widest windows are also taken at every numerator up to 255 d.
TEST(BlurQuotient, MeanQuotientsEqualIntegerDivisionForEveryBoxDivisor)
{
    int32_t wrong = 0;
    const auto check = [&](const std::vector<int32_t>& numerators, int32_t d) {
        tolv::TBlurLanes divisor;
        for (int32_t k = 0; k < 8; ++k)
            divisor[k] = d;
        const tolv::TBlurFloats reciprocal = tolv::blurMeanReciprocals(divisor);
        for (size_t i = 0; i < numerators.size(); i += 8) {
            tolv::TBlurLanes n;
            for (int32_t k = 0; k < 8; ++k)
                n[k] = numerators[std::min(i + size_t(k), numerators.size() - 1)];
            const tolv::TBlurLanes q = tolv::blurMeanQuotients(n, reciprocal);
            for (int32_t k = 0; k < 8; ++k)
                if (q[k] != n[k] / d && ++wrong < 10)
                    ADD_FAILURE() << n[k] << " / " << d << " gave " << q[k];
        }
    };
    std::vector<int32_t> ends;
    for (int32_t count = 1; count <= tolv::blurMeanCountMax; ++count)
        for (int32_t a = 1; a <= 255; ++a) {
            const int32_t d = count * a;
            ends.clear();
            for (int32_t q = 0; q < 255; ++q) {
                ends.push_back(q * d);
                ends.push_back(q * d + d - 1);
            }
            ends.push_back(255 * d);
            check(ends, d);
        }
    std::vector<int32_t> every;
    for (const int32_t d : {tolv::blurMeanCountMax * 255, tolv::blurMeanCountMax * 254, 63 * 255, 64, 5 * 255}) {
        every.resize(size_t(255) * size_t(d) + 1);
        for (size_t n = 0; n < every.size(); ++n)
            every[n] = int32_t(n);
        check(every, d);
    }
    EXPECT_EQ(wrong, 0);
}

// Every count a box window of 8-bit samples may have, every sum it may reach: where set() takes the
// count, the multiply gives floor(n / d). The dialog's windows (up to 129 samples) and every count
// up to 185 must be taken; a count of 1 and counts whose sums pass 16 bits never are.
TEST(BlurQuotient, ByteMeansEqualIntegerDivisionForEverySum)
{
    int32_t wrong = 0;
    for (int32_t count = 0; count <= 300; ++count) {
        tolv::TByteMeanDivisor divisor;
        const bool taken = divisor.set(count);
        if (count >= 2 && count <= 185) {
            EXPECT_TRUE(taken) << count;
        }
        if (count < 2 || count > 257) {
            EXPECT_FALSE(taken) << count;
        }
        if (!taken)
            continue;
        for (uint32_t n = 0; n <= 255u * uint32_t(count); ++n)
            if (divisor.of(n) != n / uint32_t(count) && ++wrong < 10)
                ADD_FAILURE() << n << " / " << count << " gave " << divisor.of(n);
    }
    EXPECT_EQ(wrong, 0);
    // Count 3: k 16, multiplier ceil(65536 / 3) = 21846 (e = 2, 255 x 3 x 2 = 1530 < 65536);
    // 765 x 21846 = 16712190, whose high half is 255.
    tolv::TByteMeanDivisor three;
    ASSERT_TRUE(three.set(3));
    EXPECT_EQ(three.multiplier, 21846);
    EXPECT_EQ(three.shift, 0);
    EXPECT_EQ(three.of(765), 255u);
    EXPECT_EQ(three.of(764), 254u);
    // Count 129 (sigma 64's wider box): at k 20 the multiplier 8129 is 65 over (129 x 8129 = 1048641),
    // and 255 x 129 x 65 = 2138175 is not below 2^20; at k 21, 16257 x 129 = 2097153 is 1 over and
    // 32895 is below 2^21. The largest sum, 32895, then gives 32895 x 16257 >> 21 = 255.
    tolv::TByteMeanDivisor wide;
    ASSERT_TRUE(wide.set(129));
    EXPECT_EQ(wide.multiplier, 16257);
    EXPECT_EQ(wide.shift, 5);
    EXPECT_EQ(wide.of(32895), 255u);
    EXPECT_EQ(wide.of(32894), 254u);
}

} // namespace
