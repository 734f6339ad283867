#include <gtest/gtest.h>

#include "ui/canvas/canvas_paint_geometry.h"
#include "ui/canvas/canvas_pressure.h"
#include "ui/canvas/virtual_key.h"

using tolv::TRect;

TEST(CanvasRepaint, PendingUnionAtRatioTwoRoundsOutwards)
{
    // (10, 10, 5, 5) united with (100, 100, 1, 1) is (10, 10, 91, 91) in device pixels; halved,
    // the position rounds down to 5 and the size 45.5 up to 46.
    TRect pending(10, 10, 5, 5);
    pending.unite(TRect(100, 100, 1, 1));
    EXPECT_EQ(logicalRepaintRect(pending, 2.0), QRect(5, 5, 46, 46));
    EXPECT_EQ(logicalRepaintRect(TRect(3, 7, 2, 3), 1.0), QRect(3, 7, 2, 3));
    // 1.5: 7 / 1.5 = 4.67 -> 4, 5 / 1.5 = 3.33 -> 4.
    EXPECT_EQ(logicalRepaintRect(TRect(7, 7, 5, 5), 1.5), QRect(4, 4, 4, 4));
}

TEST(CanvasRepaint, PaintPartTruncatesAndAddsOneDevicePixel)
{
    const TRect part = devicePartOfLogical(QRect(5, 5, 46, 46), 2.0);
    EXPECT_EQ(part.x, 10);
    EXPECT_EQ(part.y, 10);
    EXPECT_EQ(part.w, 93);
    EXPECT_EQ(part.h, 93);
    // 3 x 1.5 = 4.5 truncates to 4; 5 x 1.5 = 7.5 rounds up to 8, plus one.
    const TRect odd = devicePartOfLogical(QRect(3, 3, 5, 5), 1.5);
    EXPECT_EQ(odd.x, 4);
    EXPECT_EQ(odd.w, 9);
}

TEST(CanvasBrushCircle, EvenDiameterBecomesOddAndGrowsByEight)
{
    EXPECT_EQ(brushCircleDiameter(10.0, 1.0, 1.0), 11);
    EXPECT_EQ(brushCircleDiameter(9.0, 1.0, 1.0), 9);
    // 10 x 0.5 / 2 = 2.5 rounds half away from zero to 3.
    EXPECT_EQ(brushCircleDiameter(10.0, 0.5, 2.0), 3);
    const TRect r = brushCircleRect(50.7, 40.2, 11);
    // (50 - 5, 40 - 5, 11, 11) grown by 8 on each side.
    EXPECT_EQ(r.x, 37);
    EXPECT_EQ(r.y, 27);
    EXPECT_EQ(r.w, 27);
    EXPECT_EQ(r.h, 27);
}

TEST(CanvasBrushCircle, SmallCirclesDrawLessOrNothing)
{
    struct Case {
        double size, zoom, s, black, white;
    };
    const Case cases[] = {
        {1.9, 1.0, 1.0, 0.0, 0.0},  // int(0.95) = 0: nothing
        {2.0, 1.0, 1.0, 1.0, 0.0},  // radius 1: black only
        {3.9, 1.0, 1.0, 1.0, 0.0},  // int(1.95) = 1: black only
        {4.0, 1.0, 1.0, 2.0, 1.0},  // both
        {10.0, 2.0, 2.0, 5.0, 4.0}, // int(10) / 2
        {9.0, 1.0, 2.0, 2.0, 1.0},  // int(4.5) = 4, / 2
    };
    for (const Case& c : cases) {
        const TBrushCircleRadii r = brushCircleRadii(c.size, c.zoom, c.s);
        EXPECT_DOUBLE_EQ(r.black, c.black) << c.size << " " << c.zoom << " " << c.s;
        EXPECT_DOUBLE_EQ(r.white, c.white) << c.size << " " << c.zoom << " " << c.s;
    }
}

TEST(CanvasPressure, MousePressureFollowsNativeSetting)
{
    struct Case {
        bool enabled;
        double native, expected;
    };
    // A mouse presses fully from press to release; only a native pen value strictly inside 0..1,
    // with the setting on, takes its place.
    const Case cases[] = {
        {false, 0.5, 1.0}, {true, 0.5, 0.5}, {true, -1.0, 1.0}, {true, 1.0, 1.0}, {true, 0.0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(mousePointerPressure(c.enabled, c.native), c.expected) << c.enabled << c.native;
}

TEST(CanvasKeys, QtKeysMapToVirtualKeys)
{
    struct Case {
        int qt;
        bool keypad;
        int vk;
    };
    const Case cases[] = {
        {Qt::Key_A, false, 0x41},         {Qt::Key_Z, false, 0x5A},        {Qt::Key_0, false, 0x30},
        {Qt::Key_0, true, 0x60},          {Qt::Key_9, true, 0x69},         {Qt::Key_Plus, true, 0x6B},
        {Qt::Key_Minus, true, 0x6D},      {Qt::Key_Minus, false, 0xBD},    {Qt::Key_Space, false, 0x20},
        {Qt::Key_Shift, false, 0x10},     {Qt::Key_Control, false, 0x11},  {Qt::Key_Alt, false, 0x12},
        {Qt::Key_Escape, false, 0x1B},    {Qt::Key_F1, false, 0x70},       {Qt::Key_F10, false, 0x79},
        {Qt::Key_Left, false, 0x25},      {Qt::Key_Down, false, 0x28},     {Qt::Key_Delete, false, 0x2E},
        {Qt::Key_Semicolon, false, 0xBA}, {Qt::Key_Muhenkan, false, 0x1D}, {Qt::Key_unknown, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyOfQtKey(c.qt, c.keypad), c.vk) << std::hex << c.qt;
}
