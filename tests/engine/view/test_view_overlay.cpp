#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

using tolv::CImage32;
using tolv::CMangaSnap;
using tolv::TRect;

namespace {

constexpr uint32_t kOvBg = 0xff808080;
constexpr uint32_t kOvBlue = 0xff0000ff;
constexpr uint32_t kOvComic = 0xff4de2e2;

struct OverlayFixture {
    tolv::TMangaSettings settings;
    CMangaSnap snap;
    tolv::CMangaDocument document{&snap, &settings};
    tolv::CMangaView view;

    OverlayFixture(int32_t docW, int32_t docH, int32_t viewW, int32_t viewH)
    {
        document.width = docW;
        document.height = docH;
        view.setDocument(&document);
        view.resize(viewW, viewH, 1.0);
        view.transform.zoom = 1.0;
    }
    tolv::CMangaViewOverlay& overlay() { return *view.overlay; }
};

CImage32 ovImage(int32_t w, int32_t h)
{
    CImage32 image(w, h);
    image.fill(kOvBg);
    return image;
}

// One pixel of the background after the given blends: the colour every overlay line leaves on it.
uint32_t ovBlend(std::vector<std::pair<uint32_t, uint8_t>> layers, uint32_t bg = kOvBg)
{
    CImage32 one(1, 1);
    one.fill(bg);
    for (const auto& [colour, opacity] : layers)
        one.drawVLine(0, 0, 0, colour, opacity);
    return one.getPixelUnchecked(0, 0);
}

bool ovUntouched(const CImage32& image)
{
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            if (image.getPixelUnchecked(x, y) != kOvBg)
                return false;
    return true;
}

} // namespace

TEST(ViewOverlayGrid, PixelSpacingLandsOnBufferColumnsAndRows)
{
    struct Case {
        int32_t divisions;
        double scale, originX, originY;
        TRect clip;
        std::vector<std::pair<int32_t, uint8_t>> columns; // drawn x and opacity; every other x is clear
        int32_t rowFrom, rowTo;                           // extent of the vertical lines
    };
    const std::vector<Case> cases = {
        {1, 1.0, 0, 0, TRect(0, 0, 120, 80), {{20, 80}, {40, 80}, {60, 80}, {80, 80}, {100, 80}}, 0, 60},
        {2,
         1.0,
         0,
         0,
         TRect(0, 0, 120, 80),
         {{10, 24}, {20, 80}, {30, 24}, {40, 80}, {50, 24}, {60, 80}, {70, 24}, {80, 80}, {90, 24}, {100, 80}},
         0,
         60},
        // Half scale with an origin: floor(i * 10 + 5), cut to the clip [30, 50).
        {1, 0.5, 5, 7, TRect(30, 0, 20, 80), {{35, 80}, {45, 80}}, 7, 37},
    };
    for (const Case& c : cases) {
        OverlayFixture f(100, 60, 120, 80);
        f.settings.grid.setPixels(20, 20);
        f.settings.grid.setDivisions(c.divisions);
        f.view.renderScale = c.scale;
        f.view.originX = c.originX;
        f.view.originY = c.originY;
        CImage32 image = ovImage(120, 80);
        f.overlay().drawGrid(image, c.clip);
        // Row 1 lies between horizontal lines in every case.
        const int32_t probe = c.rowFrom + 1;
        for (int32_t x = 0; x < 120; ++x) {
            uint32_t expected = kOvBg;
            for (const auto& [cx, op] : c.columns)
                if (cx == x)
                    expected = ovBlend({{kOvBlue, op}});
            EXPECT_EQ(image.getPixelUnchecked(x, probe), expected) << "x " << x << " scale " << c.scale;
        }
        const int32_t x0 = c.columns.front().first;
        EXPECT_NE(image.getPixelUnchecked(x0, c.rowTo), kOvBg);
        if (c.rowTo + 1 < 80) {
            EXPECT_EQ(image.getPixelUnchecked(x0, c.rowTo + 1), kOvBg);
        }
    }
}

