#include <gtest/gtest.h>

#include <cstdint>

#include "engine/material/material_placement.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/edit_command_fixture.h"
#include "tests/engine/tool/event_test_probe.h"

using tolv::CMangaLayer;

namespace {

constexpr uint32_t fillWhite = 0xffffffffu;
constexpr uint32_t fillBlack = 0xff000000u;
constexpr uint32_t fillRed = 0xffff0000u;

// The fixture with a paint state whose bucket finds exact colours and paints as found.
struct AreaFillFixture : EditCommandFixture {
    tolv::CMangaRedudState state;

    AreaFillFixture()
    {
        tolv::TEventTestProbe::setRedudState(events, &state);
        state.bucketTolerance = 10;
    }

    tolv::CMangaSelection& selection() { return *doc.activeSelectionMask(); }

    // A white 32-bit layer with a black column at x = 100.
    CMangaLayer& wallLayer()
    {
        CMangaLayer& layer = *add(CMangaLayer::kind32);
        layer.image32.fillAllTiles(fillWhite);
        layer.image32.fillRect(100, 0, 1, 256, fillBlack);
        return layer;
    }
};

} // namespace

TEST(AreaFills, BucketFillsTheRegionOnTheCanvasAndUndoes)
{
    AreaFillFixture f;
    CMangaLayer& layer = f.wallLayer();
    const uint64_t before = editPixelDigest(layer);
    f.events.fillBucket(10, 200, fillRed);
    EXPECT_EQ(layer.image32.getPixel32(0, 0), fillRed);
    EXPECT_EQ(layer.image32.getPixel32(99, 255), fillRed);
    EXPECT_EQ(layer.image32.getPixel32(100, 5), fillBlack);
    EXPECT_EQ(layer.image32.getPixel32(101, 5), fillWhite);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Fill (Bucket)");
    f.undo();
    EXPECT_EQ(editPixelDigest(layer), before);

    // The transparent colour erases what it finds.
    f.events.fillBucket(200, 10, 0);
    EXPECT_EQ(layer.image32.getPixel32(200, 10), 0u);
    EXPECT_EQ(layer.image32.getPixel32(10, 10), fillWhite);
}

TEST(AreaFills, BucketStaysInsideASelectionHeldInFillValues)
{
    AreaFillFixture f;
    CMangaLayer& layer = f.wallLayer();
    f.selection().mask.setTileFill(1, 1, 255);
    ASSERT_FALSE(f.selection().mask.hasTiles());
    f.events.fillBucket(10, 10, fillRed);
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(layer.image32.getPixel32(10, 10), fillWhite);

    f.events.fillBucket(200, 200, fillRed);
    EXPECT_EQ(f.entries(), 1);
    EXPECT_EQ(layer.image32.getPixel32(128, 128), fillRed);
    EXPECT_EQ(layer.image32.getPixel32(255, 255), fillRed);
    EXPECT_EQ(layer.image32.getPixel32(127, 200), fillWhite);
    EXPECT_EQ(layer.image32.getPixel32(200, 127), fillWhite);
}

TEST(AreaFills, BucketRefusesHiddenLockedAndVectorLayers)
{
    for (int32_t which : {0, 1, 2}) {
        AreaFillFixture f;
        CMangaLayer& layer = which == 2 ? *f.add(CMangaLayer::kindVector) : f.wallLayer();
        if (which == 0)
            layer.attributes.visible = 0;
        if (which == 1)
            layer.attributes.locked = 1;
        f.events.fillBucket(10, 10, fillRed);
        EXPECT_EQ(f.entries(), 0) << which;
    }
}

