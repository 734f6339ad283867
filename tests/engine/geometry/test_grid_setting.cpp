/*
 * Checks a grid setting that holds one pair of spacings for each of three units, a division count
 * and the unit in use. The setters limit a value, store it and return what they stored. The fields
 * are also open to direct writes, which skip those limits, so the valid accessors apply the same
 * limits again on reading.
 */
#include "engine/geometry/grid_setting.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kGridInf = std::numeric_limits<double>::infinity();
constexpr double kGridNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(GridSetting, Defaults)
{
    const tolv::TGridSetting grid;
    // Unit 1 is the one setCentimetres selects, so a new grid goes by cmX and cmY, not by the 100
    // pixel spacing.
    EXPECT_EQ(grid.unit, 1);
    EXPECT_EQ(grid.enabled, 1);
    EXPECT_EQ(grid.spacingX, 100);
    EXPECT_EQ(grid.spacingY, 100);
    EXPECT_EQ(grid.cmX, 1.0);
    EXPECT_EQ(grid.cmY, 1.0);
    EXPECT_EQ(grid.altX, 1.0);
    EXPECT_EQ(grid.altY, 1.0);
    EXPECT_EQ(grid.divisions, 1);
    EXPECT_EQ(grid.pixelGridVisible, 1);
}

TEST(GridSetting, SpacingAndDivisionSettersClampToTheirRanges)
{
    // One input feeds two ranges, 5..1000 for spacing and 1..10 for divisions: 3 becomes spacing 5
    // but stays 3 divisions, and 11 stays spacing 11 but becomes 10 divisions.
    const struct {
        int32_t in, spacing, divisions;
    } cases[] = {
        {3, 5, 3},
        {4, 5, 4},
        {5, 5, 5},
        {0, 5, 1},
        {-1, 5, 1},
        {10, 10, 10},
        {11, 11, 10},
        {1000, 1000, 10},
        {1001, 1000, 10},
        {5000, 1000, 10},
        {1, 5, 1},
        {std::numeric_limits<int32_t>::min(), 5, 1},
        {std::numeric_limits<int32_t>::max(), 1000, 10},
    };
    for (const auto& c : cases) {
        tolv::TGridSetting grid;
        EXPECT_EQ(grid.setSpacingX(c.in), c.spacing) << c.in;
        EXPECT_EQ(grid.setSpacingY(c.in), c.spacing) << c.in;
        EXPECT_EQ(grid.setDivisions(c.in), c.divisions) << c.in;
        EXPECT_EQ(grid.spacingX, c.spacing);
        EXPECT_EQ(grid.spacingY, c.spacing);
        EXPECT_EQ(grid.divisions, c.divisions);
    }
}

TEST(GridSetting, LengthSettersClampToTheirRangeAndRefuseNaN)
{
    // The range is 0.1..100. An infinity goes to the limit on its own side; NaN has no side and
    // goes to the lower limit.
    const struct {
        double in, out;
    } cases[] = {
        {0.05, 0.1}, {0.1, 0.1},  {0.25, 0.25},    {100.0, 100.0},    {100.01, 100.0},
        {0.0, 0.1},  {-3.0, 0.1}, {kGridNaN, 0.1}, {kGridInf, 100.0}, {-kGridInf, 0.1},
    };
    for (const auto& c : cases) {
        tolv::TGridSetting grid;
        EXPECT_EQ(grid.setCmX(c.in), c.out) << c.in;
        EXPECT_EQ(grid.setCmY(c.in), c.out) << c.in;
        EXPECT_EQ(grid.setAltX(c.in), c.out) << c.in;
        EXPECT_EQ(grid.setAltY(c.in), c.out) << c.in;
        EXPECT_EQ(grid.cmX, c.out);
        EXPECT_EQ(grid.cmY, c.out);
        EXPECT_EQ(grid.altX, c.out);
        EXPECT_EQ(grid.altY, c.out);
    }
}

TEST(GridSetting, UnitSettersSetTheUnitAndTheirPairOnly)
{
    tolv::TGridSetting grid;
    // The pair goes through the same limits as the single setters: 3 is raised to 5 and 5000 cut
    // to 1000.
    grid.setPixels(3, 5000);
    EXPECT_EQ(grid.unit, 0);
    EXPECT_EQ(grid.spacingX, 5);
    EXPECT_EQ(grid.spacingY, 1000);
    EXPECT_EQ(grid.cmX, 1.0);

    grid.setCentimetres(kGridNaN, 0.05);
    EXPECT_EQ(grid.unit, 1);
    EXPECT_EQ(grid.cmX, 0.1);
    EXPECT_EQ(grid.cmY, 0.1);
    // Still the 5 from setPixels: changing the unit keeps the other pairs, so switching back loses
    // nothing.
    EXPECT_EQ(grid.spacingX, 5);

    grid.setAlternate(2.5, 250.0);
    EXPECT_EQ(grid.unit, 2);
    EXPECT_EQ(grid.altX, 2.5);
    EXPECT_EQ(grid.altY, 100.0);
    EXPECT_EQ(grid.cmY, 0.1);

    // Units outside 0..2 leave the unit as it was.
    EXPECT_EQ(grid.setUnit(0), 0);
    // A refused unit returns the one in force. Clamping would give 2 here, so this case tells
    // refusal from clamping; -1 alone could not, as it would clamp to 0.
    EXPECT_EQ(grid.setUnit(3), 0);
    EXPECT_EQ(grid.setUnit(-1), 0);
    EXPECT_EQ(grid.setUnit(1), 1);
    EXPECT_EQ(grid.unit, 1);
}

TEST(GridSetting, ValidAccessorsLimitValuesWrittenDirectly)
{
    tolv::TGridSetting grid;
    grid.spacingX = 0;
    grid.spacingY = 2000;
    grid.cmX = kGridNaN;
    grid.cmY = -kGridInf;
    grid.altX = kGridInf;
    // A value inside the range must come back unchanged.
    grid.altY = 7.5;
    grid.divisions = 0;
    EXPECT_EQ(grid.validSpacingX(), 5);
    EXPECT_EQ(grid.validSpacingY(), 1000);
    EXPECT_EQ(grid.validCmX(), 0.1);
    EXPECT_EQ(grid.validCmY(), 0.1);
    EXPECT_EQ(grid.validAltX(), 100.0);
    EXPECT_EQ(grid.validAltY(), 7.5);
    EXPECT_EQ(grid.validDivisions(), 1);
    grid.divisions = -4;
    EXPECT_EQ(grid.validDivisions(), 1);
    grid.divisions = 11;
    EXPECT_EQ(grid.validDivisions(), 10);
}
