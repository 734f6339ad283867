#include <gtest/gtest.h>

#include <cstdint>

#include "engine/uiview/step_trackbar_view.h"

namespace {

constexpr uint32_t stepTestGrey = 0xff808080u;
constexpr uint32_t stepTestWhite = 0xffffffffu;
// 0x87ccff blended half-way into 0x559cd1 with truncation: (127 * a + 128 * b) / 255 per channel.
constexpr uint32_t stepTestFilled = 0xff6db3e7u;
constexpr uint32_t stepTestDisabled = 0xffc0c0c0u;

} // namespace

TEST(StepTrackbarView, DragPicksTheCellUnderThePointer)
{
    tolv::StepTrackbarView view;
    view.resize(10, 0, 75, 16, 1.0);
    view.setRange(1, 5, 1);
    // Five cells of 75 / 5 = 15 pixels, counted from the view's left edge at x = 10.
    struct Case {
        int32_t x;
        int32_t value;
    };
    const Case cases[] = {
        {10, 1}, {24, 1}, {25, 2}, {54, 3}, {84, 5}, {85, 5}, {400, 5}, {0, 1}, {-50, 1}, {40, 3},
    };
    view.mousePress(10, 5);
    ASSERT_TRUE(view.isDragging());
    for (const Case& c : cases) {
        view.mouseMove(c.x, 0);
        EXPECT_EQ(view.value(), c.value) << c.x;
    }
    view.mouseRelease(0, 0);
    view.mouseMove(84, 0);
    EXPECT_EQ(view.value(), 3);
    // A press takes the cell under it.
    view.mousePress(55, 8);
    EXPECT_EQ(view.value(), 4);
    view.mouseRelease(0, 0);
    // Outside the view no drag begins.
    view.mousePress(5, 8);
    view.mousePress(40, 16);
    EXPECT_FALSE(view.isDragging());
    EXPECT_EQ(view.value(), 4);
}

TEST(StepTrackbarView, DisabledOrTooNarrowViewsKeepTheirMinimum)
{
    tolv::StepTrackbarView view;
    view.resize(0, 0, 75, 16, 1.0);
    view.setRange(1, 5, 2);
    view.setEnabled(false);
    view.mousePress(70, 5);
    EXPECT_FALSE(view.isDragging());
    EXPECT_EQ(view.value(), 2);
    EXPECT_EQ(view.getPixel(0, 0), stepTestDisabled);
    EXPECT_EQ(view.getPixel(40, 8), stepTestDisabled);

    // Four pixels for five cells: no cell is a pixel wide.
    tolv::StepTrackbarView narrow;
    narrow.resize(0, 0, 4, 16, 1.0);
    narrow.setRange(1, 5, 3);
    narrow.mousePress(3, 5);
    EXPECT_EQ(narrow.value(), 1);
    narrow.mouseMove(400, 0);
    EXPECT_EQ(narrow.value(), 1);

    // A range is stored as given, the value with it; only setValue holds the value to the range,
    // the minimum first, so an inverted range gives its maximum.
    view.setRange(3, 4, 9);
    EXPECT_EQ(view.value(), 9);
    view.setValue(9);
    EXPECT_EQ(view.value(), 4);
    view.setValue(-2);
    EXPECT_EQ(view.value(), 3);
    view.setRange(5, 2, 3);
    EXPECT_EQ(view.stepCount(), 1);
    view.setValue(4);
    EXPECT_EQ(view.value(), 2);
}

TEST(StepTrackbarView, CellsAreFilledUpToTheValue)
{
    tolv::StepTrackbarView view;
    view.resize(0, 0, 75, 16, 1.0);
    view.setRange(1, 5, 3);
    // Cell v spans x = (v - 1) * 15 + 1 .. + 13, y = 1 .. 14, on the grey ground.
    struct Case {
        int32_t x;
        int32_t y;
        uint32_t colour;
    };
    const Case cases[] = {
        {0, 0, stepTestGrey},   {1, 1, stepTestFilled},  {13, 14, stepTestFilled}, {14, 8, stepTestGrey},
        {15, 8, stepTestGrey},  {16, 8, stepTestFilled}, {43, 8, stepTestFilled},  {44, 8, stepTestGrey},
        {46, 8, stepTestWhite}, {73, 14, stepTestWhite}, {74, 8, stepTestGrey},    {40, 15, stepTestGrey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.getPixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}
