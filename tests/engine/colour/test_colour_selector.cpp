#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/colour/colour_selector.h"

namespace {

using tolv::CColorSelector;
using tolv::TRect;

void selectorMake(CColorSelector& s, int32_t mode, int32_t w, int32_t h)
{
    s.setMode(mode);
    s.reset();
    s.resize(w, h, 1.0);
}

bool selectorNear(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

TEST(ColorSelector, LaysOutTheSquareAndStrip)
{
    CColorSelector s;
    EXPECT_EQ(s.svBitmap().width, 1);
    EXPECT_EQ(s.mode(), 0);
    selectorMake(s, 0, 200, 150);
    EXPECT_EQ(s.hueRect(), TRect(180, 0, 20, 150));
    EXPECT_EQ(s.svRect(), TRect(0, 0, 176, 150));
    EXPECT_EQ(s.svBitmap().width, 176);
    EXPECT_EQ(s.hueStrip().getPixel(0, 0), 0xffff0000u);
    EXPECT_EQ(s.hueStrip().getPixel(19, 75), 0xff00ffffu); // 360 - 75 / 150 x 360 = 180
    EXPECT_EQ(s.view().width, 200);

    s.resize(0, 150, 1.0);  // ignored
    s.resize(300, 150, 20); // ignored
    s.resize(300, 150, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(s.view().width, 200);

    s.setScale(2.0); // strip 40 wide, 8 pixels of gap
    s.resize(200, 150, 2.0);
    EXPECT_EQ(s.hueRect(), TRect(160, 0, 40, 150));
    EXPECT_EQ(s.svRect(), TRect(0, 0, 152, 150));
    EXPECT_EQ(s.view().devicePixelRatio(), 2.0);
}

TEST(ColorSelector, RingWidthAndInnerBitmaps)
{
    const struct {
        int32_t mode;
        int32_t side;
        int32_t ring;
        int32_t bitmap;
    } cases[] = {
        {1, 189, 18, int32_t((94 - 18) / 1.43 * 2)},
        {1, 190, 19, int32_t((95 - 19) / 1.43 * 2)},
        {1, 300, 30, 167},
        {3, 300, 30, 240},
    };
    for (const auto& c : cases) {
        CColorSelector s;
        selectorMake(s, c.mode, c.side, c.side + 40);
        EXPECT_EQ(s.ringWidth(), c.ring) << c.side;
        EXPECT_EQ(s.svBitmap().width, c.bitmap) << c.side;
        EXPECT_EQ(s.svBitmap().height, c.bitmap) << c.side;
        EXPECT_EQ(s.ringMask().width, c.side);
        const int32_t half = c.side / 2;
        // The ring holds the hue of its angle; the middle and the corners stay clear.
        EXPECT_EQ(s.ringMask().getPixel(half, half), 0);
        EXPECT_EQ(s.ringMask().getPixel(0, 0), 0);
        EXPECT_EQ(s.ringMask().getPixel(c.side - 1 - c.ring / 2, half), 255);
        EXPECT_EQ(s.ring().getPixel(c.side - 1 - c.ring / 2, half), 0xffff0000u);
        EXPECT_EQ(s.ring().getPixel(half, c.ring / 2), 0xff7f00ffu); // hue 270 at the top
    }
}

TEST(ColorSelector, StartsOnBlackAndWhite)
{
    for (int32_t mode = 0; mode < 4; ++mode) {
        CColorSelector s;
        selectorMake(s, mode, 240, 240);
        if (mode < 2) {
            EXPECT_EQ(s.pickedColor(), 0xff000000u) << mode;
            s.swapActive();
            EXPECT_EQ(s.activeSlot(), 1);
            EXPECT_EQ(s.pickedColor(), 0xffffffffu) << mode;
        } else {
            // The triangle markers are moved onto the triangle.
            int32_t x = -1;
            int32_t y = -1;
            s.activeMarker(x, y);
            EXPECT_TRUE(s.insideSv(x, y)) << mode;
        }
        EXPECT_FALSE(s.isLocated());
    }
    CColorSelector s;
    s.setMode(7);
    EXPECT_EQ(s.mode(), 3);
    s.setMode(-1);
    EXPECT_EQ(s.mode(), 0);
}

TEST(ColorSelector, SquareDragsClampToTheBorder)
{
    CColorSelector s;
    selectorMake(s, 0, 200, 150);
    s.press(10, 10);
    EXPECT_TRUE(s.draggingSv());
    EXPECT_FALSE(s.draggingHue());
    EXPECT_TRUE(s.isLocated());
    s.drag(500, -40);
    int32_t x = 0;
    int32_t y = 0;
    s.activeMarker(x, y);
    EXPECT_EQ(x, 175);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(s.pickedColor(), 0xffff0000u);                                 // the pure hue at the top-right
    EXPECT_NE(s.svMarked().getPixel(169, 0), s.svBitmap().getPixel(169, 0)); // the marker is drawn
    s.release();
    s.drag(0, 0); // no drag without a press
    s.activeMarker(x, y);
    EXPECT_EQ(x, 175);

    s.press(190, 75); // the strip: hue 180
    EXPECT_TRUE(s.draggingHue());
    EXPECT_EQ(s.activeHueRow(), 75);
    EXPECT_EQ(s.svBitmap().getPixel(175, 0), 0xff00ffffu);
    EXPECT_EQ(s.pickedColor(), 0xff00ffffu);
    s.drag(190, 400);
    EXPECT_EQ(s.activeHueRow(), 149);
    s.release();

    // Once located, a new size keeps the markers (clamped) instead of resetting them.
    s.resize(300, 100, 1.0);
    EXPECT_EQ(s.activeHueRow(), 99);
    s.activeMarker(x, y);
    EXPECT_EQ(x, 175);

    s.press(std::numeric_limits<double>::quiet_NaN(), 1e300);
    s.drag(-1e300, std::numeric_limits<double>::infinity());
    s.release();
}

TEST(ColorSelector, TriangleDragsStayOnTheTriangle)
{
    CColorSelector s;
    selectorMake(s, 2, 200, 150);
    // The triangle of the 176 x 150 bitmap: R = (150 - 18) / 2 = 66 around (88, 75), left edge
    // at x = 55 from row 18 to row 132.
    EXPECT_TRUE(s.insideSv(80, 75));
    EXPECT_FALSE(s.insideSv(54, 75));
    s.press(80, 75);
    EXPECT_TRUE(s.draggingSv());
    int32_t x = 0;
    int32_t y = 0;
    s.activeMarker(x, y);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 75);
    s.drag(-100, 75);
    s.activeMarker(x, y);
    EXPECT_EQ(x, 55);
    EXPECT_EQ(y, 75);
    s.release();

    // A press within 7 pixels of the triangle still grabs it; one further out does not.
    s.press(49, 75);
    EXPECT_TRUE(s.draggingSv());
    s.release();
    s.press(47, 75);
    EXPECT_FALSE(s.draggingSv());
    s.release();
}

TEST(ColorSelector, RingPressesTurnTheHue)
{
    CColorSelector s;
    selectorMake(s, 1, 200, 200); // ring 20 wide around (100, 100)
    s.press(100, 5);
    EXPECT_TRUE(s.draggingHue());
    EXPECT_FALSE(s.draggingSv());
    EXPECT_DOUBLE_EQ(s.activeHueAngle(), -M_PI / 2);
    EXPECT_EQ(s.svBitmap().getPixel(s.svBitmap().width - 1, 0), 0xff7f00ffu); // hue 270
    s.release();
    s.press(100, 100); // the square only
    EXPECT_TRUE(s.draggingSv());
    EXPECT_FALSE(s.draggingHue());
    s.release();
    s.press(100, 21); // inside the ring's inner edge, above the square: neither
    EXPECT_FALSE(s.draggingSv());
    EXPECT_FALSE(s.draggingHue());
    s.release();

    CColorSelector t;
    selectorMake(t, 3, 200, 200);
    t.press(5, 100);
    EXPECT_TRUE(t.draggingHue());
    EXPECT_DOUBLE_EQ(t.activeHueAngle(), M_PI);
    t.release();
    // The triangle lies at the ring width (20) in the view, where press and drag find it too.
    t.press(120, 100);
    EXPECT_TRUE(t.draggingSv());
    int32_t x = 0;
    int32_t y = 0;
    t.activeMarker(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 80);
    EXPECT_EQ(t.pickedColor(), t.svBitmap().getPixel(100, 80) | 0xff000000u);
}

TEST(ColorSelector, LocatesColoursInEveryLayout)
{
    const uint32_t colours[] = {0xffff0000u, 0xff336699u, 0xffc08040u, 0xff808080u, 0xff20e0a0u};
    for (int32_t mode = 0; mode < 4; ++mode) {
        for (const uint32_t colour : colours) {
            CColorSelector s;
            selectorMake(s, mode, 300, 300);
            s.locateColor(colour);
            EXPECT_TRUE(s.isLocated());
            EXPECT_TRUE(selectorNear(s.pickedColor(), colour, 6))
                << "mode " << mode << std::hex << " colour " << colour << " got " << s.pickedColor();
        }
    }
    CColorSelector s;
    selectorMake(s, 0, 200, 150);
    s.locateColor(0xffff0000u); // exactly the top-right of hue row 0
    EXPECT_EQ(s.activeHueRow(), 0);
    int32_t x = 0;
    int32_t y = 0;
    s.activeMarker(x, y);
    EXPECT_EQ(x, 175);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(s.pickedColor(), 0xffff0000u);
}

TEST(ColorSelector, RendersEveryPartInPlace)
{
    CColorSelector s;
    selectorMake(s, 0, 200, 150);
    s.render(0xff123456u);
    EXPECT_EQ(s.view().getPixel(100, 10), s.svMarked().getPixel(100, 10));
    EXPECT_EQ(s.view().getPixel(178, 50), 0xff123456u);
    EXPECT_EQ(s.view().getPixel(190, 100), s.hueStripMarked().getPixel(10, 100));

    CColorSelector r;
    selectorMake(r, 1, 200, 200);
    r.render(0xff123456u);
    EXPECT_EQ(r.view().getPixel(0, 0), 0xff123456u);
    const int32_t at = 100 - r.svMarked().width / 2;
    EXPECT_EQ(r.view().getPixel(100, 100), r.svMarked().getPixel(100 - at, 100 - at));
    // The hue marker sits on the ring at angle 0: (100 + 90, 100).
    EXPECT_NE(r.view().getPixel(190 + 6, 100), r.ring().getPixel(190 + 6, 100));
    EXPECT_EQ(r.view().getPixel(199, 100) >> 24, 0xffu);
}

} // namespace
