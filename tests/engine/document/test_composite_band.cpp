/*
 * Checks that a page composited in bands of 128 rows gives the same pixels as one composited
 * whole, and that render options, renders of a single layer or folder, and ink and colour masks
 * draw what they should. The tests build a small CompositeDoc, render it into plain or tiled
 * images, and compare the pixels with another render route or with known colours. In the band
 * calls, page row is band number x 128 + y and page column is x minus the horizontal shift. The
 * two tests that use the thread pool also flip a shared multi-thread switch, so they save its
 * value first and put it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/composite_test_support.h"

#include <vector>

using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRect;
using tolv::TRenderOptions;

namespace {

constexpr uint32_t bandWhite = 0xffffffffu;
// This colour and the next are opaque, so with normal blending the upper layer fully replaces the
// lower one and a uniform result tells which of the two was drawn last.
constexpr uint32_t bandD = 0xff64c832u;
constexpr uint32_t bandS = 0xff96327du;

// Stops at the first differing pixel, so a wrong render gives one message and not thousands. The
// position is printed in decimal because std::hex comes after it; the two colours follow in hex. A
// size mismatch returns false with no message of its own.
bool bandImagesEqual(const CImage32& a, const CImage32& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y)) {
                ADD_FAILURE() << "differs at " << x << ", " << y << ": " << std::hex << a.getPixel(x, y) << " "
                              << b.getPixel(x, y);
                return false;
            }
    return true;
}

// The image sets the range that is compared. getPixel32 also answers for slots that hold a plain
// fill and no tile, so the tile layout plays no part here.
bool bandTilesEqualImage(const CImageTile<CImage32>& tiles, const CImage32& image)
{
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            if (tiles.getPixel32(x, y) != image.getPixel(x, y)) {
                ADD_FAILURE() << "tile pixel differs at " << x << ", " << y;
                return false;
            }
    return true;
}

TRenderOptions bandOptions(uint32_t background)
{
    TRenderOptions options;
    options.background = background;
    return options;
}

// One band job of the parallel test: the band number, its image, and the shared document.
struct TBandJob {
    // Shared by the jobs and not owned; the document must outlive the parallel run.
    tolv::CMangaDocument* doc = nullptr;
    int32_t band = 0;
    // As wide as the 300 pixel page and one band high. Each job writes its own image, so the
    // outputs need no locking.
    CImage32 image{300, 128};
};

// Runs on a pool thread. The slot number from the pool goes on to compositeBand, where it picks
// the scratch buffers in the layers; without it, two bands running at once would share the same
// buffers.
void bandParallelJob(tolv::TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    auto* job = static_cast<TBandJob*>(param->get(slot, batch, id));
    tolv::compositeBand(*job->doc, job->image, bandOptions(bandWhite), job->band, 0, slot);
}

} // namespace

TEST(CompositeBand, BandedRenderEqualsTheFullComposite)
{
    // 290 rows make three bands: 0-127, 128-255 and a last one of just 34 rows, 256-289. 300
    // columns likewise cut the third tile column to 44, so partial bands and partial tiles are
    // both covered.
    CompositeDoc c(300, 290);
    compositetest::buildRichStack(c);
    CImage32 full(300, 290);
    tolv::compositeLayers(c.doc, full, 1.0, bandWhite);

    CImage32 banded(300, 290);
    EXPECT_TRUE(tolv::renderDocumentToImage(c.doc, banded, bandOptions(bandWhite), nullptr));
    EXPECT_TRUE(bandImagesEqual(full, banded));

    CImageTile<CImage32> tiles;
    tiles.resize(300, 290);
    tolv::renderDocumentToTiles(c.doc, tiles, bandOptions(bandWhite));
    EXPECT_TRUE(bandTilesEqualImage(tiles, full));

    // A band composited at a horizontal shift is that part of the composite.
    CImage32 band(128, 128);
    // Band 1 starts at page row 128, and a shift of -100 puts page column 100 at band column 0.
    // The band therefore shows columns 100-227, which lie wholly on the page.
    tolv::renderDocumentBand(c.doc, band, bandOptions(bandWhite), 1, -100);
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x)
            ASSERT_EQ(band.getPixel(x, y), full.getPixel(x + 100, y + 128)) << x << ", " << y;

    // The folder and clip buffers of one job slot serve that job alone.
    for (int32_t i = 0; i < c.doc.layers.count(); ++i) {
        CMangaLayer& layer = c.layer(i);
        layer.image32.allocScratchRows(4);
        layer.image8.allocScratchRows(4);
        layer.image1.allocScratchRows(4);
    }
    CImage32 slotBand(300, 128);
    // Slot 3 is the last of the four slots allocated above.
    tolv::compositeBand(c.doc, slotBand, bandOptions(bandWhite), 1, 0, 3);
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 300; ++x)
            ASSERT_EQ(slotBand.getPixel(x, y), full.getPixel(x, y + 128)) << x << ", " << y;
    EXPECT_EQ(c.layer(10).getCacheImage(3)->width, 300);
    EXPECT_EQ(c.layer(10).getCacheImage(3)->height, 128);
    // Slot 0 still has the 128 pixel width left by the shifted band, so the 300 pixel wide job in
    // slot 3 did not touch it.
    EXPECT_EQ(c.layer(10).getCacheImage(0)->width, 128);
}

// A page wider than the columns the whole-page render composites at a time, with layers moved
// across those columns' edges and pixels that differ in every column: the render, serial and at
// 1, 2 and 8 threads, holds the bytes of its bands composited whole, on an opaque and on a
// transparent background.
TEST(CompositeBand, WholePageRenderHoldsTheWholeBands)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    CompositeDoc c(700, 290);
    compositetest::buildRichStack(c);
    c.layer(0).attributes.ofsx = 240;
    c.layer(4).attributes.ofsx = 380;
    c.layer(6).attributes.ofsx = 250;
    c.layer(11).attributes.ofsx = 400;
    CMangaLayer& stripes = c.add(CMangaLayer::kind32);
    stripes.attributes.alpha = 200;
    stripes.attributes.ofsx = -3;
    // 37 is odd, so the alpha runs through all 256 values before it repeats: column 1 has 37,
    // column 7 has 259 - 256 = 3. The colour part reaches at most 699 x 7919 = 5535381, below
    // 0x1000000, so it never wraps and no two columns share a colour. A column drawn in the wrong
    // place therefore shows up.
    for (int32_t x = 0; x < 700; ++x)
        stripes.image32.fillRect(x, 0, 1, 290, (uint32_t(x * 37 % 256) << 24) | uint32_t(x * 7919 % 0x1000000));
    stripes.rebuildPyramid();
    for (uint32_t background : {bandWhite, 0u}) {
        SCOPED_TRACE(testing::Message() << "background " << std::hex << background);
        const TRenderOptions options = bandOptions(background);
        CImage32 whole(700, 290);
        CImage32 band(700, 128);
        // The reference page is put together from full-width bands. Band 2 is copied to row 256,
        // where 34 of its 128 rows fit on the page, so copy has to drop the rest.
        for (int32_t n = 0; n < 3; ++n) {
            tolv::compositeBand(c.doc, band, options, n, 0, -1);
            whole.copy(0, n * 128, band);
        }
        tolv::setMultiThreadEnabled(false);
        CImage32 serial(700, 290);
        EXPECT_TRUE(tolv::renderDocumentToImage(c.doc, serial, options, nullptr));
        EXPECT_TRUE(bandImagesEqual(whole, serial));
        tolv::setMultiThreadEnabled(true);
        // One thread with the switch on is a case of its own, separate from the serial render
        // above with the switch off.
        for (int threads : {1, 2, 8}) {
            SCOPED_TRACE(testing::Message() << "threads " << threads);
            guard.pool()->setMaxThreadCount(threads);
            CImage32 parallel(700, 290);
            EXPECT_TRUE(tolv::renderDocumentToImage(c.doc, parallel, options, nullptr));
            EXPECT_TRUE(bandImagesEqual(whole, parallel));
        }
    }
    tolv::setMultiThreadEnabled(saved);
}

TEST(CompositeBand, ProgressFormRendersOnlyTheBandsMeetingTheRows)
{
    struct Case {
        int32_t y0;
        int32_t h;
        int32_t firstBand;
        int32_t lastBand;
    };
    // A band ending exactly at y0 still counts.
    const Case cases[] = {{300, 10, 2, 2}, {384, 10, 2, 3}, {0, 1280, 0, 9}, {1270, 100, 9, 9}};
    // Worked cases: rows 300-309 lie in band 2 (256-383). Row 384 opens band 3, and band 2, which
    // ends there, is rendered too. The last case asks for rows up to 1370 on a page of 1280, and
    // the result stops at band 9.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y0);
        CompositeDoc c(128, 1280);
        c.add32(bandS);
        CImageTile<CImage32> tiles;
        tiles.resize(128, 1280);
        EXPECT_TRUE(tolv::renderDocumentToTilesProgress(c.doc, tiles, bandOptions(0), k.y0, k.h, nullptr));
        // Samples one pixel inside each of the 1280 / 128 = 10 tiles. The tiles start out empty,
        // so a band that was skipped reads 0.
        for (int32_t row = 0; row < 10; ++row) {
            const uint32_t expected = row >= k.firstBand && row <= k.lastBand ? bandS : 0u;
            EXPECT_EQ(tiles.getPixel32(5, row * 128 + 7), expected) << row;
            // Uniform bands are folded back into fills.
            EXPECT_EQ(tiles.tileAt(0, row), nullptr) << row;
        }
    }
}

TEST(CompositeBand, TransparentBandsStayUnallocated)
{
    CompositeDoc c(300, 290);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    // The square covers rows 140-149, so it falls in band 1 and tile (0, 1), the one tile of the 3
    // x 3 grid expected to be allocated. The background has to be transparent for this, since an
    // opaque one would give the other bands content.
    CompositeDoc::paint(layer, 0, 140, 10, 10, bandS);
    CImageTile<CImage32> tiles;
    tiles.resize(300, 290);
    tolv::renderDocumentToTiles(c.doc, tiles, bandOptions(0));
    EXPECT_EQ(tiles.allocatedTileCount(), 1);
    EXPECT_NE(tiles.tileAt(0, 1), nullptr);
    EXPECT_EQ(tiles.getPixel32(5, 145), bandS);
    EXPECT_EQ(tiles.getPixel32(15, 145), 0u);
}

TEST(CompositeBand, DraftsAreLeftOutUnlessIncluded)
{
    CompositeDoc c(128, 128);
    c.add32(bandD);
    // The draft is opaque and lies on top, so any trace of it would replace the colour below.
    c.add32(bandS).attributes.draft = 1;
    CImage32 band(128, 128);
    TRenderOptions options = bandOptions(bandWhite);
    tolv::renderDocumentBand(c.doc, band, options, 0, 0);
    EXPECT_TRUE(band.isUniformValue(bandD));
    options.includeDrafts = 1;
    tolv::renderDocumentBand(c.doc, band, options, 0, 0);
    EXPECT_TRUE(band.isUniformValue(bandS));

    // A layer inside a draft folder is a draft too.
    CompositeDoc f(128, 128);
    f.add32(bandD);
    // The last argument is the id of the parent folder. Ids count up from 1 in the order of
    // adding, so the folder added next gets 3; another layer added before it would break the link.
    f.add32(bandS, 1, 3);
    f.addFolder(1).attributes.draft = 1;
    tolv::renderDocumentBand(f.doc, band, bandOptions(bandWhite), 0, 0);
    EXPECT_TRUE(band.isUniformValue(bandD));
}

TEST(CompositeBand, FolderAloneRendersUnclippedAndKeepsItsFlags)
{
    CompositeDoc c(128, 128);
    CMangaLayer& base = c.add(CMangaLayer::kind32); // id 1
    // Covers the left half alone. In the whole document the clipped folder would show just there,
    // so a folder colour in the right half means that clipping was left out.
    CompositeDoc::paint(base, 0, 0, 64, 128, bandD);
    c.add32(bandS, 1, 3);                 // id 2
    CMangaLayer& folder = c.addFolder(1); // id 3
    folder.attributes.clipping = 1;
    c.add32(0xff0000ffu); // id 4, outside

    TRenderOptions options = bandOptions(0);
    options.folderId = 3;
    CImage32 band(128, 128);
    tolv::renderDocumentBand(c.doc, band, options, 0, 0);
    EXPECT_TRUE(band.isUniformValue(bandS));
    // Rendering the folder unclipped must not leave the document changed.
    EXPECT_EQ(folder.attributes.clipping, 1);

    CImageTile<CImage32> tiles;
    // The target has no size yet; the call gives it the size of the canvas.
    tolv::renderLayerToTiles(c.doc, tiles, folder);
    EXPECT_EQ(tiles.width(), 128);
    EXPECT_EQ(tiles.getPixel32(100, 100), bandS);

    // Raster-only leaves out text layers of the folder.
    CMangaLayer& text = c.add(CMangaLayer::kindText, 3);
    CompositeDoc::paint(text, 0, 0, 128, 128, 0xff00ff00u);
    c.doc.layers.move(2, 4);
    // The move shifts the folder from index 2 to 3. The calls below take it by index, so the test
    // stops here if it landed elsewhere.
    ASSERT_EQ(c.layer(3).kind, CMangaLayer::kindFolder);
    tolv::renderFolderRasterToTiles(c.doc, tiles, c.layer(3));
    EXPECT_EQ(tiles.getPixel32(100, 100), bandS);
    // The text is opaque and covers the canvas. Its green appearing here proves that it belongs to
    // the folder, so its absence from the raster render was not an accident of order.
    tolv::renderLayerToTiles(c.doc, tiles, c.layer(3));
    EXPECT_EQ(tiles.getPixel32(100, 100), 0xff00ff00u);
}

TEST(CompositeBand, LayerAloneIntoTiles)
{
    CompositeDoc c(256, 128);
    CMangaLayer& red = c.add(CMangaLayer::kind32);
    red.image32.fillAllTiles(0xffff0000u);
    CImageTile<CImage32> tiles;
    tolv::renderLayerToTiles(c.doc, tiles, red);
    EXPECT_EQ(tiles.getPixel32(0, 0), 0xffff0000u);
    EXPECT_EQ(tiles.getPixel32(255, 127), 0xffff0000u);

    // Coverage layers come out in opaque black whatever their colour.
    CMangaLayer& grey = c.add(CMangaLayer::kind8);
    grey.attributes.color = 0xff00ff00u;
    CompositeDoc::paint(grey, 0, 0, 10, 10, 255);
    tolv::renderLayerToTiles(c.doc, tiles, grey);
    EXPECT_EQ(tiles.getPixel32(5, 5), 0xff000000u);
    // The same target held the red layer before, so a 0 here shows that old content is cleared and
    // not drawn over.
    EXPECT_EQ(tiles.getPixel32(15, 5), 0u);
    CMangaLayer& bits = c.add(CMangaLayer::kind1);
    bits.attributes.color = 0xff00ff00u;
    CompositeDoc::paint(bits, 20, 0, 10, 10, 1);
    tolv::renderLayerToTiles(c.doc, tiles, bits);
    EXPECT_EQ(tiles.getPixel32(25, 5), 0xff000000u);
    EXPECT_EQ(tiles.getPixel32(5, 5), 0u);

    // Text and empty layers leave the target empty and canvas-sized.
    CMangaLayer& text = c.add(CMangaLayer::kindText);
    CompositeDoc::paint(text, 0, 0, 10, 10, 0xff0000ffu);
    tolv::renderLayerToTiles(c.doc, tiles, text);
    EXPECT_FALSE(tiles.hasContent());
    EXPECT_EQ(tiles.width(), 256);
    CMangaLayer& empty = c.add(CMangaLayer::kind32);
    tolv::renderLayerToTiles(c.doc, tiles, empty);
    EXPECT_FALSE(tiles.hasContent());
}

TEST(CompositeBand, OptionsChangeWhatIsDrawn)
{
    CompositeDoc c(128, 128);
    CMangaLayer& grey = c.add(CMangaLayer::kind8);
    grey.attributes.color = 0xffe0e0e0u; // light: luminance above 128
    CompositeDoc::paint(grey, 0, 0, 64, 128, 255);
    CMangaLayer& text = c.add(CMangaLayer::kindText);
    CompositeDoc::paint(text, 64, 0, 64, 64, 0xff0000ffu);
    CImage32 band(128, 128);

    TRenderOptions options = bandOptions(0xff808080u);
    tolv::renderDocumentBand(c.doc, band, options, 0, 0);
    EXPECT_EQ(band.getPixel(0, 0), 0xffe0e0e0u);
    EXPECT_EQ(band.getPixel(64, 0), 0xff0000ffu);
    // The options add up from here on. 0xe0 is 224, above the limit of 128, so the grey turns
    // white and not black.
    options.monochromeColors = 1;
    tolv::renderDocumentBand(c.doc, band, options, 0, 0);
    EXPECT_EQ(band.getPixel(0, 0), 0xffffffffu);
    // Monochrome is still on, so the black result below shows that black coverage wins over it.
    options.blackCoverage = 1;
    options.excludeText = 1;
    tolv::renderDocumentBand(c.doc, band, options, 0, 0);
    EXPECT_EQ(band.getPixel(0, 0), 0xff000000u);
    EXPECT_EQ(band.getPixel(64, 0), 0xff808080u);
}

TEST(CompositeBand, InkCoverageAndColourMask)
{
    CompositeDoc c(512, 512);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 0, 0, 10, 10, 0xff000000u);
    // Columns and rows 400-409 lie in tile (3, 3), since 400 / 128 = 3, far from the first square
    // in tile (0, 0).
    CompositeDoc::paint(layer, 400, 400, 10, 10, 0x80000000u);

    CImageTile<CImage8> ink;
    ink.resize(512, 512);
    EXPECT_TRUE(tolv::renderDocumentToTiles8(c.doc, ink, bandOptions(0), 0, 512, nullptr));
    EXPECT_EQ(ink.getPixel8(5, 5), 255);
    // Black at alpha 0x80 counts as ink in proportion to its alpha, 128 of 255.
    EXPECT_EQ(ink.getPixel8(405, 405), 128);
    EXPECT_EQ(ink.getPixel8(100, 100), 0);
    EXPECT_EQ(ink.allocatedTileCount(), 2);

    // With a reference only the tiles next to its content are composited and marked.
    CImageTile<CImage8> reference;
    reference.resize(512, 512);
    reference.setPixel(5, 5, 1);
    CImageTile<CImage8> near;
    near.resize(512, 512);
    // The reference has content in tile (0, 0) alone. Pixel (405, 405) is several tiles away and
    // stays 0 although it is painted, while (50, 50) is 0 because it matches the given white.
    tolv::renderDocumentColorMask(c.doc, near, &reference, bandOptions(bandWhite), bandWhite);
    EXPECT_EQ(near.getPixel8(5, 5), 255);
    EXPECT_EQ(near.getPixel8(50, 50), 0);
    EXPECT_EQ(near.getPixel8(405, 405), 0);
    CImageTile<CImage8> all;
    all.resize(512, 512);
    tolv::renderDocumentColorMask(c.doc, all, nullptr, bandOptions(bandWhite), bandWhite);
    // The mask marks any difference from the given colour in full: half-transparent black over
    // white is a mid grey, yet it gives 255 and not 128.
    EXPECT_EQ(all.getPixel8(405, 405), 255);
    EXPECT_EQ(all.getPixel8(150, 150), 0);
}

TEST(CompositeBand, OverlaysGoOverTheLayersAndTheRendererReachesTheDocument)
{
    CompositeDoc c(256, 256);
    c.add32(bandD);
    tolv::CMangaOverlayImage* overlay = c.doc.getOverlays().addEmpty();
    ASSERT_NE(overlay, nullptr);
    overlay->image.resize(4, 4);
    overlay->image.fillRect(0, 0, 4, 4, 0xff0000ffu);
    overlay->setPosition(130, 140);

    CImage32 band(128, 128);
    // Band 1 with a shift of -128 starts at page position (128, 128), so the 4 x 4 overlay at
    // (130, 140) covers band pixels (2, 12) to (5, 15). The checks take its first and last pixel
    // and one just outside at either end.
    tolv::renderDocumentBand(c.doc.getRenderer(), band, bandOptions(bandWhite), 1, -128);
    EXPECT_EQ(band.getPixel(2, 12), 0xff0000ffu);
    EXPECT_EQ(band.getPixel(5, 15), 0xff0000ffu);
    EXPECT_EQ(band.getPixel(6, 16), bandD);
    EXPECT_EQ(band.getPixel(1, 12), bandD);

    tolv::CMangaDocumentRenderer detached(nullptr);
    // Cleared first, so that a uniform 0 afterwards proves that a renderer without a document
    // writes nothing, not even the white background.
    band.fill(0);
    tolv::renderDocumentBand(detached, band, bandOptions(bandWhite), 0, 0);
    EXPECT_TRUE(band.isUniformValue(0));
}

TEST(CompositeBand, BandsInParallelSlotsGiveTheSequentialBytes)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    CompositeDoc c(300, 290);
    compositetest::buildRichStack(c);
    for (int32_t i = 0; i < c.doc.layers.count(); ++i) {
        // The jobs pass their slot to compositeBand, so scratch rows must exist for each possible
        // slot before the run starts.
        c.layer(i).image32.allocScratchRows(tolv::parallelBatchSize);
        c.layer(i).image8.allocScratchRows(tolv::parallelBatchSize);
        c.layer(i).image1.allocScratchRows(tolv::parallelBatchSize);
    }
    CImage32 full(300, 290);
    tolv::compositeLayers(c.doc, full, 1.0, bandWhite);

    for (int32_t threads : {1, 2, 8}) {
        guard.pool()->setMaxThreadCount(threads);
        tolv::setMultiThreadEnabled(true);
        // Made anew for each thread count, so no pixels carry over from the previous run. The item
        // list holds plain pointers into this array, which must stay in place until the run has
        // finished.
        TBandJob jobs[3];
        std::vector<void*> items;
        for (int32_t n = 0; n < 3; ++n) {
            jobs[n].doc = &c.doc;
            jobs[n].band = n;
            items.push_back(&jobs[n]);
        }
        tolv::runParallelForEach(bandParallelJob, items, nullptr);
        // Band 2 reaches past the end of the page, so just its first 290 - 256 = 34 rows are
        // compared.
        for (int32_t n = 0; n < 3; ++n)
            for (int32_t y = 0; y < 128 && n * 128 + y < 290; ++y)
                for (int32_t x = 0; x < 300; ++x)
                    ASSERT_EQ(jobs[n].image.getPixel(x, y), full.getPixel(x, n * 128 + y))
                        << threads << " threads, band " << n << " at " << x << ", " << y;
    }
    tolv::setMultiThreadEnabled(saved);
}

TEST(CompositeBand, VectorObjectsAreRenderedInEachBand)
{
    CompositeDoc c(256, 256);
    c.add32(bandD);
    CMangaLayer& vector = c.add(CMangaLayer::kindVector);
    // Rows 120-139 cross the band edge at 128, so band 0 must draw the first 8 rows and band 1 the
    // other 12.
    c.addRect(vector, 0xffff0000u, TRect(10, 120, 20, 20));
    // Hidden, so the area from (100, 100) to (149, 149) must keep the colour of the layer below.
    c.addRect(vector, 0xff0000ffu, TRect(100, 100, 50, 50))->prop.visible = 0;

    CImage32 image(256, 256);
    tolv::renderDocumentToImage(c.doc, image, bandOptions(bandWhite), nullptr);
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x)
            ASSERT_EQ(image.getPixel(x, y), TRect(10, 120, 20, 20).contains(x, y) ? 0xffff0000u : bandD)
                << x << ", " << y;
}
