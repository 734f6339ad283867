#include <gtest/gtest.h>

#include <string>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_renderer.h"
#include "engine/text/text_style.h"

using tolv::CImage1;
using tolv::CImage32;
using tolv::TRect;
using tolv::TTextStyle;

namespace {

// Every character is a 10 x 20 cell, inked whole in black; an empty line is 1 x 20.
constexpr int32_t cellW = 10;
constexpr int32_t cellH = 20;

class CFixedRenderer : public tolv::CTextRendererBase {
public:
    explicit CFixedRenderer(tolv::CTextEngineBase* owner) : CTextRendererBase(owner) {}

    bool renderMask(CImage1&, const TTextStyle&) override { return false; }
    void drawWithDevice(tolv::IFontDevice*, const std::u16string&, int32_t, int32_t, TRect*, bool) override {}

    bool render(CImage32& out, const TTextStyle& style) override
    {
        setupFromStyle(style);
        CImage32 canvas;
        const LineDrawer drawer = [this, &canvas](const std::u16string& text, int32_t x, int32_t y, bool draw) {
            if (text.empty())
                return TRect(x, y, 1, cellH);
            TRect line;
            for (size_t i = 0; i < text.size(); ++i) {
                if (draw)
                    for (int32_t yy = y; yy < y + cellH; ++yy)
                        for (int32_t xx = x; xx < x + cellW; ++xx)
                            canvas.setPixel(xx, yy, 0xFF000000u);
                advanceCharacter(x, y, cellW, cellH, line);
            }
            return line;
        };
        TLayout layout;
        const int32_t edge = style.edgePixel;
        if (!measure(style, drawer, layout)
            || !canvas.resize(std::max(1, layout.width + 2 * edge), std::max(1, layout.height + 2 * edge)))
            return false;
        canvas.fill(0xFFFFFFFFu);
        drawLines(style, layout, edge, drawer);
        composeText(out, canvas, style);
        applyVertical(out);
        applyRotation(out, style);
        return true;
    }
};

class CFixedEngine : public tolv::CTextEngineBase {
public:
    bool firstCapability() const override { return false; }
    bool supportsCharacterSpacing() const override { return true; }
    bool supportsVertical() const override { return true; }
    bool supportsStrikeOut() const override { return false; }
    void enumerateFamilies() override {}
    tolv::CTextRendererBase* createRenderer() override { return new CFixedRenderer(this); }
    std::u16string name() const override { return u"fixed"; }
};

TTextStyle fixedStyle(CFixedEngine& engine, std::initializer_list<std::u16string> lines)
{
    TTextStyle style;
    style.engine = &engine;
    style.sizeUnit = TTextStyle::unitPixels;
    style.charSize = 11;
    for (const std::u16string& line : lines)
        style.addLine(line);
    return style;
}

// The first inked column of row y (alpha above 0), or -1.
int32_t firstInk(const CImage32& image, int32_t y)
{
    for (int32_t x = 0; x < image.width; ++x)
        if (image.getPixel(x, y) >> 24)
            return x;
    return -1;
}

} // namespace

TEST(TextLayout, AlignsLinesWithinTheWidestAndLeavesTheEdgeMargin)
{
    CFixedEngine engine;
    struct Case {
        int align;
        int32_t firstLineX; // where "a" starts, beside "abc" of 30 pixels
    };
    const Case cases[] = {{0, 2}, {1, 2 + 15 - 5}, {2, 2 + 20}};
    for (const Case& c : cases) {
        TTextStyle style = fixedStyle(engine, {u"a", u"abc"});
        style.align = c.align;
        style.edgePixel = 2;
        CImage32 out;
        ASSERT_TRUE(style.render(out, 72));
        EXPECT_EQ(out.width, 30 + 4);
        EXPECT_EQ(out.height, 40 + 4);
        // The edge ring (white by default) starts 2 pixels before the ink; the text itself is black.
        EXPECT_EQ(out.getPixel(c.firstLineX, 2 + 5), 0xFF000000u) << c.align;
        EXPECT_EQ(out.getPixel(c.firstLineX - 1, 2 + 5), 0xFFFFFFFFu) << c.align;
        EXPECT_EQ(out.getPixel(2, 2 + cellH + 5), 0xFF000000u) << c.align;
    }
}

TEST(TextLayout, SpacingAndItalicChangeTheCanvas)
{
    CFixedEngine engine;
    CImage32 out;
    // Line spacing -5 over three lines: the union of 15-pixel steps (45) and 15 given back.
    TTextStyle tight = fixedStyle(engine, {u"a", u"a", u"a"});
    tight.lineMargin = -5;
    ASSERT_TRUE(tight.render(out, 72));
    EXPECT_EQ(out.height, 60);
    // Character spacing 3: each cell widened by 3, the advance too.
    TTextStyle spaced = fixedStyle(engine, {u"ab"});
    spaced.charMargin = 3;
    ASSERT_TRUE(spaced.render(out, 72));
    EXPECT_EQ(out.width, 26);
    EXPECT_EQ(firstInk(out, 0), 0);
    EXPECT_EQ(out.getPixel(11, 0) >> 24, 0u);
    EXPECT_EQ(out.getPixel(13, 0) >> 24, 255u);
    // Negative spacing keeps the cells' own widths: 10 + (10 - 4).
    spaced.charMargin = -4;
    ASSERT_TRUE(spaced.render(out, 72));
    EXPECT_EQ(out.width, 16);
    // Italic at 11 pixels adds 11 / 2.
    TTextStyle slanted = fixedStyle(engine, {u"ab"});
    slanted.italic = true;
    ASSERT_TRUE(slanted.render(out, 72));
    EXPECT_EQ(out.width, 25);
    // Points follow the resolution passed in, not the stored one: 3.6 pt at 200 dpi is 10 px.
    TTextStyle points = fixedStyle(engine, {u"a"});
    points.sizeUnit = TTextStyle::unitPoints;
    points.charMargin = 3.6;
    points.dpi = 1;
    ASSERT_TRUE(points.render(out, 200));
    EXPECT_EQ(out.width, 20);
}

