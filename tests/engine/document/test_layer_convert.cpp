/*
 * Drives a document's layer conversions between 1, 8 and 32 bits per pixel and checks the
 * resulting values, the layer's kind and the tiles left allocated. Most cases go through start(),
 * which resets the one document and returns its active layer; the whole-document cases reset it
 * themselves. A conversion works on the layer in place, so a test paints the old image, converts,
 * then reads the new one. Some cases also read the document's before-edit copy, which has to match
 * the converted layer.
 */
#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;

} // namespace

// A 300 x 200 document with one active layer of the kind under test.
class LayerConvert : public ::testing::Test {
protected:
    CMangaLayer* start(int32_t kind)
    {
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(doc.reset(300, 200, kind));
        return doc.getActiveLayer();
    }

    CMangaDocument doc{nullptr, nullptr};
};

TEST_F(LayerConvert, OneBitPixelsTakeTheLayerColour)
{
    CMangaLayer* layer = start(CMangaLayer::kind1);
    layer->attributes.color = 0xff0000ffu;
    layer->image1.setPixel(10, 20, 1);
    // The last pixel of the page, in tile column 2 and row 1, both of which the page's edge cuts
    // short.
    layer->image1.setPixel(299, 199, 1);

    doc.convertLayerTo32(layer, nullptr);
    EXPECT_EQ(layer->kind, CMangaLayer::kind32);
    EXPECT_EQ(layer->image32.getPixel32(10, 20), 0xff0000ffu);
    EXPECT_EQ(layer->image32.getPixel32(299, 199), 0xff0000ffu);
    EXPECT_EQ(layer->image32.getPixel32(11, 20), 0u);
    EXPECT_FALSE(layer->image1.hasContent());
    EXPECT_FALSE(doc.isBusy());
    // The before-edit copy follows the new kind.
    EXPECT_EQ(doc.getUndoImage32().getPixel32(10, 20), 0xff0000ffu);
}

TEST_F(LayerConvert, OneBitToEightBitWithAndWithoutColourToGrey)
{
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey);
        CMangaLayer* layer = start(CMangaLayer::kind1);
        layer->attributes.color = 0xff0000ffu;
        layer->image1.setPixel(7, 8, 1);

        doc.convertLayerTo8(layer, grey, nullptr);
        // With grey on, the set bit stores ink, 255 - 29 = 226, and the layer's colour turns
        // black, so the shade lives in the value and no longer in the colour.
        EXPECT_EQ(layer->kind, CMangaLayer::kind8);
        // Luminance of pure blue: 255 x 7471 / 65535 = 29.
        EXPECT_EQ(layer->image8.getPixel8(7, 8), grey ? 226 : 255);
        EXPECT_EQ(layer->image8.getPixel8(8, 8), 0);
        EXPECT_EQ(layer->attributes.color, grey ? 0xff000000u : 0xff0000ffu);
    }
}

TEST_F(LayerConvert, ThirtyTwoBitPixelsToInkAndBits)
{
    // Ink is 255 less the luminance, scaled by alpha. The bit is set when the pixel laid over
    // white is darker than 128, so 127 gives 1 and 128 gives 0.
    const struct {
        uint32_t pixel;
        uint8_t ink;
        uint8_t bit;
    } cases[] = {
        {0x80ffffffu, 0, 0},                         // white: no ink; over white it stays white
        {0xff7f7f7fu, 128, 1},                       // luminance 127
        {0xff808080u, 127, 0},                       // luminance 128
        {0xff000000u, 255, 1}, {0x40000000u, 64, 0}, // ink 255 at alpha 64: 255 x 64 / 255; over white 191 grey
        {0x00000000u, 0, 0},   {0x00ffffffu, 0, 0},  // alpha 0 stays clear whatever its colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixel);
        CMangaLayer* to8 = start(CMangaLayer::kind32);
        to8->image32.setPixel(5, 150, c.pixel);
        doc.convertLayerTo8(to8, false, nullptr);
        EXPECT_EQ(to8->image8.getPixel8(5, 150), c.ink);
        EXPECT_FALSE(to8->image32.hasContent());

        // The first conversion has replaced the pixels by ink, so the 1-bit case starts again from
        // a fresh 32-bit layer; to8 is not used past this point.
        CMangaLayer* to1 = start(CMangaLayer::kind32);
        to1->image32.setPixel(5, 150, c.pixel);
        doc.convertLayerTo1(to1, nullptr);
        EXPECT_EQ(to1->kind, CMangaLayer::kind1);
        EXPECT_EQ(to1->image1.getPixel1(5, 150), c.bit);
    }
}

