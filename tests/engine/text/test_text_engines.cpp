#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_engine_native.h"
#include "engine/text/text_engine_qt.h"
#include "engine/text/text_style.h"
#include "tests/engine/text/text_test_support.h"

using tolv::CImage1;
using tolv::CImage32;
using tolv::CTextEngineBase;
using tolv::TTextStyle;

namespace {

// Chosen at start, before any test asks fontconfig or Qt for fonts.
const bool fixtureFontsChosen = texttest::useFixtureFonts();

const std::u16string japaneseFamily = u"Noto Sans CJK JP";

TTextStyle engineStyle(CTextEngineBase* engine, const std::u16string& family,
                       std::initializer_list<std::u16string> lines)
{
    TTextStyle style;
    style.engine = engine;
    style.setFontName(family, 0);
    style.sizeUnit = TTextStyle::unitPixels;
    style.charSize = 24;
    for (const std::u16string& line : lines)
        style.addLine(line);
    return style;
}

// Columns with a set bit between rows top and bottom (exclusive).
std::pair<int32_t, int32_t> inkColumns(const CImage1& mask, int32_t top, int32_t bottom)
{
    int32_t first = mask.width;
    int32_t last = -1;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = 0; x < mask.width; ++x)
            if (mask.getPixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

TEST(NativeTextEngine, ListsOutlineFamiliesJapaneseFirstEachOnce)
{
    ASSERT_TRUE(fixtureFontsChosen);
    CTextEngineBase* engine = tolv::CTextEngineWin::instance();
    EXPECT_EQ(engine->name(), u"native");
    const auto& families = engine->families();
    ASSERT_FALSE(families.empty());
    // Noto CJK covers Latin text too, yet stands once, under the Japanese charset.
    EXPECT_EQ(std::count_if(families.begin(), families.end(), [](auto* f) { return f->name == japaneseFamily; }), 1);
    EXPECT_EQ(engine->findFamily(japaneseFamily)->charset, 128);
    const tolv::CFontFamilyBase* column = engine->findFamily(u"@" + japaneseFamily);
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->forceColumn);
    EXPECT_EQ(engine->findFamily(u"DejaVu Sans")->charset, 0);
    EXPECT_FALSE(engine->findFamily(u"DejaVu Sans")->forceColumn);
    // Japanese families come first.
    const auto firstLatin = std::find_if(families.begin(), families.end(), [](auto* f) { return f->charset == 0; });
    EXPECT_TRUE(std::all_of(firstLatin, families.end(), [](auto* f) { return f->charset == 0; }));
    // The bitmap fonts of the fixture are not listed.
    for (const char16_t* bitmap : {u"Fixed", u"Clean", u"Newspaper"})
        EXPECT_EQ(engine->findFamily(bitmap), nullptr);
    // Without the preferred family the default is fontconfig's Japanese sans-serif face.
    ASSERT_NE(engine->defaultFamily(), nullptr);
    EXPECT_EQ(engine->defaultFamily()->charset, 128);
    EXPECT_FALSE(engine->defaultFamily()->forceColumn);
    EXPECT_EQ(engine->findFamily(engine->defaultFamily()->name), engine->defaultFamily());
}

TEST(NativeTextEngine, ColumnFacesTurnTheText)
{
    CTextEngineBase* engine = tolv::CTextEngineWin::instance();
    TTextStyle style = engineStyle(engine, u"", {u"日本語"});
    style.setFamily(engine->findFamily(u"@" + japaneseFamily));
    ASSERT_TRUE(style.vertical);
    CImage32 out;
    ASSERT_TRUE(style.render(out, 72));
    // Three square cells one under the other.
    EXPECT_GT(out.height, 2 * out.width);
    TTextStyle row = engineStyle(engine, japaneseFamily, {u"日本語"});
    CImage32 across;
    ASSERT_TRUE(row.render(across, 72));
    EXPECT_GT(across.width, 2 * across.height);
}

TEST(NativeTextEngine, UnsmoothedTextIsHardEdgedInItsColour)
{
    TTextStyle style = engineStyle(tolv::CTextEngineWin::instance(), u"DejaVu Sans", {u"H"});
    style.aa = false;
    style.color = 0xFF203040u;
    style.edgeColor = 0xFFFF0000u; // composited at width 0 too, wholly under the text
    CImage32 out;
    ASSERT_TRUE(style.render(out, 72));
    int32_t inked = 0;
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
            const uint32_t p = out.getPixel(x, y);
            if (p == 0)
                continue;
            ++inked;
            EXPECT_EQ(p, 0xFF203040u) << x << "," << y;
        }
    EXPECT_GT(inked, 20);
    // With an edge the red ring shows around the same glyph.
    style.edgePixel = 2;
    CImage32 edged;
    ASSERT_TRUE(style.render(edged, 72));
    EXPECT_EQ(edged.width, out.width + 4);
    EXPECT_EQ(edged.height, out.height + 4);
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x)
            if (out.getPixel(x, y) != 0) {
                EXPECT_EQ(edged.getPixel(x + 2, y + 2), 0xFF203040u);
            }
    EXPECT_EQ(edged.getPixel(0, 0), 0u);
}

