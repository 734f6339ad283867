#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/pixel/area_rows.h"

namespace {

using tolv::TAreaAxis;
using tolv::TAreaSums;

// Step 1.5 (98304) from destination pixel 0: footprints [0, 1.5), [1.5, 3), [3, 4.5). The
// first covers column 0 whole and column 1 by the fraction byte 128; the second column 1 by
// 255 - 128 = 127, column 2 whole and column 3 (reached at its left edge) by 0; three taps each.
TEST(AreaRows, AxisHoldsEachFootprintsWeights)
{
    TAreaAxis axis;
    axis.make(98304, 0, 3);
    EXPECT_EQ(axis.taps, 3);
    EXPECT_EQ(axis.origin, 0);
    EXPECT_EQ(axis.end, 6);
    EXPECT_EQ(axis.first, (std::vector<int64_t>{0, 1, 3}));
    EXPECT_EQ(std::vector<uint32_t>(axis.weightsOf(0), axis.weightsOf(0) + 3), (std::vector<uint32_t>{255, 128, 0}));
    EXPECT_EQ(std::vector<uint32_t>(axis.weightsOf(1), axis.weightsOf(1) + 3), (std::vector<uint32_t>{127, 255, 0}));
    EXPECT_EQ(std::vector<uint32_t>(axis.weightsOf(2), axis.weightsOf(2) + 3), (std::vector<uint32_t>{255, 128, 0}));

    // Enlarging by 1.5 (step 43690): pixel 0 lies within column 0 and weighs its end's fraction
    // byte, 170; pixel 1 runs from 0.667 (byte 170) to 1.333 (byte 85 of column 1).
    axis.make(43690, 0, 2);
    EXPECT_EQ(axis.first, (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(axis.taps, 2);
    EXPECT_EQ(std::vector<uint32_t>(axis.weightsOf(0), axis.weightsOf(0) + 2), (std::vector<uint32_t>{170, 0}));
    EXPECT_EQ(std::vector<uint32_t>(axis.weightsOf(1), axis.weightsOf(1) + 2), (std::vector<uint32_t>{255 - 170, 85}));
}

// One row at weight 255 through the axis above: pixel 0 is opaque blue (w 255) and half-alpha
// red (w 128, l = 128 x 128 / 255 = 64): alpha 255 x 319 / 383 = 212, red 255 x 64 / 319 = 51,
// blue 255 x 255 / 319 = 203. A row at weight 0 adds nothing.
TEST(AreaRows, RowsAddAtTheirWeightAndFinishAsTheRule)
{
    TAreaAxis axis;
    axis.make(98304, 0, 1);
    const std::vector<uint32_t> row{0xFF0000FFu, 0x80FF0000u, 0xFFFFFFFFu};
    TAreaSums sums;
    sums.reset(1);
    tolv::areaRowAdd(row.data(), axis, 255, sums);
    tolv::areaRowAdd(row.data(), axis, 0, sums);
    EXPECT_EQ(sums.w[0], 383u);
    EXPECT_EQ(sums.l[0], 319u);
    uint32_t out = 0;
    tolv::areaRowFinish(sums, 1, &out);
    EXPECT_EQ(out, 0xD43300CBu);
}

// The quotients at their edges: numerators q d - 1, q d and q d + d - 1 for every q up to 255,
// with divisors up to just below 2^32, give q - 1, q and q as integer division does. Weight sums
// of 2^32 and more take the integer path.
TEST(AreaRows, QuotientsAreExactAtEveryEdge)
{
    const uint64_t divisors[] = {1, 2, 3, 255, 65537, 16777259, 4294967291u, 4294967295u};
    for (const uint64_t d : divisors)
        for (uint64_t q = 0; q <= 255; ++q)
            for (const uint64_t n : {q * d - (q > 0 ? 1 : 0), q * d, q * d + d - 1}) {
                TAreaSums s;
                s.reset(1);
                s.l[0] = d;
                s.w[0] = d;
                s.r[0] = n;
                s.g[0] = n;
                s.b[0] = n;
                uint32_t out = 0;
                tolv::areaRowFinish(s, 1, &out);
                const uint32_t c = uint32_t(n / d);
                ASSERT_EQ(out, 0xFF000000u | c << 16 | c << 8 | c) << d << " " << n;
                // The alpha quotient 255 l / w, with w from l up.
                s.w[0] = d + (d >> 1);
                tolv::areaRowFinish(s, 1, &out);
                ASSERT_EQ(out >> 24, uint32_t(255 * d / s.w[0])) << d;
            }
    TAreaSums big;
    big.reset(1);
    big.w[0] = uint64_t(1) << 33;
    big.l[0] = (uint64_t(1) << 32) + 7;
    big.r[0] = big.l[0] * 200 + 5;
    uint32_t out = 0;
    tolv::areaRowFinish(big, 1, &out);
    EXPECT_EQ(out, uint32_t(255 * big.l[0] / big.w[0]) << 24 | 200u << 16);
}

} // namespace
