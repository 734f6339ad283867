#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/view/layer_view_picture.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CMangaLayer;

namespace {

constexpr uint32_t pictureInk = 0xff0000ffu;
constexpr uint32_t pictureWhite = 0xffffffffu;
// A checkerboard of one colour, so that what the resampling does to the layer's edges shows alone.
const tolv::TPictureChecker plainChecker{pictureWhite, pictureWhite, 8};

// An unscreened 8-bit layer over the whole page, full tone inside the rectangle, in the ink.
CMangaLayer& tonedLayer(CompositeDoc& page, const tolv::TRect& toned)
{
    CMangaLayer& layer = page.add(CMangaLayer::kind8);
    layer.attributes.color = pictureInk;
    layer.image8.fillRect(toned.x, toned.y, toned.w, toned.h, 255);
    layer.rebuildPyramid();
    return layer;
}

int countOf(const CImage32& picture, uint32_t pixel, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    int count = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            count += picture.getPixel(x, y) == pixel;
    return count;
}

} // namespace

// A layer smaller than the picture is enlarged with its pixels kept whole: at 4 times, one toned
// pixel is one 4 x 4 block of ink.
TEST(LayerViewPicture, AnEnlargedLayerKeepsItsPixelsWhole)
{
    CompositeDoc page(50, 40);
    CMangaLayer& layer = tonedLayer(page, tolv::TRect(10, 5, 1, 1));
    CImage32 picture(200, 160);
    ASSERT_TRUE(tolv::drawLayer8AsViewed(layer, picture, plainChecker));
    EXPECT_EQ(countOf(picture, pictureInk, 40, 44, 20, 24), 16);
    EXPECT_EQ(countOf(picture, pictureInk, 0, 200, 0, 160), 16);
    EXPECT_EQ(countOf(picture, pictureWhite, 0, 200, 0, 160), 200 * 160 - 16);
}

// A reduction by a factor the level leaves over is smoothed: the toned half stays ink and the rest
// white, with blended pixels only along the edge between them, which falls inside the picture's
// column 100 (at 100.6 or 100.8). The deepest level serves a layer hundreds of times the picture,
// reduced further: a 40000 x 128 layer is a 200 x 1 picture.
TEST(LayerViewPicture, AReductionIsSmoothedAndAHugeLayerComesFromTheDeepestLevel)
{
    struct TCase {
        int32_t width;
        int32_t height;
        int32_t toned;
        int32_t pictureWidth;
        int32_t pictureHeight;
    };
    const TCase cases[] = {{250, 200, 126, 200, 160}, {1000, 800, 503, 200, 160}, {40000, 128, 20120, 200, 1}};
    for (const TCase& c : cases) {
        CompositeDoc page(c.width, c.height);
        CMangaLayer& layer = tonedLayer(page, tolv::TRect(0, 0, c.toned, c.height));
        CImage32 picture(c.pictureWidth, c.pictureHeight);
        picture.fill(0);
        ASSERT_TRUE(tolv::drawLayer8AsViewed(layer, picture, plainChecker)) << c.width;
        const int32_t rows = c.pictureHeight;
        EXPECT_EQ(countOf(picture, pictureInk, 2, 97, 0, rows), 95 * rows) << c.width;
        EXPECT_EQ(countOf(picture, pictureWhite, 103, 198, 0, rows), 95 * rows) << c.width;
        const int edge = c.pictureWidth * rows - countOf(picture, pictureInk, 0, c.pictureWidth, 0, rows)
            - countOf(picture, pictureWhite, 0, c.pictureWidth, 0, rows);
        EXPECT_GT(edge, 0) << c.width;
        EXPECT_LE(edge, 2 * rows) << c.width;
    }
}

// Only 8-bit layers are drawn; another kind leaves the picture as it was.
TEST(LayerViewPicture, OtherKindsAreLeftAlone)
{
    CompositeDoc page(40, 30);
    CMangaLayer& colour = page.add32(pictureInk);
    CImage32 picture(40, 30);
    picture.fill(0);
    EXPECT_FALSE(tolv::drawLayer8AsViewed(colour, picture, plainChecker));
    EXPECT_EQ(countOf(picture, 0, 0, 40, 0, 30), 40 * 30);
}
