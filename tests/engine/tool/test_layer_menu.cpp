/*
 * Checks when the flip and align commands are offered, by layer kind and then by selection,
 * multi-selection, lock and visibility. Nothing is flipped or aligned; the fixtures only ask
 * canFlipLayer and canAlignLayer.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/tool/edit_command_fixture.h"

using tolv::CMangaLayer;

TEST(LayerMenu, FlipAndAlignAvailability)
{
    struct Case {
        int32_t kind;
        bool flip;
        bool align;
    };
    // The vector layer is the one kind where the two answers differ: it can be flipped but not
    // aligned.
    const Case cases[] = {
        {CMangaLayer::kind1, true, true},      {CMangaLayer::kind8, true, true},
        {CMangaLayer::kind32, true, true},     {CMangaLayer::kindVector, true, false},
        {CMangaLayer::kindFolder, true, true},
    };
    for (const Case& c : cases) {
        EditCommandFixture f;
        f.add(c.kind);
        EXPECT_EQ(f.events.canFlipLayer(), c.flip) << c.kind;
        EXPECT_EQ(f.events.canAlignLayer(), c.align) << c.kind;
    }
}

TEST(LayerMenu, SelectionsMultiSelectionHiddenAndLocked)
{
    EditCommandFixture folder;
    folder.add(CMangaLayer::kindFolder);
    // An empty folder can be flipped, as the cases above show, so the selection alone causes the
    // refusal. The 8-bit layer below stays available with a selection.
    folder.doc.activeSelectionMask()->mask.setTileFill(0, 0, 255); // fill values only
    EXPECT_FALSE(folder.events.canFlipLayer());

    EditCommandFixture pixels;
    pixels.add(CMangaLayer::kind8);
    pixels.doc.activeSelectionMask()->mask.setPixel(3, 3, 255);
    EXPECT_TRUE(pixels.events.canFlipLayer());

    EditCommandFixture two;
    two.add(CMangaLayer::kind8);
    two.add(CMangaLayer::kind8);
    two.select({0, 1});
    EXPECT_FALSE(two.events.canAlignLayer());
    two.select({1});
    EXPECT_TRUE(two.events.canAlignLayer());
    two.doc.getActiveLayer()->attributes.locked = 1;
    EXPECT_FALSE(two.events.canAlignLayer());
    // Unlocked again so that the next refusal can only come from the hidden layer.
    two.doc.getActiveLayer()->attributes.locked = 0;
    two.doc.getActiveLayer()->attributes.visible = 0;
    EXPECT_FALSE(two.events.canAlignLayer());

    // With no layer added, both queries have to cope with an empty list.
    EditCommandFixture none;
    EXPECT_FALSE(none.events.canFlipLayer());
    EXPECT_FALSE(none.events.canAlignLayer());
}