// Smoothed glyphs that overlap (negative spacing) keep the stronger coverage, a glyph reaching
// past the canvas's left edge ("j") is cut there, and the underline runs the whole line at full
// strength in the text's colour.
TEST(NativeTextEngine, SmoothedInkKeepsTheStrongestCoverageAndRunsTheUnderline)
{
    TTextStyle style = engineStyle(tolv::CTextEngineWin::instance(), u"DejaVu Sans", {u"jjjj"});
    style.color = 0xFF203040u;
    style.charMargin = -4;
    style.underLine = true;
    CImage32 out;
    ASSERT_TRUE(style.render(out, 72));
    int32_t fullRows = 0;
    for (int32_t y = 0; y < out.height; ++y) {
        bool full = true;
        for (int32_t x = 0; x < out.width; ++x) {
            const uint32_t p = out.getPixel(x, y);
            full = full && p == 0xFF203040u;
            if (p != 0) {
                ASSERT_EQ(p & 0x00FFFFFFu, 0x203040u) << x << "," << y;
            }
        }
        fullRows += full ? 1 : 0;
    }
    EXPECT_GE(fullRows, 1);
    // Without the underline no row is inked from end to end.
    style.underLine = false;
    ASSERT_TRUE(style.render(out, 72));
    for (int32_t y = 0; y < out.height; ++y) {
        int32_t inked = 0;
        for (int32_t x = 0; x < out.width; ++x)
            inked += out.getPixel(x, y) == 0xFF203040u ? 1 : 0;
        EXPECT_LT(inked, out.width) << y;
    }
}

TEST(NativeTextEngine, MaskCentresEachLine)
{
    TTextStyle style = engineStyle(tolv::CTextEngineWin::instance(), u"DejaVu Sans", {u"i", u"WWWW"});
    style.align = TTextStyle::alignCentre;
    CImage1 mask;
    ASSERT_TRUE(style.renderMask(mask, 72));
    const auto narrow = inkColumns(mask, 0, mask.height / 2);
    const auto wide = inkColumns(mask, mask.height / 2, mask.height);
    ASSERT_LE(narrow.first, narrow.second);
    // The wide line fills the mask; the narrow one sits in its middle.
    EXPECT_LE(wide.first, 2);
    EXPECT_GE(wide.second, mask.width - 3);
    EXPECT_NEAR((narrow.first + narrow.second) / 2.0, mask.width / 2.0, 3.0);
}

TEST(NativeTextEngine, NoFontAtAllRendersNothing)
{
    CTextEngineBase* engine = tolv::CTextEngineWin::instance();
    qputenv("FONTCONFIG_FILE", TEXT_TEST_NO_FONTS_CONF);
    engine->enumerateFamilies();
    EXPECT_TRUE(engine->families().empty());
    EXPECT_EQ(engine->defaultFamily(), nullptr);
    TTextStyle style = engineStyle(engine, u"", {u"text"});
    CImage32 out(5, 5);
    EXPECT_FALSE(style.render(out, 72));
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.getPixel(0, 0), 0u);
    CImage1 mask;
    EXPECT_FALSE(style.renderMask(mask, 72));
    qputenv("FONTCONFIG_FILE", TEXT_TEST_FONTS_CONF);
    engine->enumerateFamilies();
    EXPECT_FALSE(engine->families().empty());
}

TEST(QtTextEngine, RendersWithExtraRowsAndDrawsTheMask)
{
    texttest::application();
    CTextEngineBase* engine = tolv::CTextEngineQt::instance();
    EXPECT_EQ(engine->name(), u"qt");
    ASSERT_NE(engine->defaultFamily(), nullptr);
    // Without lines the canvas is the margins, and Qt's is 3 rows higher.
    TTextStyle empty = engineStyle(engine, u"DejaVu Sans", {});
    empty.edgePixel = 2;
    CImage32 out;
    ASSERT_TRUE(empty.render(out, 72));
    EXPECT_EQ(out.width, 4);
    EXPECT_EQ(out.height, 7);
    TTextStyle native = engineStyle(tolv::CTextEngineWin::instance(), u"DejaVu Sans", {});
    native.edgePixel = 2;
    ASSERT_TRUE(native.render(out, 72));
    EXPECT_EQ(out.height, 4);

    // Hard-edged text has a mask under Qt too.
    TTextStyle style = engineStyle(engine, u"DejaVu Sans", {u"Hi"});
    style.aa = false;
    CImage1 mask;
    ASSERT_TRUE(style.renderMask(mask, 72));
    const auto ink = inkColumns(mask, 0, mask.height);
    EXPECT_LE(ink.first, ink.second);
    CImage32 coloured;
    ASSERT_TRUE(style.render(coloured, 72));
    EXPECT_EQ(coloured.height, mask.height + 3);
    EXPECT_EQ(coloured.width, mask.width);
}

TEST(TextEngines, TheDefaultIsNativeUntilQtIsChosen)
{
    texttest::application();
    EXPECT_EQ(tolv::defaultTextEngine()->name(), u"native");
    EXPECT_EQ(tolv::useQtTextEngine(), tolv::CTextEngineQt::instance());
    EXPECT_EQ(tolv::defaultTextEngine()->name(), u"qt");
    TTextStyle style;
    EXPECT_EQ(style.textEngine(), tolv::CTextEngineQt::instance());
    tolv::useWindowsTextEngine();
    EXPECT_EQ(style.textEngine(), tolv::CTextEngineWin::instance());
    // An unknown name renders with the engine's default family.
    style.setFontName(u"No Such Family", 0);
    EXPECT_EQ(style.family(), tolv::CTextEngineWin::instance()->defaultFamily());
}
