#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "engine/document/layer_stroke_levels.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/layer_levels_expect.h"
#include "tests/engine/tile/tile_slots_expect.h"

namespace {

using tolv::CMangaLayer;

// Six 32-bit layers of different content (one with the edge effect, whose images are built from
// the levels too) over more tiles than the pool has threads, and a 1-bit layer on top.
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
    int32_t index = -1;
    CMangaLayer* ink = doc.addLayer1(index, false);
    ASSERT_NE(ink, nullptr);
    for (int32_t y = 3; y < 700; y += 4)
        for (int32_t x = (y * 5) % 9; x < 900; x += 3)
            ink->image1.setPixel(x, y, 1);
    ink->rebuildPyramid();
}

constexpr int32_t levelsInkLayer = 6;

// The 1-bit layer's coverage levels and thumbnail mask are the same in both documents.
void expectSameInkLevels(const tolv::CMangaDocument& got, const tolv::CMangaDocument& expected)
{
    const CMangaLayer& a = *got.layers.at(levelsInkLayer);
    const CMangaLayer& b = *expected.layers.at(levelsInkLayer);
    ASSERT_EQ(b.kind, CMangaLayer::kind1);
    for (int32_t k = 1; k < tolv::CMipmapTile::levelCount; ++k)
        expectSameTileSlots(*a.pyramid1.levelAt(k), *b.pyramid1.levelAt(k));
    ASSERT_EQ(a.thumbnailMask.width, b.thumbnailMask.width);
    ASSERT_EQ(a.thumbnailMask.height, b.thumbnailMask.height);
    for (int32_t y = 0; y < b.thumbnailMask.height; ++y)
        for (int32_t x = 0; x < b.thumbnailMask.width; ++x)
            ASSERT_EQ(a.thumbnailMask.getPixel(x, y), b.thumbnailMask.getPixel(x, y)) << x << ", " << y;
}

std::u16string savedLevelsPage(const QTemporaryDir& dir)
{
    const std::u16string path = QDir(dir.path()).filePath("levels.kzp").toStdU16String();
    tolv::CMangaDocument doc(nullptr, nullptr);
    levelsPage(doc);
    tolv::TSaveOption option;
    EXPECT_TRUE(tolv::saveKzpFileInFolder(doc, path, dir.path().toStdU16String(), option));
    return path;
}

struct TLoadedLevels {
    tolv::CMangaDocument doc{nullptr, nullptr};
};

std::unique_ptr<TLoadedLevels> loadLevels(const std::u16string& path)
{
    auto loaded = std::make_unique<TLoadedLevels>();
    tolv::TLoadOption option;
    EXPECT_TRUE(tolv::loadKzpFile(loaded->doc, path, nullptr, option, nullptr));
    return loaded;
}

// Every layer rebuilt on its own, as a load used to leave it.
std::unique_ptr<TLoadedLevels> loadRebuilt(const std::u16string& path)
{
    std::unique_ptr<TLoadedLevels> rebuilt = loadLevels(path);
    for (int32_t i = 0; i < rebuilt->doc.layers.count(); ++i)
        rebuilt->doc.layers.at(i)->rebuildPyramid();
    return rebuilt;
}

// A load leaves the levels and thumbnails of its plain 32-bit and 1-bit layers to their first
// reader, and builds those of the layer with the edge effect (drawn from its pixels at every
// zoom) at once. Once read, the levels and thumbnails are those of each layer's own rebuild,
// serially and on 1, 2 and 8 threads.
TEST(KzpLoadLevels, LevelsOfALoadAreOwedToTheirReaderAndThenEachLayersOwnRebuild)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::u16string path = savedLevelsPage(dir);
    GlobalPoolGuard poolGuard;
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(false);
    const std::unique_ptr<TLoadedLevels> serial = loadLevels(path);
    for (int32_t i = 0; i < serial->doc.layers.count(); ++i) {
        const CMangaLayer& layer = *serial->doc.layers.at(i);
        EXPECT_EQ(layer.isPyramidOwed(), i != 3) << i;
        EXPECT_EQ(layer.hasOwedLevels(), i != 3) << i;
    }
    EXPECT_EQ(serial->doc.layers.at(5)->pyramid32.levelAt(1)->allocatedTileCount(), 0);
    // The first display at full size reads no reduced level and leaves the debt; at half size it
    // settles every layer.
    tolv::settleLayerLevels(serial->doc, 0);
    EXPECT_TRUE(serial->doc.layers.at(5)->isPyramidOwed());
    tolv::settleLayerLevels(serial->doc, 1);
    for (int32_t i = 0; i < serial->doc.layers.count(); ++i)
        EXPECT_FALSE(serial->doc.layers.at(i)->hasOwedLevels()) << i;
    const std::unique_ptr<TLoadedLevels> rebuilt = loadRebuilt(path);
    expectSameLayerLevels(serial->doc, rebuilt->doc);
    expectSameInkLevels(serial->doc, rebuilt->doc);
    ASSERT_TRUE(serial->doc.layers.at(3)->hasEdgeEffect());
    EXPECT_GT(serial->doc.layers.at(3)->edgeImage.allocatedTileCount(), 0);
    EXPECT_GT(serial->doc.layers.at(5)->pyramid32.levelAt(1)->allocatedTileCount(), 0);
    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(testing::Message() << "threads " << threads);
        poolGuard.pool()->setMaxThreadCount(threads);
        const std::unique_ptr<TLoadedLevels> loaded = loadLevels(path);
        tolv::settleLayerLevels(loaded->doc, 7);
        expectSameLayerLevels(loaded->doc, serial->doc);
        expectSameInkLevels(loaded->doc, serial->doc);
    }
    tolv::setMultiThreadEnabled(saved);
}

