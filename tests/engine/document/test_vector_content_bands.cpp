#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/composite_test_support.h"

namespace {

using tolv::CImage32;
using tolv::CMangaVector;

// A vector layer over white whose image object, reduced to 0.45, is drawn from its first level by
// the scaled blends in every band the compositor renders: each band job reads the object's tiles
// through its own row buffer, so the bytes are those of the serial render whatever the threads.
TEST(VectorContentBands, ReducedImagesInParallelBandsGiveTheSerialBytes)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    compositetest::CompositeDoc c(300, 420);
    tolv::CMangaLayer& layer = c.add(tolv::CMangaLayer::kindVector);
    CImage32 pixels(600, 600);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 600; ++x)
            pixels.setPixel(x, y, 0xFF000000u | (uint32_t((x * 7) ^ (y * 3)) & 0x7Fu) << 8 | uint32_t(x & 0xFF));
    tolv::CImageTile<CImage32> tiles;
    ASSERT_TRUE(tiles.setFromImage(pixels));
    int32_t index = -1;
    CMangaVector* object = layer.vectors.appendNew(index);
    ASSERT_NE(object, nullptr);
    object->setDocument(&c.doc);
    object->setImage32(tiles, CMangaVector::kindImage);
    object->setPosition(10, 40);
    object->prop.zoomX = object->prop.zoomY = 0.45;
    object->prop.dpi = int32_t(c.doc.getDpi());
    tolv::TRenderOptions options;
    options.background = 0xFFFFFFFFu;

    tolv::setMultiThreadEnabled(false);
    CImage32 serial(300, 420);
    ASSERT_TRUE(tolv::renderDocumentToImage(c.doc, serial, options, nullptr));
    // The object covers 600 x 0.45 = 270 pixels from (10, 40), across the first three bands.
    EXPECT_EQ(serial.getPixel(9, 100), 0xFFFFFFFFu);
    EXPECT_NE(serial.getPixel(10, 100), 0xFFFFFFFFu);
    EXPECT_NE(serial.getPixel(279, 309), 0xFFFFFFFFu);
    EXPECT_EQ(serial.getPixel(280, 309), 0xFFFFFFFFu);
    EXPECT_EQ(serial.getPixel(279, 310), 0xFFFFFFFFu);
    for (int32_t threads : {1, 2, 8}) {
        guard.pool()->setMaxThreadCount(threads);
        tolv::setMultiThreadEnabled(true);
        CImage32 parallel(300, 420);
        ASSERT_TRUE(tolv::renderDocumentToImage(c.doc, parallel, options, nullptr));
        for (int32_t y = 0; y < 420; ++y)
            for (int32_t x = 0; x < 300; ++x)
                ASSERT_EQ(parallel.getPixel(x, y), serial.getPixel(x, y))
                    << threads << " threads at " << x << ", " << y;
    }
    tolv::setMultiThreadEnabled(saved);
}

} // namespace
