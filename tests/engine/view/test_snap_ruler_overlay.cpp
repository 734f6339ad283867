/*
 * Draws snap rulers over a view and checks which guide pixels land where, and what the drawing
 * writes back into the ruler. Each test builds a SnapFixture, sets fields of its ruler, draws into
 * a grey image and samples single pixels, mostly against colours from srBlend. Drawing changes
 * state: the four-point ruler stores its vanishing point or drops its points, and the curve ruler
 * fills its curve cache and the rectangles of its box. The selected tool lives in an engine
 * singleton shared between tests, so the fixture selects the brush anew each time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

using tolv::CImage32;
using tolv::CMangaSnap;
using tolv::TRect;

namespace {

constexpr uint32_t kSrBg = 0xff808080;
constexpr uint32_t kSrRed = 0xffff0000;
constexpr uint32_t kSrWhite = 0xffffffff;

// Member order matters: the document is built from pointers to the ruler and the settings, so both
// are declared before it, and the view, which is given the document, is destroyed before it.
struct SnapFixture {
    tolv::TMangaSettings settings;
    CMangaSnap snap;
    tolv::CMangaDocument document{&snap, &settings};
    tolv::CMangaView view;
    CImage32 image;

    SnapFixture(int32_t docW, int32_t docH, int32_t viewW, int32_t viewH) : image(viewW, viewH)
    {
        document.width = docW;
        document.height = docH;
        view.setDocument(&document);
        view.resize(viewW, viewH, 1.0);
        view.transform.zoom = 1.0;
        image.fill(kSrBg);
        // The tool outlives a fixture. Without this, a hand tool left selected by an earlier test
        // would suppress the guides here.
        tolv::CMangaEngine::instance().selectBrushTool();
    }
    void guides(bool fast = false)
    {
        view.overlay->drawSnapGuides(image, TRect(0, 0, image.width, image.height), fast);
    }
    uint32_t at(int32_t x, int32_t y) const { return image.getPixelUnchecked(x, y); }
    bool untouched() const
    {
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                if (at(x, y) != kSrBg)
                    return false;
        return true;
    }
};

// Gets the expected colour by drawing one pixel with the image's own drawVLine, so its rounding
// need not be repeated here. A non-zero underOpacity first lays a second colour beneath, for marks
// painted in two passes.
uint32_t srBlend(uint32_t colour, uint8_t opacity, uint32_t under = 0, uint8_t underOpacity = 0)
{
    CImage32 one(1, 1);
    one.fill(kSrBg);
    if (underOpacity)
        one.drawVLine(0, 0, 0, under, underOpacity);
    one.drawVLine(0, 0, 0, colour, opacity);
    return one.getPixelUnchecked(0, 0);
}

} // namespace

TEST(SnapRulerOverlay, ParallelLinesFiftyPixelsApart)
{
    // Angle 0 on a 1000-pixel-high view: 40 lines at the centre's row + 50 k, k = -20..19; the
    // centre (50, 50) puts the visible ones on rows 0, 50, ..., 950.
    SnapFixture f(100, 100, 200, 1000);
    f.snap.setMode(CMangaSnap::modeParallel);
    f.snap.angle = 0.0;
    f.guides();
    int32_t lines = 0;
    for (int32_t y = 0; y < 1000; ++y) {
        if (f.at(10, y) == srBlend(kSrRed, 64)) {
            ++lines;
            EXPECT_EQ(y % 50, 0) << y;
            EXPECT_EQ(f.at(10, y + 1), srBlend(kSrWhite, 64));
        }
    }
    // Of the 40 lines only k = -1 (row 0) to k = 18 (row 950) fall inside the view; k = 19 would
    // be row 1000, one past the end.
    EXPECT_EQ(lines, 20);
    EXPECT_EQ(f.at(10, 20), kSrBg);
}

TEST(SnapRulerOverlay, NothingInFastRendersOrForToolsThatDoNotSnap)
{
    SnapFixture f(100, 100, 200, 200);
    f.snap.setMode(CMangaSnap::modeRadial);
    f.guides(true);
    EXPECT_TRUE(f.untouched());
    tolv::CMangaEngine::instance().selectHandTool();
    f.guides();
    EXPECT_TRUE(f.untouched());
    tolv::CMangaEngine::instance().selectBrushTool();
    f.guides();
    // Shows that the two blank results above came from the fast flag and the hand tool, not from a
    // setup that never draws.
    EXPECT_FALSE(f.untouched());
}

TEST(SnapRulerOverlay, VerticalHorizontalGridStaysFixedInTheBuffer)
{
    SnapFixture f(100, 100, 250, 250);
    f.snap.setMode(CMangaSnap::modeVerticalHorizontal);
    // The offset shifts the vertical lines left by 30: those at 100 and 200 land on columns 70 and
    // 170. The vertical offset is not set, so a horizontal line stays on row 100.
    f.view.overlayOffsetX = 30;
    f.guides();
    EXPECT_EQ(f.at(70, 50), srBlend(kSrRed, 64));
    EXPECT_EQ(f.at(71, 50), srBlend(kSrWhite, 64));
    EXPECT_EQ(f.at(170, 50), srBlend(kSrRed, 64));
    EXPECT_EQ(f.at(50, 100), srBlend(kSrRed, 64));
    EXPECT_EQ(f.at(100, 50), kSrBg);

    // Lines wholly outside the clip are left out.
    SnapFixture g(100, 100, 250, 250);
    g.snap.setMode(CMangaSnap::modeVerticalHorizontal);
    g.view.overlayOffsetX = 30;
    // The clip ends at column 120, so the line at 70 is kept and the one at 170 is dropped, though
    // the image itself is 250 wide.
    g.view.overlay->drawSnapGuides(g.image, TRect(0, 0, 120, 250), false);
    EXPECT_EQ(g.at(70, 50), srBlend(kSrRed, 64));
    EXPECT_EQ(g.at(170, 50), kSrBg);
}

TEST(SnapRulerOverlay, FourPointVanishingPoint)
{
    SnapFixture f(100, 100, 100, 100);
    f.snap.setMode(CMangaSnap::modeFourPoint);
    f.snap.pointCount = 4;
    // Points 0 and 1 define one line, points 2 and 3 the other.
    f.snap.points[0] = {0, 0};
    f.snap.points[1] = {10, 10};
    f.snap.points[2] = {0, 20};
    f.snap.points[3] = {10, 10.5};
    f.guides();
    // y = x meets y = 20 - 0.95 x at x = 20 / 1.95 = 10.256...: stored truncated.
    EXPECT_EQ(f.snap.vanishingX, 10);
    EXPECT_EQ(f.snap.vanishingY, 10);
    EXPECT_EQ(f.snap.pointCount, 4);
    EXPECT_FALSE(f.untouched());

    // Parallel defining lines: the ruler asks for its points again and draws nothing.
    SnapFixture g(100, 100, 100, 100);
    g.snap.setMode(CMangaSnap::modeFourPoint);
    g.snap.pointCount = 4;
    g.snap.points[0] = {0, 0};
    g.snap.points[1] = {10, 0};
    g.snap.points[2] = {0, 5};
    g.snap.points[3] = {10, 5};
    // A non-zero start value, so that the zero expected below proves a reset and not just an
    // untouched default.
    g.snap.vanishingX = 7;
    g.guides();
    EXPECT_EQ(g.snap.pointCount, 0);
    EXPECT_EQ(g.snap.vanishingX, 0);
    EXPECT_EQ(g.snap.vanishingY, 0);
    EXPECT_TRUE(g.untouched());
}

TEST(SnapRulerOverlay, RadialAndConcentricAroundTheCentre)
{
    SnapFixture f(100, 100, 300, 300);
    f.snap.setMode(CMangaSnap::modeRadial);
    f.snap.centerX = 100;
    f.snap.centerY = 100;
    f.guides();
    EXPECT_EQ(f.at(150, 100), srBlend(kSrRed, 96)); // ray 0 from distance 25 on
    // 15 pixels out lies between the centre cross and the start of the rays, so the background
    // shows.
    EXPECT_EQ(f.at(115, 100), kSrBg);
    EXPECT_EQ(f.at(103, 100), srBlend(kSrRed, 96)); // the centre cross

    // 600 x 300 page: rings 30 pixels apart. Ring 1 (circumference 188) has 18 ticks of
    // half-length 4; tick 0 stands across the ring at (130, 100).
    SnapFixture c(600, 300, 300, 300);
    c.snap.setMode(CMangaSnap::modeConcentric);
    c.snap.centerX = 100;
    c.snap.centerY = 100;
    c.guides();
    // 3 pixels along the tick is within its half-length of 4; the sample at 106 is 6 away and past
    // its end.
    EXPECT_EQ(c.at(130, 103), srBlend(kSrRed, 128));
    EXPECT_EQ(c.at(131, 103), srBlend(kSrWhite, 128));
    EXPECT_EQ(c.at(130, 106), kSrBg);
    EXPECT_EQ(c.at(100, 103), srBlend(kSrRed, 128)); // ring 0: a small cross

    // On a page this small nothing is drawn, not even the small cross of ring 0.
    SnapFixture tiny(5, 5, 50, 50);
    tiny.snap.setMode(CMangaSnap::modeConcentric);
    tiny.guides();
    EXPECT_TRUE(tiny.untouched());
}

TEST(SnapRulerOverlay, CurveRulerWhilePlacingTheFirstPoint)
{
    SnapFixture f(400, 400, 400, 400);
    f.snap.setMode(CMangaSnap::modeCurve);
    // With one point placed and editing on, there is no curve yet: only the point's marker and the
    // cursor's cross appear, and the cache and title rectangle stay empty.
    f.snap.editing = 1;
    f.snap.controlPoints = {{100, 100}};
    f.snap.cursorX = 300;
    f.snap.cursorY = 300;
    f.view.overlay->drawCurveRuler(f.image, TRect(0, 0, 400, 400), false);
    EXPECT_EQ(f.at(100, 100), srBlend(kSrRed, 196, kSrWhite, 196)); // marker of the point, red on white
    EXPECT_EQ(f.at(97, 97), srBlend(kSrWhite, 196));
    EXPECT_EQ(f.at(280, 300), srBlend(kSrRed, 196)); // the cross at the cursor
    EXPECT_TRUE(f.snap.curveCache.empty());
    EXPECT_TRUE(f.snap.titleRect.isNull());
    // Half-way between the point and the cursor: no line joins them.
    EXPECT_EQ(f.at(200, 200), kSrBg);
}

// Worked example for x = 180..219: 40 pixels plus a margin of 15 on each side is 70, and (150 -
// 70) / 2 = 40 more per side gives x = 180 - 15 - 40 = 125 and width 150. For 180..220 the width
// is 71, the integer half of 79 is 39, and the box is 71 + 78 = 149 wide from x = 126.
TEST(SnapRulerOverlay, CurveRulerBoxIsAtLeast150Wide)
{
    struct Case {
        double right; // the second point; the first is at (180, 200)
        int32_t boxX, boxW;
    };
    // Points 40 pixels wide: 70 with the margins, widened by 40 on each side; 41 wide: by 39.
    for (const Case& c : std::vector<Case>{{219, 125, 150}, {220, 126, 149}}) {
        SnapFixture f(400, 400, 400, 400);
        f.snap.setMode(CMangaSnap::modeCurve);
        f.snap.controlPoints = {{180, 200}, {c.right, 200}};
        f.snap.buttonIcons[CMangaSnap::iconClose].resize(20, 20);
        f.snap.buttonIcons[CMangaSnap::iconClose].fill(0xff123456);
        f.view.overlay->drawCurveRuler(f.image, TRect(0, 0, 400, 400), false);
        const int32_t right = c.boxX + c.boxW;
        // The box spans rows 185 to 215 (200 with 15 either side), and the title bar of 24 rows
        // sits directly on top, from 161. Its buttons are inset by 2 and step by 22.
        EXPECT_EQ(f.snap.titleRect, TRect(c.boxX, 161, c.boxW, 24)) << c.right;
        EXPECT_EQ(f.snap.closeRect, TRect(right - 22, 163, 20, 20));
        EXPECT_EQ(f.snap.rotateRect, TRect(c.boxX + 2, 163, 20, 20));
        EXPECT_EQ(f.snap.flipRect, TRect(c.boxX + 24, 163, 20, 20));
        EXPECT_EQ(f.snap.mirrorRect, TRect(c.boxX + 46, 163, 20, 20));
        // The handles lie just outside the box, touching its right edge or its bottom at 216; the
        // side ones are centred by stepping back half their 16 pixels.
        EXPECT_EQ(f.snap.rightHandleRect, TRect(right, 192, 16, 16));
        EXPECT_EQ(f.snap.bottomHandleRect, TRect(c.boxX + c.boxW / 2 - 8, 216, 16, 16));
        EXPECT_EQ(f.snap.cornerHandleRect, TRect(right, 216, 16, 16));
        EXPECT_EQ(f.at(right - 22, 163), 0xff123456u); // the icon is copied, not blended
        EXPECT_EQ(f.at(c.boxX, 200), srBlend(kSrRed, 196));
        EXPECT_EQ(f.at(c.boxX + 1, 200), srBlend(kSrWhite, 196));
        EXPECT_EQ(f.at(right + 8, 200), kSrWhite); // the right handle's white disc
        ASSERT_FALSE(f.snap.curveCache.empty());
        // The cached curve starts and ends exactly on the first and last control points, without
        // the margins of the box.
        EXPECT_EQ(f.snap.curveCache.front().x, 180.0);
        EXPECT_EQ(f.snap.curveCache.back().x, c.right);
    }
}
