#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/geometry/display_scale.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace {

constexpr uint32_t kHandleBg = 0xff808080;

// A 100 x 100 page in a 400 x 320 view at zoom 1: document (x, y) shows at (150 + x, 110 + y).
struct HandleFixture {
    tolv::TMangaSettings settings;
    tolv::CMangaSnap snap;
    tolv::CMangaDocument doc{&snap, &settings};
    tolv::CMangaView view;
    tolv::CImage32 image{400, 320};

    HandleFixture()
    {
        doc.width = 100;
        doc.height = 100;
        view.setDocument(&doc);
        view.resize(400, 320, 1.0);
        view.transform.zoom = 1.0;
        image.fill(kHandleBg);
    }
    ~HandleFixture()
    {
        tolv::setUiScale(1.0);
        tolv::setDevicePixelRatio(1.0);
    }
    tolv::CMangaViewOverlay& overlay() { return *view.overlay; }
};

} // namespace

TEST(OverlayHandles, BandsGrowWithTheDisplayScale)
{
    struct Case {
        double ui, ratio;
        uint32_t column[8]; // y = 126..133 at x = 170
    };
    const uint32_t k = 0xff000000;
    const uint32_t w = 0xffffffff;
    const uint32_t g = kHandleBg;
    // s = 1: black at 130, white at 131. s = 3 (UI 2 x ratio 1.5): black 128..130, white 131..133.
    for (const Case& c : {Case{1.0, 1.0, {g, g, g, g, k, w, g, g}}, Case{2.0, 1.5, {g, g, k, k, k, w, w, w}}}) {
        HandleFixture f;
        tolv::setUiScale(c.ui);
        tolv::setDevicePixelRatio(c.ratio);
        f.overlay().drawHandleLineAlpha(f.image, 10, 20, 30, 20, 255);
        for (int32_t i = 0; i < 8; ++i)
            EXPECT_EQ(f.image.getPixel(170, 126 + i), c.column[i]) << "s " << c.ui * c.ratio << " y " << 126 + i;
    }
    // A steep line stacks its bands along x: black at 160, white at 161.
    HandleFixture f;
    f.overlay().drawHandleLineAlpha(f.image, 10, 10, 12, 40, 255);
    EXPECT_EQ(f.image.getPixel(160, 120), k);
    EXPECT_EQ(f.image.getPixel(161, 120), w);
    EXPECT_EQ(f.image.getPixel(159, 120), g);
}

TEST(OverlayHandles, CurvesKeepOneMinorAxisAndShortListsFallBack)
{
    HandleFixture f;
    f.overlay().drawHandleCurveAlpha(f.image, {{10, 20}}, 255);
    EXPECT_EQ(f.image.getPixel(160, 130), kHandleBg);
    f.overlay().drawHandleCurveAlpha(f.image, {{10, 20}, {30, 20}}, 255);
    EXPECT_EQ(f.image.getPixel(170, 130), 0xff000000u);
    EXPECT_EQ(f.image.getPixel(170, 131), 0xffffffffu);
    // Three points along a row: the curve's bands lie black above white.
    HandleFixture g;
    g.overlay().drawHandleCurveAlpha(g.image, {{0, 0}, {20, 0}, {40, 0}}, 255);
    EXPECT_EQ(g.image.getPixel(170, 110), 0xff000000u);
    EXPECT_EQ(g.image.getPixel(170, 111), 0xffffffffu);
    // Opacity 128 blends half-way.
    HandleFixture h;
    h.overlay().drawHandleLine(h.image, 10, 20, 30, 20);
    EXPECT_NE(h.image.getPixel(170, 130), kHandleBg);
    EXPECT_NE(h.image.getPixel(170, 130), 0xff000000u);
}
