#include <gtest/gtest.h>

#include <cstdint>

#include "engine/composite/layer_stack.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::CompositeDoc;
using tolv::CMangaLayer;

namespace {

// The record views the document's own data: parents by index, the clip flags, the frame of the
// animation, the shown 32-bit levels, the caches and the overlays.
TEST(DocumentLayerStack, TheRecordViewsTheLayersData)
{
    CompositeDoc c(256, 128);
    CMangaLayer& clipped = c.add(CMangaLayer::kind32, 3);
    clipped.attributes.clipping = 1;
    CMangaLayer& coverage = c.add(CMangaLayer::kind8, 3);
    c.addFolder(0);
    CMangaLayer& edged = c.add32(0xff102030u);
    edged.attributes.effect = 1;
    c.doc.animation.enabled = 1;
    c.doc.animation.currentFrame = 1;
    tolv::CMangaOverlayImage* overlay = c.doc.getOverlays().addEmpty();
    ASSERT_NE(overlay, nullptr);
    overlay->setPosition(5, 6);
    c.doc.checkerBG = 1;

    const tolv::TLayerStack stack = c.doc.layerStack();
    ASSERT_EQ(stack.count(), 4);
    EXPECT_EQ(stack.width, 256);
    EXPECT_EQ(stack.height, 128);
    EXPECT_TRUE(stack.transparent);
    EXPECT_EQ(stack.colour, &c.doc.getColorManagement());
    ASSERT_EQ(stack.overlays.size(), 1u);
    EXPECT_EQ(stack.overlays[0].image, &overlay->image);
    EXPECT_EQ(stack.overlays[0].x, 5);
    EXPECT_EQ(stack.overlays[0].y, 6);

    const tolv::TStackLayer& first = *stack.at(0);
    EXPECT_EQ(first.layer, &clipped);
    EXPECT_EQ(first.parent, 2);
    EXPECT_EQ(first.clipping, 1);
    EXPECT_EQ(first.attributes, &clipped.attributes);
    EXPECT_EQ(first.cache, static_cast<tolv::CLayerCompositeCache*>(&clipped));
    EXPECT_EQ(first.levels32, &clipped.pyramid32);
    EXPECT_EQ(stack.at(1)->image8, &coverage.image8);
    EXPECT_EQ(stack.at(3)->levels32, &edged.edgePyramid);
    EXPECT_EQ(stack.at(3)->parent, -1);
    // Every top-level layer is a frame: the folder's run is frame 0, the last layer frame 1.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(stack.at(i)->inFrame, i == 3) << i;
}

} // namespace
