#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/rect.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_preview.h"
#include "engine/view/manga_view.h"

using tolv::CMangaLayer;
using tolv::TRect;

namespace {

void expectPreviewRect(const TRect& r, int32_t x, int32_t y, int32_t w, int32_t h)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

// A square document with one layer of the kind, viewed through a 400 x 320 view.
struct PreviewFixture {
    tolv::CMangaDocument doc{nullptr, nullptr};
    tolv::CMangaView view;
    tolv::CMangaPreview preview{&view};
    CMangaLayer* layer = nullptr;

    PreviewFixture(int32_t side, int32_t kind)
    {
        EXPECT_TRUE(doc.setCanvasSize(side, side));
        int32_t index = -1;
        layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = kind;
        layer->setSize(side, side);
        doc.setActiveLayer(index);
        view.setDocument(&doc);
        view.resize(400, 320, 1.0);
    }
};

} // namespace

TEST(LayerPreview, CapturesTheVisibleAreaPlusMarginAtFullResolution)
{
    PreviewFixture f(1024, CMangaLayer::kind32);
    // Document rectangle (100, 100, 400, 320) in view: left = 512 - 200 - panX.
    f.view.transform.zoom = 1.0;
    f.view.transform.panX = 212;
    f.view.transform.panY = 252;
    const TRect v = f.view.getVisibleRect();
    ASSERT_EQ(v.x, 100);
    ASSERT_EQ(v.y, 100);
    expectPreviewRect(f.preview.getSourceRect(), 100, 100, 528, 448);
    EXPECT_EQ(f.preview.scale, 1.0);

    const uint32_t ink = 0xff102030;
    f.layer->image32.setPixel(67, 67, ink);
    f.layer->image32.setPixel(68, 68, ink);
    f.layer->image32.setPixel(659, 579, ink);
    f.layer->image32.setPixel(660, 580, ink);
    f.layer->rebuildPyramid();
    f.preview.capture(32); // (68, 68, 592, 512)
    EXPECT_EQ(f.preview.captured, 1);
    ASSERT_EQ(f.preview.image32.width(), 1024);
    EXPECT_EQ(f.preview.image32.getPixel32(68, 68), ink);
    EXPECT_EQ(f.preview.image32.getPixel32(67, 67), 0u);
    EXPECT_EQ(f.preview.image32.getPixel32(659, 579), ink);
    EXPECT_EQ(f.preview.image32.getPixel32(660, 580), 0u);
    EXPECT_FALSE(f.preview.image8.hasTiles());

    f.preview.clear();
    EXPECT_EQ(f.preview.captured, 0);
    EXPECT_FALSE(f.preview.image32.hasTiles());
    EXPECT_FALSE(f.preview.image8.hasTiles());
    EXPECT_FALSE(f.preview.image1.hasTiles());
    EXPECT_EQ(f.preview.image32.getPixel32(68, 68), 0u);
}

TEST(LayerPreview, LayerOffsetShiftsTheRectangleBeforeScaling)
{
    PreviewFixture f(1024, CMangaLayer::kind32);
    f.view.transform.panX = 212;
    f.view.transform.panY = 252;
    f.layer->attributes.ofsx = 10;
    f.layer->attributes.ofsy = 20;
    expectPreviewRect(f.preview.getSourceRect(), 90, 80, 528, 448);
    // Zoom 5/16: level 1 at scale 0.5; the view shows (2048 - 640 - 32, 2048 - 512 - 32) at pan (10, 10).
    PreviewFixture g(4096, CMangaLayer::kind32);
    g.view.transform.zoom = 0.3125;
    g.view.transform.panX = 10;
    g.view.transform.panY = 10;
    g.layer->attributes.ofsx = -128;
    g.layer->attributes.ofsy = -256;
    // Visible (1376, 1504, 1280, 1024); relative to the layer (1504, 1760); halved.
    expectPreviewRect(g.preview.getSourceRect(), 752, 880, 704, 576);
    EXPECT_EQ(g.preview.scale, 0.5);
    int32_t ox = 0;
    int32_t oy = 0;
    g.preview.getLayerOffsetAtLevel(ox, oy);
    EXPECT_EQ(ox, -64);
    EXPECT_EQ(oy, -128);
}

