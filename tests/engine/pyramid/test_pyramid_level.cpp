/*
 * Checks that a scale is split into a pyramid level and a remaining scale whose product is the
 * scale asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pyramid/pyramid_level.h"

namespace {

TEST(PyramidLevel, LevelForScale)
{
    struct TCase {
        double scale;
        int32_t level;
        double levelScale, restScale;
    };
    // 0.3 lies between 1/4 and 1/2 and takes the larger, level 1, leaving 0.3 / 0.5 = 0.6; 0.001
    // stops at level 7.
    const TCase cases[] = {{0.75, 0, 1, 0.75},           {0.5, 1, 0.5, 1}, {0.3, 1, 0.5, 0.6}, {0.2, 2, 0.25, 0.8},
                           {0.001, 7, 1.0 / 128, 0.128}, {2, 0, 1, 2}};
    for (const TCase& c : cases) {
        double levelScale = 0;
        double restScale = 0;
        EXPECT_EQ(tolv::pyramidLevelForScale(c.scale, levelScale, restScale), c.level) << c.scale;
        EXPECT_DOUBLE_EQ(levelScale, c.levelScale) << c.scale;
        EXPECT_DOUBLE_EQ(restScale, c.restScale) << c.scale;
    }
}

} // namespace
