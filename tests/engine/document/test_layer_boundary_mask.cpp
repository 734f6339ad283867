#include <gtest/gtest.h>

#include "engine/document/layer_boundary_mask.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"

using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;

namespace {

// A 256 x 128 document holding one layer of the kind.
struct BoundaryMaskFixture {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    CMangaLayer* layer = nullptr;
    CImageTile<CImage8> mask;

    explicit BoundaryMaskFixture(int32_t kind)
    {
        EXPECT_TRUE(doc.setCanvasSize(256, 128));
        int32_t index = -1;
        if (kind == CMangaLayer::kind8)
            layer = doc.addLayer8(index, false, 0);
        else if (kind == CMangaLayer::kind1)
            layer = doc.addLayer1(index, false);
        else if (kind == CMangaLayer::kindVector)
            layer = doc.addVectorLayer(index, false);
        else
            layer = doc.addLayer32(index, false, false);
        EXPECT_NE(layer, nullptr);
        EXPECT_TRUE(mask.resize(256, 128));
    }
};

} // namespace

TEST(LayerBoundaryMask, OffsetLayerIsPlacedByWholeTiles)
{
    // The layer's image is 256 wide at offset (-128, 0): its first tile column lies left of
    // the canvas, its second covers canvas x 0..127, and right of it the canvas is empty.
    BoundaryMaskFixture f(CMangaLayer::kind32);
    ASSERT_TRUE(f.layer->image32.resize(256, 128));
    f.layer->attributes.ofsx = -128;
    f.layer->image32.setPixel(5, 5, 0xFF000000);   // off the canvas
    f.layer->image32.setPixel(130, 5, 0xFF000000); // canvas (2, 5)

    // A transparent seed: only the black pixel on the canvas is a boundary.
    f.layer->buildBoundaryMask(f.mask, 50, 50, 10);
    EXPECT_EQ(f.mask.getPixel8(2, 5), 255);
    EXPECT_EQ(f.mask.getPixel8(5, 5), 0);
    EXPECT_EQ(f.mask.getPixel8(50, 50), 0);
    EXPECT_EQ(f.mask.getPixel8(200, 5), 0);

    // A black seed: everything but the black pixel differs, the empty right half included.
    CImageTile<CImage8> black;
    ASSERT_TRUE(black.resize(256, 128));
    f.layer->buildBoundaryMask(black, 2, 5, 10);
    EXPECT_EQ(black.getPixel8(2, 5), 0);
    EXPECT_EQ(black.getPixel8(5, 5), 255);
    EXPECT_EQ(black.getPixel8(200, 100), 255);
    uint8_t fill = 0;
    EXPECT_EQ(black.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, 255);

    // In the layer's own coordinates the image lies at (0, 0).
    CImageTile<CImage8> own;
    ASSERT_TRUE(own.resize(256, 128));
    tolv::buildLayerBoundaryMask(*f.layer, own, 60, 60, 10);
    EXPECT_EQ(own.getPixel8(5, 5), 255);
    EXPECT_EQ(own.getPixel8(130, 5), 255);
    EXPECT_EQ(own.getPixel8(2, 5), 0);
}

TEST(LayerBoundaryMask, DepthsAndKindsWithoutPixels)
{
    BoundaryMaskFixture eight(CMangaLayer::kind8);
    eight.layer->image8.setPixel(10, 10, 120);
    eight.layer->image8.setPixel(11, 10, 121);
    eight.layer->image8.setPixel(12, 10, 40);
    eight.layer->buildBoundaryMask(eight.mask, 10, 10, 1);
    EXPECT_EQ(eight.mask.getPixel8(10, 10), 0);
    EXPECT_EQ(eight.mask.getPixel8(11, 10), 0);
    EXPECT_EQ(eight.mask.getPixel8(12, 10), 255);
    EXPECT_EQ(eight.mask.getPixel8(0, 0), 255);

    BoundaryMaskFixture one(CMangaLayer::kind1);
    one.layer->image1.setPixel(3, 3, 1);
    one.layer->buildBoundaryMask(one.mask, 0, 0, 0);
    EXPECT_EQ(one.mask.getPixel8(3, 3), 255);
    EXPECT_EQ(one.mask.getPixel8(4, 3), 0);

    BoundaryMaskFixture vector(CMangaLayer::kindVector);
    vector.layer->buildBoundaryMask(vector.mask, 0, 0, 0);
    tolv::buildLayerBoundaryMask(*vector.layer, vector.mask, 0, 0, 0);
    EXPECT_FALSE(vector.mask.hasContent());
}
