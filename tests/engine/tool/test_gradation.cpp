/*
 * Draws gradients through the edit controller and checks the pixels, the rectangle of the history
 * entry and what undo leaves behind. Each test adds a layer, takes the active-layer snapshot and
 * then calls gradation or gradation2 with a start and an end point. The first form is driven with
 * the fore and back colours of the fixture, the second with the gradient table, which has to be
 * built beforehand. Both are limited by the selection mask when it holds something.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/edit_command_fixture.h"
#include "tests/engine/tool/event_test_probe.h"

using tolv::CMangaLayer;
using tolv::TRect;

namespace {

// Opaque black in front and opaque white behind; on an 8-bit ink layer this comes out as 255 at
// the start and 0 at the end.
struct GradationFixture : EditCommandFixture {
    tolv::CMangaRedudState state;

    GradationFixture()
    {
        tolv::TEventTestProbe::setRedudState(events, &state);
        state.setForeColor(0xff000000u);
        state.setBackColor(0xffffffffu);
        state.gradientColorMode = 0;
    }
};

} // namespace

// The layer starts 128 pixels left of the canvas, so image x is canvas x plus 128. The start at
// canvas 0 is read at 128, the end at 100 is read at 228, and the middle at 178 lies near half of
// 255. Pixel 127 lies before the start and keeps the start value. Both thread settings must give
// the same picture.
TEST(Gradation, InkFromStartToEndAtTheLayerOffset)
{
    for (bool parallel : {false, true}) {
        // The switch outlives the fixture, so its former value is kept and put back at the end of
        // the pass.
        const bool saved = tolv::isMultiThreadEnabled();
        tolv::setMultiThreadEnabled(parallel);
        GradationFixture f;
        CMangaLayer& layer = *f.add(CMangaLayer::kind8);
        layer.attributes.ofsx = -128;
        ASSERT_TRUE(layer.image8.resize(384, 256));
        ASSERT_TRUE(f.doc.snapshotActiveLayer());
        f.events.gradation(0, 0, 100, 0, nullptr);
        EXPECT_EQ(layer.image8.getPixel8(128, 5), 255);
        EXPECT_EQ(layer.image8.getPixel8(127, 5), 255);
        EXPECT_EQ(layer.image8.getPixel8(228, 5), 0);
        EXPECT_GT(layer.image8.getPixel8(178, 5), 100);
        EXPECT_LT(layer.image8.getPixel8(178, 5), 160);
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, "Gradation");
        // The recorded rectangle is in image coordinates: it begins at 0, not at the layer offset
        // of -128.
        EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 384, 256));
        f.undo();
        EXPECT_FALSE(layer.image8.hasContent());
        tolv::setMultiThreadEnabled(saved);
    }
}

// 0 locks the layer, 1 hides it, and the remaining values pass a line of zero length, which has no
// direction to draw along. A refusal must also leave the snapshot image without content, not just
// the layer.
TEST(Gradation, RefusedCasesLeaveLayerAndHistory)
{
    for (int32_t which : {0, 1, 2, 3}) {
        GradationFixture f;
        CMangaLayer& layer = *f.add(CMangaLayer::kind32);
        ASSERT_TRUE(f.doc.snapshotActiveLayer());
        if (which == 0)
            layer.attributes.locked = 1;
        if (which == 1)
            layer.attributes.visible = 0;
        if (which == 3) {
            f.events.gradation(5, 5, 5, 5, nullptr);
        } else {
            f.events.gradation(5, 5, which == 2 ? 5 : 90, 5, nullptr);
        }
        EXPECT_EQ(f.entries(), 0) << which;
        EXPECT_FALSE(layer.image32.hasContent()) << which;
        EXPECT_FALSE(f.doc.layerCopy32.hasContent()) << which;
    }
}

TEST(Gradation, SelectionInFillValuesLimitsTheDrawing)
{
    GradationFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind32);
    ASSERT_TRUE(f.doc.snapshotActiveLayer());
    // Tile (1,0) covers x 128 to 255 and y 0 to 127. It is selected by its fill value alone, with
    // no single pixel set, so code that looks only at stored pixels would take the selection for
    // empty.
    f.doc.activeSelectionMask()->mask.setTileFill(1, 0, 255);
    f.events.gradation(0, 0, 255, 0, nullptr);
    EXPECT_EQ(f.lastEntry().rect, TRect(128, 0, 128, 128));
    EXPECT_EQ(layer.image32.getPixel32(10, 10), 0u);
    EXPECT_NE(layer.image32.getPixel32(200, 10), 0u);
    // This point lies in the tile below, outside the selection.
    EXPECT_EQ(layer.image32.getPixel32(200, 200), 0u);
}

TEST(Gradation, SecondFormDrawsTheGradientTableOnColourLayersOnly)
{
    GradationFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind32);
    ASSERT_TRUE(f.doc.snapshotActiveLayer());
    // Without a table nothing happens.
    f.events.gradation2(0, 0, 200, 0, nullptr);
    EXPECT_EQ(f.entries(), 0);
    ASSERT_TRUE(f.state.gradientTable.buildTwoColor(0xffff0000u, 0xff0000ffu));
    // Only the selection's tile (fill values alone) is drawn and recorded.
    f.doc.activeSelectionMask()->mask.setTileFill(0, 0, 255);
    f.events.gradation2(0, 0, 100, 0, nullptr);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Gradation2");
    EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 128, 128));
    // Red at the start, nearly all blue from the end on, opaque throughout.
    const uint32_t start = layer.image32.getPixel32(0, 5);
    // x 120 is past the end point at 100 but still inside the selected tile, so it shows the end
    // colour being carried on.
    const uint32_t end = layer.image32.getPixel32(120, 5);
    EXPECT_EQ(start >> 24, 255u);
    EXPECT_GE((start >> 16) & 0xff, 250u);
    EXPECT_LE(start & 0xff, 5u);
    EXPECT_EQ(end >> 24, 255u);
    EXPECT_LE((end >> 16) & 0xff, 5u);
    EXPECT_GE(end & 0xff, 250u);
    EXPECT_EQ(layer.image32.getPixel32(130, 5), 0u);
    f.undo();
    EXPECT_FALSE(layer.image32.hasContent());

    // Ink layers cannot take the colours: refused, nothing recorded.
    GradationFixture ink;
    CMangaLayer& grey = *ink.add(CMangaLayer::kind8);
    ASSERT_TRUE(ink.doc.snapshotActiveLayer());
    ASSERT_TRUE(ink.state.gradientTable.buildTwoColor(0xffff0000u, 0xff0000ffu));
    ink.events.gradation2(0, 0, 100, 0, nullptr);
    EXPECT_EQ(ink.entries(), 0);
    EXPECT_FALSE(grey.image8.hasContent());
}