TEST(LayerPreview, SelectionFollowsTheLevel)
{
    PreviewFixture f(1024, CMangaLayer::kind32);
    int32_t index = -1;
    tolv::CMangaSelection* sel = f.doc.addSelection(index);
    ASSERT_NE(sel, nullptr);
    sel->mask.resize(1024, 1024);
    sel->rebuildPyramid();
    f.preview.getSourceRect();
    EXPECT_EQ(f.preview.selectionImage, &sel->mask);
    tolv::TPreviewInfo info;
    f.preview.fillPreviewInfo(info);
    EXPECT_EQ(info.selectionImage, nullptr); // nothing selected
    sel->mask.setPixel(5, 5, 255);
    f.preview.fillPreviewInfo(info);
    EXPECT_EQ(info.selectionImage, &sel->mask);
    f.view.transform.zoom = 0.3125;
    f.preview.getSourceRect();
    EXPECT_EQ(f.preview.selectionImage, sel->pyramid.levelAt(1));
}

TEST(LayerPreview, OneBitLayerZoomedOutIsCapturedAsCoverage)
{
    PreviewFixture f(1024, CMangaLayer::kind1);
    f.layer->image1.setPixel(512, 512, 1);
    f.layer->image1.setPixel(513, 512, 1);
    f.layer->image1.setPixel(512, 513, 1);
    f.layer->image1.setPixel(513, 513, 1);
    f.layer->rebuildPyramid();
    f.view.transform.zoom = 0.4;
    f.preview.capture(0);
    EXPECT_FALSE(f.preview.image1.hasTiles());
    ASSERT_EQ(f.preview.image8.width(), 512);
    EXPECT_EQ(f.preview.image8.getPixel8(256, 256), 255);
    f.view.transform.zoom = 1.0;
    f.preview.clear();
    f.preview.capture(0);
    ASSERT_EQ(f.preview.image1.width(), 1024);
    EXPECT_EQ(f.preview.image1.getPixel1(513, 513), 1);
}

// Zoomed out, a grey or 1-bit layer's pixels are filtered at full size and reduced as its own levels
// are, not filtered at the level: a threshold at 150 over a 100 / 200 checker gives a 0 / 255 checker,
// whose 2 x 2 average truncates to 127 (where the level's average 150 would pass it whole, 255); a
// 1-bit checker gives coverage 128 (two of four). A level of four equal pixels keeps them, and the
// pixels the filter leaves empty stay 0.
TEST(LayerPreview, ZoomedOutGreyAndOneBitLayersAreFilteredAtFullSizeThenReduced)
{
    struct Case {
        int32_t kind;
        double zoom;
        int32_t level;
        uint8_t expected;
    };
    for (const Case& c : {Case{CMangaLayer::kind8, 0.5, 1, 127}, Case{CMangaLayer::kind8, 0.25, 2, 127},
                          Case{CMangaLayer::kind1, 0.5, 1, 128}, Case{CMangaLayer::kind1, 0.25, 2, 128}}) {
        PreviewFixture f(1024, c.kind);
        for (int32_t y = 512; y < 516; ++y)
            for (int32_t x = 512; x < 516; ++x)
                if (c.kind == CMangaLayer::kind8)
                    f.layer->image8.setPixel(x, y, (x + y) % 2 ? 200 : 100);
        f.layer->rebuildPyramid();
        f.view.transform.zoom = c.zoom;
        f.preview.capture(0);
        ASSERT_EQ(f.preview.capturedLevel, c.level) << c.kind;
        int32_t calls = 0;
        EXPECT_TRUE(f.preview.filterAtFullSize([&](tolv::CImageTile<tolv::CImage32>& image32,
                                                   tolv::CImageTile<tolv::CImage8>& image8,
                                                   tolv::CImageTile<tolv::CImage1>& image1) {
            ++calls;
            EXPECT_FALSE(image32.hasTiles());
            for (int32_t y = 512; y < 516; ++y)
                for (int32_t x = 512; x < 516; ++x) {
                    if (c.kind == CMangaLayer::kind8)
                        image8.setPixel(x, y, image8.getPixel8(x, y) >= 150 ? 255 : 0);
                    else if ((x + y) % 2)
                        image1.setPixel(x, y, 1);
                }
        })) << c.kind;
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(f.preview.image1.hasTiles());
        const int32_t at = 512 >> c.level;
        EXPECT_EQ(f.preview.image8.getPixel8(at, at), c.expected) << c.kind << " at " << c.zoom;
        EXPECT_EQ(f.preview.image8.getPixel8(at - 1, at), 0) << c.kind << " at " << c.zoom;
    }
}