TEST_F(LayerConvert, EightBitValuesToBitsAndColour)
{
    // Values from 128 up set the bit. Value 0 becomes an all-zero pixel, not the layer's colour
    // with alpha 0.
    const struct {
        uint8_t value;
        uint8_t bit;
        uint32_t colour;
    } cases[] = {
        // The colour's alpha 255 scaled by value + 1: (128 x 255) >> 8 = 127, (129 x 255) >> 8 = 128.
        {127, 0, 0x7f112233u},
        {128, 1, 0x80112233u},
        {255, 1, 0xff112233u},
        {0, 0, 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.value));
        CMangaLayer* to1 = start(CMangaLayer::kind8);
        to1->image8.setPixel(299, 0, c.value);
        doc.convertLayerTo1(to1, nullptr);
        EXPECT_EQ(to1->image1.getPixel1(299, 0), c.bit);

        CMangaLayer* to32 = start(CMangaLayer::kind8);
        to32->attributes.color = 0xff112233u;
        to32->image8.setPixel(299, 0, c.value);
        doc.convertLayerTo32(to32, nullptr);
        EXPECT_EQ(to32->image32.getPixel32(299, 0), c.colour);
    }
}

TEST_F(LayerConvert, UniformResultTilesBecomeFills)
{
    CMangaLayer* layer = start(CMangaLayer::kind1);
    layer->attributes.color = 0xff00ff00u;
    // Covers tile (1, 0) exactly, so its converted pixels are uniform and the slot can be a fill.
    // The single bit at (0, 0) keeps the first slot a real tile, the one counted below.
    layer->image1.fillRect(128, 0, 128, 128, uint8_t(1));
    layer->image1.setPixel(0, 0, 1);

    doc.convertLayerTo32(layer, nullptr);
    uint32_t fill = 0;
    EXPECT_EQ(layer->image32.tileAndFill(1, 0, fill), nullptr);
    EXPECT_EQ(fill, 0xff00ff00u);
    EXPECT_NE(layer->image32.tileAt(0, 0), nullptr);
    EXPECT_EQ(layer->image32.allocatedTileCount(), 1);
}

TEST_F(LayerConvert, OwnKindDoesNothingAndKindsWithoutPixelsOnlyChangeKind)
{
    CMangaLayer* layer = start(CMangaLayer::kind1);
    layer->image1.setPixel(1, 1, 1);
    // A before-edit copy the conversion would retake.
    doc.getUndoImage1().setPixel(2, 2, 1);
    // The layer has no bit at (2, 2), so a retaken copy would lose it; finding it still set shows
    // that the call returned early.
    doc.convertLayerTo1(layer, nullptr);
    EXPECT_EQ(doc.getUndoImage1().getPixel1(2, 2), 1);
    EXPECT_EQ(layer->image1.getPixel1(1, 1), 1);

    for (const int32_t kind : {CMangaLayer::kindFolder, CMangaLayer::kindVector, CMangaLayer::kind64}) {
        SCOPED_TRACE(kind);
        layer = start(CMangaLayer::kind32);
        // The kind is overwritten by hand while the 32-bit image stays, which shows that the
        // conversion does not read it: the pixel remains there and the 1-bit image stays empty.
        layer->kind = kind;
        layer->image32.setPixel(3, 3, 0xff000000u);
        doc.convertLayerTo1(layer, nullptr);
        EXPECT_EQ(layer->kind, CMangaLayer::kind1);
        EXPECT_FALSE(layer->image1.hasContent());
        EXPECT_EQ(layer->image32.getPixel32(3, 3), 0xff000000u);
    }
}

TEST_F(LayerConvert, TextLayerBecomesACanvasLayerWithTheTextAtItsOffset)
{
    CMangaLayer* layer = start(CMangaLayer::kind32);
    layer->kind = CMangaLayer::kindText;
    ASSERT_TRUE(layer->image32.resize(200, 50));
    layer->image32.setPixel(0, 0, 0xff00ff00u);
    layer->image32.setPixel(199, 49, 0x80ff0000u);
    layer->tofsx = 30;
    layer->tofsy = 40;

    // The new image has the page's size, with the text moved by its offset: corner (0, 0) lands on
    // (30, 40) and corner (199, 49) on (229, 89), which gives bounds of exactly 200 x 50.
    doc.convertLayerTo32(layer, nullptr);
    EXPECT_EQ(layer->kind, CMangaLayer::kind32);
    EXPECT_EQ(layer->getWidth(), 300);
    EXPECT_EQ(layer->getHeight(), 200);
    EXPECT_EQ(layer->image32.getPixel32(30, 40), 0xff00ff00u);
    EXPECT_EQ(layer->image32.getPixel32(229, 89), 0x80ff0000u);
    EXPECT_EQ(layer->image32.getPixel32(0, 0), 0u);
    EXPECT_EQ(layer->image32.getContentBounds(), tolv::TRect(30, 40, 200, 50));
}

