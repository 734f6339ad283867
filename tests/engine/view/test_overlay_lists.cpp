/*
 * Checks that overlay lines, ellipses, rectangles and polylines are queued as pairs of black and
 * white shapes, and that presenting a view paints the queued shapes and then drops them. The lists
 * sit behind free functions and not in an object, so the tests share them, and each test clears
 * them before it adds anything. Three tests read the queued entries directly; the last one goes
 * through a real view and reads the pixels of its screen image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/view/manga_view.h"
#include "engine/view/overlay_lists.h"

namespace {

using tolv::TOverlayEllipse;
using tolv::TOverlayLine;

constexpr uint32_t listBlack = 0xff000000u;
constexpr uint32_t listWhite = 0xffffffffu;

// The end points are compared in order, so a line stored with its ends swapped counts as
// different.
bool sameLine(const TOverlayLine& a, const TOverlayLine& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.colour == b.colour;
}

TEST(OverlayLists, LinesComeInTwoTones)
{
    struct Case {
        int32_t x0, y0, x1, y1;
        TOverlayLine white;
    };
    // Mostly horizontal: the white line a pixel below; otherwise (equal slopes too) to the right.
    const Case cases[] = {
        {0, 0, 10, 3, {0, 1, 10, 4, listWhite}},
        {0, 0, 3, 10, {1, 0, 4, 10, listWhite}},
        {0, 0, 5, 5, {1, 0, 6, 5, listWhite}},
    };
    for (const Case& c : cases) {
        tolv::clearOverlay();
        tolv::addOverlayLine(c.x0, c.y0, c.x1, c.y1);
        const std::vector<TOverlayLine>& lines = tolv::overlayLists().lines;
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(sameLine(lines[0], {c.x0, c.y0, c.x1, c.y1, listBlack}));
        EXPECT_TRUE(sameLine(lines[1], c.white));
    }
    tolv::clearOverlay();
}

TEST(OverlayLists, EllipseBoxesAndRectangleSides)
{
    tolv::clearOverlay();
    // The left and right edges are both 10, so the box has no width and nothing is queued.
    tolv::addOverlayEllipse(10, 10, 10, 40);
    EXPECT_TRUE(tolv::overlayLists().ellipses.empty());
    // The corners come in reverse order and are sorted into left 10, top 10, right 40, bottom 30.
    // Unlike lines, an ellipse queues its white copy first; the black one is shifted by a pixel,
    // to left 11 and bottom 31.
    tolv::addOverlayEllipse(40, 30, 10, 10);
    const std::vector<TOverlayEllipse>& ellipses = tolv::overlayLists().ellipses;
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].left, 10);
    EXPECT_EQ(ellipses[0].top, 10);
    EXPECT_EQ(ellipses[0].right, 40);
    EXPECT_EQ(ellipses[0].bottom, 30);
    EXPECT_EQ(ellipses[0].colour, listWhite);
    EXPECT_EQ(ellipses[1].left, 11);
    EXPECT_EQ(ellipses[1].bottom, 31);
    EXPECT_EQ(ellipses[1].colour, listBlack);

    tolv::addOverlayRect(1, 2, 10, 20);
    const std::vector<TOverlayLine>& lines = tolv::overlayLists().lines;
    // The last two arguments are width and height, so the sides end at 1 + 10 = 11 and 2 + 20 =
    // 22. Four sides in two tones give 8 lines, with the black ones at the even indexes: top,
    // bottom, left, right.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(sameLine(lines[0], {1, 2, 11, 2, listBlack}));
    EXPECT_TRUE(sameLine(lines[2], {1, 22, 11, 22, listBlack}));
    EXPECT_TRUE(sameLine(lines[4], {1, 2, 1, 22, listBlack}));
    EXPECT_TRUE(sameLine(lines[6], {11, 2, 11, 22, listBlack}));
    tolv::clearOverlay();
}

TEST(OverlayLists, PolylineSegmentsShiftedThenInPlace)
{
    tolv::clearOverlay();
    tolv::addOverlayPolyline({{0.5, 0.5}});
    EXPECT_TRUE(tolv::overlayLists().lines.empty());
    // Two segments, each queued shifted and in place and each time in two tones, make 8 lines.
    // Fractions are cut off, not rounded: 10.7 becomes 10 in place and 11 shifted, 8.9 becomes 8
    // and 9.
    tolv::addOverlayPolyline({{0.5, 0.5}, {10.7, 0.2}, {10.2, 8.9}});
    const std::vector<TOverlayLine>& lines = tolv::overlayLists().lines;
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(sameLine(lines[0], {1, 1, 11, 1, listBlack}));
    EXPECT_TRUE(sameLine(lines[2], {11, 1, 11, 9, listBlack}));
    EXPECT_TRUE(sameLine(lines[4], {0, 0, 10, 0, listBlack}));
    EXPECT_TRUE(sameLine(lines[6], {10, 0, 10, 8, listBlack}));
    tolv::clearOverlay();
}

TEST(OverlayLists, PresentPaintsThemOnceAndEmptiesTheLists)
{
    tolv::TMangaSettings settings;
    tolv::CMangaSnap snap;
    tolv::CMangaDocument document{&snap, &settings};
    document.width = 64;
    document.height = 64;
    tolv::CMangaView view;
    view.setDocument(&document);
    view.resize(64, 48, 1.0);
    view.screenImage.fillRect(0, 0, 64, 48, 0xff808080u);
    tolv::clearOverlay();
    tolv::addOverlayLine(2, 5, 30, 5);
    // The colour has alpha 0 but is painted opaque, so the pixel reads back as 0xff123456.
    tolv::addOverlayPoint(40, 40, 0x00123456u);
    tolv::addOverlayEllipse(10, 20, 30, 40);
    view.presentScreen();
    EXPECT_EQ(view.screenImage.getPixel(10, 5), listBlack);
    EXPECT_EQ(view.screenImage.getPixel(10, 6), listWhite);
    EXPECT_EQ(view.screenImage.getPixel(10, 7), 0xff808080u);
    EXPECT_EQ(view.screenImage.getPixel(40, 40), 0xff123456u);
    // The ellipse's inside stays untouched, its outline reaches the box's top middle.
    EXPECT_EQ(view.screenImage.getPixel(20, 30), 0xff808080u);
    // The exact row of the outline is left open: a changed pixel anywhere in rows 19..22 of the
    // box's middle column is enough.
    bool outlineDrawn = false;
    for (int32_t y = 19; y <= 22; ++y)
        outlineDrawn = outlineDrawn || view.screenImage.getPixel(20, y) != 0xff808080u;
    EXPECT_TRUE(outlineDrawn);
    // Presenting has emptied the shared lists, so this test needs no clear at its end.
    EXPECT_TRUE(tolv::overlayLists().lines.empty());
    EXPECT_TRUE(tolv::overlayLists().points.empty());
    EXPECT_TRUE(tolv::overlayLists().ellipses.empty());
}

} // namespace
