#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/view/manga_view.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CMangaLayer;
using tolv::TRect;

namespace {

constexpr uint32_t vcWhite = 0xffffffffu;
constexpr uint32_t vcRed = 0xffff0000u;
constexpr uint32_t vcBlue = 0xff0000ffu;
constexpr uint32_t vcGreen = 0xff00ff00u;

struct ViewCompositeDoc : CompositeDoc {
    tolv::CMangaView view;

    ViewCompositeDoc(int32_t w, int32_t h) : CompositeDoc(w, h) { view.setDocument(&doc); }

    CImage32 composite(int32_t w, int32_t h, const TRect& region, int32_t level, int32_t slot = -1)
    {
        CImage32 out(w, h);
        view.compositor.composite(out, region, level, 1.0 / double(1 << level), false, slot, 0);
        return out;
    }

    // A selection mask of the canvas with the rectangle fully selected.
    void select(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        tolv::CMangaSelection* selection = doc.addSelection();
        selection->mask.resize(doc.width, doc.height);
        selection->mask.fillRect(x, y, w, h, uint8_t(255));
        selection->pyramid.rebuildLevels();
    }
};

} // namespace

TEST(ViewComposite, CheckerSquaresAreHalfACellAndStayOnTheCanvas)
{
    ViewCompositeDoc c(64, 64);
    c.doc.checkerBG = 1;
    const uint32_t one = c.settings.checkerColor1;
    const uint32_t two = c.settings.checkerColor2;
    ASSERT_EQ(c.settings.checkerCellSize, 16);
    // Canvas pixel (x, y) lies on colour 2 when exactly one of x mod 16 < 8, y mod 16 < 8 holds.
    struct {
        int32_t regionX, regionY, x, y;
        uint32_t expected;
    } cases[] = {
        {0, 0, 0, 0, one},
        {0, 0, 7, 0, one},
        {0, 0, 8, 0, two},
        {0, 0, 8, 8, one},
        {0, 0, 3, 9, two},
        // Moving the region by 3 keeps the squares on the canvas: destination x 5 is canvas 8.
        {3, 0, 4, 0, one},
        {3, 0, 5, 0, two},
        {3, 5, 5, 3, one},
    };
    for (const auto& k : cases) {
        const CImage32 out = c.composite(16, 16, TRect(k.regionX, k.regionY, 16, 16), 0);
        EXPECT_EQ(out.getPixel(k.x, k.y), k.expected) << k.regionX << "," << k.regionY << " at " << k.x << "," << k.y;
    }
}

TEST(ViewComposite, LayersLandAtTheRegionsScaledPosition)
{
    ViewCompositeDoc c(512, 512);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 128, 64, 64, 128, vcRed);
    // Level 1: the red rectangle covers canvas 128..191 x 64..191, so destination
    // ((128 - 64) / 2, (64 - 0) / 2) = (32, 32) to (63, 95) of a region starting at (64, 0).
    const CImage32 out = c.composite(128, 128, TRect(64, 0, 256, 256), 1);
    EXPECT_EQ(out.getPixel(32, 32), vcRed);
    EXPECT_EQ(out.getPixel(63, 95), vcRed);
    EXPECT_EQ(out.getPixel(31, 32), vcWhite);
    EXPECT_EQ(out.getPixel(64, 95), vcWhite);
    EXPECT_EQ(out.getPixel(32, 96), vcWhite);
}

// The document's tiled composite is a flattened page with reduced levels of its own, not what the
// view composites: even complete, the view draws the layers.
TEST(ViewComposite, TheDocumentsTiledCompositeIsNotReadByTheView)
{
    ViewCompositeDoc c(256, 256);
    c.add32(vcRed);
    c.doc.composite.resize(256, 256);
    c.doc.composite.fillRect(0, 0, 256, 256, vcBlue);
    c.doc.compositeValid.resize(c.doc.composite.tilesX() * c.doc.composite.tilesY());
    c.doc.compositeValid.setAll(true);
    c.doc.compositeCacheOn = 1;
    ASSERT_TRUE(c.doc.isCompositeCacheComplete());
    EXPECT_EQ(c.composite(8, 8, TRect(0, 0, 8, 8), 0).getPixel(3, 3), vcRed);
}

