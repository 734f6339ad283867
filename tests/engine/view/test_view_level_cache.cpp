#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

namespace {

// A 700 x 500 page of five layers (normal, multiply at 200 moved left by 128, a clipping layer,
// 8- and 1-bit ink) shown by three views: one keeping its composite, one compositing every
// render, and one that also renders on one thread, where the composite is made whole and then
// copied into place.
struct LevelCacheScene {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    tolv::CMangaView cached;
    tolv::CMangaView uncached;
    tolv::CMangaView plain;
    std::vector<tolv::CMangaLayer*> layers;

    explicit LevelCacheScene(bool checker)
    {
        settings.viewMarginBand = 0;
        settings.guidesVisible = 0;
        settings.grid.enabled = 0;
        settings.grid.pixelGridVisible = 0;
        document.setCanvasSize(700, 500);
        document.checkerBG = checker ? 1 : 0;
        int32_t index = -1;
        tolv::CMangaLayer* base = document.addLayer32(index, false, false);
        tolv::CMangaLayer* multiply = document.addLayer32(index, false, false);
        multiply->setSize(828, 500);
        multiply->attributes.ofsx = -128;
        multiply->attributes.mode = 2;
        multiply->attributes.alpha = 200;
        tolv::CMangaLayer* clipped = document.addLayer32(index, false, false);
        clipped->attributes.clipping = 1;
        tolv::CMangaLayer* ink8 = document.addLayer8(index, false, 0);
        ink8->attributes.color = 0xff2060c0u;
        tolv::CMangaLayer* ink1 = document.addLayer1(index, false);
        ink1->attributes.color = 0xffc02020u;
        for (int32_t y = 0; y < 500; ++y)
            for (int32_t x = 0; x < 828; ++x) {
                const auto v = uint32_t(x * 7 + y * 13);
                if (x < 700) {
                    const uint32_t alpha = (x / 40 + y / 40) % 3 == 0 ? 0x60u : 0xffu;
                    if ((x / 90 + y / 70) % 4 != 0)
                        base->image32.setPixel(x, y, alpha << 24 | (v * 2654435761u >> 8));
                    if (x > 200 && x < 560 && y > 100 && y < 400)
                        clipped->image32.setPixel(x, y, 0xc0000000u | (v * 40503u & 0xffffffu));
                    ink8->image8.setPixel(x, y, uint8_t((x * y) % 251 < 90 ? (x + y) % 256 : 0));
                    ink1->image1.setPixel(x, y, uint8_t((x % 23 < 3 || y % 31 < 2) ? 1 : 0));
                }
                multiply->image32.setPixel(x, y, 0xff000000u | (v * 97u & 0xffffffu));
            }
        layers = {base, multiply, clipped, ink8, ink1};
        for (tolv::CMangaLayer* layer : layers)
            layer->rebuildPyramid();
        for (tolv::CMangaView* view : views()) {
            view->setDocument(&document);
            view->resize(320, 240, 1.0);
        }
        uncached.levelCache.enabled = false;
        plain.levelCache.enabled = false;
    }

    std::vector<tolv::CMangaView*> views() { return {&cached, &uncached, &plain}; }

    static std::vector<uint32_t> pixels(const tolv::CMangaView& view)
    {
        std::vector<uint32_t> out;
        for (int32_t y = 0; y < view.screenImage.height; ++y)
            for (int32_t x = 0; x < view.screenImage.width; ++x)
                out.push_back(view.screenImage.getPixel(x, y));
        return out;
    }

    // The views render the whole view; the kept composite must have served.
    void expectSameRender(const char* step)
    {
        SCOPED_TRACE(step);
        cached.update();
        uncached.update();
        const bool threads = tolv::isMultiThreadEnabled();
        tolv::setMultiThreadEnabled(false);
        plain.update();
        tolv::setMultiThreadEnabled(threads);
        EXPECT_GT(cached.levelCache.keptTileCount(), 0);
        EXPECT_EQ(pixels(cached), pixels(plain));
        EXPECT_EQ(pixels(uncached), pixels(plain));
    }

    // What a stroke's segment does to a layer's pixels, levels and the document's records.
    void paint(tolv::CMangaLayer& layer, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, bool record)
    {
        layer.image32.fillRect(x, y, w, h, colour);
        layer.updatePyramidRect(x, y, w, h);
        if (record)
            document.invalidateCompositeRect(x + layer.attributes.ofsx, y + layer.attributes.ofsy, w, h);
    }
};

} // namespace

