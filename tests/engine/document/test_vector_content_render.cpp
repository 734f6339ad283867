#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CImage32;
using tolv::CMangaVector;

constexpr uint32_t red = 0xFFFF0000u;
constexpr uint32_t green = 0xFF00FF00u;
constexpr uint32_t blue = 0xFF0000FFu;
constexpr uint32_t white = 0xFFFFFFFFu;

CImage32 clearTarget(int32_t w, int32_t h)
{
    CImage32 target;
    EXPECT_TRUE(target.resize(w, h));
    target.fillRect(0, 0, w, h, 0);
    return target;
}

// A 2 x 2 image: red green / blue white.
void setQuad(CMangaVector& object, uint32_t kind)
{
    tolv::CImageTile<CImage32> tiles;
    ASSERT_TRUE(tiles.resize(2, 2));
    tiles.setPixel(0, 0, red);
    tiles.setPixel(1, 0, green);
    tiles.setPixel(0, 1, blue);
    tiles.setPixel(1, 1, white);
    object.setImage32(tiles, kind);
}

struct TPixelCase {
    int32_t x;
    int32_t y;
    uint32_t colour;
};

TEST(VectorContentRender, ImagePixelsArePlacedScaledAndRepeated)
{
    struct TCase {
        const char* name;
        int32_t docDpi;
        double zoom;
        double scale;
        int32_t repeatX;
        int32_t repeatY;
        std::vector<TPixelCase> pixels;
    };
    // Object at (3, 2); its pixels are 600 dpi. Tile side = 2 x zoom x scale x docDpi / 600.
    const std::vector<TCase> cases = {
        {"zoom 2 gives 2 x 2 target pixels per source pixel",
         600,
         2.0,
         1.0,
         1,
         1,
         {{3, 2, red},
          {4, 3, red},
          {5, 2, green},
          {6, 3, green},
          {3, 4, blue},
          {4, 5, blue},
          {5, 4, white},
          {6, 5, white},
          {2, 2, 0},
          {7, 2, 0},
          {3, 1, 0},
          {3, 6, 0}}},
        {"a document of half the resolution halves the size",
         300,
         2.0,
         1.0,
         1,
         1,
         {{3, 2, red}, {4, 2, green}, {3, 3, blue}, {4, 3, white}, {5, 2, 0}, {3, 4, 0}}},
        {"the target scale applies to the position and the size",
         600,
         1.0,
         2.0,
         1,
         1,
         {{6, 4, red}, {7, 5, red}, {8, 4, green}, {6, 6, blue}, {9, 7, white}, {10, 4, 0}, {5, 4, 0}}},
        {"three repeats in one row when repeatY is not positive",
         600,
         1.0,
         1.0,
         3,
         0,
         {{3, 2, red}, {5, 2, red}, {7, 2, red}, {8, 2, green}, {8, 3, white}, {9, 2, 0}, {3, 4, 0}}},
        {"two rows of two repeats",
         600,
         1.0,
         1.0,
         2,
         2,
         {{5, 2, red}, {3, 4, red}, {6, 5, white}, {7, 2, 0}, {3, 6, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::TMangaSettings settings;
        tolv::CMangaDocument document{nullptr, &settings};
        document.setDpi(c.docDpi);
        CMangaVector object;
        setQuad(object, CMangaVector::kindImage);
        object.setDocument(&document);
        object.setPosition(3, 2);
        object.prop.zoomX = object.prop.zoomY = c.zoom;
        object.prop.repeatX = c.repeatX;
        object.prop.repeatY = c.repeatY;
        CImage32 target = clearTarget(12, 10);
        tolv::TVectorImageParam param;
        param.scaleX = param.scaleY = c.scale;
        CMangaVector::renderToImage(object, target, param);
        for (const TPixelCase& p : c.pixels)
            EXPECT_EQ(target.getPixelTransparentAsZero(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

// Repeat counts come from files: the largest ones tile the target without visiting every repeat.
// At (-5, -3) target pixel (x, y) shows quad pixel ((x + 5) mod 2, (y + 3) mod 2).
TEST(VectorContentRender, HugeRepeatCountsTileOnlyTheTarget)
{
    CMangaVector object;
    setQuad(object, CMangaVector::kindImage);
    object.setPosition(-5, -3);
    object.prop.repeatX = 2147483647;
    object.prop.repeatY = 2147483647;
    CImage32 target = clearTarget(12, 10);
    CMangaVector::renderToImage(object, target, {});
    for (const TPixelCase& p :
         std::vector<TPixelCase>{{0, 0, white}, {1, 0, blue}, {0, 1, green}, {1, 1, red}, {11, 9, red}, {6, 4, white}})
        EXPECT_EQ(target.getPixelTransparentAsZero(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// A 1000 x 1000 image at the document's resolution whose columns repeat black, 0x040404, black,
// black. Level 1 averages column pairs: 0x020202 at even and black at odd level columns; level 2
// averages those to 0x010101; the image itself has only black and 0x040404. Which colours show
// tells the level drawn from, and the drawn size its factor.
TEST(VectorContentRender, ReducedViewsDrawFromTheLevelThatFitsTheScale)
{
    constexpr uint32_t black = 0xFF000000u;
    constexpr uint32_t dark = 0xFF040404u;
    constexpr uint32_t averaged = 0xFF020202u;
    tolv::CImage32 pixels(1000, 1000);
    for (int32_t y = 0; y < 1000; ++y)
        for (int32_t x = 0; x < 1000; ++x)
            pixels.setPixel(x, y, x % 4 == 1 ? dark : black);
    tolv::CImageTile<CImage32> tiles;
    ASSERT_TRUE(tiles.setFromImage(pixels));
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    document.setDpi(600);
    CMangaVector object;
    object.setDocument(&document);
    object.setImage32(tiles, CMangaVector::kindImage);
    struct TCase {
        const char* name;
        double scale;
        int32_t drawn; // target pixels across and down
        std::vector<TPixelCase> pixels;
    };
    const std::vector<TCase> cases = {
        // Level 1 (500 x 500) at factor 0.6, 300 x 300: target x samples level column
        // trunc(x x 109226 / 65536) (step 500/300 in 16.16), so 0 -> 0, 1 -> 1, 3 -> 4, 299 -> 498.
        {"0.3: level 1 at 0.6", 0.3, 300, {{0, 0, averaged}, {1, 0, black}, {3, 5, averaged}, {299, 299, averaged}}},
        // Level 1 composited unscaled: target column x is level column x.
        {"0.5: level 1 as it is", 0.5, 500, {{0, 7, averaged}, {1, 7, black}, {498, 499, averaged}, {499, 0, black}}},
        // Above a half the image itself: column 1 samples image column 1 (step 1/0.6).
        {"0.6: the image itself", 0.6, 600, {{0, 0, black}, {1, 0, dark}, {2, 0, black}}},
        // At 1/128 and below the image itself: 5 x 5 pixels sampling image columns 0, 200 .. 800.
        {"0.005: the image itself", 0.005, 5, {{0, 0, black}, {2, 2, black}, {4, 4, black}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImage32 target = clearTarget(610, 610);
        tolv::TVectorImageParam param;
        param.scaleX = param.scaleY = c.scale;
        CMangaVector::renderToImage(object, target, param);
        for (const TPixelCase& p : c.pixels)
            EXPECT_EQ(target.getPixelTransparentAsZero(p.x, p.y), p.colour) << p.x << "," << p.y;
        EXPECT_NE(target.getPixelTransparentAsZero(c.drawn - 1, c.drawn - 1), 0u);
        EXPECT_EQ(target.getPixelTransparentAsZero(c.drawn, 0), 0u);
        EXPECT_EQ(target.getPixelTransparentAsZero(0, c.drawn), 0u);
    }
}

// 1-bit content reduces to 8-bit coverage: with every fourth column set, level 1 holds 128 (two of
// four bits) at even columns. At scale 0.5 that level is drawn as it is, the object's colour at
// alpha 128; a copy of the object draws the same from its copied levels.
TEST(VectorContentRender, OneBitContentDrawsItsCoverageLevel)
{
    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(8, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; x += 4)
            bits.setPixel(x, y, 1);
    CMangaVector object;
    object.setImage1(bits, CMangaVector::kindText);
    object.prop.color = 0xFF102030u;
    CMangaVector copy;
    copy.copyFrom(object, nullptr);
    for (const CMangaVector* drawn : {&object, &copy}) {
        CImage32 target = clearTarget(6, 3);
        tolv::TVectorImageParam param;
        param.scaleX = param.scaleY = 0.5;
        CMangaVector::renderToImage(*drawn, target, param);
        for (int32_t y = 0; y < 2; ++y) {
            EXPECT_EQ(target.getPixelTransparentAsZero(0, y), 0x80102030u) << y;
            EXPECT_EQ(target.getPixelTransparentAsZero(1, y), 0u) << y;
            EXPECT_EQ(target.getPixelTransparentAsZero(2, y), 0x80102030u) << y;
            EXPECT_EQ(target.getPixelTransparentAsZero(4, y), 0u) << y;
        }
        EXPECT_EQ(target.getPixelTransparentAsZero(0, 2), 0u);
    }
}

TEST(VectorContentRender, EightAndOneBitContentTintsTheObjectColour)
{
    CMangaVector grey;
    tolv::CImageTile<tolv::CImage8> values;
    ASSERT_TRUE(values.resize(2, 1));
    values.setPixel(0, 0, 255);
    grey.setImage8(values, CMangaVector::kindImage);
    grey.prop.color = 0xFF102030u;
    CMangaVector bits;
    tolv::CImageTile<tolv::CImage1> mask;
    ASSERT_TRUE(mask.resize(2, 1));
    mask.setPixel(1, 0, 1);
    bits.setImage1(mask, CMangaVector::kindImage);
    bits.prop.color = 0xFF405060u;
    for (CMangaVector* object : {&grey, &bits}) {
        CImage32 target = clearTarget(2, 1);
        CMangaVector::renderToImage(*object, target, {});
        const int32_t ink = object == &grey ? 0 : 1;
        EXPECT_EQ(target.getPixelTransparentAsZero(ink, 0), object->prop.color);
        EXPECT_EQ(target.getPixelTransparentAsZero(1 - ink, 0), 0u);
    }
}

TEST(VectorContentRender, TextShowsWithinItsBoxUnlessTextIsLeftOut)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    document.setDpi(300);
    CMangaVector text;
    setQuad(text, CMangaVector::kindText);
    text.setDocument(&document);
    text.setPosition(1, 1);
    // Text keeps its pixels at the document resolution: no resolution ratio applies.
    for (uint8_t exclude : {0, 1}) {
        SCOPED_TRACE(int(exclude));
        CImage32 target = clearTarget(4, 4);
        tolv::TVectorRenderParam param;
        param.excludeText = exclude;
        tolv::TVectorRenderCache cache;
        CMangaVector::prepareRender(text, cache, 4, 4, param);
        CMangaVector::render(text, target, param, cache, -1);
        EXPECT_EQ(target.getPixelTransparentAsZero(1, 1), exclude ? 0u : red);
        EXPECT_EQ(target.getPixelTransparentAsZero(2, 2), exclude ? 0u : white);
        EXPECT_EQ(target.getPixelTransparentAsZero(3, 1), 0u);
        EXPECT_EQ(target.getPixelTransparentAsZero(0, 0), 0u);
    }
}

// Document of 400 x 400 pixels at 254 dpi (100 pixels a centimetre) drawn at scale 0.1: 10
// target pixels a centimetre, page centre (20, 20). Crop marks are 2 cm (20 pixels) long and
// three pixels wide.
TEST(VectorContentRender, ComicFrameDrawsCropMarksAlwaysAndGuidesOnlyOnScreen)
{
    struct TCase {
        const char* name;
        bool open;
        uint8_t marks;
        std::vector<TPixelCase> pixels;
    };
    constexpr uint32_t black = 0xFF000000u;
    const std::vector<TCase> cases = {
        // Page of 1 x 1 cm, cut 0.2 cm: bleed edges near 13 and 27; centre marks on x = 20 above 13
        // and below 27, on y = 20 left of 13 and right of 27.
        {"single page, output",
         false,
         0,
         {{20, 3, black},
          {19, 3, black},
          {21, 3, black},
          {20, 36, black},
          {3, 20, black},
          {36, 20, black},
          {20, 20, 0},
          {3, 18, 0},
          {18, 3, 0}}},
        // Pages centred at 15 and 25: a centre mark above each, none at 20.
        {"spread, output", true, 0, {{15, 3, black}, {25, 3, black}, {20, 3, 0}, {20, 36, 0}, {3, 20, black}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::TMangaSettings settings;
        tolv::CMangaDocument document{nullptr, &settings};
        document.setDpi(254);
        document.width = 400;
        document.height = 400;
        CMangaVector frame;
        frame.prop.comicFrame = {0.5, 0.5, 1.0, 1.0, 0.2, c.open, 0.0};
        frame.setComicFrame(u"page");
        frame.setDocument(&document);
        CImage32 target = clearTarget(40, 40);
        tolv::TVectorImageParam param;
        param.scaleX = param.scaleY = 0.1;
        param.marks = c.marks;
        CMangaVector::renderToImage(frame, target, param);
        for (const TPixelCase& p : c.pixels)
            EXPECT_EQ(target.getPixelTransparentAsZero(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST(VectorContentRender, ComicFrameGuidesShowOnScreen)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    document.setDpi(254);
    document.width = 400;
    document.height = 400;
    CMangaVector frame;
    frame.prop.comicFrame = {0.5, 0.5, 1.0, 1.0, 0.2, false, 0.0};
    frame.setComicFrame(u"page");
    frame.setDocument(&document);
    CImage32 target = clearTarget(40, 40);
    tolv::TVectorImageParam param;
    param.scaleX = param.scaleY = 0.1;
    param.marks = 1;
    CMangaVector::renderToImage(frame, target, param);
    // The centre cross (arms of 1 cm) and the inner box (0.5 cm, edges near 17 and 22) in guide blue.
    for (const TPixelCase& p : std::vector<TPixelCase>{{20, 20, 0}, {16, 20, 0}, {20, 24, 0}}) {
        const uint32_t pixel = target.getPixelTransparentAsZero(p.x, p.y);
        EXPECT_NE(pixel >> 24, 0u) << p.x << "," << p.y;
        EXPECT_GT(pixel & 0xFFu, (pixel >> 16) & 0xFFu) << p.x << "," << p.y;
    }
    // Well inside the inner box, off the cross: nothing.
    EXPECT_EQ(target.getPixelTransparentAsZero(18, 18), 0u);
}

TEST(VectorContentRender, TheLayerModeOverridesTheObjectAntiAliasing)
{
    struct TCase {
        int32_t layerMode;
        uint8_t objectAa;
        bool expectSoftEdges;
    };
    const std::vector<TCase> cases = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {2, 1, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.layerMode * 10 + c.objectAa);
        CMangaVector box;
        box.setRect(10, 10, 20, 10);
        box.rotation = 0.5;
        box.prop.aa = c.objectAa;
        CImage32 target = clearTarget(40, 40);
        tolv::TVectorImageParam param;
        param.aa = c.layerMode;
        CMangaVector::renderToImage(box, target, param);
        bool soft = false;
        bool solid = false;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                const uint32_t a = target.getPixelTransparentAsZero(x, y) >> 24;
                soft = soft || (a != 0 && a != 255);
                solid = solid || a == 255;
            }
        EXPECT_TRUE(solid);
        EXPECT_EQ(soft, c.expectSoftEdges);
    }
}

TEST(VectorContentRender, ComicFramePreviewIsAPageSketch)
{
    struct TCase {
        bool open;
        int32_t width;
        std::vector<TPixelCase> grey;
        std::vector<TPixelCase> white;
    };
    // Single page 28 x 40: outlines at x 4..23 and 8..19. Spread 40 x 28: outlines at x 3..16 and
    // 6..13 in the left half, the same shifted by 20, and the fold at x = 20.
    const std::vector<TCase> cases = {
        {false, 28, {{4, 20, 0}, {23, 20, 0}, {14, 8, 0}, {19, 20, 0}}, {{2, 20, 0}, {6, 20, 0}, {14, 20, 0}}},
        {true,
         40,
         {{3, 10, 0}, {6, 10, 0}, {23, 10, 0}, {26, 10, 0}, {20, 1, 0}},
         {{1, 10, 0}, {10, 12, 0}, {30, 12, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.open);
        CMangaVector frame;
        frame.prop.comicFrame.open = c.open;
        frame.setComicFrame(u"page");
        ASSERT_EQ(frame.preview.width, c.width);
        // Black at 64 over white: 255 - 64 = 191 in every channel, give or take rounding.
        for (const TPixelCase& p : c.grey) {
            const uint32_t pixel = frame.preview.getPixelTransparentAsZero(p.x, p.y);
            EXPECT_NEAR(int(pixel & 0xFFu), 191, 1) << p.x << "," << p.y;
            EXPECT_EQ(pixel >> 24, 0xFFu);
        }
        for (const TPixelCase& p : c.white)
            EXPECT_EQ(frame.preview.getPixelTransparentAsZero(p.x, p.y), white) << p.x << "," << p.y;
    }
}

TEST(VectorContentRender, TheFrameOfARepeatedImageCoversTheFirstTileOnly)
{
    CMangaVector object;
    setQuad(object, CMangaVector::kindImage);
    object.setPosition(3, 2);
    object.prop.repeatX = 3;
    object.prop.repeatY = 0;
    tolv::TVectorRenderParam param;
    param.scaleX = param.scaleY = 2.0;
    param.offsetX = 1.0;
    tolv::TVectorRenderCache cache;
    CMangaVector::prepareRender(object, cache, 20, 20, param);
    // First tile at (3 x 2 + 1, 2 x 2) = (7, 4), 4 x 4 target pixels.
    const tolv::TPointList expected = {{7, 4}, {9, 4}, {11, 4}, {11, 6}, {11, 8}, {9, 8}, {7, 8}, {7, 6}, {7, 4}};
    ASSERT_EQ(cache.outline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(cache.outline[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(cache.outline[i].y, expected[i].y) << i;
    }
}

} // namespace
