#include <gtest/gtest.h>

#include <cstdint>

#include "engine/paint/trackbar_step_view.h"

namespace {

constexpr uint32_t stepTestGrey = 0xff808080u;
constexpr uint32_t stepTestWhite = 0xffffffffu;
// 0x87ccff blended half-way into 0x559cd1 with truncation: (127 * a + 128 * b) / 255 per channel.
constexpr uint32_t stepTestFilled = 0xff6db3e7u;
constexpr uint32_t stepTestDisabled = 0xffc0c0c0u;

} // namespace

TEST(TrackbarStepView, DragPicksTheCellUnderThePointer)
{
    tolv::CTrackbarStepView view;
    view.setBounds(10, 0, 75, 16, 1.0);
    view.setRange(1, 5, 1);
    // Five cells of 75 / 5 = 15 pixels, counted from the view's left edge at x = 10.
    struct Case {
        int32_t x;
        int32_t value;
    };
    const Case cases[] = {
        {10, 1}, {24, 1}, {25, 2}, {54, 3}, {84, 5}, {85, 5}, {400, 5}, {0, 1}, {-50, 1}, {40, 3},
    };
    view.pointerPress(10, 5);
    ASSERT_TRUE(view.isDragging());
    for (const Case& c : cases) {
        view.pointerMove(c.x);
        EXPECT_EQ(view.value(), c.value) << c.x;
    }
    view.pointerRelease();
    view.pointerMove(84);
    EXPECT_EQ(view.value(), 3);
    // A press takes the cell under it.
    view.pointerPress(55, 8);
    EXPECT_EQ(view.value(), 4);
    view.pointerRelease();
    // Outside the view no drag begins.
    view.pointerPress(5, 8);
    view.pointerPress(40, 16);
    EXPECT_FALSE(view.isDragging());
    EXPECT_EQ(view.value(), 4);
}

TEST(TrackbarStepView, DisabledOrTooNarrowViewsKeepTheirMinimum)
{
    tolv::CTrackbarStepView view;
    view.setBounds(0, 0, 75, 16, 1.0);
    view.setRange(1, 5, 2);
    view.setEnabled(false);
    view.pointerPress(70, 5);
    EXPECT_FALSE(view.isDragging());
    EXPECT_EQ(view.value(), 2);
    EXPECT_EQ(view.getPixel(0, 0), stepTestDisabled);
    EXPECT_EQ(view.getPixel(40, 8), stepTestDisabled);

    // Four pixels for five cells: no cell is a pixel wide.
    tolv::CTrackbarStepView narrow;
    narrow.setBounds(0, 0, 4, 16, 1.0);
    narrow.setRange(1, 5, 3);
    narrow.pointerPress(3, 5);
    EXPECT_EQ(narrow.value(), 1);
    narrow.pointerMove(400);
    EXPECT_EQ(narrow.value(), 1);

    // The value is kept within a range set later.
    view.setRange(3, 4, 9);
    EXPECT_EQ(view.value(), 4);
}

TEST(TrackbarStepView, CellsAreFilledUpToTheValue)
{
    tolv::CTrackbarStepView view;
    view.setBounds(0, 0, 75, 16, 1.0);
    view.setRange(1, 5, 3);
    // Cell v spans x = (v - 1) * 15 + 1 .. + 13, y = 1 .. 14, on the grey ground.
    struct Case {
        int32_t x;
        int32_t y;
        uint32_t colour;
    };
    const Case cases[] = {
        {0, 0, stepTestGrey},    {1, 1, stepTestFilled},  {13, 14, stepTestFilled}, {14, 8, stepTestGrey},
        {15, 8, stepTestGrey},   {16, 8, stepTestFilled}, {43, 8, stepTestFilled},  {44, 8, stepTestGrey},
        {46, 8, stepTestWhite},  {73, 14, stepTestWhite}, {74, 8, stepTestGrey},    {40, 15, stepTestGrey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.getPixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}
