#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/base/slider_curve.h"
#include "engine/uiview/curve_trackbar_view.h"
#include "engine/uiview/step_trackbar_view.h"
#include "engine/uiview/trackbar_view.h"

namespace {

constexpr uint32_t barWhite = 0xffffffffu;
constexpr uint32_t barFrame = 0xff606060u;
constexpr uint32_t barGrey = 0xffc0c0c0u;
constexpr uint32_t barDark = 0xff2f75a8u;
// 0x559cd1 over 0x87ccff at opacity 50 x 255 / 100 = 127, each channel
// ((x + 1) + ((x + 1) >> 8)) >> 8 of x = d x 128 + s x 127: 110, 180, 232.
constexpr uint32_t barHalfway = 0xff6eb4e8u;

void makeLevelBar(tolv::TrackbarView& bar)
{
    bar.resize(0, 0, 256, 20, 1.0);
    bar.setRange(0, 255, 255);
    for (const double v : {0.0, 128.0, 255.0})
        bar.addHandle(v);
}

} // namespace

TEST(TrackbarView, EqualEndsLeaveTheRangeAlone)
{
    tolv::TrackbarView bar;
    bar.setRange(5, 5, 10);
    EXPECT_EQ(bar.minimum(), 0.0);
    EXPECT_EQ(bar.maximum(), 100.0);
    EXPECT_EQ(bar.upperLimit(), 100.0);
    EXPECT_EQ(bar.lowerLimit(), 0.0);
    bar.setRange(10, 50, 40);
    EXPECT_EQ(bar.lowerLimit(), 10.0);
    bar.addHandle(45);
    bar.addHandle(2);
    EXPECT_EQ(bar.value(0), 40.0);
    EXPECT_EQ(bar.value(1), 10.0);
    EXPECT_EQ(bar.value(2), 0.0);
}

TEST(TrackbarView, OrderedHandlesKeepTheirGap)
{
    // 256 pixels for 0..255: a value per pixel and a little more.
    struct Case {
        const char* what;
        int32_t pressX;
        int32_t dragX;
        int32_t handle;
        double value;
    };
    const Case cases[] = {
        {"middle to the far left", 128, -500, 1, 1.0},
        {"middle to the far right", 128, 900, 1, 254.0},
        {"black point to the right", 0, 900, 0, 127.0},
        {"white point to the left", 255, -900, 2, 129.0},
    };
    for (const Case& c : cases) {
        tolv::TrackbarView bar;
        makeLevelBar(bar);
        bar.mousePress(c.pressX, 5);
        EXPECT_EQ(bar.activeHandle(), c.handle) << c.what;
        bar.mouseMove(c.dragX, 300);
        bar.mouseRelease(c.dragX, 300);
        EXPECT_EQ(bar.value(c.handle), c.value) << c.what;
        bar.mouseMove(100, 5);
        EXPECT_EQ(bar.value(c.handle), c.value) << c.what << " after the release";
    }
    // Outside the bar nothing is grabbed.
    tolv::TrackbarView bar;
    makeLevelBar(bar);
    bar.mousePress(100, 20);
    EXPECT_FALSE(bar.isDragging());
    // The middle handle is centred between the outer two.
    bar.setValue(2, 200);
    bar.centreHandle(1);
    EXPECT_EQ(bar.value(1), 100.0);
}

TEST(TrackbarView, PressHalfwayGrabsTheLowerHandle)
{
    tolv::TrackbarView bar;
    bar.resize(0, 0, 255, 20, 1.0);
    bar.setRange(0, 255, 255);
    bar.addHandle(0);
    bar.addHandle(100);
    // Pixel 50 is value 50, as far from either handle.
    bar.mousePress(50, 5);
    EXPECT_EQ(bar.activeHandle(), 0);
    EXPECT_EQ(bar.value(0), 50.0);
    EXPECT_EQ(bar.value(1), 100.0);
    EXPECT_EQ(tolv::TrackbarView().nearestHandle(10), -1);
}