// Every render through the kept composite gives the bytes of compositing the layers afresh: at
// full size and at reduced levels, turned (where the threaded composite and the kept tiles leave
// out what the turned view does not show), mirrored, enlarged, on the checker, with and without threads, after pixels
// changed through each way the view hears of it and after attributes changed without a word to
// the view.
TEST(ViewLevelCache, CachedRendersGiveTheUncachedBytes)
{
    struct Place {
        double zoom, degrees, panX, panY;
        bool mirror = false;
    };
    const Place places[] = {{1, 0, 0, 0},     {0.37, 30, 7, -3},         {0.5, 0, 40, 20},
                            {0.2, 0, 0, 0},   {4, 0, 30, -40},           {1, 90, -120, 60},
                            {1, 45, 10, -20}, {0.6, 200, -30, 15, true}, {0.5, 333, 0, 0}};
    const bool saved = tolv::isMultiThreadEnabled();
    for (const bool threads : {false, true})
        for (const bool checker : {false, true})
            for (const Place& p : places) {
                SCOPED_TRACE(testing::Message() << "zoom " << p.zoom << " turn " << p.degrees << " threads " << threads
                                                << " checker " << checker);
                tolv::setMultiThreadEnabled(threads);
                LevelCacheScene s(checker);
                for (tolv::CMangaView* view : s.views()) {
                    view->transform.setZoom(p.zoom);
                    view->transform.setRotation(p.degrees * std::numbers::pi / 180.0);
                    view->transform.setPan(p.panX, p.panY);
                    view->transform.xFactor = p.mirror ? -1.0 : 1.0;
                }
                s.expectSameRender("first render");
                s.expectSameRender("kept composite");

                s.paint(*s.layers[0], 300, 200, 60, 40, 0xff10e010u, true);
                s.expectSameRender("pixels changed under a recorded rectangle");

                s.paint(*s.layers[1], 400, 250, 50, 50, 0x80ff00ffu, false);
                s.cached.redrawRect(tolv::TRect(400 - 128, 250, 50, 50));
                s.expectSameRender("pixels changed under a redrawn rectangle");

                s.layers[3]->attributes.alpha = 90;
                s.layers[2]->attributes.visible = 0;
                s.expectSameRender("attributes changed");

                s.layers[0]->image32.fillRect(0, 0, 700, 500, 0xff402010u);
                s.layers[0]->rebuildPyramid();
                s.document.invalidateComposite();
                s.expectSameRender("whole layer changed");
            }
    tolv::setMultiThreadEnabled(saved);
}

// An animation or a vector layer is not what the kept composite follows:
// the view composites afresh and keeps nothing new.
TEST(ViewLevelCache, StatesItDoesNotFollowAreCompositedAfresh)
{
    LevelCacheScene s(false);
    s.cached.levelCache.clear();
    s.document.animation.enabled = 1;
    s.cached.update();
    EXPECT_EQ(s.cached.levelCache.keptTileCount(), 0);
    s.document.animation.enabled = 0;
    int32_t index = -1;
    ASSERT_NE(s.document.addVectorLayer(index, false), nullptr);
    s.cached.update();
    EXPECT_EQ(s.cached.levelCache.keptTileCount(), 0);
    s.cached.clearCache();
    s.uncached.update();
    s.cached.update();
    EXPECT_EQ(LevelCacheScene::pixels(s.cached), LevelCacheScene::pixels(s.uncached));
}

// Past its budget the cache frees the tiles the last render did not use, and what it shows stays
// what compositing afresh shows.
TEST(ViewLevelCache, TilesBeyondTheBudgetAreFreedOldestFirst)
{
    LevelCacheScene s(false);
    s.cached.levelCache.tileBudget = 1;
    const double pans[][2] = {{0, 0}, {200, 150}, {-200, -150}, {200, -150}, {0, 0}};
    for (const auto& pan : pans) {
        SCOPED_TRACE(testing::Message() << pan[0] << ", " << pan[1]);
        for (tolv::CMangaView* view : s.views())
            view->transform.setPan(pan[0], pan[1]);
        s.expectSameRender("panned");
        // Only the tiles this render used are left: the 320 x 240 view meets at most 2 x 2.
        EXPECT_EQ(s.cached.levelCache.allocatedTileCount(), s.cached.levelCache.keptTileCount());
        EXPECT_LE(s.cached.levelCache.allocatedTileCount(), 4);
    }
}

// A stroke's change composites again only the tiles under it; the rest of the view comes from the
// kept tiles.
TEST(ViewLevelCache, AChangeCompositesOnlyTheTilesUnderIt)
{
    LevelCacheScene s(false);
    for (tolv::CMangaView* view : s.views())
        view->resize(640, 480, 1.0);
    s.expectSameRender("first render");
    EXPECT_GE(s.cached.levelCache.compositedTileCount(), 4);
    s.expectSameRender("kept");
    EXPECT_EQ(s.cached.levelCache.compositedTileCount(), 0);
    // Canvas (300, 300) lies in cache tile (1, 1) at zoom 1, as do the layer tiles around it.
    s.paint(*s.layers[2], 300, 300, 20, 20, 0xff0000ffu, true);
    s.expectSameRender("painted");
    EXPECT_EQ(s.cached.levelCache.compositedTileCount(), 1);
}
