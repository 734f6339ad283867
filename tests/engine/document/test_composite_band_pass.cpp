#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/base/thread_count.h"
#include "engine/document/composite_band.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/composite_test_support.h"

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

// Same slots (tile or fill), same fills, same pixels.
template <class Tile>
void bandPassExpectSameTiles(const CImageTile<Tile>& got, const CImageTile<Tile>& expected)
{
    using Pixel = typename CImageTile<Tile>::Pixel;
    for (int32_t row = 0; row < expected.tilesY(); ++row)
        for (int32_t col = 0; col < expected.tilesX(); ++col) {
            Pixel a = 0;
            Pixel b = 0;
            const Tile* ta = got.tileAndFill(col, row, a);
            const Tile* tb = expected.tileAndFill(col, row, b);
            ASSERT_EQ(ta != nullptr, tb != nullptr) << col << ", " << row;
            if (!ta) {
                EXPECT_EQ(a, b) << col << ", " << row;
                continue;
            }
            for (int32_t y = 0; y < 128; ++y)
                ASSERT_EQ(std::memcmp(ta->rowRead(y), tb->rowRead(y), size_t(ta->stride)), 0) << col << ", " << row;
        }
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
            bandPassExpectSameTiles(parallel.tiles, serial.tiles);
            bandPassExpectSameTiles(parallel.ink, serial.ink);
            ASSERT_EQ(std::memcmp(parallel.image.rowRead(0), serial.image.rowRead(0),
                                  size_t(serial.image.stride) * size_t(serial.image.height)),
                      0);
        }
    }
    tolv::setMultiThreadEnabled(saved);
}
