/*
 * Runs a document's geometry operations (canvas resize, trimming, image resize, turns and
 * mirrorings) on small known content and checks where that content lands. Layers, selection masks,
 * guides, the comic guide and vector objects have to follow the canvas together, so most tests
 * check several of them after one call. A layer's image may start left of or above the canvas, so
 * the helpers read pixels and bounds through the layer's offset instead of from the raw image. The
 * canvas has to be sized before layers or selections are added, because both take their size from
 * the document at that moment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::TGuide;
using tolv::TRect;

// Opaque and not zero, so a red pixel can't be mistaken for the 0 that a read off the image gives.
constexpr uint32_t geoRed = 0xffff0000u;

// The layer's pixel at a canvas position, whatever its image's offset (0 off the image).
uint32_t geoCanvasPixel(const CMangaLayer& layer, int32_t x, int32_t y)
{
    // The offset is where the image starts on the canvas, so subtracting it gives the image
    // position: with ofsx -128, canvas x 50 is image x 178.
    const int32_t ix = x - layer.attributes.ofsx;
    const int32_t iy = y - layer.attributes.ofsy;
    switch (layer.kind) {
    case CMangaLayer::kind32:
        return layer.image32.getPixel32(ix, iy);
    case CMangaLayer::kind8:
        return layer.image8.getPixel8(ix, iy);
    // Text and vector layers would end up here too, so the helper has a meaning only for the three
    // raster kinds.
    default:
        return layer.image1.getPixel1(ix, iy);
    }
}

// The bounds of the layer's content on the canvas.
TRect geoCanvasBounds(const CMangaLayer& layer)
{
    // Content bounds come in image coordinates; the offset is added below to bring them onto the
    // canvas.
    TRect r = layer.kind == CMangaLayer::kind32 ? layer.image32.getContentBounds()
        : layer.kind == CMangaLayer::kind8      ? layer.image8.getContentBounds()
                                                : layer.image1.getContentBounds();
    r.x += layer.attributes.ofsx;
    r.y += layer.attributes.ofsy;
    return r;
}

// Every pixel of the layer on the canvas and a margin of 64 pixels around it.
std::vector<uint32_t> geoCanvasPixels(const CMangaLayer& layer, int32_t w, int32_t h)
{
    std::vector<uint32_t> out;
    // Goes row by row, so two results can be compared only if they were taken with the same w and
    // h. The margin is there to catch content that a turn loses or moves outside the canvas: a 300
    // x 200 canvas gives 428 x 328 values.
    for (int32_t y = -64; y < h + 64; ++y)
        for (int32_t x = -64; x < w + 64; ++x)
            out.push_back(geoCanvasPixel(layer, x, y));
    return out;
}

// Checks the placement rule for a layer's image: it starts at or before the canvas origin, at a
// multiple of 128, and reaches at least to the right and bottom edges. For a canvas 300 wide, an
// offset of -128 therefore needs an image at least 428 wide.
bool geoLayerOnGrid(const CMangaLayer& layer, int32_t w, int32_t h)
{
    const auto& a = layer.attributes;
    return a.ofsx <= 0 && a.ofsy <= 0 && a.ofsx % 128 == 0 && a.ofsy % 128 == 0 && a.ofsx + layer.getWidth() >= w
        && a.ofsy + layer.getHeight() >= h;
}

} // namespace

// A document of w x h whose layers are added bottom first, sized to the canvas at the origin.
class DocumentGeometry : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper; the test that called it is marked as failed but
    // runs on.
    void sizeCanvas(int32_t w, int32_t h) { ASSERT_TRUE(doc.setCanvasSize(w, h)); }

    // Returns a reference to the layer in the document's own list. Tests that clear the list in a
    // loop add the layer again and take a new reference in each round.
    CMangaLayer& add(int32_t kind)
    {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = kind;
        layer->id = index + 1;
        layer->setSize(doc.width, doc.height);
        layer->applySize(doc.width, doc.height);
        return *layer;
    }

    // The mask is sized here by hand, so that pixels set afterwards fall inside it.
    tolv::CMangaSelection& addSelection()
    {
        tolv::CMangaSelection* selection = doc.addSelection();
        selection->mask.resize(doc.width, doc.height);
        return *selection;
    }

    // Declared before the document, which is given its address: members are built in this order
    // and destroyed in reverse, so the settings outlive the document.
    tolv::TMangaSettings settings;
    CMangaDocument doc{nullptr, &settings};
};

TEST_F(DocumentGeometry, AnchorGivesTheOriginOfTheNewCanvas)
{
    struct TCase {
        int32_t oldW, oldH, w, h, anchor, x, y;
    };
    // Anchors 0 to 8 count the 3 x 3 positions row by row, so the column is anchor % 3 and the row
    // anchor / 3. The column takes none, half or all of old width minus new width: anchor 5 is
    // column 2, row 1, giving 100 - 150 = -50 and (100 - 120) / 2 = -10. Halves are cut to whole
    // pixels, (101 - 50) / 2 = 25, and anchors outside 0 to 8 give the origin.
    const TCase cases[] = {
        {101, 101, 50, 50, 4, 25, 25},   {100, 100, 150, 120, 8, -50, -20}, {100, 100, 150, 120, 1, -25, 0},
        {100, 100, 150, 120, 6, 0, -20}, {100, 100, 150, 120, 5, -50, -10}, {100, 100, 150, 120, 9, 0, 0},
        {100, 100, 150, 120, -1, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.anchor);
        sizeCanvas(c.oldW, c.oldH);
        // Starting from 7 shows that both results are written even when the anchor is out of
        // range.
        int32_t x = 7;
        int32_t y = 7;
        doc.anchorOffset(c.w, c.h, c.anchor, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(DocumentGeometry, CanvasResizeMovesLayersSelectionsAndGuides)
{
    sizeCanvas(100, 100);
    CMangaLayer& layer = add(CMangaLayer::kind32);
    // Opposite corners are marked so that a wrong shift and a loss at either end would both show.
    layer.image32.setPixel(0, 0, geoRed);
    layer.image32.setPixel(99, 99, geoRed);
    tolv::CMangaSelection& selection = addSelection();
    selection.mask.setPixel(3, 4, 255);
    // The first number chooses the direction: 0 moves with x, 1 moves with y, and 2 is a value the
    // resize has to leave alone.
    doc.guides() = {{0, 100.0}, {1, 30.0}, {2, 5.0}};
    // The before-edit copy checked at the end is that of the active layer, so a layer has to be
    // active before the resize.
    doc.setActiveLayer(0);

    // Anchor 8 keeps the bottom right corner in place, so the new canvas starts at (-50, -20) and
    // the content moves by (50, 20). Layer pixel (99, 99) goes to (149, 119), mask pixel (3, 4) to
    // (53, 24), and the guides from 100 to 150 and from 30 to 50.
    ASSERT_TRUE(doc.resizeCanvas(150, 120, 8, false, nullptr));
    EXPECT_EQ(doc.width, 150);
    EXPECT_EQ(doc.height, 120);
    EXPECT_FALSE(doc.isBusy());
    EXPECT_EQ(geoCanvasPixel(layer, 50, 20), geoRed);
    EXPECT_EQ(geoCanvasPixel(layer, 149, 119), geoRed);
    EXPECT_TRUE(geoLayerOnGrid(layer, 150, 120));
    EXPECT_EQ(selection.mask.width(), 150);
    EXPECT_EQ(selection.mask.getPixel8(53, 24), 255);
    EXPECT_EQ(selection.mask.getPixel8(3, 4), 0);
    EXPECT_DOUBLE_EQ(doc.guides()[0].position, 150.0);
    EXPECT_DOUBLE_EQ(doc.guides()[1].position, 50.0);
    EXPECT_DOUBLE_EQ(doc.guides()[2].position, 5.0);
    // The before-edit copy was taken again at the new size.
    EXPECT_EQ(doc.layerCopy32.width(), layer.image32.width());
    // The copy has the image's own coordinates, so the canvas position is reduced by the offset
    // here as well.
    EXPECT_EQ(doc.layerCopy32.getPixel32(149 - layer.attributes.ofsx, 119 - layer.attributes.ofsy), geoRed);
}

TEST_F(DocumentGeometry, TrimCutsLayersToTheNewCanvas)
{
    sizeCanvas(256, 256);
    CMangaLayer& cut = add(CMangaLayer::kind32);
    cut.image32.setPixel(30, 30, geoRed);
    cut.image32.setPixel(5, 5, geoRed);
    CMangaLayer& kept = add(CMangaLayer::kind8);
    kept.image8.setPixel(200, 200, 9);
    doc.guides() = {{0, 100.0}};

    // The new canvas starts at (20, 20) of the old one. The pixel at (30, 30) goes to (10, 10),
    // the one at (5, 5) falls outside and is cut off, which leaves content bounds of one pixel,
    // and the guide goes from 100 to 80.
    ASSERT_TRUE(doc.resizeCanvasTo(TRect(20, 20, 30, 30), true, nullptr));
    EXPECT_EQ(cut.image32.width(), 30);
    EXPECT_EQ(cut.image32.height(), 30);
    EXPECT_EQ(cut.attributes.ofsx, 0);
    EXPECT_EQ(cut.image32.getPixel32(10, 10), geoRed);
    EXPECT_EQ(cut.image32.getContentBounds(), TRect(10, 10, 1, 1));
    EXPECT_DOUBLE_EQ(doc.guides()[0].position, 80.0);

    // Without trimming the pixels outside the canvas stay with the layer.
    sizeCanvas(256, 256);
    // The trim above worked on this layer too, so its size, offset and pixel are set again before
    // the second half.
    kept.setSize(256, 256);
    kept.attributes.ofsx = 0;
    kept.attributes.ofsy = 0;
    kept.image8.setPixel(200, 200, 9);
    ASSERT_TRUE(doc.resizeCanvasTo(TRect(0, 0, 128, 128), false, nullptr));
    // Position 200 lies beyond the 128 pixel canvas and can still be read through the layer.
    EXPECT_EQ(geoCanvasPixel(kept, 200, 200), 9u);
}

TEST_F(DocumentGeometry, ImageResizeScalesLayersSelectionsAndGuides)
{
    sizeCanvas(200, 100);
    CMangaLayer& layer = add(CMangaLayer::kind32);
    layer.image32.fillRect(0, 0, 100, 100, geoRed);
    tolv::CMangaSelection& selection = addSelection();
    selection.mask.fillRect(0, 0, 100, 50, 255);
    doc.guides() = {{0, 100.0}, {1, 40.0}};

    // Width grows by 1.5 and height shrinks by 0.5, each on its own: the 100 x 100 block becomes
    // 150 x 50 and the guides go from 100 to 150 and from 40 to 20.
    ASSERT_TRUE(doc.resizeImage(300, 50, nullptr));
    EXPECT_EQ(doc.width, 300);
    EXPECT_EQ(doc.height, 50);
    EXPECT_EQ(layer.image32.width(), 300);
    EXPECT_EQ(layer.image32.height(), 50);
    EXPECT_EQ(geoCanvasBounds(layer), TRect(0, 0, 150, 50));
    EXPECT_EQ(selection.mask.width(), 300);
    // The 100 x 50 mask area becomes 150 x 25, so (149, 24) is its last set pixel. Column 150,
    // right at the edge, isn't checked.
    EXPECT_EQ(selection.mask.getPixel8(149, 24), 255);
    EXPECT_EQ(selection.mask.getPixel8(151, 24), 0);
    EXPECT_DOUBLE_EQ(doc.guides()[0].position, 150.0);
    EXPECT_DOUBLE_EQ(doc.guides()[1].position, 20.0);
    EXPECT_FALSE(doc.isBusy());
}

// A size beyond the limit is held to it, and the layers, masks and guides scale to the size
// the canvas took, not to the one asked for.
TEST_F(DocumentGeometry, ImageResizeBeyondTheLimitScalesToTheHeldSize)
{
    sizeCanvas(100, 10);
    CMangaLayer& layer = add(CMangaLayer::kind32);
    layer.image32.fillRect(0, 0, 10, 10, geoRed);
    tolv::CMangaSelection& selection = addSelection();
    doc.guides() = {{0, 50.0}};

    // The width is held to 32760, a factor of 327.6 instead of the 400 that was asked for; the
    // height of 20 is within the limit and doubles as requested.
    ASSERT_TRUE(doc.resizeImage(40000, 20, nullptr));
    EXPECT_EQ(doc.width, CMangaDocument::maxCanvasSide);
    EXPECT_EQ(doc.height, 20);
    // The limit is written out as a number here, and 327.6 and 3276 derive from it, so changing
    // maxCanvasSide means changing these values too.
    EXPECT_EQ(layer.image32.width(), 32760);
    EXPECT_EQ(layer.image32.height(), 20);
    // The red 10 pixels become 3276: well inside red, well past them empty.
    EXPECT_EQ(layer.image32.getPixel32(3000, 10), geoRed);
    EXPECT_EQ(layer.image32.getPixel32(3300, 10), 0u);
    EXPECT_EQ(selection.mask.width(), 32760);
    EXPECT_DOUBLE_EQ(doc.guides()[0].position, 50.0 * 327.6);
}

TEST_F(DocumentGeometry, TurnsMoveContentAsTheCanvasTurns)
{
    struct TCase {
        // As the expected blocks show, 0 is a quarter turn clockwise, 1 a quarter turn
        // counterclockwise, 2 mirrors left to right, 3 mirrors top to bottom and 4 is a half turn.
        // For code 0 the new x is 200 - 20 - 40 = 140 and the new y is the old x, 10.
        int32_t code;
        int32_t w, h;
        TRect block;
    };
    // A 50 x 40 block at (10, 20) of a 300 x 200 canvas.
    const TCase cases[] = {
        {0, 200, 300, TRect(140, 10, 40, 50)},  {1, 200, 300, TRect(20, 240, 40, 50)},
        {2, 300, 200, TRect(240, 20, 50, 40)},  {3, 300, 200, TRect(10, 140, 50, 40)},
        {4, 300, 200, TRect(240, 140, 50, 40)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        // The document is shared by all rounds, and a quarter turn leaves it at 200 x 300, so each
        // round starts with no layers and a fresh canvas size.
        doc.layers.clear();
        sizeCanvas(300, 200);
        CMangaLayer& layer = add(CMangaLayer::kind8);
        layer.image8.fillRect(10, 20, 50, 40, 200);
        doc.guides() = {{0, 100.0}};
        ASSERT_TRUE(doc.rotateCanvas(c.code, nullptr));
        EXPECT_EQ(doc.width, c.w);
        EXPECT_EQ(doc.height, c.h);
        EXPECT_EQ(geoCanvasBounds(layer), c.block);
        EXPECT_TRUE(geoLayerOnGrid(layer, c.w, c.h));
        // Turns leave guide positions as they are, even when width and height change places.
        EXPECT_DOUBLE_EQ(doc.guides()[0].position, 100.0);
        EXPECT_FALSE(doc.isBusy());
    }
    // Codes outside 0 to 4 are refused and the canvas keeps the size the last round left, 300 x
    // 200.
    EXPECT_FALSE(doc.rotateCanvas(5, nullptr));
    EXPECT_FALSE(doc.rotateCanvas(-1, nullptr));
    EXPECT_EQ(doc.width, 300);
}

TEST_F(DocumentGeometry, TurnThereAndBackRestoresEverything)
{
    struct TCase {
        int32_t there;
        int32_t back;
    };
    // The two quarter turns undo each other; the mirrorings and the half turn undo themselves.
    const TCase cases[] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}, {4, 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.there);
        doc.layers.clear();
        // Selections aren't part of the layer list, so they have to be removed separately or they
        // would pile up from round to round.
        doc.deleteAllSelections();
        sizeCanvas(300, 200);
        CMangaLayer& l32 = add(CMangaLayer::kind32);
        // An alpha of 0x80 makes the comparison cover partly transparent pixels as well as opaque
        // ones.
        l32.image32.fillRect(0, 0, 300, 7, 0x80123456u);
        l32.image32.setPixel(299, 199, geoRed);
        CMangaLayer& l8 = add(CMangaLayer::kind8);
        l8.image8.fillRect(33, 44, 100, 3, 77);
        CMangaLayer& l1 = add(CMangaLayer::kind1);
        l1.image1.fillRect(250, 150, 9, 50, 1);
        // A layer whose content reaches past the canvas on the left and the bottom: a quarter
        // turn puts its image off the tile grid, and it is placed back on it.
        CMangaLayer& wide = add(CMangaLayer::kind32);
        wide.image32.setPixel(0, 0, geoRed);
        // The pixel ends up left of and below the 300 x 200 canvas but within the 64 pixel margin,
        // so the before and after comparison still sees it.
        wide.moveContent(-40, 210);
        ASSERT_EQ(geoCanvasPixel(wide, -40, 210), geoRed);
        tolv::CMangaSelection& selection = addSelection();
        selection.mask.fillRect(100, 0, 200, 128, 255);
        selection.mask.setPixel(5, 199, 30);
        doc.comicGuide.present = 1;
        doc.comicGuide.outerWidth = 18.0;
        doc.comicGuide.outerHeight = 27.0;
        doc.comicGuide.innerWidth = 15.0;
        doc.comicGuide.innerHeight = 24.0;

        const CMangaLayer* all[] = {&l32, &l8, &l1, &wide};
        std::vector<std::vector<uint32_t>> before;
        for (const CMangaLayer* layer : all)
            before.push_back(geoCanvasPixels(*layer, 300, 200));
        const TRect maskBounds = selection.mask.getContentBounds();

        ASSERT_TRUE(doc.rotateCanvas(c.there, nullptr));
        // The document's current size is used here because the canvas is 200 x 300 after a quarter
        // turn.
        for (const CMangaLayer* layer : all)
            EXPECT_TRUE(geoLayerOnGrid(*layer, doc.width, doc.height));
        ASSERT_TRUE(doc.rotateCanvas(c.back, nullptr));
        // The pixel lists below are taken for 300 x 200, so a wrong size stops the test before
        // they are compared.
        ASSERT_EQ(doc.width, 300);
        ASSERT_EQ(doc.height, 200);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(geoCanvasPixels(*all[i], 300, 200), before[i]) << "layer " << i;
        EXPECT_EQ(selection.mask.width(), 300);
        EXPECT_EQ(selection.mask.getContentBounds(), maskBounds);
        EXPECT_EQ(selection.mask.getPixel8(5, 199), 30);
        EXPECT_EQ(selection.mask.getPixel8(150, 100), 255);
        EXPECT_DOUBLE_EQ(doc.comicGuide.outerWidth, 18.0);
        EXPECT_DOUBLE_EQ(doc.comicGuide.innerHeight, 24.0);
    }
}

TEST_F(DocumentGeometry, QuarterTurnFoldsSelectionTilesAndTurnsASinglePageGuide)
{
    // The canvas is exactly two tiles of 128 x 128 side by side, and the selection fills the left
    // one completely.
    sizeCanvas(256, 128);
    tolv::CMangaSelection& selection = addSelection();
    selection.mask.fillRect(0, 0, 128, 128, 255);
    selection.mask.collapseUniformTiles();
    // A precondition: the mask has to hold no pixel tiles before the turn, or the same check after
    // it would prove nothing.
    ASSERT_FALSE(selection.mask.hasTiles());
    doc.comicGuide.present = 1;
    doc.comicGuide.outerWidth = 18.0;
    doc.comicGuide.outerHeight = 27.0;
    doc.comicGuide.innerWidth = 15.0;
    doc.comicGuide.innerHeight = 24.0;

    // Turned clockwise, the left half becomes the top half, so (0, 0) is selected and (0, 200) is
    // not. The page guide changes its width and height with the canvas: 18 x 27 becomes 27 x 18.
    ASSERT_TRUE(doc.rotateCanvas(0, nullptr));
    EXPECT_EQ(selection.mask.width(), 128);
    EXPECT_EQ(selection.mask.height(), 256);
    // The full tile lands as a full tile and is kept as a fill, not as pixels.
    EXPECT_FALSE(selection.mask.hasTiles());
    EXPECT_EQ(selection.mask.getPixel8(0, 0), 255);
    EXPECT_EQ(selection.mask.getPixel8(0, 200), 0);
    EXPECT_DOUBLE_EQ(doc.comicGuide.outerWidth, 27.0);
    EXPECT_DOUBLE_EQ(doc.comicGuide.outerHeight, 18.0);
    EXPECT_DOUBLE_EQ(doc.comicGuide.innerWidth, 24.0);
    EXPECT_DOUBLE_EQ(doc.comicGuide.innerHeight, 15.0);

    // A spread keeps its frame sizes.
    doc.comicGuide.spread = 1;
    // Turning back would return a single page to 18 x 27; with spread set, the outer width stays
    // 27.
    ASSERT_TRUE(doc.rotateCanvas(1, nullptr));
    EXPECT_DOUBLE_EQ(doc.comicGuide.outerWidth, 27.0);
    EXPECT_DOUBLE_EQ(doc.comicGuide.innerWidth, 24.0);
}

TEST_F(DocumentGeometry, TextStaysAndVectorObjectsTurn)
{
    sizeCanvas(300, 200);
    CMangaLayer& text = add(CMangaLayer::kindText);
    // The rendered text is smaller than the canvas, and its one marked pixel is off centre, so a
    // turn of the image would change both its size and the pixel's place.
    tolv::CImage32 rendered(20, 10);
    rendered.fill(0);
    rendered.setPixel(1, 2, geoRed);
    text.setImage32(rendered);
    text.tofsx = 40;
    text.tofsy = 50;
    CMangaLayer& vector = add(CMangaLayer::kindVector);
    vector.nominalWidth = 300;
    vector.nominalHeight = 200;
    int32_t index = -1;
    tolv::CMangaVector* object = vector.vectors.appendNew(index);
    ASSERT_NE(object, nullptr);
    object->document = &doc;
    object->rect = TRect(10, 20, 50, 40);
    // The half pixel shows that points are turned as fractions and not rounded.
    object->points = {{10, 20}, {60.5, 60}};
    object->rotation = 0.25;

    ASSERT_TRUE(doc.rotateCanvas(0, nullptr));
    EXPECT_EQ(text.image32.width(), 20);
    EXPECT_EQ(text.image32.getPixel32(1, 2), geoRed);
    EXPECT_EQ(text.tofsx, 40);
    EXPECT_EQ(text.tofsy, 50);
    // The rectangle follows the same rule as a pixel block, with x = 200 - 20 - 40 = 140. A point
    // has no extent, so it becomes (200 - y, x): (10, 20) goes to (180, 10). The rotation angle
    // isn't changed by a quarter turn.
    EXPECT_EQ(object->rect, TRect(140, 10, 40, 50));
    EXPECT_DOUBLE_EQ(object->points[0].x, 180.0);
    EXPECT_DOUBLE_EQ(object->points[0].y, 10.0);
    EXPECT_DOUBLE_EQ(object->points[1].x, 140.0);
    EXPECT_DOUBLE_EQ(object->points[1].y, 60.5);
    EXPECT_DOUBLE_EQ(object->rotation, 0.25);
    EXPECT_EQ(vector.getWidth(), 200);
    EXPECT_EQ(vector.getHeight(), 300);

    // Mirroring the now 200 x 300 canvas reverses the angle.
    ASSERT_TRUE(doc.rotateCanvas(2, nullptr));
    // Mirrored in a width of 200, the rectangle's x becomes 200 - 140 - 40 = 20 and the point's x
    // becomes 200 - 180 = 20.
    EXPECT_EQ(object->rect, TRect(20, 10, 40, 50));
    EXPECT_DOUBLE_EQ(object->points[0].x, 20.0);
    EXPECT_DOUBLE_EQ(object->rotation, -0.25);
}
