/*
 * Checks two lookups from a mode number to an op against one table, cast to int so that a mismatch
 * prints as numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pixel/layer_blend_mode.h"

namespace {

TEST(LayerBlendMode, EveryModeMapsToItsTwoOps)
{
    struct TCase {
        int32_t mode, keeping, compositing;
    };
    // Neither column follows from the other by an offset (mode 2 gives 8 and 41, mode 3 gives 7
    // and 43); modes outside 1 to 18 share mode 0's pair.
    const TCase cases[] = {
        {0, 6, 40},   {1, 6, 40},   {2, 8, 41},   {3, 7, 43},         {4, 12, 46},        {5, 9, 42},
        {6, 10, 44},  {7, 11, 45},  {8, 13, 47},  {9, 14, 48},        {10, 15, 49},       {11, 17, 51},
        {12, 18, 52}, {13, 19, 53}, {14, 20, 54}, {15, 21, 55},       {16, 22, 56},       {17, 23, 57},
        {18, 24, 58}, {19, 6, 40},  {-1, 6, 40},  {INT32_MIN, 6, 40}, {INT32_MAX, 6, 40},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(int(tolv::alphaKeepingOpForMode(c.mode)), c.keeping) << "mode " << c.mode;
        EXPECT_EQ(int(tolv::alphaCompositingOpForMode(c.mode)), c.compositing) << "mode " << c.mode;
    }
}

} // namespace