// Whoever reads an owed layer first sees what the eager rebuild gives: the reduced composite, a
// thumbnail redraw, a copy or a snapshot of the layer (which take the debt along), and a change
// of pixels made while the levels were owed.
TEST(KzpLoadLevels, EveryFirstReaderOfOwedLevelsSeesTheEagerRebuild)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::u16string path = savedLevelsPage(dir);
    const std::unique_ptr<TLoadedLevels> rebuilt = loadRebuilt(path);
    {
        SCOPED_TRACE("composite at a quarter");
        const std::unique_ptr<TLoadedLevels> loaded = loadLevels(path);
        tolv::CImage32 got(225, 175);
        tolv::CImage32 expected(225, 175);
        tolv::compositeLayers(loaded->doc, got, 0.25, 0xFFFFFFFFu);
        tolv::compositeLayers(rebuilt->doc, expected, 0.25, 0xFFFFFFFFu);
        for (int32_t y = 0; y < expected.height; ++y)
            for (int32_t x = 0; x < expected.width; ++x)
                ASSERT_EQ(got.getPixelUnchecked(x, y), expected.getPixelUnchecked(x, y)) << x << ", " << y;
        expectSameLayerLevels(loaded->doc, rebuilt->doc);
    }
    {
        SCOPED_TRACE("thumbnail redraws");
        const std::unique_ptr<TLoadedLevels> loaded = loadLevels(path);
        for (int32_t i = 0; i < loaded->doc.layers.count(); ++i)
            loaded->doc.layers.at(i)->updateThumbnailRect(0, 0, 10, 10);
        expectSameLayerLevels(loaded->doc, rebuilt->doc);
        expectSameInkLevels(loaded->doc, rebuilt->doc);
    }
    {
        SCOPED_TRACE("copies and snapshots");
        const std::unique_ptr<TLoadedLevels> loaded = loadLevels(path);
        tolv::CMangaDocument copy(nullptr, nullptr);
        ASSERT_TRUE(copy.clearToEmpty(900, 700));
        tolv::CMangaDocument snapshot(nullptr, nullptr);
        ASSERT_TRUE(snapshot.shareFrom(loaded->doc));
        for (int32_t i = 0; i < loaded->doc.layers.count(); ++i) {
            int32_t index = -1;
            CMangaLayer* layer = copy.addLayer32(index, false, false);
            ASSERT_NE(layer, nullptr);
            CMangaLayer::copyFrom(*layer, *loaded->doc.layers.at(i), &copy);
            EXPECT_EQ(layer->isPyramidOwed(), i != 3) << i;
            EXPECT_EQ(snapshot.layers.at(i)->isPyramidOwed(), i != 3) << i;
        }
        tolv::settleLayerLevels(copy, 7);
        tolv::settleLayerLevels(snapshot, 7);
        expectSameLayerLevels(copy, rebuilt->doc);
        expectSameInkLevels(copy, rebuilt->doc);
        expectSameLayerLevels(snapshot, rebuilt->doc);
        EXPECT_TRUE(loaded->doc.layers.at(5)->isPyramidOwed());
    }
    {
        SCOPED_TRACE("pixels changed while owed");
        const std::unique_ptr<TLoadedLevels> loaded = loadLevels(path);
        const std::unique_ptr<TLoadedLevels> changed = loadRebuilt(path);
        for (TLoadedLevels* doc : {loaded.get(), changed.get()}) {
            CMangaLayer& layer = *doc->doc.layers.at(5);
            layer.image32.fillRect(300, 200, 257, 131, 0xFF10E0A0u);
            layer.updatePyramidRect(300, 200, 257, 131);
            layer.updateStrokeRect(300, 200, 257, 131);
            layer.finishStrokeRect(300, 200, 257, 131);
        }
        EXPECT_FALSE(loaded->doc.layers.at(5)->isPyramidOwed());
        tolv::settleLayerLevels(loaded->doc, 7);
        expectSameLayerLevels(loaded->doc, changed->doc);
    }
}

} // namespace
