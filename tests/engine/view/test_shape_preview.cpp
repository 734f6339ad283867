#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "engine/view/shape_input.h"
#include "tests/engine/view/edit_handle_fixture.h"

namespace {

constexpr uint32_t shapeInk = 0xffff0000;

// Shape previews draw into a copy of the screen; the pointer is set in view pixels, and the
// stroke is 3 view pixels wide.
struct ShapePreviewFixture : EditHandleFixture {
    tolv::CImage32 image{400, 320};
    tolv::TShapeInput input;

    ShapePreviewFixture() { image.fill(editBg); }
    void pointer(int32_t x, int32_t y)
    {
        view.control.snappedPointerX = x;
        view.control.snappedPointerY = y;
    }
    void polyline(bool polygon) { overlay().drawPolylinePreview(image, input, polygon, shapeInk, 100, 3.0, 1.0); }
    void curve() { overlay().drawCurvePreview(image, input, shapeInk, 100, 3.0, 1.0); }
    bool inked(int32_t x, int32_t y) const { return image.getPixel(x, y) == shapeInk; }
};

} // namespace

TEST(ShapePreview, PolylineRubberBandFollowsAFarPointerOnly)
{
    // Points (10, 20), (50, 60), (90, 20) show at A (160, 130), B (200, 170), C (240, 130).
    // A far pointer P at (300, 170): C-P passes (270, 150), A-P (230, 150); the closing edge C-A
    // passes (200, 130). A near pointer lies 5 pixels from A.
    struct Case {
        bool polygon;
        int32_t px, py, grabbed;
        bool band, toFirst, closing;
    };
    const Case cases[] = {
        {false, 300, 170, -1, true, false, false},  // open: the rubber band from the last point
        {false, 300, 170, 1, false, false, false},  // open while a point is dragged: no band
        {false, 165, 130, -1, false, false, false}, // open, pointer near a point: no band
        {true, 300, 170, -1, true, true, false},    // polygon: to the pointer from both ends
        {true, 165, 130, -1, false, false, true},   // polygon, pointer near a point: closed
    };
    for (const Case& c : cases) {
        ShapePreviewFixture f;
        f.input.points = {{10, 20}, {50, 60}, {90, 20}};
        f.input.grabbedIndex = c.grabbed;
        f.pointer(c.px, c.py);
        f.polyline(c.polygon);
        SCOPED_TRACE(testing::Message() << c.polygon << " " << c.px << " " << c.grabbed);
        EXPECT_TRUE(f.inked(180, 150)); // A-B
        EXPECT_TRUE(f.inked(220, 150)); // B-C
        EXPECT_EQ(f.inked(270, 150), c.band);
        EXPECT_EQ(f.inked(230, 150), c.toFirst);
        EXPECT_EQ(f.inked(200, 130), c.closing);
    }
    ShapePreviewFixture f;
    f.pointer(300, 170);
    f.polyline(true);
    f.polyline(false);
    EXPECT_TRUE(f.image.isUniformValue(editBg));
}

TEST(ShapePreview, CurveRunsOnToAFarPointerAndClosesRound)
{
    {
        // Two points on a row and a far pointer on the same row: a straight curve on to it.
        ShapePreviewFixture f;
        f.input.points = {{10, 20}, {50, 20}};
        f.pointer(260, 130);
        f.curve();
        EXPECT_TRUE(f.inked(180, 130));
        EXPECT_TRUE(f.inked(250, 130));
        EXPECT_FALSE(f.inked(250, 140));
    }
    {
        // The pointer within 15 pixels of the last point is not added.
        ShapePreviewFixture f;
        f.input.points = {{10, 20}, {50, 20}};
        f.pointer(210, 130);
        f.curve();
        EXPECT_TRUE(f.inked(180, 130));
        EXPECT_FALSE(f.inked(206, 130));
    }
    {
        // One point: nothing yet, whatever the pointer.
        ShapePreviewFixture f;
        f.input.points = {{10, 20}};
        f.pointer(260, 130);
        f.curve();
        EXPECT_TRUE(f.image.isUniformValue(editBg));
    }
    // The square (10, 10), (50, 10), (50, 50), (10, 50), pointer on its first point. Closed, the
    // curve comes back from (10, 50) to (10, 10), bulging out to x = 5 half-way
    // (catmullRom(50, 10, 10, 50, 0.5) = 5): view (155, 140). Open, it ends at (10, 50).
    for (bool closed : {true, false}) {
        ShapePreviewFixture f;
        f.input.points = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
        f.input.closed = closed;
        f.pointer(160, 120);
        f.curve();
        SCOPED_TRACE(closed);
        EXPECT_TRUE(f.inked(205, 140)); // the right side bulges to x = 55 too
        EXPECT_EQ(f.inked(155, 140), closed);
    }
}

