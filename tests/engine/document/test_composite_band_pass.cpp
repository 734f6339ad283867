#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/composite_test_support.h"
#include "tests/engine/document/export_tiles_expect.h"

using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRenderOptions;

namespace {

constexpr uint32_t bandPassWhite = 0xffffffffu;

// 384 x 300 on white with one square inside tile (1, 1): tile rows 0 and 1 are whole, row 2 is
// cut at row 300.
void bandPassBuildSparse(CompositeDoc& c)
{
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 150, 150, 20, 20, 0xc0306090u);
    CMangaLayer& multiply = c.add(CMangaLayer::kind32);
    multiply.attributes.mode = 7;
    CompositeDoc::paint(multiply, 160, 140, 30, 10, 0xff8080ffu);
}

struct TBandPassRender {
    CImageTile<CImage32> tiles;
    CImageTile<CImage8> ink;
    CImage32 image;
};

void bandPassRender(CompositeDoc& c, TBandPassRender& out)
{
    TRenderOptions options;
    options.background = bandPassWhite;
    ASSERT_TRUE(out.tiles.resize(c.doc.width, c.doc.height));
    ASSERT_TRUE(out.ink.resize(c.doc.width, c.doc.height));
    ASSERT_TRUE(out.image.resize(c.doc.width, c.doc.height));
    tolv::renderDocumentToTiles(c.doc, out.tiles, options);
    EXPECT_TRUE(tolv::renderDocumentToTiles8(c.doc, out.ink, options, 0, c.doc.height, nullptr));
    EXPECT_TRUE(tolv::renderDocumentToImage(c.doc, out.image, options, nullptr));
}

} // namespace

// The whole-page renders give the serial bytes and the same tile layout on the parallel path at
// 1, 2 and 8 threads, and the tiled export equals the plain image.
TEST(CompositeBandPass, ParallelBandsGiveTheSerialPage)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    // Kind 2: twelve bands with content in every one, and layers whose images have row buffers
    // for four job slots only, which the pass must make up before its jobs start.
    for (int kind = 0; kind < 3; ++kind) {
        const bool sparse = kind == 1;
        SCOPED_TRACE(kind == 0 ? "rich 300 x 290" : sparse ? "sparse 384 x 300" : "tall 300 x 1500");
        CompositeDoc c(sparse ? 384 : 300, kind == 0 ? 290 : kind == 1 ? 300 : 1500);
        if (sparse)
            bandPassBuildSparse(c);
        else
            compositetest::buildRichStack(c);
        if (kind == 2) {
            c.add32(0x80336699u, 7);
            CMangaLayer& grey = c.add(CMangaLayer::kind8);
            grey.attributes.color = 0xff802040u;
            CompositeDoc::paint(grey, 0, 0, 300, 1500, 120);
            for (int32_t i = 0; i < c.doc.layers.count(); ++i) {
                c.layer(i).image32.allocScratchRows(4);
                c.layer(i).image8.allocScratchRows(4);
                c.layer(i).image1.allocScratchRows(4);
            }
        }
        tolv::setMultiThreadEnabled(false);
        TBandPassRender serial;
        bandPassRender(c, serial);
        for (int32_t y = 0; y < c.doc.height; ++y)
            for (int32_t x = 0; x < c.doc.width; ++x)
                ASSERT_EQ(serial.tiles.getPixel32(x, y), serial.image.getPixel(x, y)) << x << ", " << y;
        if (sparse) {
            // Worked by hand: the painted tile and the three cut tiles of the last row.
            EXPECT_EQ(serial.tiles.allocatedTileCount(), 4);
            EXPECT_NE(serial.tiles.tileAt(1, 1), nullptr);
            uint32_t fill = 0;
            EXPECT_EQ(serial.tiles.tileAndFill(2, 1, fill), nullptr);
            EXPECT_EQ(fill, bandPassWhite);
        }
        tolv::setMultiThreadEnabled(true);
        for (int threads : {1, 2, 8}) {
            SCOPED_TRACE(testing::Message() << "threads " << threads);
            guard.pool()->setMaxThreadCount(threads);
            TBandPassRender parallel;
            bandPassRender(c, parallel);
            expectSameTileSlots(parallel.tiles, serial.tiles);
            expectSameTileSlots(parallel.ink, serial.ink);
            ASSERT_EQ(std::memcmp(parallel.image.rowRead(0), serial.image.rowRead(0),
                                  size_t(serial.image.stride) * size_t(serial.image.height)),
                      0);
        }
    }
    tolv::setMultiThreadEnabled(saved);
}

// The export composites tile by tile into the target: the slots, fills and whole tiles (their
// pixels past the page's edge too) are what storing whole composited bands leaves, on an opaque
// and on a transparent background, into empty slots and into slots that already hold something,
// serially and at 8 threads. A page with a vector layer goes band by band and gives the same.
TEST(CompositeBandPass, TileByTileExportStoresWhatTheBandsStore)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    for (int page = 0; page < 2; ++page) {
        CompositeDoc c(300, 290);
        compositetest::buildRichStack(c);
        if (page == 1) {
            CMangaLayer& vector = c.add(CMangaLayer::kindVector);
            c.addRect(vector, 0xffff0000u, tolv::TRect(100, 120, 150, 20));
        }
        for (uint32_t background : {bandPassWhite, 0u}) {
            for (bool occupied : {false, true}) {
                for (int threads : {0, 8}) {
                    SCOPED_TRACE(testing::Message() << "page " << page << " background " << background << " occupied "
                                                    << occupied << " threads " << threads);
                    TRenderOptions options;
                    options.background = background;
                    exporttest::expectExportStoresWholeBands(c.doc, options, occupied, threads, guard.pool());
                }
            }
        }
    }
    tolv::setMultiThreadEnabled(saved);
}

// An export into an occupied target whose tiles another image holds too (a snapshot of it) gives
// the target what it gives an unshared target, and the other holder keeps every byte it had.
TEST(CompositeBandPass, ExportIntoSharedTilesLeavesTheOtherHolderAlone)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    CompositeDoc c(300, 290);
    compositetest::buildRichStack(c);
    TRenderOptions options;
    options.background = bandPassWhite;
    for (int threads : {0, 8}) {
        SCOPED_TRACE(testing::Message() << "threads " << threads);
        tolv::setMultiThreadEnabled(threads > 0);
        if (threads > 0)
            guard.pool()->setMaxThreadCount(threads);
        CImageTile<CImage32> expected;
        CImageTile<CImage32> got;
        ASSERT_TRUE(expected.resize(c.doc.width, c.doc.height));
        ASSERT_TRUE(got.resize(c.doc.width, c.doc.height));
        exporttest::occupySlots(expected);
        exporttest::occupySlots(got);
        CImageTile<CImage32> holder;
        ASSERT_TRUE(holder.shareFrom(got));
        CImageTile<CImage32> holderBefore;
        ASSERT_TRUE(holderBefore.copyFrom(holder));
        tolv::renderDocumentToTiles(c.doc, expected, options);
        tolv::renderDocumentToTiles(c.doc, got, options);
        expectSameTileSlots(got, expected);
        expectSameTileSlots(holder, holderBefore);
        EXPECT_NE(got.tileAt(1, 1), holder.tileAt(1, 1));
    }
    tolv::setMultiThreadEnabled(saved);
}