TEST(ViewOverlayGrid, DamagedSettingsGiveABoundedGrid)
{
    // Spacings and subdivisions written straight into the settings (as a damaged settings file
    // would) are read within range: spacing 5, one division, emphasis period 1.
    OverlayFixture f(100, 60, 120, 80);
    f.settings.grid.unit = 0;
    f.settings.grid.spacingX = 0;
    f.settings.grid.spacingY = -7;
    f.settings.grid.divisions = 0;
    CImage32 image = ovImage(120, 80);
    f.overlay().drawGrid(image, TRect(0, 0, 120, 80));
    for (int32_t x = 0; x < 110; ++x) {
        const bool line = x > 0 && x <= 100 && x % 5 == 0;
        EXPECT_EQ(image.getPixelUnchecked(x, 2), line ? ovBlend({{kOvBlue, 80}}) : kOvBg) << x;
    }
    EXPECT_EQ(image.getPixelUnchecked(2, 5), ovBlend({{kOvBlue, 80}}));

    f.settings.pixelGridMajor = 0;
    f.settings.grid.enabled = 0;
    f.view.transform.zoom = 6.0;
    f.view.renderScale = 1.0;
    CImage32 pixels = ovImage(120, 80);
    f.overlay().drawGrid(pixels, TRect(0, 0, 120, 80));
    // Period 0 reads as 1: every pixel line is a major one.
    f.settings.pixelGridMajor = 1;
    CImage32 ones = ovImage(120, 80);
    f.overlay().drawGrid(ones, TRect(0, 0, 120, 80));
    EXPECT_FALSE(ovUntouched(pixels));
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 120; ++x)
            ASSERT_EQ(pixels.getPixelUnchecked(x, y), ones.getPixelUnchecked(x, y)) << x << "," << y;
}

TEST(ViewOverlayGrid, PixelGridFromItsZoomOn)
{
    OverlayFixture f(20, 10, 130, 70);
    f.settings.grid.enabled = 0;
    f.view.renderScale = 6.0;
    f.view.transform.zoom = 6.0;
    CImage32 image = ovImage(130, 70);
    f.overlay().drawGrid(image, TRect(0, 0, 130, 70));
    // Lines at floor(6 i): black at the line, white one further; every 8th stronger.
    EXPECT_EQ(image.getPixelUnchecked(6, 3), ovBlend({{0xff000000, 32}}));
    EXPECT_EQ(image.getPixelUnchecked(7, 3), ovBlend({{0xffffffff, 32}}));
    EXPECT_EQ(image.getPixelUnchecked(48, 3), ovBlend({{0xff000000, 64}}));
    EXPECT_EQ(image.getPixelUnchecked(49, 3), ovBlend({{0xffffffff, 64}}));
    EXPECT_EQ(image.getPixelUnchecked(8, 3), kOvBg);

    // Just below the zoom, and with the grid hidden while a snap ruler is on: nothing.
    f.view.transform.zoom = 5.99;
    CImage32 below = ovImage(130, 70);
    f.overlay().drawGrid(below, TRect(0, 0, 130, 70));
    EXPECT_TRUE(ovUntouched(below));

    f.view.transform.zoom = 6.0;
    f.settings.grid.enabled = 1;
    f.settings.hideGridWhenSnapping = 1;
    f.snap.setMode(CMangaSnap::modeRadial);
    CImage32 hidden = ovImage(130, 70);
    f.overlay().drawGrid(hidden, TRect(0, 0, 130, 70));
    EXPECT_TRUE(ovUntouched(hidden));
}

TEST(ViewOverlayGrid, CentimetreGridWithMillimetres)
{
    // 600 dpi: one centimetre is 236.22 pixels, a 600 x 300 page is 2.54 x 1.27 cm.
    OverlayFixture f(600, 300, 600, 300);
    f.settings.grid.setCentimetres(1.0, 1.0);
    CImage32 image = ovImage(600, 300);
    f.overlay().drawGrid(image, TRect(0, 0, 600, 300));
    EXPECT_EQ(image.getPixelUnchecked(23, 10), ovBlend({{kOvBlue, 32}}));  // 1 mm
    EXPECT_EQ(image.getPixelUnchecked(118, 10), ovBlend({{kOvBlue, 48}})); // 5 mm
    EXPECT_EQ(image.getPixelUnchecked(236, 10), ovBlend({{kOvBlue, 32}, {kOvBlue, 64}}));
    EXPECT_EQ(image.getPixelUnchecked(472, 10), ovBlend({{kOvBlue, 32}, {kOvBlue, 64}}));
    EXPECT_EQ(image.getPixelUnchecked(24, 10), kOvBg);

    // A quarter zoom shows 59 pixels per centimetre: no millimetres.
    f.view.transform.zoom = 0.25;
    CImage32 far = ovImage(600, 300);
    f.overlay().drawGrid(far, TRect(0, 0, 600, 300));
    EXPECT_EQ(far.getPixelUnchecked(23, 10), kOvBg);
    EXPECT_EQ(far.getPixelUnchecked(236, 10), ovBlend({{kOvBlue, 64}}));

    // Two-centimetre cells never get millimetres.
    f.view.transform.zoom = 4.0;
    f.settings.grid.setCentimetres(2.0, 2.0);
    CImage32 wide = ovImage(600, 300);
    f.overlay().drawGrid(wide, TRect(0, 0, 600, 300));
    EXPECT_EQ(wide.getPixelUnchecked(23, 10), kOvBg);
    EXPECT_EQ(wide.getPixelUnchecked(472, 10), ovBlend({{kOvBlue, 64}}));
}