TEST(TrackbarView, SingleHandleFillsUpToItsValue)
{
    tolv::TrackbarView bar;
    bar.resize(0, 0, 100, 10, 1.0);
    bar.setRange(0, 100, 100);
    bar.addHandle(100);
    bar.render();
    // At the maximum the dark column is x = 100, just outside: every inner column is shaded.
    EXPECT_EQ(bar.getPixel(50, 5), barHalfway);
    for (int32_t x = 1; x < 99; ++x)
        ASSERT_NE(bar.getPixel(x, 5), barWhite) << x;
    EXPECT_EQ(bar.getPixel(99, 5), barFrame);

    bar.setValue(0, 50);
    bar.render();
    EXPECT_EQ(bar.getPixel(50, 5), barDark);
    EXPECT_EQ(bar.getPixel(51, 5), barWhite);

    // At the minimum only column 0 is painted, and the frame covers it.
    bar.setValue(0, 0);
    bar.render();
    EXPECT_EQ(bar.getPixel(0, 5), barFrame);
    EXPECT_EQ(bar.getPixel(1, 5), barWhite);

    bar.setEnabled(false);
    bar.render();
    EXPECT_EQ(bar.getPixel(50, 5), barGrey);
    EXPECT_EQ(bar.getPixel(0, 0), barFrame);
}

TEST(TrackbarView, LevelHandlesAreTriangles)
{
    tolv::TrackbarView bar;
    makeLevelBar(bar);
    bar.setValue(1, 127.5);
    bar.render();
    // Handle 1 at pixel 256 / 255 x 127.5 = 128: the triangle (128, 0), (131, 7), (125, 7); its
    // rows reach from the tip down to the base, a pixel wider each row on both sides.
    EXPECT_EQ(bar.getPixel(128, 6) & 0xffffffu, 0u);
    EXPECT_EQ(bar.getPixel(135, 5), barWhite);
    EXPECT_EQ(bar.getPixel(128, 12), barWhite);
    // No gradient with several handles.
    EXPECT_EQ(bar.getPixel(60, 10), barWhite);
}

// An inset track: a bar of 266 with inset 5 has a track of 256 from pixel 5 to 261, so each value
// is 256 / 255 pixels. The end handles' triangles (5, 0), (8, 7), (2, 7) and (261, 0), (264, 7),
// (258, 7) lie inside the frame whole: their middles are dark, the columns beside them are not frame.
TEST(TrackbarView, AnInsetTrackDrawsTheEndHandlesWhole)
{
    EXPECT_EQ(tolv::TrackbarView::levelTrackInset(1.0), 5);
    EXPECT_EQ(tolv::TrackbarView::levelTrackInset(2.0), 8);
    tolv::TrackbarView bar;
    bar.resize(0, 0, 266, 20, 1.0);
    bar.setTrackInset(tolv::TrackbarView::levelTrackInset(1.0));
    bar.setRange(0, 255, 255);
    bar.addHandle(0);
    bar.addHandle(255);
    EXPECT_EQ(bar.trackLength(), 256);
    const struct {
        double pixel;
        double value;
    } points[] = {{5, 0}, {261, 255}, {133, 127.5}};
    for (const auto& p : points) {
        EXPECT_DOUBLE_EQ(bar.valueToPixel(p.value), p.pixel) << p.value;
        EXPECT_DOUBLE_EQ(bar.pixelToValue(p.pixel), p.value) << p.pixel;
    }
    // A press left of the track still takes the black point, to the lower limit.
    bar.mousePress(1, 5);
    EXPECT_EQ(bar.activeHandle(), 0);
    EXPECT_EQ(bar.value(0), 0);
    bar.mouseRelease(1, 5);
    bar.render();
    for (const int32_t tip : {5, 261}) {
        EXPECT_EQ(bar.getPixel(tip, 6) & 0xffffffu, 0u) << tip;
        EXPECT_EQ(bar.getPixel(tip - 4, 6), barWhite) << tip;
    }
    EXPECT_EQ(bar.getPixel(9, 6), barWhite);
    // The frame is drawn last, over columns 0 and 265 only.
    EXPECT_EQ(bar.getPixel(0, 6), barFrame);
    EXPECT_EQ(bar.getPixel(265, 6), barFrame);
    EXPECT_NE(bar.getPixel(264, 6), barFrame);
}

