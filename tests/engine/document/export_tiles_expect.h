#pragma once

// The reference a tiled export is held to: every band composited whole by the layer-stack walk
// and stored with storeBandRow; targets that already hold something; and an export held to them.

#include <gtest/gtest.h>

#include <QThreadPool>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/tile/tile_slots_expect.h"

namespace exporttest {

inline void storeWholeBands(tolv::CMangaDocument& doc, tolv::CImageTile<tolv::CImage32>& target,
                            const tolv::TRenderOptions& options)
{
    tolv::CImage32 band(doc.width, 128);
    for (int32_t n = 0; n < target.tilesY(); ++n) {
        tolv::renderDocumentBand(doc, band, options, n, 0);
        ASSERT_TRUE(target.storeBandRow(n, band));
    }
}

// Slots already holding something before an export: a fill, and a tile with a pattern.
inline void occupySlots(tolv::CImageTile<tolv::CImage32>& target)
{
    target.setTileFill(0, 0, 0x01020304u);
    tolv::CImage32* tile = target.tileForWrite(1, 1);
    ASSERT_NE(tile, nullptr);
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x)
            tile->setPixel(x, y, (x * 3u + y * 5u) << 20);
}

// An export of the page into a target of the page's size (its slots occupied first when asked),
// serially or on that many of the pool's threads, leaves what storing whole bands leaves: the same
// slots, fills and pixels and as many tiles. The caller restores the multi-thread switch.
inline void expectExportStoresWholeBands(tolv::CMangaDocument& doc, const tolv::TRenderOptions& options, bool occupied,
                                         int threads, QThreadPool* pool)
{
    tolv::CImageTile<tolv::CImage32> expected;
    tolv::CImageTile<tolv::CImage32> got;
    ASSERT_TRUE(expected.resize(doc.width, doc.height));
    ASSERT_TRUE(got.resize(doc.width, doc.height));
    if (occupied) {
        occupySlots(expected);
        occupySlots(got);
    }
    tolv::setMultiThreadEnabled(false);
    storeWholeBands(doc, expected, options);
    tolv::setMultiThreadEnabled(threads > 0);
    if (threads > 0)
        pool->setMaxThreadCount(threads);
    tolv::renderDocumentToTiles(doc, got, options);
    expectSameTileSlots(got, expected);
    EXPECT_EQ(got.allocatedTileCount(), expected.allocatedTileCount());
}

} // namespace exporttest
