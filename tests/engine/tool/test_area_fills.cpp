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
