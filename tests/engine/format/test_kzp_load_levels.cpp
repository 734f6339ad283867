#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include "engine/base/thread_count.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/layer_levels_expect.h"

namespace {

using tolv::CMangaLayer;

// Six 32-bit layers of different content (one with the edge effect, whose images are built from
// the levels too) over more tiles than the pool has threads.
void levelsPage(tolv::CMangaDocument& doc)
{
    ASSERT_TRUE(doc.clearToEmpty(900, 700));
    for (int32_t n = 0; n < 6; ++n) {
        int32_t index = -1;
        CMangaLayer* layer = doc.addLayer32(index, false, false);
        ASSERT_NE(layer, nullptr);
        layer->image32.fillRect(n * 90, n * 70, 400, 300, 0xFF000000u | uint32_t(n * 0x203040));
        for (int32_t y = n; y < 700; y += 5)
            for (int32_t x = (y * 7 + n) % 11; x < 900; x += 13)
                layer->image32.setPixel(x, y, uint32_t(0x40 + n * 30) << 24 | uint32_t(x * 977 + y * 31));
        if (n == 3)
            layer->setEdgeEffect(1);
        layer->rebuildPyramid();
    }
}

struct TLoadedLevels {
    tolv::CMangaDocument doc {nullptr, nullptr};
};

std::unique_ptr<TLoadedLevels> loadLevels(const std::u16string& path)
{
    auto loaded = std::make_unique<TLoadedLevels>();
    tolv::TLoadOption option;
    EXPECT_TRUE(tolv::loadKzpFile(loaded->doc, path, nullptr, option, nullptr));
    return loaded;
}

// A load builds the levels of all its layers together on the pool: they are the levels each
// layer's own rebuild gives, serially and on 1, 2 and 8 threads.
TEST(KzpLoadLevels, LevelsOfALoadAreEachLayersOwnRebuildOnAnyThreadCount)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::u16string path = QDir(dir.path()).filePath("levels.kzp").toStdU16String();
    {
        tolv::CMangaDocument doc(nullptr, nullptr);
        levelsPage(doc);
        tolv::TSaveOption option;
        ASSERT_TRUE(tolv::saveKzpFileInFolder(doc, path, dir.path().toStdU16String(), option));
    }
    GlobalPoolGuard poolGuard;
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(false);
    const std::unique_ptr<TLoadedLevels> serial = loadLevels(path);
    // The reference: every layer rebuilt on its own after the load.
    const std::unique_ptr<TLoadedLevels> rebuilt = loadLevels(path);
    for (int32_t i = 0; i < rebuilt->doc.layers.count(); ++i)
        rebuilt->doc.layers.at(i)->rebuildPyramid();
    expectSameLayerLevels(serial->doc, rebuilt->doc);
    ASSERT_TRUE(serial->doc.layers.at(3)->hasEdgeEffect());
    EXPECT_GT(serial->doc.layers.at(3)->edgeImage.allocatedTileCount(), 0);
    EXPECT_GT(serial->doc.layers.at(5)->pyramid32.levelAt(1)->allocatedTileCount(), 0);
    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(testing::Message() << "threads " << threads);
        poolGuard.pool()->setMaxThreadCount(threads);
        expectSameLayerLevels(loadLevels(path)->doc, serial->doc);
    }
    tolv::setMultiThreadEnabled(saved);
}

} // namespace