TEST(AreaFills, LayerReferenceFollowsTheLayerOffset)
{
    AreaFillFixture f;
    f.state.bucketReference = 1;
    CMangaLayer& layer = *f.add(CMangaLayer::kind8);
    layer.attributes.ofsx = -128;
    layer.attributes.ofsy = -256;
    ASSERT_TRUE(layer.image8.resize(384, 512));
    layer.image8.fillRect(138, 0, 1, 512, 100); // canvas column 10
    f.events.fillBucket(5, 5, 0xff808080u);     // ink 255 - 128
    EXPECT_EQ(layer.image8.getPixel8(130, 300), 127);
    EXPECT_EQ(layer.image8.getPixel8(128, 256), 127);
    EXPECT_EQ(layer.image8.getPixel8(138, 300), 100);
    EXPECT_EQ(layer.image8.getPixel8(140, 300), 0);
    EXPECT_EQ(layer.image8.getPixel8(127, 300), 0);
    EXPECT_EQ(f.entries(), 1);
}

TEST(AreaFills, ExpandGrowsOrShrinksThePaintedRegion)
{
    for (int32_t extend : {3, -3, 0}) {
        AreaFillFixture f;
        f.state.bucketExtend = extend;
        CMangaLayer& layer = *f.add(CMangaLayer::kind32);
        layer.image32.fillAllTiles(fillWhite);
        layer.image32.fillRect(50, 50, 10, 10, fillBlack);
        f.events.fillBucket(55, 55, fillRed);
        int32_t red = 0;
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x)
                red += layer.image32.getPixel32(x, y) == fillRed;
        const int32_t side = 10 + 2 * extend;
        EXPECT_EQ(red, side * side) << extend;
        EXPECT_EQ(layer.image32.getPixel32(50 - extend, 50 - extend), fillRed) << extend;
    }
}

TEST(AreaFills, FillSelectedPaintsTheSelectionOrTheWholeLayer)
{
    AreaFillFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind8);
    f.selection().mask.setTileFill(0, 1, 255);
    EXPECT_EQ(f.events.fillSelected(fillBlack).bits(), 0x221u);
    EXPECT_EQ(layer.image8.getPixel8(0, 128), 255);
    EXPECT_EQ(layer.image8.getPixel8(127, 255), 255);
    EXPECT_EQ(layer.image8.getPixel8(0, 127), 0);
    EXPECT_EQ(layer.image8.getPixel8(128, 128), 0);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Fill (Selected)");

    f.selection().mask.clear();
    EXPECT_EQ(f.events.fillSelected(0xffc8c8c8u).bits(), 0x221u);
    EXPECT_EQ(layer.image8.getPixel8(255, 0), 55);

    AreaFillFixture b;
    CMangaLayer& bits = *b.add(CMangaLayer::kind1);
    b.selection().mask.setPixel(3, 3, 128);
    b.selection().mask.setPixel(4, 3, 127);
    EXPECT_EQ(b.events.fillSelected(fillWhite).bits(), 0x221u);
    EXPECT_EQ(bits.image1.getPixel1(3, 3), 1);
    EXPECT_EQ(bits.image1.getPixel1(4, 3), 0);

    AreaFillFixture locked;
    locked.add(CMangaLayer::kind32)->attributes.locked = 1;
    EXPECT_EQ(locked.events.fillSelected(fillBlack).bits(), 0u);
    EXPECT_EQ(locked.entries(), 0);
}

TEST(AreaFills, BorderBandsInsideAndAcrossTheEdge)
{
    struct Case {
        int32_t kind;
        int32_t width;
        int32_t first; // first painted column on row 100
        int32_t last;  // last painted column left of the middle
    };
    // A 100 x 100 square selection from 50 to 149.
    const Case cases[] = {
        {0, 4, 50, 53}, // inside
        {1, 3, 47, 49}, // outside
        {2, 5, 47, 51}, // grow 3, shrink 2
    };
    for (const Case& c : cases) {
        AreaFillFixture f;
        CMangaLayer& layer = *f.add(CMangaLayer::kind8);
        f.selection().mask.fillRect(50, 50, 100, 100, 255);
        EXPECT_EQ(f.events.fillBorder(fillBlack, c.kind, c.width, false, nullptr).bits(), 0x221u);
        for (int32_t x = 40; x < 100; ++x)
            EXPECT_EQ(layer.image8.getPixel8(x, 100), x >= c.first && x <= c.last ? 255 : 0) << c.kind << ": " << x;
        // The same band on the right and along the top and bottom.
        EXPECT_EQ(layer.image8.getPixel8(199 - c.first, 100), 255) << c.kind;
        EXPECT_EQ(layer.image8.getPixel8(100, c.first), 255) << c.kind;
        EXPECT_EQ(layer.image8.getPixel8(100, 199 - c.last - 1), 0) << c.kind;
        EXPECT_EQ(f.lastEntry().name, "Fill (Border)");
    }
    AreaFillFixture empty;
    empty.add(CMangaLayer::kind8);
    EXPECT_EQ(empty.events.fillBorder(fillBlack, 0, 4, false, nullptr).bits(), 0u);
    EXPECT_EQ(empty.entries(), 0);
}