// The full-size copy covers the captured rectangle at full size grown by the reach, cut to the layer; a
// reach past the layer's size takes the whole layer, its tiles shared, not copied. A quarter's 400 x 320
// view centred on a 4096 layer shows document (1248, 1408, 1600, 1280), captured at level 2 as
// (312, 352, 432, 352): at full size (1248, 1408, 1728, 1408).
TEST(LayerPreview, TheFullSizeCopyReachesAroundTheCapture)
{
    struct Case {
        int32_t reach;
        TRect expected;
        bool nearCopied;
        bool farCopied;
    };
    for (const Case& c :
         {Case{0, TRect(1248, 1408, 1728, 1408), false, false}, Case{40, TRect(1208, 1368, 1808, 1488), true, false},
          Case{INT32_MAX, TRect(0, 0, 4096, 4096), true, true}}) {
        PreviewFixture f(4096, CMangaLayer::kind32);
        const uint32_t inside = 0xFF102030u;
        const uint32_t near = 0xFF405060u;
        const uint32_t far = 0xFF708090u;
        f.layer->image32.setPixel(1300, 1500, inside);
        f.layer->image32.setPixel(1220, 1500, near);
        f.layer->image32.setPixel(100, 100, far);
        f.layer->rebuildPyramid();
        f.view.transform.zoom = 0.25;
        const TRect v = f.view.getVisibleRect();
        ASSERT_EQ(v.x, 1248);
        ASSERT_EQ(v.y, 1408);
        f.preview.capture(0);
        expectPreviewRect(f.preview.capturedRect, 312, 352, 432, 352);
        ASSERT_TRUE(f.preview.copyAtFullSize(c.reach)) << c.reach;
        expectPreviewRect(f.preview.fullSizeRect, c.expected.x, c.expected.y, c.expected.w, c.expected.h);
        EXPECT_EQ(f.preview.fullSize32.getPixel32(1300, 1500), inside) << c.reach;
        EXPECT_EQ(f.preview.fullSize32.getPixel32(1220, 1500), c.nearCopied ? near : 0u) << c.reach;
        EXPECT_EQ(f.preview.fullSize32.getPixel32(100, 100), c.farCopied ? far : 0u) << c.reach;
        if (c.farCopied) {
            // Shared with the layer: no tile is the copy's alone.
            EXPECT_LE(f.preview.fullSize32.memoryShare() * 2, f.preview.fullSize32.memorySize());
        }
        // Reduced, the copy is the capture's level of the layer: (1300, 1500) / 4 holds a sixteenth of it.
        f.preview.image32.clear();
        ASSERT_TRUE(f.preview.reduceFullSize(f.preview.fullSize32));
        EXPECT_EQ(f.preview.image32.getPixel32(325, 375), f.layer->getLevel32(2)->getPixel32(325, 375));
        EXPECT_NE(f.preview.image32.getPixel32(325, 375), 0u);
        f.preview.clear();
        EXPECT_FALSE(f.preview.fullSize32.hasTiles());
        EXPECT_FALSE(f.preview.copyAtFullSize(c.reach)) << "cleared";
    }
}