TEST(SliderCurve, MapsBothWays)
{
    tolv::SliderCurve blur;
    for (const auto& [p, v] : {std::pair{0.0, 0.5}, {0.4, 10.0}, {0.6, 50.0}, {0.85, 100.0}, {1.0, 300.0}})
        blur.addPoint(p, v);
    struct Case {
        double px;
        double value;
    };
    // On a 100-pixel slider: 50 px is half-way from 0.4 (10) to 0.6 (50).
    const Case cases[] = {{0, 0.5}, {-5, 0.5}, {40, 10}, {50, 30}, {85, 100}, {100, 300}, {130, 300}};
    for (const Case& c : cases) {
        EXPECT_NEAR(blur.positionToValue(c.px, 100), c.value, 1e-9) << c.px;
        if (c.px >= 0 && c.px <= 100) {
            EXPECT_NEAR(blur.valueToPosition(c.value, 100), c.px, 1e-9) << c.value;
        }
    }
    EXPECT_DOUBLE_EQ(blur.valueToPosition(0.1, 100), 0.0);
    tolv::SliderCurve none;
    EXPECT_EQ(none.positionToValue(17, 100), 17.0);
    EXPECT_EQ(none.valueToPosition(17, 100), 17.0);
}

TEST(CurveTrackbarView, BrushSizeBarOnTwoHundredPixels)
{
    tolv::CurveTrackbarView bar;
    bar.resize(0, 0, 200, 16, 1.0);
    for (const auto& [p, v] :
         {std::pair{0.0, 1.0}, {0.5, 25.0}, {0.75, 50.0}, {1.0, 150.0}, {1.5, 500.0}, {1.75, 1000.0}})
        bar.addPoint(p, v);
    // Until the host sets its floor every value becomes 999999.
    bar.setValue(5);
    EXPECT_EQ(bar.value(), 999999.0);
    bar.setLowerLimit(1);
    bar.setValue(0.5);
    EXPECT_EQ(bar.value(), 1.0);
    EXPECT_EQ(bar.marker(), 0.0);
    bar.setValue(25);
    EXPECT_EQ(bar.marker(), 100.0);

    struct Case {
        int32_t x;
        double value;
    };
    const Case cases[] = {{100, 25}, {150, 50}, {200, 150}, {350, 1000}, {500, 1000}, {-40, 1}};
    bar.mousePress(100, 8);
    ASSERT_TRUE(bar.isDragging());
    for (const Case& c : cases) {
        bar.mouseMove(c.x, 8);
        EXPECT_DOUBLE_EQ(bar.value(), c.value) << c.x;
    }
    bar.mouseRelease(0, 8);
    bar.mouseMove(100, 8);
    EXPECT_DOUBLE_EQ(bar.value(), 1.0);
    // A press outside the bar does nothing.
    bar.mousePress(100, 16);
    EXPECT_FALSE(bar.isDragging());
}

TEST(StepTrackbarView, FiveCellsOfTwentyPixels)
{
    tolv::StepTrackbarView view;
    view.resize(0, 0, 100, 10, 1.0);
    view.setRange(1, 5, 3);
    EXPECT_EQ(view.stepCount(), 5);
    // 0x87ccff half-way into 0x559cd1, as the other stepped test computes it.
    const uint32_t filled = 0xff6db3e7u;
    struct Case {
        int32_t x;
        uint32_t colour;
    };
    const Case cases[] = {{1, filled},  {18, filled},      {19, 0xff808080u}, {21, filled},
                          {58, filled}, {61, 0xffffffffu}, {98, 0xffffffffu}, {99, 0xff808080u}};
    for (const Case& c : cases)
        EXPECT_EQ(view.getPixel(c.x, 5), c.colour) << c.x;
    view.setValue(9);
    EXPECT_EQ(view.value(), 5);
    view.setValue(-9);
    EXPECT_EQ(view.value(), 1);
}