TEST(AreaFills, LayerReferenceCountsPlacedMaterials)
{
    AreaFillFixture f;
    f.state.bucketReference = 1;
    CMangaLayer& layer = *f.add(CMangaLayer::kind32);
    layer.image32.fillAllTiles(fillWhite);
    tolv::CImage32 picture(1, 1);
    ASSERT_NE(layer.materials.addImageMaterial(picture, tolv::TMaterialPlacement(), false), nullptr);
    ASSERT_EQ(layer.materials.image.width(), 256);
    layer.materials.image.fillRect(100, 0, 1, 256, fillBlack);
    f.events.fillBucket(10, 10, fillRed);
    EXPECT_EQ(layer.image32.getPixel32(99, 10), fillRed);
    EXPECT_EQ(layer.image32.getPixel32(100, 10), fillWhite);
    EXPECT_EQ(layer.image32.getPixel32(101, 10), fillWhite);
}

namespace {

// What the painter sees at a pixel: the line layer over the fill layer over white paper. The
// green channel is what of the paper shows through, since neither the black line nor the red
// fill has any green.
int32_t paperShowing(uint32_t fill, uint32_t line)
{
    const int32_t fa = int32_t(fill >> 24);
    const int32_t la = int32_t(line >> 24);
    return 255 * (255 - fa) / 255 * (255 - la) / 255;
}

// A layer under the line art, filled from the canvas at the bucket bar's start settings:
// tolerance 1 (exact colours only), anti-aliasing on, Expand as given.
struct UnderLineFill : AreaFillFixture {
    CMangaLayer* fill = nullptr;
    CMangaLayer* line = nullptr;

    explicit UnderLineFill(int32_t extend)
    {
        fill = add(CMangaLayer::kind32);
        line = add(CMangaLayer::kind32);
        doc.setActiveLayer(0);
        state.bucketReference = 0;
        state.bucketTolerance = 1;
        state.bucketAntialias = 1;
        state.bucketExtend = extend;
    }
    uint8_t fillAlpha(int32_t x, int32_t y) const { return uint8_t(fill->image32.getPixel32(x, y) >> 24); }
};

} // namespace

