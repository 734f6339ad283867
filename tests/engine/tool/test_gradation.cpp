#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/document/manga_selection.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/edit_command_fixture.h"

using tolv::CMangaLayer;
using tolv::TRect;

namespace {

struct GradationFixture : EditCommandFixture {
    tolv::CMangaRedudState state;

    GradationFixture()
    {
        events.redudState = &state;
        state.setForeColor(0xff000000u);
        state.setBackColor(0xffffffffu);
        state.gradientColorMode = 0;
    }
};

} // namespace

TEST(Gradation, InkFromStartToEndAtTheLayerOffset)
{
    for (bool parallel : {false, true}) {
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
        EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 384, 256));
        f.undo();
        EXPECT_FALSE(layer.image8.hasContent());
        tolv::setMultiThreadEnabled(saved);
    }
}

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
    f.doc.activeSelectionMask()->mask.setTileFill(1, 0, 255);
    f.events.gradation(0, 0, 255, 0, nullptr);
    EXPECT_EQ(f.lastEntry().rect, TRect(128, 0, 128, 128));
    EXPECT_EQ(layer.image32.getPixel32(10, 10), 0u);
    EXPECT_NE(layer.image32.getPixel32(200, 10), 0u);
    EXPECT_EQ(layer.image32.getPixel32(200, 200), 0u);
}
