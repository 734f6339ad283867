#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/composite/composite_stack.h"
#include "engine/composite/layer_stack.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CMangaLayer;

namespace {

// Every layer's own pixels at full resolution; counts the records drawn onto the output and the
// records whose promise of an opaque destination differs from whether they go onto the output.
class COpaqueStackDrawer : public tolv::ICompositeLayerDrawer {
public:
    explicit COpaqueStackDrawer(const CImage32& output) : output_(&output) {}
    bool isLayerDrawn(const tolv::TLayerStack&, int32_t, const tolv::TStackLayer&) override { return true; }
    uint32_t paintColour(const tolv::TStackLayer& layer) override { return layer.attributes->color; }
    void drawContent(const tolv::TStackLayer& entry, tolv::TLayerBlend& blend, CImage32& dst) override
    {
        CMangaLayer& layer = *entry.layer;
        onOutput += &dst == output_ ? 1 : 0;
        if (blend.destinationOpaque != (&dst == output_))
            wrongPromises.push_back(layer.id);
        if (layer.kind == CMangaLayer::kind32)
            blend.blendImage(dst, 0, 0, layer.image32);
        else if (layer.kind == CMangaLayer::kind8)
            blend.blendImage8(dst, 0, 0, layer.image8);
        else if (layer.kind == CMangaLayer::kind1)
            blend.blendImage1(dst, 0, 0, layer.image1);
    }

    int32_t onOutput = 0;
    std::vector<int32_t> wrongPromises;

private:
    const CImage32* output_;
};

CImage32 opaqueStackRender(CompositeDoc& c, uint32_t background, bool outputOpaque, int32_t* onOutput = nullptr,
                           std::vector<int32_t>* wrongPromises = nullptr)
{
    CImage32 out(c.doc.width, c.doc.height);
    out.fill(background);
    COpaqueStackDrawer drawer(out);
    tolv::compositeLayerStack(c.doc.layerStack(), out, -1, drawer, outputOpaque);
    if (onOutput)
        *onOutput = drawer.onOutput;
    if (wrongPromises)
        *wrongPromises = drawer.wrongPromises;
    return out;
}

} // namespace

// Over an opaque background, telling the stack so gives the bytes of not telling it: folders,
// clip groups, masks and coverage layers, and a layer in every mode with translucent and
// transparent parts; every record drawn onto the output itself carries the promise, and no
// record drawn into a folder or clip buffer does. Without the promise no record carries it.
TEST(CompositeStackOpaque, PromisedOpaqueOutputGivesTheSameBytes)
{
    CompositeDoc c(300, 290);
    compositetest::buildRichStack(c);
    for (int32_t mode = 0; mode < 19; ++mode) {
        CMangaLayer& layer = c.add(CMangaLayer::kind32);
        layer.attributes.mode = mode;
        layer.attributes.alpha = uint8_t(255 - mode * 9);
        CompositeDoc::paint(layer, mode * 15, 0, 40, 290, 0xff000000u | ((0x3a5f17u * uint32_t(mode + 1)) & 0xffffffu));
        CompositeDoc::paint(layer, mode * 15, 100, 40, 90,
                            0x70000000u | ((0x1f83c5u * uint32_t(mode + 1)) & 0xffffffu));
    }
    const uint32_t background = 0xfff0e0d0u;
    std::vector<int32_t> unpromised;
    const CImage32 expected = opaqueStackRender(c, background, false, nullptr, &unpromised);
    int32_t onOutput = 0;
    std::vector<int32_t> wrongPromises;
    const CImage32 got = opaqueStackRender(c, background, true, &onOutput, &wrongPromises);
    for (int32_t y = 0; y < c.doc.height; ++y)
        ASSERT_EQ(std::memcmp(got.rowRead(y), expected.rowRead(y), size_t(c.doc.width) * 4), 0) << "row " << y;
    // Both the output and the buffers are drawn onto: the check below covers both kinds.
    EXPECT_GT(onOutput, 19);
    EXPECT_LT(onOutput, c.doc.layers.count());
    EXPECT_TRUE(wrongPromises.empty()) << "first wrong promise on layer " << wrongPromises.front();
    // Without the promise the records on the output are the wrong ones: none carries it.
    EXPECT_EQ(int32_t(unpromised.size()), onOutput);
}
