/*
 * Two marked pixels are enough to check both ways renderToTipImage turns a layer into a 32-bit
 * image: cropped to the content bounds, or at the full layer size. A helper puts the same two
 * marks into whichever raster image matches the layer kind, and the tests look for them at the
 * positions each mode should give. The second test covers the refusals, where the call returns
 * false and the caller's image keeps its size.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_layer.h"

namespace {

// A 300 x 200 layer of the kind with two marks: (20, 30) and (279, 150), so the content bounds
// run from (20, 30) to (279, 150) inclusive: 260 x 121, across tiles.
void tipMarkedLayer(tolv::CMangaLayer& layer, int32_t kind)
{
    layer.kind = kind;
    switch (kind) {
    case tolv::CMangaLayer::kind32:
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // here because the helper returns void.
        ASSERT_TRUE(layer.image32.resize(300, 200));
        layer.image32.setPixel(20, 30, 0x80102030u);
        layer.image32.setPixel(279, 150, 0xff405060u);
        break;
    case tolv::CMangaLayer::kind8:
        ASSERT_TRUE(layer.image8.resize(300, 200));
        layer.image8.setPixel(20, 30, 0x40);
        layer.image8.setPixel(279, 150, 0xff);
        break;
    default:
        ASSERT_TRUE(layer.image1.resize(300, 200));
        layer.image1.setPixel(20, 30, 1);
        layer.image1.setPixel(279, 150, 1);
        break;
    }
}

} // namespace

TEST(LayerTipImage, RasterLayersGiveTheirContentInBlackOrTheirOwnColours)
{
    struct Case {
        int32_t kind;
        uint32_t first;
        uint32_t last;
    };
    // 8-bit values become the alpha of black; a set 1-bit pixel is opaque black.
    const Case cases[] = {
        {tolv::CMangaLayer::kind32, 0x80102030u, 0xff405060u},
        {tolv::CMangaLayer::kind8, 0x40000000u, 0xff000000u},
        {tolv::CMangaLayer::kind1, 0xff000000u, 0xff000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        tolv::CMangaLayer layer;
        tipMarkedLayer(layer, c.kind);
        tolv::CImage32 cropped;
        ASSERT_TRUE(layer.renderToTipImage(cropped, true));
        ASSERT_EQ(cropped.width, 260);
        ASSERT_EQ(cropped.height, 121);
        EXPECT_EQ(cropped.rowRead(0)[0], c.first);
        // The far mark moves by the crop origin: 279 - 20 = 259 and 150 - 30 = 120, the last
        // column and row.
        EXPECT_EQ(cropped.rowRead(120)[259], c.last);
        // Unmarked pixels inside the bounds must be fully transparent, including this one, which
        // is (120, 90) in the layer.
        EXPECT_EQ(cropped.rowRead(60)[100], 0u);
        EXPECT_EQ(cropped.rowRead(0)[259], 0u);

        tolv::CImage32 whole;
        ASSERT_TRUE(layer.renderToTipImage(whole, false));
        ASSERT_EQ(whole.width, 300);
        ASSERT_EQ(whole.height, 200);
        EXPECT_EQ(whole.rowRead(30)[20], c.first);
        EXPECT_EQ(whole.rowRead(150)[279], c.last);
        EXPECT_EQ(whole.rowRead(0)[0], 0u);
    }
}

TEST(LayerTipImage, EmptyLayersAndOtherKindsGiveNothing)
{
    tolv::CImage32 image;
    // The odd 3 x 2 size is a sentinel: if a refused call resized the image, the size checks at
    // the end would fail.
    ASSERT_TRUE(image.resize(3, 2));
    tolv::CMangaLayer empty;
    empty.kind = tolv::CMangaLayer::kind8;
    ASSERT_TRUE(empty.image8.resize(64, 64));
    EXPECT_FALSE(empty.renderToTipImage(image, true));
    EXPECT_FALSE(empty.renderToTipImage(image, false));
    for (int32_t kind : {tolv::CMangaLayer::kindVector, tolv::CMangaLayer::kindText, tolv::CMangaLayer::kindFolder}) {
        tolv::CMangaLayer other;
        other.kind = kind;
        EXPECT_FALSE(other.renderToTipImage(image, false)) << kind;
    }
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
}
