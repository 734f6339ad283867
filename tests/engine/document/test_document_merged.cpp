/*
 * These tests read the flattened picture of a document through its different routes and check how
 * each treats background, drafts, selections and points off the canvas. Rows and tiles are
 * composited on first request and kept in rowCache and sampleComposite until freeCompositeCache is
 * called, so later painting does not show in them before that. The pixel readers are checked for
 * their blending, their options and what they return where nothing is drawn. The last tests ask
 * which layers draw at a given point.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CMangaLayer;

namespace {

constexpr uint32_t mergedBlue = 0xff336699u;

// A canvas sized through the document, so that the row table and the merged tiles exist.
struct MergedDoc : CompositeDoc {
    MergedDoc(int32_t w, int32_t h) : CompositeDoc(w, h) { doc.setCanvasSize(w, h); }
};

} // namespace

TEST(DocumentMerged, CompositeRowsAreMadeSixtyFourAtATimeAndKept)
{
    MergedDoc c(50, 100);
    CMangaLayer& layer = c.add32(mergedBlue);
    // Rows outside the canvas give null; valid ones are 0 to 99.
    EXPECT_EQ(c.doc.getCompositeRow(100, false), nullptr);
    EXPECT_EQ(c.doc.getCompositeRow(-1, false), nullptr);

    const uint32_t* row = c.doc.getCompositeRow(70, false);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[0], mergedBlue);
    EXPECT_EQ(row[49], mergedBlue);
    // Row 70 lies in the second block of 64, as 70 / 64 = 1, so rows 64 to 127 are due and the
    // canvas cuts them at 99. The first block stays unmade.
    for (int32_t y = 0; y < 100; ++y)
        EXPECT_EQ(c.doc.rowCache[y] != nullptr, y >= 64) << y;

    // A cached row is handed out as it is, not composited again.
    CompositeDoc::paint(layer, 0, 0, 50, 100, 0xff000000u);
    // The same pointer comes back, and row 99, made in the same block, still holds the old blue
    // although the layer is now black.
    EXPECT_EQ(c.doc.getCompositeRow(70, false), row);
    EXPECT_EQ(c.doc.getCompositeRow(99, false)[0], mergedBlue);

    // Freeing drops the rows but keeps the table of 100 entries, so the next request composites
    // again and sees the black paint.
    c.doc.freeCompositeCache();
    ASSERT_EQ(c.doc.rowCacheCount, 100);
    EXPECT_EQ(c.doc.rowCache[70], nullptr);
    EXPECT_EQ(c.doc.getCompositeRow(70, false)[0], 0xff000000u);
}

TEST(DocumentMerged, CompositeRowsStartFromTransparency)
{
    MergedDoc c(20, 10);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 0, 0, 5, 10, mergedBlue);
    const uint32_t* row = c.doc.getCompositeRow(3, false);
    ASSERT_NE(row, nullptr);
    // Column 4 is the last one painted. Column 5 stays at 0, with neither white nor the checker
    // pattern put under it.
    EXPECT_EQ(row[4], mergedBlue);
    EXPECT_EQ(row[5], 0u);
}

TEST(DocumentMerged, SelectionRowsNeedAMaskAndShiftTheSelectedBytes)
{
    MergedDoc c(50, 100);
    c.add32(mergedBlue);
    // Without a selection the request gives null and leaves no row in the cache.
    EXPECT_EQ(c.doc.getCompositeRow(70, true), nullptr);
    EXPECT_EQ(c.doc.rowCache[70], nullptr);

    tolv::CMangaSelection* selection = c.doc.addSelection();
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(selection->mask.resize(50, 100));
    selection->mask.setPixel(5, 70, 255);
    // Pixel 5 starts as ff 33 66 99. Alpha 255 - 127 = 128 (80), 51 + 127 = 178 (b2), 102 + 127 =
    // 229 (e5) and 153 - 127 = 26 (1a), so alpha is shifted like the colours.
    const uint32_t* row = c.doc.getCompositeRow(70, true);
    ASSERT_NE(row, nullptr);
    // Full mask: every byte moves by 127, up below 128 and down from 128.
    EXPECT_EQ(row[5], 0x80b2e51au);
    EXPECT_EQ(row[6], mergedBlue);
}

TEST(DocumentMerged, CompositePixelsComeFromMergedTilesMadeOnDemand)
{
    MergedDoc c(300, 200);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 128, 0, 10, 10, 0xffff0000u);

    // Column 130 belongs to tile 130 / 128 = 1, and only that tile is made.
    EXPECT_EQ(c.doc.getCompositePixel(130, 5), 0xffff0000u);
    EXPECT_EQ(c.doc.sampleComposite.allocatedTileCount(), 1);
    EXPECT_NE(c.doc.sampleComposite.tileAt(1, 0), nullptr);
    // The merged tiles are composited on white.
    EXPECT_EQ(c.doc.getCompositePixel(0, 0), 0xffffffffu);
    // Points off the canvas read 0, unlike empty canvas, which reads white, and they create no
    // tile.
    const std::pair<int32_t, int32_t> outside[] = {{-1, 0}, {300, 0}, {0, 200}, {0, -5}};
    for (auto [x, y] : outside)
        EXPECT_EQ(c.doc.getCompositePixel(x, y), 0u) << x << ", " << y;
    EXPECT_EQ(c.doc.sampleComposite.allocatedTileCount(), 2);

    // A canvas of 300 x 200 has 3 x 2 tiles, so column 3, row 2 and negative indices give null and
    // the tile count stays at 2.
    EXPECT_EQ(c.doc.getMergedTile(3, 0), nullptr);
    EXPECT_EQ(c.doc.getMergedTile(0, 2), nullptr);
    EXPECT_EQ(c.doc.getMergedTile(-1, 0), nullptr);
    EXPECT_EQ(c.doc.sampleComposite.allocatedTileCount(), 2);

    c.doc.freeCompositeCache();
    EXPECT_EQ(c.doc.sampleComposite.allocatedTileCount(), 0);
}

namespace {

struct QuickPixelCase {
    // Serves both as the failure label and as the key by which the build function picks its setup.
    const char* what;
    uint8_t checker;
    uint32_t expected;
};

} // namespace

// The quick merged pixel: modes, opacities and the tree's visibility, never folders' opacity.
TEST(DocumentMerged, QuickMergedPixelBlendsShownLayersOverTheBackground)
{
    // The key must match a branch exactly. One that matches none, such as the first case, leaves
    // the document without layers.
    auto build = [](MergedDoc& c, const char* what) {
        const std::string kind = what;
        if (kind == "black bg") {
            c.doc.background = {0, 0, 0, 255};
        } else if (kind == "half opacity") {
            // Black at opacity 128 over white leaves 255 - 128 = 127, or 7f, in each channel. The
            // next branch gets the same result from the pixel's own alpha.
            c.add32(0xff000000u).attributes.alpha = 128;
        } else if (kind == "half alpha pixel") {
            c.add32(0x80000000u);
        } else if (kind == "hidden folder") {
            // The layer inside is itself shown, so the white result proves that a hidden folder
            // hides its content.
            c.addFolder(1).attributes.visible = 0;
            c.add32(0xff000000u, 1, 1);
        } else if (kind == "pass-through folder") {
            // If the folder's 128 were applied, the pixel would be 7f7f7f as in the half opacity
            // case; the expected result is full black.
            c.addFolder(0, 128);
            c.add32(0xff000000u, 1, 1);
        } else if (kind == "mul") {
            // Grey 80 times blue 0000ff: red and green become 0, and blue is 128 x 255 / 255 =
            // 128, giving 000080.
            c.add32(0xff808080u);
            c.add32(0xff0000ffu, 2);
        } else if (kind == "8-bit") {
            CMangaLayer& layer = c.add(CMangaLayer::kind8);
            layer.attributes.color = 0xff0000ffu;
            CompositeDoc::paint(layer, 0, 0, 4, 4, 255);
        } else if (kind == "1-bit") {
            CMangaLayer& layer = c.add(CMangaLayer::kind1);
            layer.attributes.color = 0xffff0000u;
            CompositeDoc::paint(layer, 0, 0, 4, 4, 1);
        } else if (kind == "masking") {
            // A masking layer paints no colour of its own, so its opaque black does not appear
            // over the white.
            c.add32(0xff000000u).attributes.masking = 1;
        } else if (kind == "offset") {
            // The layer's image starts at (2, 0): canvas pixel (1, 1) is outside it.
            c.add32(0xff000000u).attributes.ofsx = 2;
        }
    };
    const QuickPixelCase cases[] = {
        {"checker, no layer", 1, 0xffffffffu},
        {"black bg", 0, 0xff000000u},
        {"half opacity", 1, 0xff7f7f7fu},
        {"half alpha pixel", 1, 0xff7f7f7fu},
        {"hidden folder", 1, 0xffffffffu},
        {"pass-through folder", 1, 0xff000000u},
        {"mul", 1, 0xff000080u},
        {"8-bit", 1, 0xff0000ffu},
        {"1-bit", 1, 0xffff0000u},
        {"masking", 1, 0xffffffffu},
        {"offset", 1, 0xffffffffu},
    };
    for (const QuickPixelCase& k : cases) {
        // A new document for each case keeps layers and background from carrying over.
        MergedDoc c(4, 4);
        c.doc.checkerBG = k.checker;
        build(c, k.what);
        EXPECT_EQ(c.doc.getMergedPixel(1, 1), k.expected) << k.what;
    }
}

TEST(DocumentMerged, QuickMergedPixelOutsideTheCanvasIsTheBackground)
{
    MergedDoc c(4, 4);
    c.add32(0xff00ff00u);
    c.doc.checkerBG = 0;
    c.doc.background = {0, 0, 0, 255};
    // This reader answers with the background outside the canvas, not with 0 as getCompositePixel
    // does. With the checker on, that background reads as white.
    EXPECT_EQ(c.doc.getMergedPixel(4, 0), 0xff000000u);
    c.doc.checkerBG = 1;
    EXPECT_EQ(c.doc.getMergedPixel(-1, 0), 0xffffffffu);
}

TEST(DocumentMerged, QuickMergedPixelShowsOnlyTheCurrentAnimationFrame)
{
    MergedDoc c(4, 4);
    c.add32(0xffff0000u);
    c.add32(0xff00ff00u);
    c.doc.animation.enabled = 1;
    // Each top-level layer is a frame, counted from the bottom. Frame 0 shows red although the
    // opaque green lies above it.
    c.doc.animation.currentFrame = 0;
    EXPECT_EQ(c.doc.getMergedPixel(0, 0), 0xffff0000u);
    c.doc.animation.currentFrame = 1;
    EXPECT_EQ(c.doc.getMergedPixel(0, 0), 0xff00ff00u);
}

TEST(DocumentMerged, ScaledSampleTakesTheNearestMergedPixel)
{
    MergedDoc c(8, 2);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 0, 0, 4, 2, 0xff000000u);
    CImage32 image;
    // The call sizes the empty image itself. Two source columns go into each output column, so the
    // edge at column 4 falls between outputs 1 and 2, and no grey appears there because nothing is
    // averaged.
    c.doc.sampleMergedScaled(tolv::TRect(0, 0, 8, 2), 4, 1, image);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 1);
    const uint32_t expected[] = {0xff000000u, 0xff000000u, 0xffffffffu, 0xffffffffu};
    for (int32_t j = 0; j < 4; ++j)
        EXPECT_EQ(image.getPixel(j, 0), expected[j]) << j;
}

TEST(DocumentMerged, PixelsThroughTheCompositorFollowTheirOptions)
{
    MergedDoc c(4, 4);
    CMangaLayer& layer = c.add(CMangaLayer::kind1);
    layer.attributes.color = 0xff203040u;
    CompositeDoc::paint(layer, 1, 1, 1, 1, 1);
    c.doc.checkerBG = 1;

    // With the checker on, an empty pixel reads 0 here, as does a point off the canvas. The mono
    // variant below turns the coloured pixel black and gives white for the empty one.
    EXPECT_EQ(c.doc.getMergedPixelAt(1, 1), 0xff203040u);
    EXPECT_EQ(c.doc.getMergedPixelAt(0, 0), 0u);
    EXPECT_EQ(c.doc.getMergedPixelAt(4, 1), 0u);
    EXPECT_EQ(c.doc.getMergedPixelMono(1, 1), 0xff000000u);
    EXPECT_EQ(c.doc.getMergedPixelMono(0, 0), 0xffffffffu);

    uint32_t raw = 1;
    // The third argument asks for mono, the fourth leaves drafts out. The raw output holds the
    // value before white is put under it, hence 0 for an empty pixel.
    EXPECT_EQ(c.doc.getMergedPixelOverWhite(0, 0, false, true, &raw), 0xffffffffu);
    EXPECT_EQ(raw, 0u);
    EXPECT_EQ(c.doc.getMergedPixelOverWhite(1, 1, true, true, &raw), 0xff000000u);
    EXPECT_EQ(raw, 0xff000000u);

    // Once the layer is a draft, getMergedPixelAt no longer sees it, and getMergedPixelOverWhite
    // does so only when its fourth argument is false. The raw pointer may be null.
    layer.attributes.draft = 1;
    EXPECT_EQ(c.doc.getMergedPixelAt(1, 1), 0u);
    EXPECT_EQ(c.doc.getMergedPixelOverWhite(1, 1, false, true, nullptr), 0xffffffffu);
    EXPECT_EQ(c.doc.getMergedPixelOverWhite(1, 1, false, false, &raw), 0xff203040u);
    EXPECT_EQ(raw, 0xff203040u);

    c.doc.checkerBG = 0;
    // With the checker off the background fills empty pixels. Its first component lands in the low
    // byte, so {255, 0, 0, 255} reads as 0xff0000ff.
    c.doc.background = {255, 0, 0, 255};
    EXPECT_EQ(c.doc.getMergedPixelAt(0, 0), 0xff0000ffu);
}

TEST(DocumentMerged, ContrastColourSplitsAtLuminance128)
{
    EXPECT_EQ(tolv::CMangaDocument::contrastColour(0xff7f7f7fu), 0xff000000u);
    EXPECT_EQ(tolv::CMangaDocument::contrastColour(0xff808080u), 0xffffffffu);
}

namespace {

// Bottom to top: a base with one pixel at (2, 2), a layer clipped to it covering everything,
// an 8-bit layer with a pixel at (5, 5), a hidden full layer and a draft 1-bit layer at (2, 2).
void layersAtBuild(CompositeDoc& c)
{
    CMangaLayer& base = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(base, 2, 2, 1, 1, 0xff000000u);
    c.add32(0xffff0000u).attributes.clipping = 1;
    CMangaLayer& grey = c.add(CMangaLayer::kind8);
    // Coverage of 1 out of 255 is enough for the point to count as drawn.
    CompositeDoc::paint(grey, 5, 5, 1, 1, 1);
    c.add32(0xff00ff00u).attributes.visible = 0;
    CMangaLayer& draft = c.add(CMangaLayer::kind1);
    CompositeDoc::paint(draft, 2, 2, 1, 1, 1);
    draft.attributes.draft = 1;
}

} // namespace

TEST(DocumentMerged, LayersAtAPointAreListedTopFirst)
{
    MergedDoc c(8, 8);
    layersAtBuild(c);
    // The seed 99 must vanish, as the list is replaced and not extended.
    std::vector<int32_t> found{99};
    EXPECT_TRUE(c.doc.findLayersAtPoint(2, 2, false, found));
    EXPECT_EQ(found, (std::vector<int32_t>{4, 1, 0}));
    // Passing true leaves out the draft layer 4. The hidden layer 3 is missing either way.
    EXPECT_TRUE(c.doc.findLayersAtPoint(2, 2, true, found));
    EXPECT_EQ(found, (std::vector<int32_t>{1, 0}));
    // The clipping layer covers (5, 5) but its base does not.
    EXPECT_TRUE(c.doc.findLayersAtPoint(5, 5, false, found));
    EXPECT_EQ(found, (std::vector<int32_t>{2}));
    // Column 8 is just past the canvas; the call returns false and also empties the list.
    EXPECT_FALSE(c.doc.findLayersAtPoint(8, 2, false, found));
    EXPECT_TRUE(found.empty());

    // Hiding the base also removes the layer clipped to it, so nothing is left at the point.
    c.layer(0).attributes.visible = 0;
    EXPECT_FALSE(c.doc.findLayersAtPoint(2, 2, true, found));
    EXPECT_TRUE(found.empty());
}

TEST(DocumentMerged, LayersAtAPointReadTextAndVectorLayersWhereTheyDraw)
{
    MergedDoc c(8, 8);
    CMangaLayer& text = c.add(CMangaLayer::kindText);
    // The rendered text image sits at (tofsx, tofsy) on the canvas.
    text.image32.setPixel(1, 1, 0xff000000u);
    // Image pixel (1, 1) lands on canvas (1 + 2, 1 + 3) = (3, 4), the point asked for first below.
    text.tofsx = 2;
    text.tofsy = 3;
    CMangaLayer& vectors = c.add(CMangaLayer::kindVector);
    int32_t index = -1;
    tolv::CMangaVector* box = vectors.vectors.appendNew(index);
    ASSERT_NE(box, nullptr);
    box->document = &c.doc;
    box->prop.kind = tolv::CMangaVector::kindRect;
    box->prop.color = 0xff0000ffu;
    box->rect = tolv::TRect(2, 2, 4, 4);

    std::vector<int32_t> found;
    EXPECT_TRUE(c.doc.findLayersAtPoint(3, 4, false, found));
    EXPECT_EQ(found, (std::vector<int32_t>{1, 0}));
    // At (4, 4) the box still draws, but the single text pixel does not reach it.
    EXPECT_TRUE(c.doc.findLayersAtPoint(4, 4, false, found));
    EXPECT_EQ(found, (std::vector<int32_t>{1}));
    EXPECT_FALSE(c.doc.findLayersAtPoint(7, 7, false, found));
    // The vector layer stays shown, but with its only object hidden it no longer counts at the
    // point.
    box->prop.visible = 0;
    EXPECT_TRUE(c.doc.findLayersAtPoint(3, 4, false, found));
    EXPECT_EQ(found, (std::vector<int32_t>{0}));
}