TEST(ViewComposite, SelectionTintFollowsTheSettingsAndIsOffDuringATransform)
{
    struct {
        uint8_t penMode;
        uint32_t display;
        bool transforming;
        uint32_t inside, outside;
    } cases[] = {
        {1, 1, false, vcRed, vcWhite},                                   // the pen tints the selection
        {0, 1, false, vcWhite, vcWhite},                                 // outline only: no tint
        {0, 2, false, vcWhite, vcBlue},                                  // highlight tints what is not selected
        {0, 3, false, vcWhite, vcBlue},  {1, 1, true, vcWhite, vcWhite}, // never while a transform runs
        {0, 2, true, vcWhite, vcWhite},
    };
    for (const auto& k : cases) {
        ViewCompositeDoc c(128, 128);
        c.select(0, 0, 64, 128);
        c.settings.selectionPenMode = k.penMode;
        c.settings.selectionPenColor = vcRed;
        c.settings.selectionPenOpacity = 255;
        c.settings.selectionDisplay = k.display;
        c.settings.selectionHighlightColor = vcBlue;
        c.settings.selectionHighlightOpacity = 255;
        c.view.floatingTransform.active = k.transforming ? 1 : 0;
        const CImage32 out = c.composite(128, 128, TRect(0, 0, 128, 128), 0);
        EXPECT_EQ(out.getPixel(10, 10), k.inside) << int(k.penMode) << " " << k.display << " " << k.transforming;
        EXPECT_EQ(out.getPixel(100, 10), k.outside) << int(k.penMode) << " " << k.display << " " << k.transforming;
    }
}

TEST(ViewComposite, ClipGroupIsCompositedOnlyWhereItsBaseDrew)
{
    ViewCompositeDoc c(256, 512);
    c.add32(vcBlue);
    CMangaLayer& base = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(base, 40, 140, 5, 4, vcGreen);
    CMangaLayer& clipped = c.add32(vcRed);
    clipped.attributes.clipping = 1;
    const CImage32 out = c.composite(256, 512, TRect(0, 0, 256, 512), 0);
    EXPECT_EQ(out.getPixel(42, 141), vcRed);
    EXPECT_EQ(out.getPixel(39, 141), vcBlue);
    EXPECT_EQ(out.getPixel(42, 144), vcBlue);
    // The base's blend reads only the tile row holding the stroke (rows 128..255), so the group
    // is composited there and not over the whole buffer.
    const TRect* drawn = base.getClipCacheRect(-1);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->y, 128);
    EXPECT_EQ(drawn->h, 128);
}

TEST(ViewComposite, MovedMaskShowsItsContent)
{
    ViewCompositeDoc c(128, 128);
    c.add32(vcBlue);
    CMangaLayer& mask = c.add(CMangaLayer::kind8);
    mask.attributes.masking = 1;
    mask.attributes.maskingType = 1;
    mask.attributes.color = vcGreen;
    CompositeDoc::paint(mask, 0, 0, 64, 128, 255);
    c.doc.layers.setCurrentAndSelectOnly(1);
    // As a mask it erases what lies outside it.
    EXPECT_EQ(c.composite(128, 128, TRect(0, 0, 128, 128), 0).getPixel(100, 5), vcWhite);
    c.view.floatingTransform.moving = 1;
    const CImage32 moving = c.composite(128, 128, TRect(0, 0, 128, 128), 0);
    EXPECT_EQ(moving.getPixel(10, 5), vcGreen);
    EXPECT_EQ(moving.getPixel(100, 5), vcBlue);
}