// An anti-aliased edge is not the colour under the click, so at tolerance 1 the fill stops in
// front of it; the mask's anti-aliasing only lays a ramp of partial coverage into that first
// row, so the paper shows through the line's soft edge. Expand 1 takes the fill under it.
TEST(AreaFills, ToleranceOneStopsAtTheSoftEdgeAndExpandOneFillsUnderIt)
{
    // A black frame over 40 .. 215 whose inner edge (rows and columns 50 and 205) is half
    // covered; the inside 51 .. 204 is empty.
    const auto drawFrame = [](CMangaLayer& line) {
        line.image32.fillRect(40, 40, 176, 176, fillBlack);
        line.image32.fillRect(50, 50, 156, 156, 0x80000000u);
        line.image32.fillRect(51, 51, 154, 154, 0);
    };
    {
        UnderLineFill f(0);
        drawFrame(*f.line);
        f.events.fillBucket(128, 128, fillRed);
        EXPECT_EQ(f.fill->image32.getPixel32(51, 51), fillRed);
        EXPECT_EQ(f.fill->image32.getPixel32(204, 204), fillRed);
        // Row 50 above the 154-pixel run 51 .. 204 gets the peak ramp (d = 156, h = 77):
        // 2 * (255 * (k + 1) / 156) rising, then 255 - 2 * (255 * (j + 1) / 156) falling.
        const struct {
            int32_t x;
            uint8_t alpha;
        } ramp[] = {{51, 2}, {52, 6}, {127, 250}, {128, 253}, {203, 7}, {204, 5}};
        for (const auto& r : ramp) {
            EXPECT_EQ(f.fillAlpha(r.x, 50), r.alpha) << r.x;
            EXPECT_EQ(f.fillAlpha(50, r.x), r.alpha) << r.x; // the column pass, the same down column 50
            EXPECT_EQ(f.fillAlpha(r.x, 205), r.alpha) << r.x;
        }
        EXPECT_EQ(f.fillAlpha(50, 50), 0); // the corner gets no ramp
        EXPECT_EQ(f.fillAlpha(128, 49), 0);
        // The paper under the half-covered edge, 255 * (255 - fill) / 255 * 127 / 255: 127 at the
        // corner, 126 at the ramp's first pixel, 0 where the ramp peaks.
        EXPECT_EQ(paperShowing(f.fill->image32.getPixel32(50, 50), f.line->image32.getPixel32(50, 50)), 127);
        EXPECT_EQ(paperShowing(f.fill->image32.getPixel32(51, 50), f.line->image32.getPixel32(51, 50)), 126);
        EXPECT_EQ(paperShowing(f.fill->image32.getPixel32(128, 50), f.line->image32.getPixel32(128, 50)), 0);
    }
    {
        UnderLineFill f(1);
        drawFrame(*f.line);
        f.events.fillBucket(128, 128, fillRed);
        for (int32_t x = 50; x <= 205; ++x) {
            EXPECT_EQ(f.fill->image32.getPixel32(x, 50), fillRed) << x;
            EXPECT_EQ(f.fill->image32.getPixel32(205, x), fillRed) << x;
        }
        // The ramp now lies under the opaque part of the line: 156-pixel run, d = 158.
        EXPECT_EQ(f.fillAlpha(50, 49), 2);
        EXPECT_EQ(f.fillAlpha(49, 49), 0);
    }
}

// The same on a round anti-aliased ring (coverage by 4 x 4 samples of the annulus from radius
// 40 to 44): at Expand 0 the paper shows through somewhere along its inner edge, at Expand 1
// nowhere inside the ring.
TEST(AreaFills, ARoundSoftRingKeepsAFringeUntilExpandOne)
{
    const auto drawRing = [](CMangaLayer& line) {
        for (int32_t y = 70; y < 186; ++y)
            for (int32_t x = 70; x < 186; ++x) {
                int32_t inside = 0;
                for (int32_t sy = 0; sy < 4; ++sy)
                    for (int32_t sx = 0; sx < 4; ++sx) {
                        const double dx = x + (sx + 0.5) / 4 - 128.0;
                        const double dy = y + (sy + 0.5) / 4 - 128.0;
                        const double d2 = dx * dx + dy * dy;
                        inside += d2 >= 40.0 * 40.0 && d2 <= 44.0 * 44.0;
                    }
                if (inside > 0)
                    line.image32.setPixel(x, y, uint32_t(inside * 255 / 16) << 24);
            }
    };
    for (int32_t extend : {0, 1}) {
        UnderLineFill f(extend);
        drawRing(*f.line);
        f.events.fillBucket(128, 128, fillRed);
        int32_t edge = 0;
        int32_t showing = 0;
        for (int32_t y = 70; y < 186; ++y)
            for (int32_t x = 70; x < 186; ++x) {
                const double dx = x + 0.5 - 128.0;
                const double dy = y + 0.5 - 128.0;
                const uint32_t line = f.line->image32.getPixel32(x, y);
                if (dx * dx + dy * dy > 42.0 * 42.0 || (line >> 24) == 0 || (line >> 24) == 255)
                    continue;
                ++edge;
                showing += paperShowing(f.fill->image32.getPixel32(x, y), line) > 0;
            }
        EXPECT_GT(edge, 100) << extend;
        if (extend == 0)
            EXPECT_GT(showing, edge / 2) << extend;
        else
            EXPECT_EQ(showing, 0) << extend;
    }
}
