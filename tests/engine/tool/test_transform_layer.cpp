#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "edit_command_fixture.h"

namespace {

// One block of ink on a layer of each pixel kind, lifted into the view's floating transform.
struct TTransformKindCase {
    const char* name;
    int32_t kind;
    uint32_t ink;  // the kind's pixel value of the block
};

const TTransformKindCase transformKindCases[] = {
    {"Bits32", tolv::CMangaLayer::kind32, 0xFF112233u},
    {"Bits8", tolv::CMangaLayer::kind8, 200u},
    {"Bits1", tolv::CMangaLayer::kind1, 1u},
};

// The layer's pixel under a canvas point, whatever its offset; 0 outside its image.
uint32_t transformPixelAt(const tolv::CMangaLayer& layer, int32_t cx, int32_t cy)
{
    const int32_t x = cx - layer.attributes.ofsx;
    const int32_t y = cy - layer.attributes.ofsy;
    if (x < 0 || y < 0 || x >= layer.getWidth() || y >= layer.getHeight())
        return 0;
    if (layer.kind == tolv::CMangaLayer::kind32)
        return layer.image32.getPixel32(x, y);
    if (layer.kind == tolv::CMangaLayer::kind8)
        return layer.image8.getPixel8(x, y);
    return layer.image1.getPixel1(x, y);
}

// The block covers canvas x 40..59, y 30..49.
struct TransformLayerTest : ::testing::TestWithParam<TTransformKindCase> {
    EditCommandFixture f;
    tolv::CMangaLayer* layer = nullptr;

    void SetUp() override
    {
        layer = f.add(GetParam().kind);
        ASSERT_NE(layer, nullptr);
        const uint32_t ink = GetParam().ink;
        if (layer->kind == tolv::CMangaLayer::kind32)
            layer->image32.fillRect(40, 30, 20, 20, ink);
        else if (layer->kind == tolv::CMangaLayer::kind8)
            layer->image8.fillRect(40, 30, 20, 20, uint8_t(ink));
        else
            layer->image1.fillRect(40, 30, 20, 20, uint8_t(ink));
        layer->rebuildPyramid();
    }
    tolv::CMangaTransform& transform() { return f.view.floatingTransform; }
};

TEST_P(TransformLayerTest, DiscardPutsEveryLiftedPixelBack)
{
    const uint64_t before = editPixelDigest(*layer);
    transform().beginTransform();
    ASSERT_TRUE(transform().isActive());
    EXPECT_FALSE(transform().isChanged());
    // Content bounds 40, 30, 20 x 20 grown by one pixel.
    EXPECT_EQ(transform().x, 39);
    EXPECT_EQ(transform().y, 29);
    EXPECT_EQ(transform().w, 22);
    EXPECT_EQ(transform().h, 22);
    EXPECT_EQ(transformPixelAt(*layer, 40, 30), 0u);
    EXPECT_EQ(transformPixelAt(*layer, 59, 49), 0u);

    transform().translateX = 12.0;
    EXPECT_TRUE(transform().isChanged());
    transform().restoreOriginal(layer);
    transform().clear();
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(editPixelDigest(*layer), before);
    EXPECT_EQ(f.entries(), 0);
}

TEST_P(TransformLayerTest, WholePixelMoveWritesTheBlockAtItsNewPlaceAsOneUndoEntry)
{
    const uint64_t before = editPixelDigest(*layer);
    const uint32_t ink = GetParam().ink;
    transform().beginTransform();
    ASSERT_TRUE(transform().isActive());
    transform().translateX = 7.0;
    transform().translateY = -5.0;
    EXPECT_EQ(f.events.transformLayer(0), 0x123u);
    EXPECT_FALSE(transform().isActive());
    // The block now covers x 47..66, y 25..44.
    EXPECT_EQ(transformPixelAt(*layer, 47, 25), ink);
    EXPECT_EQ(transformPixelAt(*layer, 66, 44), ink);
    EXPECT_EQ(transformPixelAt(*layer, 67, 44), 0u);
    EXPECT_EQ(transformPixelAt(*layer, 66, 45), 0u);
    EXPECT_EQ(transformPixelAt(*layer, 46, 30), 0u);
    EXPECT_EQ(transformPixelAt(*layer, 50, 49), 0u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Layer Transform");
    f.undo();
    EXPECT_EQ(editPixelDigest(*layer), before);
}

TEST_P(TransformLayerTest, UnchangedTransformPutsThePixelsBackAndRecordsNothing)
{
    const uint64_t before = editPixelDigest(*layer);
    transform().beginTransform();
    ASSERT_TRUE(transform().isActive());
    EXPECT_EQ(f.events.transformLayer(0), 0u);
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(editPixelDigest(*layer), before);
    EXPECT_EQ(f.entries(), 0);
}

TEST_P(TransformLayerTest, RefusedTransformsStayFloatingWithTheLayerUntouched)
{
    transform().beginTransform();
    ASSERT_TRUE(transform().isActive());
    const uint64_t lifted = editPixelDigest(*layer);
    // Resampled geometry is not written yet; a hidden or locked layer never is.
    transform().angle = 0.5;
    EXPECT_EQ(f.events.transformLayer(0), 0u);
    transform().angle = 0.0;
    transform().translateX = 3.0;
    layer->attributes.visible = 0;
    EXPECT_EQ(f.events.transformLayer(0), 0u);
    layer->attributes.visible = 1;
    layer->attributes.locked = 1;
    EXPECT_EQ(f.events.transformLayer(0), 0u);
    // Lifted through a selection: writing through its mask is not built, so nothing is written.
    layer->attributes.locked = 0;
    f.doc.activeSelectionMask()->mask.fillRect(0, 0, 10, 10, uint8_t(255));
    EXPECT_EQ(f.events.transformLayer(0), 0u);
    EXPECT_TRUE(transform().isActive());
    EXPECT_EQ(editPixelDigest(*layer), lifted);
    EXPECT_EQ(f.entries(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransformLayerTest, ::testing::ValuesIn(transformKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
