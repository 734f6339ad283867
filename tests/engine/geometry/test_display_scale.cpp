/*
 * Checks the device pixel ratio and the UI scale, which are shared by the whole process: their
 * limits, and the conversion of coordinates by the ratio.
 */
#include "engine/geometry/display_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kScaleInf = std::numeric_limits<double>::infinity();
constexpr double kScaleNaN = std::numeric_limits<double>::quiet_NaN();

// Puts both scales back to the values of a fresh process.
class DisplayScaleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The conversion test expects both scales to start at 1.0, so no test may leave its values
        // behind.
        tolv::setDevicePixelRatio(1.0);
        tolv::setUiScale(1.0);
    }
};

TEST_F(DisplayScaleTest, SettersClampToTheirRanges)
{
    // The ratio is held to 0.1..10 and the UI scale to 0.1..3, hence 4.0 is kept by one and cut by
    // the other. NaN compares false with both limits, yet must end up as 0.1.
    const struct {
        double in, ratio, ui;
    } cases[] = {
        {0.05, 0.1, 0.1}, {0.1, 0.1, 0.1},       {1.25, 1.25, 1.25},     {3.0, 3.0, 3.0},
        {4.0, 4.0, 3.0},  {10.0, 10.0, 3.0},     {25.0, 10.0, 3.0},      {0.0, 0.1, 0.1},
        {-2.0, 0.1, 0.1}, {kScaleNaN, 0.1, 0.1}, {kScaleInf, 10.0, 3.0}, {-kScaleInf, 0.1, 0.1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolv::setDevicePixelRatio(c.in), c.ratio) << c.in;
        EXPECT_EQ(tolv::devicePixelRatio(), c.ratio) << c.in;
        EXPECT_EQ(tolv::setUiScale(c.in), c.ui) << c.in;
        EXPECT_EQ(tolv::uiScale(), c.ui) << c.in;
    }
}

TEST_F(DisplayScaleTest, ConvertsBetweenWidgetAndDevicePixels)
{
    EXPECT_EQ(tolv::devicePixelRatio(), 1.0);
    EXPECT_EQ(tolv::uiScale(), 1.0);
    double x = 10.0;
    double y = -3.0;
    tolv::toDevicePixels(x, y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, -3.0);

    tolv::setDevicePixelRatio(2.0);
    tolv::toDevicePixels(x, y);
    EXPECT_EQ(x, 20.0);
    EXPECT_EQ(y, -6.0);
    // Divides both coordinates in place and also returns the new x.
    EXPECT_EQ(tolv::fromDevicePixels(x, y), 10.0);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, -3.0);

    tolv::setDevicePixelRatio(0.0); // stored as 0.1: nothing divides by zero
    x = 1.0;
    y = 2.0;
    EXPECT_EQ(tolv::fromDevicePixels(x, y), 1.0 / 0.1);
    EXPECT_EQ(y, 2.0 / 0.1);
}

} // namespace