TEST(ViewComposite, MovePreviewDrawsTheFloatingPixelsAtTheMovedPlace)
{
    ViewCompositeDoc c(256, 256);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    c.doc.layers.setCurrentAndSelectOnly(0);
    tolv::CMangaTransform& t = c.view.floatingTransform;
    t.image32.resize(8, 8);
    t.image32.fillRect(0, 0, 8, 8, vcRed);
    t.pyramid32.rebuildLevels();
    t.moving = 1;
    t.moveOriginX = 20;
    t.moveOriginY = 30;
    t.moveOffsetX = 10.4;
    t.moveOffsetY = -4.6;
    (void)layer;
    // At level 0 from region (4, 2): x = 20 - 4 + floor(10.9) = 26, y = 30 - 2 + floor(-4.1) = 23.
    CImage32 out = c.composite(64, 64, TRect(4, 2, 64, 64), 0);
    EXPECT_EQ(out.getPixel(26, 23), vcRed);
    EXPECT_EQ(out.getPixel(33, 30), vcRed);
    EXPECT_EQ(out.getPixel(25, 23), vcWhite);
    EXPECT_EQ(out.getPixel(34, 30), vcWhite);
    // With Shift held the smaller offset is dropped: y = 30 - 2 = 28.
    c.doc.shiftHeld = 1;
    out = c.composite(64, 64, TRect(4, 2, 64, 64), 0);
    EXPECT_EQ(out.getPixel(26, 28), vcRed);
    EXPECT_EQ(out.getPixel(26, 27), vcWhite);
}

TEST(ViewComposite, TransformPreviewWarpsTheFloatingPixels)
{
    ViewCompositeDoc c(256, 256);
    c.add(CMangaLayer::kind32);
    c.doc.layers.setCurrentAndSelectOnly(0);
    tolv::CMangaTransform& t = c.view.floatingTransform;
    t.image32.resize(16, 8);
    t.image32.fillRect(0, 0, 8, 8, vcRed);
    t.image32.fillRect(8, 0, 8, 8, vcBlue);
    t.pyramid32.rebuildLevels();
    t.active = 1;
    t.x = 40;
    t.y = 50;
    t.w = 16;
    t.h = 8;
    // Unrotated at scale 1 the lifted rectangle lands on (40, 50) - region.
    CImage32 out = c.composite(64, 64, TRect(30, 40, 64, 64), 0);
    EXPECT_EQ(out.getPixel(10, 10), vcRed);
    EXPECT_EQ(out.getPixel(25, 17), vcBlue);
    EXPECT_EQ(out.getPixel(9, 10), vcWhite);
    // Flipped, the halves change places.
    t.flip = 1;
    out = c.composite(64, 64, TRect(30, 40, 64, 64), 0);
    EXPECT_EQ(out.getPixel(10, 10), vcBlue);
    EXPECT_EQ(out.getPixel(25, 17), vcRed);
    // The free mode maps the corners: here a rectangle twice as wide as the source.
    t.flip = 0;
    t.mode = tolv::CMangaTransform::modeFree;
    t.corners[0] = {40, 50};
    t.corners[1] = {72, 50};
    t.corners[2] = {72, 58};
    t.corners[3] = {40, 58};
    out = c.composite(64, 64, TRect(30, 40, 64, 64), 0);
    EXPECT_EQ(out.getPixel(25, 12), vcRed);
    EXPECT_EQ(out.getPixel(26, 12), vcBlue);
    EXPECT_EQ(out.getPixel(41, 17), vcBlue);
    EXPECT_EQ(out.getPixel(42, 17), vcWhite);
}

TEST(ViewComposite, OnlyTheNextOnionSkinFollowsTheBackgroundFrame)
{
    ViewCompositeDoc c(128, 128);
    c.add(CMangaLayer::kind32);
    c.add(CMangaLayer::kind32);
    c.add(CMangaLayer::kind32);
    tolv::CMangaAnimation& animation = c.doc.animation;
    animation.enabled = 1;
    animation.onionSkin = 1;
    animation.backgroundFirst = 1;
    for (auto* image : {&animation.prevImage, &animation.nextImage}) {
        image->resize(128, 128);
        image->fillRect(0, 0, 128, 128, uint8_t(255));
    }
    animation.prevPyramid.rebuildLevels();
    animation.nextPyramid.rebuildLevels();
    c.doc.layers.setCurrentAndSelectOnly(1);
    ASSERT_FALSE(animation.hasPrevOnion(1));
    ASSERT_TRUE(animation.hasNextOnion(1));
    // Green at 64/255 over white: green stays full, red and blue drop.
    const uint32_t p = c.composite(8, 8, TRect(0, 0, 8, 8), 0).getPixel(4, 4);
    EXPECT_EQ((p >> 8) & 0xff, 255u);
    EXPECT_LT((p >> 16) & 0xff, 255u);
    EXPECT_GT((p >> 16) & 0xff, 180u);
}

