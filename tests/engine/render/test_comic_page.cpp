/*
 * Checks the steps that turn a document into a comic page: fitting canvas and paper, flattening
 * the layers, reducing the colour depth, placing and drawing the page number, and wrapping the
 * result in a new document. Guide and paper lengths are in centimetres and become pixels through
 * the dpi. The geometry tests pass plain numbers, while the fixture sends one small document
 * through renderComicPage and then pageImageForDepth. The prepare functions change the document
 * they are given, and prepareComicPageCanvas its options too, so their inputs are set anew for
 * each case.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>

#include "engine/document/comic_guide.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/render/comic_page.h"

namespace {

using tolv::PageColourDepth;
using tolv::PageNumberPosition;
using tolv::PageSide;
using tolv::TPageNumberAnchor;

// 254 dpi is 100 pixels a centimetre, so every length below converts to a round pixel count.
constexpr int32_t dpi254 = 254;

} // namespace

TEST(ComicPage, StandardPaperIsTheSmallestStrictlyLarger)
{
    struct TCase {
        int32_t w, h;
        bool found;
        double paperW, paperH;
    };
    // Content is in pixels, paper in centimetres: 2000 x 2970 is 20 x 29.7 cm, which A4 (21 x
    // 29.7) would hold exactly, yet an equal side is not enough and the next size is taken.
    const TCase cases[] = {
        {1000, 1000, true, 10.5, 14.8},     // A6, portrait when square
        {1050, 1100, true, 12.8, 18.2},     // A6's short side equals the content's: B6
        {1100, 1050, true, 18.2, 12.8},     // the same, landscape
        {2000, 2970, true, 25.7, 36.4},     // A4's long side equals the content: B4
        {14500, 10200, true, 145.6, 103.0}, // B0, landscape
        {14600, 10000, false, -1.0, -1.0},  // longer than B0
    };
    for (const TCase& c : cases) {
        // The -1 values show whether the outputs were written: they must survive when no paper is
        // found.
        double w = -1.0;
        double h = -1.0;
        EXPECT_EQ(tolv::chooseStandardPaperSize(c.w, c.h, dpi254, w, h), c.found) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(w, c.paperW) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(h, c.paperH) << c.w << "x" << c.h;
    }
}

TEST(ComicPage, MinimumCanvasGrowsByOuterWidthAndInnerHeight)
{
    tolv::TComicGuide guide;
    guide.bleed = 0.5;
    guide.outerWidth = 10.0;
    guide.outerHeight = 12.0; // not what the height is checked against
    guide.innerHeight = 8.0;
    struct TCase {
        uint8_t spread;
        int32_t w, h, expectW, expectH;
    };
    // Each axis keeps the larger of canvas and guide, so nothing shrinks: in the second case the
    // width stays 1200 although the guide needs 1100, while the height rises from 800 to 900. The
    // spread needs 2 x 10 + 1 + 2 x 0.5 = 22 cm, or 2200 pixels.
    const TCase cases[] = {
        {0, 1000, 1000, 1100, 1000}, // 10 + 2 x 0.5 cm wide; 8 + 1 cm high is less than the canvas
        {0, 1200, 800, 1200, 900},
        {1, 1000, 1000, 2200, 1000}, // two pages, a 1 cm spine and the bleeds
    };
    for (const TCase& c : cases) {
        guide.spread = c.spread;
        // Reset together with the spread flag, since the guide object is shared by the cases.
        guide.spineWidth = c.spread ? 1.0 : 0.0;
        const tolv::TCanvasSize size = tolv::comicMinimumCanvas(guide, dpi254, c.w, c.h);
        EXPECT_EQ(size.width, c.expectW);
        EXPECT_EQ(size.height, c.expectH);
    }
}

TEST(ComicPage, GuideScalesWithTheDocument)
{
    tolv::TComicGuide guide;
    guide.bleed = 0.3;
    guide.innerWidth = 15.0;
    guide.innerHeight = 24.0;
    guide.outerWidth = 18.2;
    guide.outerHeight = 25.7;
    guide.spineWidth = 1.0;
    // The guide is changed in place, and the bleed and spine scale along with the two frames.
    tolv::scaleComicGuide(guide, 0.5);
    EXPECT_DOUBLE_EQ(guide.bleed, 0.15);
    EXPECT_DOUBLE_EQ(guide.innerWidth, 7.5);
    EXPECT_DOUBLE_EQ(guide.innerHeight, 12.0);
    EXPECT_DOUBLE_EQ(guide.outerWidth, 9.1);
    EXPECT_DOUBLE_EQ(guide.outerHeight, 12.85);
    EXPECT_DOUBLE_EQ(guide.spineWidth, 0.5);
}

// A 2000 x 3000 image with a 10 x 20 cm frame: edges at x 500 and 1500, y 500 and 2500; 0.3 cm
// across is 30 pixels, 0.5 cm down 50, the blind inset 5.
TEST(ComicPage, PageNumberPlaces)
{
    struct TCase {
        const char* name;
        double outerW, outerH;
        PageNumberPosition position;
        bool blind;
        PageSide side;
        TPageNumberAnchor expect;
    };
    // Outside means the left edge on a left-hand page and the right edge on a right-hand one;
    // inside is the reverse. The margin is measured inwards from that edge, 500 + 30 = 530 or 1500
    // - 30 = 1470. A blind number ignores the position: it sits at the inside edge, 5 pixels in,
    // and at the lower margin even when an upper place is asked for. Without a side, x falls back
    // to the centre.
    const TCase cases[] = {
        {"lower outside, left-hand page",
         10,
         20,
         PageNumberPosition::lowerOutside,
         false,
         PageSide::left,
         {530, 2450, 1, -1}},
        {"lower outside, right-hand page",
         10,
         20,
         PageNumberPosition::lowerOutside,
         false,
         PageSide::right,
         {1470, 2450, -1, -1}},
        {"upper inside, right-hand page",
         10,
         20,
         PageNumberPosition::upperInside,
         false,
         PageSide::right,
         {530, 550, 1, 1}},
        {"upper inside, left-hand page",
         10,
         20,
         PageNumberPosition::upperInside,
         false,
         PageSide::left,
         {1470, 550, -1, 1}},
        {"lower centre", 10, 20, PageNumberPosition::lowerCenter, false, PageSide::left, {1000, 2450, 0, -1}},
        {"no side centres", 10, 20, PageNumberPosition::lowerInside, false, PageSide::none, {1000, 2450, 0, -1}},
        {"no side, upper", 10, 20, PageNumberPosition::upperOutside, false, PageSide::none, {1000, 550, 0, 1}},
        {"blind, left-hand page", 10, 20, PageNumberPosition::upperCenter, true, PageSide::left, {1495, 2450, -1, -1}},
        {"blind, right-hand page", 10, 20, PageNumberPosition::upperOutside, true, PageSide::right, {505, 2450, 1, -1}},
        {"blind, no side", 10, 20, PageNumberPosition::lowerOutside, true, PageSide::none, {1000, 2450, 0, -1}},
        {"no guide: the frame is the centre",
         0,
         0,
         PageNumberPosition::lowerOutside,
         false,
         PageSide::left,
         {1030, 1450, 1, -1}},
    };
    for (const TCase& c : cases) {
        // With an outer size of 0 both vertical edges fall on x 1000 and both horizontal ones on y
        // 1500, so the margins alone move the number: 1000 + 30 and 1500 - 50.
        const tolv::TPageNumberFrame frame{2000, 3000, dpi254, c.outerW, c.outerH, 0.3, 0.5};
        const TPageNumberAnchor a = tolv::placePageNumber(frame, c.position, c.blind, c.side);
        EXPECT_EQ(a.x, c.expect.x) << c.name;
        // The anchors tell which way the number extends from the point: 1 is right or down, -1
        // left or up, 0 centred.
        EXPECT_EQ(a.y, c.expect.y) << c.name;
        EXPECT_EQ(a.anchorX, c.expect.anchorX) << c.name;
        EXPECT_EQ(a.anchorY, c.expect.anchorY) << c.name;
    }
}

TEST(ComicPage, NumberBoxHangsOnTheAnchor)
{
    struct TCase {
        int32_t anchor, expectLeft, expectTop;
    };
    // A 21 x 31 box at (100, 200): halves of 10 and 15.
    const TCase cases[] = {{-1, 80, 170}, {0, 90, 185}, {1, 100, 200}};
    for (const TCase& c : cases) {
        int32_t left = 0;
        int32_t top = 0;
        tolv::pageNumberTopLeft({100, 200, c.anchor, c.anchor}, 21, 31, left, top);
        EXPECT_EQ(left, c.expectLeft);
        EXPECT_EQ(top, c.expectTop);
    }
    // This length is in millimetres, unlike the centimetres of the guide: 2.5 mm x 254 / 25.4 = 25
    // pixels.
    EXPECT_EQ(tolv::pageNumberEdgePixels(1.0, dpi254), 10);
    EXPECT_EQ(tolv::pageNumberEdgePixels(2.5, dpi254), 25);
    EXPECT_EQ(tolv::pageNumberEdgePixels(0.0, dpi254), 0);
}

// The ink of a drawn number lies wholly on the side of the anchor its anchors say; -1 draws nothing.
TEST(ComicPage, DrawnNumberStaysInItsBox)
{
    struct TCase {
        int32_t number;
        bool blind;
        int32_t anchor;
    };
    // The same value is used on both axes, so the ink must stay in the upper left quarter for -1
    // and in the lower right quarter for 1.
    const TCase cases[] = {{7, false, -1}, {123, false, 1}, {123, true, -1}, {0, false, 1}};
    for (const TCase& c : cases) {
        QImage page(400, 400, QImage::Format_ARGB32);
        page.fill(0xFFFFFFFFu);
        tolv::TPageNumberStyle style;
        style.family = u"DejaVu Sans";
        style.blind = c.blind;
        const TPageNumberAnchor anchor{200, 200, c.anchor, c.anchor};
        ASSERT_TRUE(tolv::drawPageNumber(page, c.number, style, anchor));
        // The extremes start inverted, so a page without ink leaves maxX at -1 and is caught below
        // before the bounds are compared.
        int32_t minX = 400, maxX = -1, minY = 400, maxY = -1;
        for (int32_t y = 0; y < 400; ++y) {
            for (int32_t x = 0; x < 400; ++x) {
                // Soft glyph edges count as ink too, as every pixel that is not pure white does.
                if (page.pixel(x, y) != 0xFFFFFFFFu) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        ASSERT_GE(maxX, 0) << c.number << " left no ink";
        if (c.anchor < 0) {
            EXPECT_LT(maxX, 200);
            EXPECT_LT(maxY, 200);
        } else {
            EXPECT_GE(minX, 200);
            EXPECT_GE(minY, 200);
        }
        if (c.blind) { // three digits stacked: much taller than wide
            EXPECT_GT(maxY - minY, 2 * (maxX - minX));
        } else if (c.number == 123) {
            EXPECT_GT(maxX - minX, maxY - minY);
        }
    }
    QImage untouched(50, 50, QImage::Format_ARGB32);
    untouched.fill(0xFFFFFFFFu);
    const QImage before = untouched.copy();
    // Having nothing to draw is a success, not a failure, so the result is true while the image
    // stays as it was.
    EXPECT_TRUE(tolv::drawPageNumber(untouched, -1, tolv::TPageNumberStyle{}, {25, 25, 0, 0}));
    EXPECT_EQ(untouched, before);
}

TEST(ComicPage, ColourDepthFollowsTheChoiceOrThePage)
{
    struct TCase {
        bool forAll;
        int32_t index, pageMode;
        PageColourDepth expect;
    };
    // With the first flag set, the index decides, counted from 0, and the page's mode is ignored;
    // otherwise the mode decides, counted from 1. So index 2 and mode 1 give mono1 in one case and
    // colour32 in the other.
    const TCase cases[] = {
        {true, 0, 3, PageColourDepth::colour32}, {true, 1, 3, PageColourDepth::grey8},
        {true, 2, 1, PageColourDepth::mono1},    {false, 2, 1, PageColourDepth::colour32},
        {false, 0, 2, PageColourDepth::grey8},   {false, 0, 3, PageColourDepth::mono1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(tolv::pageColourDepth(c.forAll, c.index, c.pageMode), c.expect);
}

// A 4 x 1 page: opaque black, opaque white, transparent, opaque dark grey 0x40.
class ComicPageRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.setCanvasSize(4, 1));
        doc.dpi = 350;
        int32_t index = -1;
        layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->id = 1;
        layer->setSize(4, 1);
        // The layer gets its size before the fills, which need pixels to land in.
        layer->applySize(4, 1);
        layer->image32.fillRect(0, 0, 1, 1, 0xFF000000u);
        layer->image32.fillRect(1, 0, 1, 1, 0xFFFFFFFFu);
        layer->image32.fillRect(3, 0, 1, 1, 0xFF404040u);
        // Comes after the last fill, so that the reduced levels are made from the final pixels.
        layer->rebuildPyramid();
        options.mode = tolv::TExportOptions::modeDocument;
    }

    // The background goes in both through the options and as an argument, and the two are kept
    // equal here. The depth is reduced after flattening, so grey and mono see the page already
    // laid over its background.
    QImage render(uint32_t background, PageColourDepth depth)
    {
        options.background = background;
        tolv::CImageTile<tolv::CImage32> page;
        tolv::renderComicPage(page, doc, options, background);
        return tolv::pageImageForDepth(page, depth, 350);
    }

    // Declared before doc, which keeps its address: members are built in this order and destroyed
    // in reverse, so the settings exist for as long as the document does.
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    tolv::CMangaLayer* layer = nullptr;
    tolv::TExportOptions options;
};

TEST_F(ComicPageRender, BackgroundAndDepths)
{
    // An alpha of 0 keeps the page transparent where no layer has ink, although the colour bits
    // are white.
    const QImage kept = render(0x00FFFFFFu, PageColourDepth::colour32);
    ASSERT_EQ(kept.format(), QImage::Format_ARGB32);
    EXPECT_EQ(kept.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(kept.pixel(1, 0), 0xFFFFFFFFu);
    // Only the alpha is checked, since the colour of a fully transparent pixel has no visible
    // meaning.
    EXPECT_EQ(qAlpha(kept.pixel(2, 0)), 0);
    EXPECT_EQ(kept.pixel(3, 0), 0xFF404040u);
    // 350 dpi is 13779.53 dots a metre.
    EXPECT_EQ(kept.dotsPerMeterX(), 13780);

    const QImage white = render(0xFFFFFFFFu, PageColourDepth::colour32);
    EXPECT_EQ(white.pixel(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(white.pixel(0, 0), 0xFF000000u);

    const QImage grey = render(0xFFFFFFFFu, PageColourDepth::grey8);
    ASSERT_EQ(grey.format(), QImage::Format_Grayscale8);
    const uchar* g = grey.constScanLine(0);
    EXPECT_EQ(g[0], 0);
    EXPECT_EQ(g[1], 255);
    // The transparent pixel reads as white because the opaque background was laid under it before
    // the reduction.
    EXPECT_EQ(g[2], 255);
    EXPECT_EQ(g[3], 0x40);

    const QImage mono = render(0xFFFFFFFFu, PageColourDepth::mono1);
    ASSERT_EQ(mono.format(), QImage::Format_Mono);
    // A dark pixel is ink: colour index 0 (black); light ones index 1.
    EXPECT_EQ(mono.pixelIndex(0, 0), 0);
    EXPECT_EQ(mono.pixelIndex(1, 0), 1);
    EXPECT_EQ(mono.pixelIndex(2, 0), 1);
    EXPECT_EQ(mono.pixelIndex(3, 0), 0);
    // pixel() looks the index up in the colour table, so this also proves that index 0 is black
    // there, which pixelIndex() cannot show.
    EXPECT_EQ(mono.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(mono.dotsPerMeterX(), 13780);
}

TEST_F(ComicPageRender, NumberedImageBecomesTheOnlyLayerOfItsDepth)
{
    struct TCase {
        PageColourDepth depth;
        int32_t kind;
    };
    const TCase cases[] = {
        {PageColourDepth::colour32, tolv::CMangaLayer::kind32},
        {PageColourDepth::grey8, tolv::CMangaLayer::kind8},
        {PageColourDepth::mono1, tolv::CMangaLayer::kind1},
    };
    for (const TCase& c : cases) {
        const QImage image = render(0xFFFFFFFFu, c.depth);
        // No canvas size is set here: the 4 x 1 checked below has to come from the image itself.
        tolv::CMangaDocument output{nullptr, &settings};
        ASSERT_TRUE(tolv::setPageImageLayer(output, image, c.depth));
        ASSERT_EQ(output.layers.count(), 1);
        EXPECT_EQ(output.width, 4);
        EXPECT_EQ(output.height, 1);
        EXPECT_EQ(output.layers.at(0)->kind, c.kind);
    }
}

TEST_F(ComicPageRender, CanvasGrowsCentredAndPaperFallsBackToMargins)
{
    // 1.5 cm page + 2 x 0.25 cm bleed = 200 pixels wide; 0.5 + 0.5 cm = 100 high at 254 dpi.
    ASSERT_TRUE(doc.setCanvasSize(100, 100));
    doc.dpi = dpi254;
    doc.comicGuide.present = 1;
    doc.comicGuide.visible = 1;
    doc.comicGuide.bleed = 0.25;
    doc.comicGuide.outerWidth = 1.5;
    doc.comicGuide.outerHeight = 1.5;
    doc.comicGuide.innerHeight = 0.5;
    options.mode = tolv::TExportOptions::modeDocument;
    ASSERT_TRUE(tolv::prepareComicPageCanvas(doc, options));
    // The guide asks for more than the 100 pixels of width, but its height of 0.5 + 2 x 0.25 = 1
    // cm just equals the canvas, so that side stays.
    EXPECT_EQ(doc.width, 200);
    EXPECT_EQ(doc.height, 100);

    // At 10 dpi 4 cm is 15 pixels: 115 x 85 pixels are 29.21 x 21.59 cm, which A4's 21 cm misses
    // and B4 (36.4 x 25.7) holds, landscape because the canvas is wider.
    struct TCase {
        int32_t side;
        int32_t expectMode;
        double paperW, paperH;
    };
    // The second canvas is 560 + 15 = 575 pixels wide, and no standard sheet holds it, so the mode
    // changes to crop marks and the paper size stays unset.
    const TCase cases[] = {
        {100, tolv::TExportOptions::modePaper, 36.4, 25.7},
        {560, tolv::TExportOptions::modeCropMarks, -1.0, -1.0}, // 146.05 cm with the margin: beyond B0
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(doc.setCanvasSize(c.side, c.side * 7 / 10));
        doc.dpi = 10;
        // At 10 dpi 1 cm is less than 4 pixels, so the guide cannot enlarge these canvases and the
        // outcome depends on the paper choice alone.
        doc.comicGuide.outerWidth = 1.0;
        doc.comicGuide.innerHeight = 1.0;
        doc.comicGuide.bleed = 0.0;
        // The call may rewrite the mode and the paper size, so both are put back for each case;
        // otherwise one case's result would be the next one's input.
        options.mode = tolv::TExportOptions::modePaper;
        options.paperWidth = -1.0;
        options.paperHeight = -1.0;
        ASSERT_TRUE(tolv::prepareComicPageCanvas(doc, options));
        EXPECT_EQ(options.mode, c.expectMode) << c.side;
        EXPECT_DOUBLE_EQ(options.paperWidth, c.paperW) << c.side;
        EXPECT_DOUBLE_EQ(options.paperHeight, c.paperH) << c.side;
    }
}

// An 8-bit layer with a halftone screen: baked into 32-bit pixels, released to plain grey, or kept.
TEST(ComicPagePrepare, HalftoneModes)
{
    struct TCase {
        tolv::HalftoneExport mode;
        int32_t expectKind;
        bool expectScreen;
    };
    const TCase cases[] = {
        {tolv::HalftoneExport::bake, tolv::CMangaLayer::kind32, false},
        {tolv::HalftoneExport::release, tolv::CMangaLayer::kind8, false},
        {tolv::HalftoneExport::keep, tolv::CMangaLayer::kind8, true},
    };
    for (const TCase& c : cases) {
        tolv::TMangaSettings settings;
        tolv::CMangaDocument doc{nullptr, &settings};
        ASSERT_TRUE(doc.reset(64, 64, tolv::CMangaLayer::kind8));
        tolv::CMangaLayer* tones = doc.getLayer(0);
        // A mid grey, so a screened result differs plainly from the plain tone: dots are either
        // full or empty, while unscreened pixels would be half covered.
        tones->image8.fillRect(0, 0, 64, 64, uint8_t(128));
        tones->setHalftone(1, 60, 0, 10, true);
        tolv::prepareLayersForExport(doc, c.mode);
        // The layer is converted in place, so the pointer taken before the call is still used to
        // read its new kind.
        EXPECT_EQ(tones->kind, c.expectKind) << int(c.mode);
        EXPECT_EQ(tones->attributes.halftoneType != 0, c.expectScreen) << int(c.mode);
        // Only baking moves the pixels to image32; in the other two modes the layer stays 8-bit.
        if (c.mode == tolv::HalftoneExport::bake) {
            // Dots: every pixel is ink or empty, none half grey.
            bool onlyDots = true;
            for (int32_t y = 0; y < 64; ++y)
                for (int32_t x = 0; x < 64; ++x) {
                    // The top byte is the alpha, which holds the ink coverage of the baked dots.
                    const uint32_t a = tones->image32.getPixel32(x, y) >> 24;
                    // Gathered into one flag so that a failure is reported once, not for up to
                    // 4096 pixels.
                    onlyDots = onlyDots && (a == 0 || a == 255);
                }
            EXPECT_TRUE(onlyDots);
        }
    }
}