TEST(ShapePreview, FirstPointIsASquareLaterOnesRings)
{
    ShapePreviewFixture f;
    f.input.points = {{10, 20}, {50, 20}, {90, 20}};
    f.overlay().drawPathPoints(f.image, f.input);
    // The square around (160, 130): black at insets 0 and 1 of the 30 x 30 box, white at 2 and 3.
    const uint32_t column[] = {editBlack, editBlack, editWhite, editWhite, editBg}; // y = 115..119
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(f.image.getPixel(160, 115 + k), column[k]) << k;
        EXPECT_EQ(f.image.getPixel(160, 145 - k), column[k]) << k;
        EXPECT_EQ(f.image.getPixel(145 + k, 130), column[k]) << k;
        EXPECT_EQ(f.image.getPixel(175 - k, 130), column[k]) << k;
    }
    EXPECT_EQ(f.image.getPixel(144, 130), editBg);
    // Rings around (200, 130): black between radii 13 and 15, white between 11 and 13.
    EXPECT_EQ(f.image.getPixel(214, 130), editBlack);
    EXPECT_EQ(f.image.getPixel(211, 130), editWhite);
    EXPECT_EQ(f.image.getPixel(200, 144), editBlack);
    EXPECT_EQ(f.image.getPixel(205, 130), editBg);
    EXPECT_EQ(f.image.getPixel(200, 130), editBg);
    // The remove icon goes to the last point unless another is named.
    EXPECT_EQ(f.input.removeIconIndex, 2);

    ShapePreviewFixture empty;
    empty.overlay().drawPathPoints(empty.image, empty.input);
    EXPECT_TRUE(empty.image.isUniformValue(editBg));
    EXPECT_EQ(empty.input.removeIconIndex, -1);
}

TEST(ShapePreview, RemoveIconOnlyWhileIdle)
{
    // While a second point is being placed no icon is drawn at all: the same pixels as an input
    // whose icon index names no point.
    const auto draw = [](int32_t removeIndex, int32_t secondIndex) {
        ShapePreviewFixture f;
        f.input.points = {{10, 60}, {50, 60}, {90, 60}};
        f.input.removeIconIndex = removeIndex;
        f.input.secondIndex = secondIndex;
        f.overlay().drawPathPoints(f.image, f.input);
        EXPECT_EQ(f.input.removeIconIndex, removeIndex);
        return f.image;
    };
    EXPECT_TRUE(draw(1, 0).equals(draw(7, -1)));
}

TEST(ShapePreview, RemoveIconShowsAboveTheNamedPoint)
{
    if (!QFile::exists(QString::fromLatin1(tolv::CMangaViewOverlay::removeIconName)))
        GTEST_SKIP() << "the remove icon resource is not built in";
    const auto draw = [](int32_t removeIndex) {
        ShapePreviewFixture f;
        f.input.points = {{10, 60}, {50, 60}, {90, 60}};
        f.input.removeIconIndex = removeIndex;
        f.overlay().drawPathPoints(f.image, f.input);
        return f.image;
    };
    const tolv::CImage32 none = draw(7);
    // The icon's top-left lies at (x, y - 30) of its point's view position (x, y).
    const auto changedAbove = [&](const tolv::CImage32& image, int32_t x, int32_t y) {
        for (int32_t yy = y - 30; yy < y; ++yy)
            for (int32_t xx = x; xx < x + 30; ++xx)
                if (image.getPixel(xx, yy) != none.getPixel(xx, yy))
                    return true;
        return false;
    };
    const tolv::CImage32 last = draw(-1);
    EXPECT_TRUE(changedAbove(last, 240, 170));
    EXPECT_FALSE(changedAbove(last, 200, 170));
    const tolv::CImage32 middle = draw(1);
    EXPECT_TRUE(changedAbove(middle, 200, 170));
    EXPECT_FALSE(changedAbove(middle, 240, 170));
}