// The view draws what the reduced composite draws at each display level: the same stack walk,
// folder opacities and masks, from the same pyramid levels.
TEST(ViewComposite, EveryLevelEqualsTheReducedComposite)
{
    ViewCompositeDoc c(300, 290);
    compositetest::buildRichStack(c);
    for (int32_t level = 0; level <= 3; ++level) {
        const CImage32 full = compositetest::compositeAt(c.doc, level, vcWhite);
        const CImage32 view = c.composite(full.width, full.height, TRect(0, 0, 300, 290), level);
        int32_t differing = 0;
        for (int32_t y = 0; y < full.height; ++y)
            for (int32_t x = 0; x < full.width; ++x)
                if (view.getPixel(x, y) != full.getPixel(x, y) && differing++ == 0)
                    ADD_FAILURE() << "level " << level << " first differs at " << x << "," << y << ": " << std::hex
                                  << view.getPixel(x, y) << " " << full.getPixel(x, y);
        EXPECT_EQ(differing, 0) << "level " << level;
    }
}

TEST(ViewComposite, ParallelBandsGiveTheSingleThreadedBytes)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    ViewCompositeDoc c(384, 320);
    c.doc.checkerBG = 1;
    c.add32(0x80336699u);
    CMangaLayer& folder = c.addFolder(8, 200);
    CMangaLayer& inner = c.add(CMangaLayer::kind8, folder.id);
    inner.attributes.color = vcRed;
    CompositeDoc::paint(inner, 30, 40, 200, 130, 180);
    CMangaLayer& base = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(base, 100, 90, 150, 160, 0xc0ffcc00u);
    CMangaLayer& clipped = c.add32(0xff2040e0u, 3);
    clipped.attributes.clipping = 1;
    CMangaLayer& bits = c.add(CMangaLayer::kind1);
    bits.attributes.color = vcBlue;
    CompositeDoc::paint(bits, 7, 200, 300, 33, 1);
    c.select(50, 60, 120, 70);
    c.settings.selectionDisplay = 2;

    struct {
        int32_t w, h, level;
        TRect region;
    } cases[] = {
        {200, 100, 0, TRect(37, 21, 200, 100)}, // strips of 5 rows; bands past the last row are left out
        {190, 150, 1, TRect(-20, 6, 380, 300)}, // strips of 7 rows; the last one is clipped to 3
        {13, 5, 0, TRect(100, 200, 13, 5)},
    };
    for (const auto& k : cases) {
        const double scale = 1.0 / double(1 << k.level);
        CImage32 single(k.w, k.h);
        c.view.compositor.composite(single, k.region, k.level, scale, false, -1, 0);
        for (int32_t threads : {0, 1, 2, 8}) {
            tolv::setMultiThreadEnabled(threads != 0);
            if (threads)
                guard.pool()->setMaxThreadCount(threads);
            CImage32 banded(k.w, k.h);
            banded.fill(0x12345678u);
            c.view.compositor.compositeParallel(banded, k.region, k.level, scale, false);
            for (int32_t y = 0; y < k.h; ++y)
                for (int32_t x = 0; x < k.w; ++x)
                    ASSERT_EQ(banded.getPixel(x, y), single.getPixel(x, y))
                        << threads << " threads, level " << k.level << " at " << x << "," << y;
            // Into a rectangle of a larger image that reaches past its left and bottom edges:
            // the same pixels moved by the rectangle's origin, nothing else written.
            const TRect at(-7, 9, k.w, k.h);
            CImage32 placed(k.w + 3, k.h + 4);
            placed.fill(0x12345678u);
            c.view.compositor.compositeParallel(placed, at, k.region, k.level, scale, false);
            for (int32_t y = 0; y < placed.height; ++y)
                for (int32_t x = 0; x < placed.width; ++x)
                    ASSERT_EQ(placed.getPixel(x, y),
                              at.contains(x, y) ? single.getPixel(x - at.x, y - at.y) : 0x12345678u)
                        << threads << " threads, level " << k.level << " placed at " << x << "," << y;
        }
    }
    EXPECT_EQ(c.view.compositor.bandImages[0].height, 1); // (5 + 23) / 24
    tolv::setMultiThreadEnabled(saved);
}

