/*
 * Fills a coverage mask into the active layer of a small document and checks the pixel, the
 * returned bounds and the undo history. Each case builds a fresh fixture, adds a layer, writes
 * mask or selection pixels in canvas coordinates and then fills. The bounds come back in whole 128
 * x 128 tiles and follow the mask and selection, not the pixels that really changed. A fill that
 * does nothing returns a null rectangle and records no undo step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/fill_mask_into_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"

using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRect;

namespace {

// A 256 x 256 canvas with one empty selection, its history and a canvas-sized mask.
struct MaskFillDoc {
    // Must stay above the document, which is given its address: members are built in this order
    // and destroyed in reverse, so the settings outlive the document.
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaUndo history;
    // Borrowed from the document, which creates it; the fixture never deletes it.
    tolv::CMangaSelection* selection = nullptr;
    CImageTile<CImage8> mask;

    MaskFillDoc()
    {
        EXPECT_TRUE(doc.setCanvasSize(256, 256));
        selection = doc.addSelection();
        EXPECT_NE(selection, nullptr);
        // The selection gets the canvas size but no content. In that state it does not limit a
        // fill, which the tests that never touch it rely on.
        selection->mask.resize(256, 256);
        mask.resize(256, 256);
    }

    // Any kind other than 1, 8 or 32 bit ends in a vector layer. The new layer is made active
    // because the fill functions take a document and no layer.
    CMangaLayer& add(int32_t kind)
    {
        int32_t index = -1;
        CMangaLayer* layer = kind == CMangaLayer::kind1 ? doc.addLayer1(index, false)
            : kind == CMangaLayer::kind8                ? doc.addLayer8(index, false, 0)
            : kind == CMangaLayer::kind32               ? doc.addLayer32(index, false, false)
                                                        : doc.addVectorLayer(index, false);
        EXPECT_NE(layer, nullptr);
        doc.setActiveLayer(index);
        return *layer;
    }

    // The kind picks the fill function and not the layer, so a test can aim a function at a layer
    // of another kind.
    TRect fill(int32_t kind, uint32_t colour)
    {
        TRect out;
        if (kind == CMangaLayer::kind32)
            return tolv::fillMaskIntoLayer32(out, colour, mask, doc, history, "Fill (Test)");
        if (kind == CMangaLayer::kind8)
            return tolv::fillMaskIntoLayer8(out, colour, mask, doc, history, "Fill (Test)");
        return tolv::fillMaskIntoLayer1(out, colour, mask, doc, history, "Fill (Test)");
    }

    // The head is one past the newest entry, so this needs at least one recorded step.
    std::string lastName() const { return history.entryAt(history.getHead() - 1).name; }
};

} // namespace

TEST(FillMaskIntoLayer, ThirtyTwoBitPaintsErasesAndKeepsAlpha)
{
    struct Case {
        uint32_t before;
        uint8_t coverage;
        uint32_t colour;
        uint8_t protect;
        uint32_t after;
    };
    // With protectAlpha the colour bytes are written even where alpha is 0, and alpha keeps its
    // old value: 0x80 stays 0x80 and 0x00 stays 0x00.
    const Case cases[] = {
        {0xc8112233u, 100, 0u, 0, 0x64112233u}, // transparent colour: alpha 200 - 100
        {0x64112233u, 100, 0u, 0, 0u},          // alpha 100 - 100 clears the whole pixel
        {0xff112233u, 255, 0u, 0, 0u},
        {0u, 255, 0xffff0000u, 0, 0xffff0000u}, // full coverage replaces
        {0u, 128, 0xffff0000u, 0, 0x80ff0000u}, // onto transparency: the colour at the coverage
        {0xff0000ffu, 255, 0xffff0000u, 0, 0xffff0000u},
        {0x80000000u, 255, 0xffff0000u, 1, 0x80ff0000u}, // protectAlpha: colour bytes only
        {0x00000000u, 255, 0xffff0000u, 1, 0x00ff0000u},
        {0xff123456u, 0, 0xffff0000u, 0, 0xff123456u}, // no coverage, no change
    };
    for (const Case& c : cases) {
        MaskFillDoc d;
        CMangaLayer& layer = d.add(CMangaLayer::kind32);
        layer.attributes.protectAlpha = c.protect;
        layer.image32.setPixel(40, 50, c.before);
        d.mask.setPixel(40, 50, c.coverage);
        d.mask.setPixel(200, 200, 1); // a second tile, so the bounds span the canvas
        const TRect r = d.fill(CMangaLayer::kind32, c.colour);
        // A coverage of 0 leaves the first tile unallocated, out of the bounds.
        EXPECT_EQ(r, c.coverage ? TRect(0, 0, 256, 256) : TRect(128, 128, 128, 128));
        EXPECT_EQ(layer.image32.getPixel32(40, 50), c.after) << std::hex << c.before << " " << int(c.coverage);
        // The case without coverage at (40, 50) also records a step, because the mask pixel at
        // (200, 200) is still filled.
        EXPECT_EQ(d.history.getUndoCount(), 1);
        EXPECT_EQ(d.lastName(), "Fill (Test)");
    }
}

TEST(FillMaskIntoLayer, EightBitInkAndOneBitThreshold)
{
    struct Case {
        int32_t kind;
        uint32_t before;
        uint8_t coverage;
        uint32_t colour;
        uint32_t after;
    };
    // Ink is 255 minus grey. Products are cut, not rounded: 55 x 100 / 255 = 21.6 gives 21. Taking
    // ink off stops at 0, as in 50 - 100.
    const Case cases[] = {
        {CMangaLayer::kind8, 0, 255, 0xffc8c8c8u, 55},  // grey 200: ink 55
        {CMangaLayer::kind8, 0, 100, 0xff000000u, 100}, // black: ink 255 at 100
        {CMangaLayer::kind8, 0, 100, 0xffc8c8c8u, 21},  // 55 x 100 / 255
        {CMangaLayer::kind8, 200, 255, 0u, 0},          // colour 0 takes the ink off
        {CMangaLayer::kind8, 200, 100, 0u, 100},
        {CMangaLayer::kind8, 50, 100, 0u, 0},
        {CMangaLayer::kind1, 0, 100, 0xff000000u, 0}, // below 128: nothing
        {CMangaLayer::kind1, 0, 128, 0xff000000u, 1}, // dark sets
        {CMangaLayer::kind1, 1, 200, 0xffffffffu, 0}, // light clears
        {CMangaLayer::kind1, 1, 200, 0u, 0},          // transparent clears
    };
    for (const Case& c : cases) {
        MaskFillDoc d;
        CMangaLayer& layer = d.add(c.kind);
        if (c.kind == CMangaLayer::kind8)
            layer.image8.setPixel(70, 9, uint8_t(c.before));
        else
            layer.image1.setPixel(70, 9, uint8_t(c.before));
        d.mask.setPixel(70, 9, c.coverage);
        // Pixel (70, 9) lies in the first tile. The one-bit case below the threshold returns that
        // tile too, although its pixel does not change.
        EXPECT_EQ(d.fill(c.kind, c.colour), TRect(0, 0, 128, 128));
        const uint32_t after =
            c.kind == CMangaLayer::kind8 ? layer.image8.getPixel8(70, 9) : layer.image1.getPixel1(70, 9);
        EXPECT_EQ(after, c.after) << c.kind << " " << c.before << " " << int(c.coverage);
    }
}

TEST(FillMaskIntoLayer, SelectionHeldInFillValuesLimitsTheFill)
{
    MaskFillDoc d;
    CMangaLayer& layer = d.add(CMangaLayer::kind8);
    d.mask.fillAllTiles(255);
    d.selection->mask.setTileFill(1, 0, 255);
    // The selection exists only as the fill value of tile (1, 0), with no tile allocated. Code
    // that looked for allocated tiles alone would take it for empty and fill the whole canvas.
    ASSERT_FALSE(d.selection->mask.hasTiles());
    EXPECT_EQ(d.fill(CMangaLayer::kind8, 0xff000000u), TRect(128, 0, 128, 128));
    // These four pixels sit on both sides of the left and lower borders of the tile, or well
    // inside its range, so a shift by one would show.
    EXPECT_EQ(layer.image8.getPixel8(127, 5), 0);
    EXPECT_EQ(layer.image8.getPixel8(128, 5), 255);
    EXPECT_EQ(layer.image8.getPixel8(255, 127), 255);
    EXPECT_EQ(layer.image8.getPixel8(200, 128), 0);

    // Partial selection: coverage s x m / 255.
    MaskFillDoc p;
    CMangaLayer& partial = p.add(CMangaLayer::kind8);
    p.mask.fillRect(0, 0, 10, 10, 255);
    p.mask.setPixel(3, 3, 100);
    p.selection->mask.fillRect(0, 0, 10, 10, 128);
    EXPECT_EQ(p.fill(CMangaLayer::kind8, 0xff000000u), TRect(0, 0, 128, 128));
    EXPECT_EQ(partial.image8.getPixel8(1, 1), 128);
    EXPECT_EQ(partial.image8.getPixel8(3, 3), 50); // 128 x 100 / 255 = 50, then 255 x 50 / 255
}

TEST(FillMaskIntoLayer, LayerOffsetEmptyMaskAndOtherKinds)
{
    MaskFillDoc d;
    CMangaLayer& layer = d.add(CMangaLayer::kind8);
    layer.attributes.ofsx = -128;
    // With the offset of -128, a width of 384 makes the layer reach canvas x = 256, the right
    // edge.
    layer.image8.resize(384, 256);
    d.mask.setPixel(10, 10, 255);
    // Canvas x = 10 is layer x = 10 + 128 = 138. The bounds are in layer coordinates, hence the
    // tile starting at 128.
    EXPECT_EQ(d.fill(CMangaLayer::kind8, 0xff000000u), TRect(128, 0, 128, 128));
    EXPECT_EQ(layer.image8.getPixel8(138, 10), 255);
    EXPECT_EQ(layer.image8.getPixel8(10, 10), 0);

    MaskFillDoc e;
    e.add(CMangaLayer::kind32);
    // The mask was never written, so there is no tile to fill.
    EXPECT_TRUE(e.fill(CMangaLayer::kind32, 0xff000000u).isNull());
    EXPECT_EQ(e.history.getUndoCount(), 0);

    MaskFillDoc v;
    v.add(CMangaLayer::kindVector);
    // A full mask makes sure that the refusal below comes from the layer's kind and not from
    // missing coverage.
    v.mask.fillAllTiles(255);
    for (int32_t kind : {CMangaLayer::kind32, CMangaLayer::kind8, CMangaLayer::kind1})
        EXPECT_TRUE(v.fill(kind, 0xff000000u).isNull());
    EXPECT_EQ(v.history.getUndoCount(), 0);
}