TEST(ViewOverlayGuides, FollowZoomRotationAndMirror)
{
    struct Case {
        double angle, xFactor;
        bool vertical; // the guide at document x = 30 shows as a column (else a row)
        int32_t at;
    };
    const double half = std::numbers::pi / 2;
    const std::vector<Case> cases = {{0.0, 1.0, true, 80}, {0.0, -1.0, true, 120}, {half, 1.0, false, 120}};
    for (const Case& c : cases) {
        OverlayFixture f(100, 100, 200, 200);
        f.document.guides().push_back(tolv::TGuide{0, 30.0});
        f.view.transform.angle = c.angle;
        f.view.transform.xFactor = c.xFactor;
        CImage32 image = ovImage(200, 200);
        f.overlay().drawGuides(image, TRect(), false);
        for (int32_t t = 0; t < 200; t += 199) {
            const uint32_t p = c.vertical ? image.getPixelUnchecked(c.at, t) : image.getPixelUnchecked(t, c.at);
            EXPECT_EQ(p, 0xff4080ffu) << c.angle << " " << c.xFactor;
        }
        EXPECT_EQ(c.vertical ? image.getPixelUnchecked(c.at + 1, 100) : image.getPixelUnchecked(100, c.at + 1), kOvBg);

        CImage32 fast = ovImage(200, 200);
        f.overlay().drawGuides(fast, TRect(), true);
        EXPECT_TRUE(ovUntouched(fast));
    }
}

TEST(ViewOverlayRulers, MillimetreTicksAndPointer)
{
    // 254 dpi: 100 pixels per centimetre, 10 per millimetre; the page's left edge is at view x 50.
    OverlayFixture f(100, 100, 200, 100);
    f.document.dpi = 254;
    f.view.control.pointerX = 135;
    f.view.control.pointerY = 75;
    f.overlay().drawRulers();
    const CImage32& top = *f.overlay().horizontalRuler;
    const CImage32& left = *f.overlay().verticalRuler;
    ASSERT_EQ(top.width, 200);
    ASSERT_EQ(top.height, 20);
    ASSERT_EQ(left.height, 100);
    const uint32_t white = 0xffffffff;
    const uint32_t black = 0xff000000;
    struct Tick {
        int32_t x, topRow; // first black row of the tick
    };
    for (const Tick& t : std::vector<Tick>{{50, 4}, {51, 4}, {60, 14}, {100, 9}, {40, 14}, {0, 9}}) {
        EXPECT_EQ(top.getPixelUnchecked(t.x, t.topRow), black) << t.x;
        EXPECT_EQ(top.getPixelUnchecked(t.x, t.topRow - 1), white) << t.x;
    }
    EXPECT_EQ(top.getPixelUnchecked(45, 17), white);
    EXPECT_EQ(top.getPixelUnchecked(45, 18), black);
    EXPECT_EQ(top.getPixelUnchecked(45, 19), black);
    EXPECT_EQ(top.getPixelUnchecked(135, 0), ovBlend({{0xffff0000, 128}}, white));
    // Vertical ruler: ticks are rows, the corner is white with a translucent black outline.
    // The view is 100 high, so the page's top edge is at view y 0: 5 mm is row 50.
    EXPECT_EQ(left.getPixelUnchecked(9, 50), black);
    EXPECT_EQ(left.getPixelUnchecked(8, 50), white);
    EXPECT_EQ(left.getPixelUnchecked(14, 60), black);
    EXPECT_EQ(left.getPixelUnchecked(13, 60), white);
    EXPECT_EQ(left.getPixelUnchecked(14, 70), black);
    EXPECT_EQ(left.getPixelUnchecked(13, 70), white);
    EXPECT_EQ(left.getPixelUnchecked(0, 75), ovBlend({{0xffff0000, 128}}, white));
    EXPECT_EQ(left.getPixelUnchecked(5, 5), white);
    EXPECT_EQ(left.getPixelUnchecked(0, 0), ovBlend({{black, 127}}, white));

    // Mirrored: the top ruler turns black with white ticks, counted from the mirrored origin.
    f.view.transform.xFactor = -1.0;
    f.overlay().drawRulers();
    EXPECT_EQ(top.getPixelUnchecked(140, 14), white);
    EXPECT_EQ(top.getPixelUnchecked(140, 13), black);
    EXPECT_EQ(top.getPixelUnchecked(150, 4), white);
}