TEST_F(LayerConvert, WholeDocumentConversions)
{
    ASSERT_TRUE(doc.reset(64, 64, CMangaLayer::kind1));
    int32_t index = -1;
    doc.addLayer8(index, true, 0);
    doc.addFolder(index, true);
    doc.getLayer(0)->image1.setPixel(1, 1, 1);
    doc.getLayer(1)->image8.setPixel(2, 2, 255);

    // The folder keeps its kind here, whereas convertLayerTo1() on a single folder turns it into a
    // 1-bit layer.
    doc.convertAllLayersTo32();
    EXPECT_EQ(doc.getLayer(0)->kind, CMangaLayer::kind32);
    EXPECT_EQ(doc.getLayer(1)->kind, CMangaLayer::kind32);
    EXPECT_EQ(doc.getLayer(2)->kind, CMangaLayer::kindFolder);
    EXPECT_EQ(doc.getLayer(0)->image32.getPixel32(1, 1), 0xff000000u);
    EXPECT_EQ(doc.getLayer(1)->image32.getPixel32(2, 2), 0xff000000u);

    ASSERT_TRUE(doc.reset(64, 64, CMangaLayer::kind1));
    doc.addLayer8(index, true, 0);
    doc.getLayer(0)->image1.setPixel(1, 1, 1);
    CMangaLayer* tones = doc.getLayer(1);
    tones->setHalftone(1, 60, 0, 10, true);
    // Two effects are checked: the 1-bit layer becomes 8-bit with 255 for a set bit, and the 8-bit
    // layer loses its halftone.
    doc.simplifyLayerKinds();
    EXPECT_EQ(doc.getLayer(0)->kind, CMangaLayer::kind8);
    EXPECT_EQ(doc.getLayer(0)->image8.getPixel8(1, 1), 255);
    EXPECT_EQ(tones->attributes.halftoneType, 0);
}

TEST_F(LayerConvert, ActiveLayerInkToAlphaAndFlattenOntoWhite)
{
    CMangaLayer* layer = start(CMangaLayer::kind32);
    layer->image32.setPixel(0, 0, 0xff000000u);
    layer->image32.setPixel(1, 0, 0xff808080u);
    layer->image32.setPixel(2, 0, 0x80000000u);
    doc.luminanceToAlphaActive(0xff0000ffu, nullptr);
    // Alpha (255 - luminance) x (alpha + 1) >> 8 of the colour.
    EXPECT_EQ(layer->image32.getPixel32(0, 0), 0xff0000ffu);
    // Grey 0x80 has luminance 128: (127 x 256) >> 8 = 127 = 0x7f. The black pixel of alpha 0x80
    // gives (255 x 129) >> 8 = 128 = 0x80.
    EXPECT_EQ(layer->image32.getPixel32(1, 0), 0x7f0000ffu);
    EXPECT_EQ(layer->image32.getPixel32(2, 0), 0x800000ffu);
    EXPECT_EQ(doc.getUndoImage32().getPixel32(1, 0), 0x7f0000ffu);
    EXPECT_FALSE(doc.isBusy());

    layer = start(CMangaLayer::kind32);
    layer->image32.setPixel(0, 0, 0xffff0000u);
    doc.flattenActiveOntoWhite(nullptr);
    EXPECT_EQ(layer->image32.getPixel32(0, 0), 0xffff0000u);
    EXPECT_EQ(layer->image32.getPixel32(1, 0), 0xffffffffu);
    EXPECT_EQ(layer->image32.getPixel32(299, 199), 0xffffffffu);
    // Every slot became white: all of them fold into fills.
    EXPECT_EQ(layer->image32.allocatedTileCount(), 1);
}

TEST_F(LayerConvert, AppliedHalftoneLeavesOnlyFullAndEmptyValues)
{
    CMangaLayer* layer = start(CMangaLayer::kind8);
    // A mid value over one whole tile, so that the screen yields both dots and gaps.
    layer->image8.fillRect(0, 0, 128, 128, uint8_t(128));
    layer->setHalftone(1, 60, 0, 10, true);
    doc.applyHalftoneToActive();
    EXPECT_EQ(layer->attributes.halftoneType, 0);
    bool dot = false;
    bool gap = false;
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x) {
            const uint8_t v = layer->image8.getPixel8(x, y);
            // ASSERT stops at the first wrong pixel, where EXPECT could report up to 16384 of
            // them.
            ASSERT_TRUE(v == 0 || v == 255) << x << "," << y;
            dot = dot || v == 255;
            gap = gap || v == 0;
        }
    // A tile left all empty or all full would pass the loop above, so both values must have been
    // seen.
    EXPECT_TRUE(dot);
    EXPECT_TRUE(gap);
}
