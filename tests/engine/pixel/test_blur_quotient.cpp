#include "engine/pixel/blur_quotient.h"

#include <gtest/gtest.h>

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

} // namespace
