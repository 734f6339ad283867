/*
 * Checks that a PSD decoded on several threads gives the same layers as one decoded serially. One
 * seven-layer page is built and written once; the file is read with threading off as the
 * reference, then with pools of 1, 2 and 8 threads. Each read settles its owed pyramid levels
 * before the comparison, so the levels are compared too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <QDir>
#include <QTemporaryDir>

#include "engine/base/thread_count.h"
#include "engine/document/layer_stroke_levels.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/io/psd_read.h"
#include "engine/io/psd_write.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/layer_levels_expect.h"

namespace {

// Layers of several sizes and opacities, each its own record: they decode on the pool, one a job.
void psdThreadsPage(tolv::CMangaDocument& doc)
{
    ASSERT_TRUE(doc.clearToEmpty(700, 500));
    for (int32_t n = 0; n < 7; ++n) {
        int32_t index = -1;
        tolv::CMangaLayer* layer = doc.addLayer32(index, false, false);
        ASSERT_NE(layer, nullptr);
        layer->image32.fillRect(n * 60 + 3, n * 40 + 5, 300 - n * 20, 200, 0xFF000000u | uint32_t(n * 0x102030));
        // Scattered translucent pixels break up the flat rectangle. The alpha peaks at 0x30 + 6 *
        // 30 = 228 and the colour sum stays below 2^24, so neither spills into other bits.
        for (int32_t y = n; y < 500; y += 6)
            for (int32_t x = (y * 5 + n) % 9; x < 700 - n * 50; x += 11)
                layer->image32.setPixel(x, y, uint32_t(0x30 + n * 30) << 24 | uint32_t(x * 131 + y * 7 + n));
        layer->attributes.alpha = uint8_t(255 - n * 20);
        layer->rebuildPyramid();
    }
}

std::unique_ptr<tolv::CMangaDocument> psdThreadsRead(const std::u16string& path)
{
    auto doc = std::make_unique<tolv::CMangaDocument>(nullptr, nullptr);
    tolv::TPsdReadOptions options;
    EXPECT_TRUE(tolv::readPsd(path, *doc, options, nullptr));
    // The levels wait for their first reader, here a display of every level.
    for (int32_t i = 0; i < doc->layers.count(); ++i)
        EXPECT_TRUE(doc->layers.at(i)->isPyramidOwed()) << i;
    // Settling up to the last level leaves none owed when the documents are compared.
    tolv::settleLayerLevels(*doc, tolv::CMipmapTile::levelCount - 1);
    return doc;
}

TEST(PsdReadThreads, RecordsDecodedOnThePoolGiveTheSerialLayers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::u16string path = QDir(dir.path()).filePath("threads.psd").toStdU16String();
    {
        tolv::CMangaDocument doc(nullptr, nullptr);
        psdThreadsPage(doc);
        tolv::TPsdWriteOptions options;
        ASSERT_TRUE(tolv::writePsd(path, doc, options, nullptr, nullptr, nullptr));
    }
    GlobalPoolGuard poolGuard;
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(false);
    const std::unique_ptr<tolv::CMangaDocument> serial = psdThreadsRead(path);
    ASSERT_EQ(serial->layers.count(), 7);
    EXPECT_EQ(serial->layers.at(6)->attributes.alpha, 255 - 6 * 20);
    // The corner (123, 85) keeps the fill colour 0xFF204060: on layer 2 the scattered rows are 2,
    // 8, ... 80, 86, which miss row 85.
    EXPECT_EQ(serial->layers.at(2)->image32.getPixel32(2 * 60 + 3, 2 * 40 + 5), 0xFF000000u | 2u * 0x102030u);
    // Without tiles at level 1 the comparison below could pass on empty pyramids.
    EXPECT_GT(serial->layers.at(4)->pyramid32.levelAt(1)->allocatedTileCount(), 0);
    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(testing::Message() << "threads " << threads);
        poolGuard.pool()->setMaxThreadCount(threads);
        expectSameLayerLevels(*psdThreadsRead(path), *serial);
    }
    tolv::setMultiThreadEnabled(saved);
}

} // namespace
