/*
 * Paints filled shapes and outlines through the event handler's fill commands and probes single
 * pixels of the layer afterwards. The stored value depends on the layer's depth: colour and
 * opacity are turned into alpha, darkness or a single bit. The polygon commands take their point
 * list by reference and may empty it, which is why some tests pass copies. Layer kind, visibility,
 * lock and the selection decide whether and where a fill lands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/edit_command_fixture.h"
#include "tests/engine/tool/event_test_probe.h"

using tolv::CMangaLayer;
using tolv::TRect;

namespace {

struct ShapeFixture : EditCommandFixture {
    tolv::CMangaRedudState state;

    ShapeFixture() { tolv::TEventTestProbe::setRedudState(events, &state); }

    // Counts the pixels that are not 0. The loop bounds are fixed, so it fits only layers of the
    // default 256 x 256 canvas.
    int32_t inked(const CMangaLayer& layer)
    {
        int32_t n = 0;
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x)
                n += layer.image8.getPixel8(x, y) != 0;
        return n;
    }
};

} // namespace

TEST(ShapeFills, PlainRectangleTruncatesEachValueAndPaintsTheOpacity)
{
    for (bool antialias : {false, true}) {
        ShapeFixture f;
        f.state.shapeAntialias = antialias;
        CMangaLayer& layer = *f.add(CMangaLayer::kind8);
        // Position and size are cut separately, 10.7 to 10 and 5.9 to 5, so pixels 10 to 14 are
        // painted. Rounding the far edge 16.6 instead would reach further. Antialiasing must not
        // soften these whole-pixel edges.
        f.events.fillRect(10.7, 10.7, 5.9, 5.9, 5.9, 5.9, 0xff000000u, 100);
        for (int32_t y = 8; y < 18; ++y)
            for (int32_t x = 8; x < 18; ++x)
                ASSERT_EQ(layer.image8.getPixel8(x, y), x >= 10 && x <= 14 && y >= 10 && y <= 14 ? 100 : 0)
                    << antialias << ": " << x << ", " << y;
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, "Fill (Rect)");
    }
    // Dragged up and to the left: the same rectangle.
    ShapeFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind8);
    // The negative size moves the corner to 30 - 20 = 10 and 40 - 25 = 15, so the fill covers 10
    // to 29 and 15 to 39.
    f.events.fillRect(30, 40, -20, -25, 20, 25, 0xff000000u, 255);
    EXPECT_EQ(f.inked(layer), 20 * 25);
    EXPECT_EQ(layer.image8.getPixel8(10, 15), 255);
    EXPECT_EQ(layer.image8.getPixel8(29, 39), 255);
}

TEST(ShapeFills, OtherKindsHiddenAndLockedLayersGetNothing)
{
    for (int32_t kind : {CMangaLayer::kindVector, CMangaLayer::kindFolder}) {
        ShapeFixture f;
        f.add(kind);
        f.events.fillRect(0, 0, 50, 50, 50, 50, 0xff000000u, 255);
        tolv::TPointList points{{0, 0}, {50, 0}, {0, 50}};
        f.events.fillPolygon(points, 0xff000000u, 255);
        EXPECT_EQ(f.entries(), 0) << kind;
        // A layer kind that cannot be filled is turned away before the points are consumed; the
        // hidden and locked layers below get their list emptied, although nothing is painted there
        // either.
        EXPECT_EQ(points.size(), 3u);
    }
    // 0 hides the layer and 1 locks it.
    for (int32_t which : {0, 1}) {
        ShapeFixture f;
        CMangaLayer& layer = *f.add(CMangaLayer::kind8);
        (which ? layer.attributes.locked : layer.attributes.visible) = which ? 1 : 0;
        tolv::TPointList points{{0, 0}, {50, 0}, {0, 50}};
        f.events.fillPolygon(points, 0xff000000u, 255);
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(f.entries(), 0);
    }
}

TEST(ShapeFills, DepthRulesThroughTheCommands)
{
    ShapeFixture f;
    CMangaLayer& colour = *f.add(CMangaLayer::kind32);
    colour.image32.fillRect(0, 0, 10, 10, 0xc8112233u);
    colour.image32.fillRect(10, 0, 10, 10, 0x64112233u);
    // A colour with alpha 0 erases by the opacity: alpha 200 (0xc8) drops by 100 to 0x64 and keeps
    // its colour, while alpha 100 reaches 0 and the whole pixel becomes 0.
    f.events.fillRect(0, 0, 20, 10, 20, 10, 0, 100);
    EXPECT_EQ(colour.image32.getPixel32(5, 5), 0x64112233u);
    EXPECT_EQ(colour.image32.getPixel32(15, 5), 0u);

    ShapeFixture b;
    CMangaLayer& bits = *b.add(CMangaLayer::kind1);
    // One bit cannot hold a partial value: opacity 100 sets nothing and 128 sets the bit. White at
    // 200 then clears it.
    b.events.fillRect(0, 0, 10, 10, 10, 10, 0xff000000u, 100);
    EXPECT_EQ(bits.image1.getPixel1(5, 5), 0);
    b.events.fillRect(0, 0, 10, 10, 10, 10, 0xff000000u, 128);
    EXPECT_EQ(bits.image1.getPixel1(5, 5), 1);
    b.events.fillRect(0, 0, 10, 10, 10, 10, 0xffffffffu, 200);
    EXPECT_EQ(bits.image1.getPixel1(5, 5), 0);

    ShapeFixture g;
    CMangaLayer& grey = *g.add(CMangaLayer::kind8);
    g.events.fillEllipse(0, 0, 100, 100, 100, 100, 0xffc8c8c8u, 255);
    // The layer stores darkness, so grey 200 (0xc8) becomes 255 - 200 = 55.
    EXPECT_EQ(grey.image8.getPixel8(50, 50), 55);
    EXPECT_EQ(grey.image8.getPixel8(2, 2), 0);
    EXPECT_EQ(g.lastEntry().name, "Fill (Ellipse)");
}

TEST(ShapeFills, PolygonsByNonZeroAndRepeatedEndPoints)
{
    // A five-pointed star drawn in one stroke: its centre is wound twice.
    tolv::TPointList star;
    // Each step turns by 144 degrees from the top point (128, 28), which visits every second tip
    // and makes the edges cross. An even-odd rule would leave the centre empty.
    for (int32_t i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back({128 + 100 * std::cos(a), 128 + 100 * std::sin(a)});
    }
    ShapeFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind8);
    tolv::TPointList closed = star;
    // Repeating the first point must not change the result; the open star in the second document
    // is compared with this one by count and digest.
    closed.push_back(star.front());
    f.events.fillPolygon(closed, 0xff000000u, 255);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(layer.image8.getPixel8(128, 128), 255);
    EXPECT_EQ(f.lastEntry().name, "Fill (Polygon)");
    const int32_t withRepeat = f.inked(layer);

    ShapeFixture g;
    CMangaLayer& plain = *g.add(CMangaLayer::kind8);
    tolv::TPointList open = star;
    g.events.fillPolygon(open, 0xff000000u, 255);
    EXPECT_EQ(g.inked(plain), withRepeat);
    EXPECT_EQ(editPixelDigest(plain), editPixelDigest(layer));

    tolv::TPointList line{{10, 50}, {200, 50}};
    g.events.fillLine(line, 0xff000000u, 255);
    EXPECT_EQ(g.lastEntry().name, "Fill (Line)");
    // The line has width: its band covers row 52 but not row 60. The star's top arm stays within
    // about 10 pixels of x 128 here, so x 100 shows the line alone.
    EXPECT_EQ(plain.image8.getPixel8(100, 52), 255);
    EXPECT_EQ(plain.image8.getPixel8(100, 60), 0);
}

TEST(ShapeFills, FramesAreBandsInsideTheOutline)
{
    // The reversed drag starts at (110, 110) and spans the same box from 10 to 110. The probes at
    // 15 lie in the band, 60 is the hollow middle, and 5 shows that nothing spills outside.
    for (bool reversed : {false, true}) {
        ShapeFixture f;
        CMangaLayer& layer = *f.add(CMangaLayer::kind8);
        if (reversed)
            f.events.fillRectFrame(110, 110, -100, -100, 100, 100, 0xff000000u, 255);
        else
            f.events.fillRectFrame(10, 10, 100, 100, 100, 100, 0xff000000u, 255);
        EXPECT_EQ(layer.image8.getPixel8(15, 60), 255) << reversed;
        EXPECT_EQ(layer.image8.getPixel8(60, 15), 255) << reversed;
        EXPECT_EQ(layer.image8.getPixel8(60, 60), 0) << reversed;
        EXPECT_EQ(layer.image8.getPixel8(5, 60), 0) << reversed;
        EXPECT_EQ(f.lastEntry().name, "Fill (RectFrame)");
    }
    ShapeFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind8);
    tolv::TPointList square{{10, 10}, {110, 10}, {110, 110}, {10, 110}};
    f.events.fillFrame(square, 0xff000000u, 255);
    EXPECT_EQ(f.lastEntry().name, "Fill (Frame)");
    EXPECT_EQ(layer.image8.getPixel8(15, 60), 255);
    EXPECT_EQ(layer.image8.getPixel8(60, 60), 0);
}

TEST(ShapeFills, SelectionInForceLimitsTheFillAndItsEntry)
{
    ShapeFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind8);
    // Selects the one tile at column 1, row 0, which is x 128 to 255 and y 0 to 127. The entry
    // shrinks to that tile although the fill covers the canvas.
    f.doc.activeSelectionMask()->mask.setTileFill(1, 0, 255);
    f.events.fillRect(0, 0, 256, 256, 256, 256, 0xff000000u, 255);
    EXPECT_EQ(f.lastEntry().rect, TRect(128, 0, 128, 128));
    EXPECT_EQ(layer.image8.getPixel8(200, 50), 255);
    EXPECT_EQ(layer.image8.getPixel8(50, 50), 0);
    EXPECT_EQ(layer.image8.getPixel8(200, 200), 0);
}