// Layers drawn straight onto an output that starts opaque take the blends for an opaque canvas:
// the same bytes as blends that look at every alpha, for every mode at several opacities over
// translucent pixels, folders, clip groups and masks, a move in progress and onion skins. On a
// translucent background or the checker the output is not opaque and must not be treated so.
TEST(ViewComposite, OpaqueOutputBlendsGiveTheSameBytes)
{
    ViewCompositeDoc c(300, 290);
    compositetest::buildRichStack(c);
    for (int32_t mode = 1; mode <= 18; ++mode) {
        CMangaLayer& layer = c.add(CMangaLayer::kind32);
        layer.attributes.mode = mode;
        layer.attributes.alpha = uint8_t(255 - 11 * (mode % 4));
        // Alphas from clear through every partial value to opaque along each row, colours
        // varying down the page, in a band of the page per mode.
        for (int32_t y = 0; y < 290; ++y)
            for (int32_t x = (mode * 13) % 40; x < 300; ++x) {
                const auto alpha = uint32_t(std::min(x * 255 / 250, 255));
                layer.image32.setPixel(x, y, alpha << 24 | (uint32_t(x * 31 + y * 17 + mode * 59) * 2654435761u >> 8));
            }
        layer.rebuildPyramid();
    }
    // The active layer moves: its floating pixels are drawn with its own record.
    c.doc.layers.setCurrentAndSelectOnly(20);
    tolv::CMangaTransform& t = c.view.floatingTransform;
    t.image32.resize(40, 30);
    t.image32.fillRect(0, 0, 40, 30, 0x90c04020u);
    t.pyramid32.rebuildLevels();
    t.moveOriginX = 50;
    t.moveOriginY = 60;
    tolv::CMangaAnimation& animation = c.doc.animation;
    for (auto* image : {&animation.prevImage, &animation.nextImage}) {
        image->resize(300, 290);
        image->fillRect(20, 20, 200, 200, uint8_t(255));
    }
    animation.prevPyramid.rebuildLevels();
    animation.nextPyramid.rebuildLevels();

    struct Case {
        const char* name;
        uint8_t backgroundAlpha;
        uint8_t checker;
        uint8_t moving;
        uint8_t onion;
    } cases[] = {{"opaque", 255, 0, 0, 0},       {"moving", 255, 0, 1, 0}, {"onion skins", 255, 0, 0, 1},
                 {"translucent", 0x80, 0, 1, 0}, {"clear", 0, 0, 0, 0},    {"checker", 255, 1, 1, 0}};
    for (const Case& k : cases) {
        c.doc.background.a = k.backgroundAlpha;
        c.doc.checkerBG = k.checker;
        t.moving = k.moving;
        animation.enabled = k.onion;
        animation.onionSkin = k.onion;
        for (int32_t level = 0; level <= 1; ++level) {
            const int32_t w = 300 >> level;
            const int32_t h = 290 >> level;
            c.view.compositor.opaqueOutputBlends = false;
            const CImage32 looked = c.composite(w, h, TRect(0, 0, 300, 290), level);
            c.view.compositor.opaqueOutputBlends = true;
            const CImage32 assumed = c.composite(w, h, TRect(0, 0, 300, 290), level);
            int32_t differing = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    if (assumed.getPixel(x, y) != looked.getPixel(x, y) && differing++ == 0)
                        ADD_FAILURE() << k.name << " level " << level << " first differs at " << x << "," << y
                                      << std::hex << ": " << assumed.getPixel(x, y) << " " << looked.getPixel(x, y);
            EXPECT_EQ(differing, 0) << k.name << " level " << level;
        }
    }
}