TEST(TextLayout, EmptyTextsKeepTheirPlace)
{
    CFixedEngine engine;
    CImage32 out;
    TTextStyle none = fixedStyle(engine, {});
    none.edgePixel = 3;
    none.italic = true;
    ASSERT_TRUE(none.render(out, 72));
    EXPECT_EQ(out.width, 6 + 5);
    EXPECT_EQ(out.height, 6);
    none.edgePixel = 0;
    none.italic = false;
    ASSERT_TRUE(none.render(out, 72));
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.height, 1);
    // An empty middle line keeps its height.
    TTextStyle gap = fixedStyle(engine, {u"a", u"", u"a"});
    ASSERT_TRUE(gap.render(out, 72));
    EXPECT_EQ(out.height, 60);
    EXPECT_EQ(firstInk(out, 30), -1);
    EXPECT_EQ(firstInk(out, 45), 0);
}

TEST(TextLayout, ColoursTheInkAndTurnsColumnsAndAngles)
{
    CFixedEngine engine;
    TTextStyle style = fixedStyle(engine, {u"ab"});
    style.color = 0xFF336699u;
    CImage32 flat;
    ASSERT_TRUE(style.render(flat, 72));
    EXPECT_EQ(flat.getPixel(0, 0), 0xFF336699u);

    // The colour's alpha scales the ink's coverage: half-clear text is half-clear, and a clear colour
    // (0 among them) draws nothing rather than black.
    const struct {
        uint32_t colour;
        uint32_t inked;
    } alphaCases[] = {{0x80336699u, 0x80336699u}, {0x01336699u, 0x01336699u}, {0x00336699u, 0u}, {0u, 0u}};
    for (const auto& c : alphaCases) {
        TTextStyle clear = fixedStyle(engine, {u"ab"});
        clear.color = c.colour;
        CImage32 image;
        ASSERT_TRUE(clear.render(image, 72));
        EXPECT_EQ(image.getPixel(0, 0), c.inked) << std::hex << c.colour;
    }

    // Columns are the line turned a quarter clockwise: its start ends at the top.
    TTextStyle column = fixedStyle(engine, {u"ab", u""});
    column.vertical = true;
    CImage32 turned;
    ASSERT_TRUE(column.render(turned, 72));
    EXPECT_EQ(turned.width, 40);
    EXPECT_EQ(turned.height, 20);
    EXPECT_EQ(turned.getPixel(39, 0) >> 24, 255u);
    EXPECT_EQ(turned.getPixel(0, 0) >> 24, 0u);

    // Exactly 0 leaves the image; any other angle resamples into the turned bounds.
    style.rot = 0.0;
    CImage32 same;
    ASSERT_TRUE(style.render(same, 72));
    EXPECT_TRUE(same.equals(flat));
    style.rot = 1e-9;
    ASSERT_TRUE(style.render(same, 72));
    EXPECT_EQ(same.width, 21);
    EXPECT_EQ(same.height, 21);
}

TEST(TextLayout, FinishingARenderedImageDrawsTheEdgeRing)
{
    TTextStyle style;
    style.edgePixel = 1;
    style.edgeColor = 0xFF00FF00u;
    style.color = 0x00000000u; // edge only
    CImage32 image(3, 3);
    image.fill(0);
    image.setPixel(1, 1, 0xFF000000u);
    tolv::finishRenderedText(image, style);
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const bool ring = x >= 1 && x <= 3 && y >= 1 && y <= 3 && !(x == 2 && y == 2);
            EXPECT_EQ(image.getPixel(x, y), ring ? 0xFF00FF00u : 0u) << x << "," << y;
        }

    // With a visible colour the glyph is painted over the edge; round edges grow by a disc.
    style.color = 0xFFFF0000u;
    style.edgePixel = 3;
    style.edgeRound = true;
    CImage32 glyph(4, 2);
    glyph.fill(0xFF000000u);
    tolv::finishRenderedText(glyph, style);
    EXPECT_EQ(glyph.width, 10);
    EXPECT_EQ(glyph.height, 8);
    EXPECT_EQ(glyph.getPixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(glyph.getPixel(1, 3), 0xFF00FF00u);
    EXPECT_EQ(glyph.getPixel(0, 0), 0u); // outside the disc around the corner (3, 3)
}