TEST(ViewOverlay, MaterialIconsIgnoreIndicesPastTheLast)
{
    OverlayFixture f(10, 10, 10, 10);
    CImage32 icon(3, 2);
    icon.fill(0xff112233);
    f.overlay().setMaterialIcon(5, icon);
    f.overlay().setMaterialIcon(6, icon);
    f.overlay().setMaterialIcon(-1, icon);
    EXPECT_EQ(f.overlay().materialIcons[5].width, 3);
    EXPECT_EQ(f.overlay().materialIcons[5].getPixelUnchecked(2, 1), 0xff112233u);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_NE(f.overlay().materialIcons[i].getPixelUnchecked(0, 0), 0xff112233u) << i;
    EXPECT_EQ(f.overlay().anchorRadius, 6);
}

TEST(ViewOverlayLines, ThickLineDiscs)
{
    // Width 0.3 counts as 1: discs of radius 0.5 cover two pixels of their row.
    CImage32 thin = ovImage(20, 20);
    EXPECT_TRUE(thin.drawThickLine(2, 5, 10, 5, 0x00123456, 0.3));
    EXPECT_EQ(thin.getPixelUnchecked(5, 5), 0xff123456u);
    EXPECT_EQ(thin.getPixelUnchecked(5, 4), kOvBg);
    EXPECT_EQ(thin.getPixelUnchecked(5, 6), kOvBg);
    EXPECT_FALSE(thin.drawThickLine(30, 5, 40, 5, 0xff123456, 2.0));

    // Width 10 on a 20-pixel image: ratio 0.5, discs int(1.5 x 8) = 12 pixels apart, at x 0 and 12.
    CImage32 wide = ovImage(20, 20);
    wide.drawThickLine(0, 10, 19, 10, 0xff000000, 10.0);
    CImage32 expected = ovImage(20, 20);
    expected.fillCircle(0, 10, 5.0, 0xff000000, 255, false);
    expected.fillCircle(12, 10, 5.0, 0xff000000, 255, false);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            ASSERT_EQ(wide.getPixelUnchecked(x, y), expected.getPixelUnchecked(x, y)) << x << "," << y;
    EXPECT_EQ(wide.getPixelUnchecked(6, 10), kOvBg);
}

namespace {

// A 400 x 400 page at 254 dpi (100 pixels per centimetre) in a 400 x 400 view, panned by half a
// pixel so that no guide coordinate sits exactly on a whole pixel: the document centre shows at
// (200.5, 200.5) and a guide point p lands on pixel ceil(p) - 1.
struct ComicFixture : OverlayFixture {
    ComicFixture() : OverlayFixture(400, 400, 400, 400)
    {
        document.dpi = 254;
        view.transform.panX = 0.5;
        view.transform.panY = 0.5;
        document.comicGuide.visible = 1;
        document.comicGuide.spread = 0;
        document.comicGuide.outerWidth = 2.0;
        document.comicGuide.outerHeight = 2.0;
        document.comicGuide.bleed = 0.5;
        document.comicGuide.innerWidth = 1.0;
        document.comicGuide.innerHeight = 1.0;
    }
};

} // namespace

TEST(ViewOverlayComicGuide, SinglePageFramesCrossAndMarks)
{
    ComicFixture f;
    CImage32 image = ovImage(400, 400);
    f.overlay().drawComicGuide(image);
    const uint32_t once = ovBlend({{kOvComic, 196}});
    struct Probe {
        int32_t x, y;
        bool drawn;
    };
    // Bleed frame 300 px, trim 200 px, inner 100 px around the centre; marks 40 px long
    // ((400 + 400) / 20, under 2 cm).
    const std::vector<Probe> probes = {
        {120, 50, true},  {120, 49, false}, {120, 51, false},  // bleed frame, top
        {120, 100, true}, {170, 150, true},                    // trim and inner frames, top
        {200, 180, true}, {180, 200, true}, {201, 180, false}, // centre cross
        {50, 30, true},   {51, 30, true},   {52, 30, false},   // corner mark on the bleed line, two pixels
        {100, 30, true},  {101, 30, true},                     // corner mark on the trim line
        {30, 200, true},  {30, 201, true},  {30, 202, false},  // left edge mark
        {30, 100, true},  {5, 100, false},                     // corner mark along the trim row, 40 px
    };
    for (const Probe& p : probes)
        EXPECT_EQ(image.getPixelUnchecked(p.x, p.y), p.drawn ? once : kOvBg) << p.x << "," << p.y;

    // An update rectangle that no guide line reaches draws nothing.
    f.overlay().setClipRect(TRect(0, 0, 5, 5));
    CImage32 clipped = ovImage(400, 400);
    f.overlay().drawComicGuide(clipped);
    EXPECT_TRUE(ovUntouched(clipped));
}

TEST(ViewOverlayComicGuide, TurnsWithTheView)
{
    // A 2 x 1 cm page without bleed or inner frame: its top edge, row 150, becomes column 150 on a
    // view turned by 90 degrees; the bleed frame coincides with the trim frame.
    ComicFixture f;
    f.document.comicGuide.outerHeight = 1.0;
    f.document.comicGuide.bleed = 0.0;
    f.document.comicGuide.innerWidth = 0.0;
    const uint32_t twice = ovBlend({{kOvComic, 196}, {kOvComic, 196}});
    CImage32 straight = ovImage(400, 400);
    f.overlay().drawComicGuide(straight);
    EXPECT_EQ(straight.getPixelUnchecked(120, 150), twice);
    EXPECT_EQ(straight.getPixelUnchecked(150, 120), kOvBg);

    f.view.transform.angle = std::numbers::pi / 2;
    CImage32 turned = ovImage(400, 400);
    f.overlay().drawComicGuide(turned);
    EXPECT_EQ(turned.getPixelUnchecked(150, 120), twice);
    EXPECT_EQ(turned.getPixelUnchecked(120, 150), kOvBg);

    // Mirrored, the symmetric guide is unchanged.
    f.view.transform.angle = 0.0;
    f.view.transform.xFactor = -1.0;
    f.view.transform.panX = -0.5;
    CImage32 mirrored = ovImage(400, 400);
    f.overlay().drawComicGuide(mirrored);
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 400; ++x)
            ASSERT_EQ(mirrored.getPixelUnchecked(x, y), straight.getPixelUnchecked(x, y)) << x << "," << y;
}

TEST(ViewOverlayComicGuide, SpreadPagesAndSpine)
{
    // Two 1 x 1 cm pages without bleed meeting at the fold (x 200.5): page centres at 150.5 and 250.5.
    ComicFixture f;
    f.document.comicGuide.spread = 1;
    f.document.comicGuide.outerWidth = 1.0;
    f.document.comicGuide.outerHeight = 1.0;
    f.document.comicGuide.bleed = 0.0;
    f.document.comicGuide.innerWidth = 0.0;
    CImage32 image = ovImage(400, 400);
    f.overlay().drawComicGuide(image);
    const uint32_t once = ovBlend({{kOvComic, 196}});
    EXPECT_EQ(image.getPixelUnchecked(150, 175), once); // left page cross
    EXPECT_EQ(image.getPixelUnchecked(250, 175), once); // right page cross
    EXPECT_EQ(image.getPixelUnchecked(200, 130), once); // fold mark above the pages
    EXPECT_EQ(image.getPixelUnchecked(201, 130), once);
    EXPECT_EQ(image.getPixelUnchecked(150, 130), once); // page centre mark
    EXPECT_EQ(image.getPixelUnchecked(210, 200), once); // right cross arm only: no spine cross
    EXPECT_EQ(image.getPixelUnchecked(201, 175), kOvBg);

    // A 1 cm spine is crossed at zoom 0.5 and not at zoom 2.
    f.document.comicGuide.spineWidth = 1.0;
    for (const double zoom : {0.5, 2.0}) {
        f.view.transform.zoom = zoom;
        f.view.transform.panX = 0.5;
        CImage32 spine = ovImage(400, 400);
        f.overlay().drawComicGuide(spine);
        // The spine cross's vertical arm at the centre column, clear of every frame.
        const uint32_t p = spine.getPixelUnchecked(200, 200 + int32_t(0.25 * 100 * zoom));
        EXPECT_EQ(p != kOvBg, zoom < 1.0) << zoom;
    }
}
