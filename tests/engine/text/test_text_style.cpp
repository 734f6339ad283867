/*
 * Pins down the text style: its JSON form, its limits, its point and pixel conversion, and how it
 * handles families and lines. The JSON tests start from one sample string; the writer has to
 * reproduce it exactly, and the reader is fed copies with a member swapped, removed or spoiled.
 * Reading has to apply a whole text or nothing, and never touches the text lines, which are not
 * part of the JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/font_family.h"
#include "engine/text/text_style.h"
#include "engine/text/text_style_json.h"

using tolv::CFontFamilyBase;
using tolv::TTextStyle;

namespace {

// Keys are in alphabetical order without spaces, and colours are unsigned decimals: 4278190080 is
// 0xFF000000. The tests below search for exact pieces of this text, so a change here has to be
// carried into their patterns.
const std::string styleExampleJson =
    R"({"aa":true,"align":0,"bold":false,"charMargin":0,"charSize":10,"color":4278190080,"dpi":350,)"
    R"("edgeColor":4294967295,"edgePixel":0,"edgeRound":false,"fontFamily":{"charset":128,)"
    R"("displayName":"MS UI Gothic","forceColumn":false,"name":"MS UI Gothic"},"fontName":"MS UI Gothic",)"
    R"("italic":false,"lineMargin":0,"rot":0,"sizeUnit":0,"strikeOut":false,"underLine":false,"vertical":false})";

// The example with one member's text replaced.
std::string styleJsonWith(const std::string& from, const std::string& to)
{
    std::string text = styleExampleJson;
    // Replaces the first match. A pattern that does not occur makes find return npos and replace
    // throw, so a stale pattern stops the test instead of quietly running the unchanged sample.
    text.replace(text.find(from), from.size(), to);
    return text;
}

} // namespace

TEST(TextStyleJson, WritesTheDefaultStyleByteForByte)
{
    CFontFamilyBase gothic(u"MS UI Gothic", u"MS UI Gothic", 128, false);
    TTextStyle style;
    style.setFontName(u"MS UI Gothic", 128);
    // Set after setFontName, because that call clears the family pointer.
    style.fontFamily = &gothic;
    std::string text;
    tolv::textStyleToJson(style, text);
    // Comparing the whole string also fixes key order and number format: a size of 10 is written
    // as 10, not 10.0.
    EXPECT_EQ(text, styleExampleJson);
}

TEST(TextStyleJson, ReadsBackEveryFieldAndKeepsTheLines)
{
    CFontFamilyBase column(u"@Face", u"Face (columns)", 128, true);
    TTextStyle style;
    // The family forces columns, so this call also sets vertical, which is checked after reading
    // although it is not assigned here.
    style.setFamily(&column);
    style.bold = style.italic = style.strikeOut = style.underLine = true;
    style.sizeUnit = TTextStyle::unitPixels;
    style.charSize = 36.5;
    style.charMargin = -3.25;
    style.lineMargin = 7;
    style.dpi = 600;
    style.align = TTextStyle::alignEnd;
    style.aa = false;
    style.color = 0x80102030u;
    style.edgeColor = 0x00FFEEDDu;
    style.edgePixel = 4;
    // 0.1 has no exact binary form, so the exact comparison below holds only if the writer emits
    // enough digits to restore the same double.
    style.rot = 0.1;
    style.edgeRound = true;
    std::string text;
    tolv::textStyleToJson(style, text);

    TTextStyle back;
    back.addLine(u"kept");
    ASSERT_TRUE(tolv::textStyleFromJson(back, text));
    EXPECT_EQ(back.lines, std::vector<std::u16string>{u"kept"});
    EXPECT_EQ(back.fontName, u"@Face");
    ASSERT_NE(back.fontFamily, nullptr);
    // The text carries the family's values, not its address, so the reader has to supply an entry
    // of its own.
    EXPECT_NE(back.fontFamily, &column);
    EXPECT_EQ(back.fontFamily->name, u"@Face");
    EXPECT_EQ(back.fontFamily->displayName, u"Face (columns)");
    EXPECT_EQ(back.fontFamily->charset, 128);
    EXPECT_TRUE(back.fontFamily->forceColumn);
    EXPECT_TRUE(back.bold && back.italic && back.strikeOut && back.underLine && back.vertical && back.edgeRound);
    // Plain numbers instead of the enumerators fix what stored texts contain: unitPixels is 1, and
    // alignEnd below is 2.
    EXPECT_EQ(back.sizeUnit, 1);
    EXPECT_EQ(back.charSize, 36.5);
    EXPECT_EQ(back.charMargin, -3.25);
    EXPECT_EQ(back.lineMargin, 7.0);
    EXPECT_EQ(back.dpi, 600u);
    EXPECT_EQ(back.align, 2);
    EXPECT_FALSE(back.aa);
    EXPECT_EQ(back.color, 0x80102030u);
    EXPECT_EQ(back.edgeColor, 0x00FFEEDDu);
    EXPECT_EQ(back.edgePixel, 4);
    EXPECT_EQ(back.rot, 0.1);

    // Reading the same family again gives the same entry, so repeated reads do not pile up.
    TTextStyle again;
    ASSERT_TRUE(tolv::textStyleFromJson(again, text));
    EXPECT_EQ(again.fontFamily, back.fontFamily);
}

TEST(TextStyleJson, AcceptsIntegersForNumbersAndConvertsNamesAsText)
{
    TTextStyle style;
    ASSERT_TRUE(tolv::textStyleFromJson(style, styleJsonWith(R"("charSize":10)", R"("charSize":12)")));
    EXPECT_EQ(style.charSize, 12.0);
    // Colours keep the low 32 bits of the integer.
    ASSERT_TRUE(tolv::textStyleFromJson(style, styleJsonWith(R"("color":4278190080)", R"("color":4294967297)")));
    // 4294967297 is 2^32 + 1, which leaves 1.
    EXPECT_EQ(style.color, 1u);
    // A name given as a number, or left out, takes the library's text of the value.
    ASSERT_TRUE(tolv::textStyleFromJson(style, styleJsonWith(R"("fontName":"MS UI Gothic")", R"("fontName":7)")));
    EXPECT_EQ(style.fontName, u"7");
    // Renaming the key leaves the family without a name, and the text of a missing value is null.
    ASSERT_TRUE(tolv::textStyleFromJson(style, styleJsonWith(R"("name":"MS UI Gothic")", R"("nom":"x")")));
    EXPECT_EQ(style.fontFamily->name, u"null");
}

TEST(TextStyleJson, HoldsValuesToTheDialogsRanges)
{
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {R"("charSize":10)", R"("charSize":1e9)"},
        {R"("charMargin":0)", R"("charMargin":-1e6)"},
        {R"("lineMargin":0)", R"("lineMargin":9999)"},
        {R"("edgePixel":0)", R"("edgePixel":-3)"},
        {R"("dpi":350)", R"("dpi":0)"},
        {R"("align":0)", R"("align":7)"},
        {R"("sizeUnit":0)", R"("sizeUnit":-5)"},
        {R"("rot":0)", R"("rot":12.5663706143591729)"},
    };
    // All replacements go into one text, so a single read has to correct every member at once
    // instead of refusing the text.
    std::string text = styleExampleJson;
    for (const Case& c : cases)
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    TTextStyle style;
    ASSERT_TRUE(tolv::textStyleFromJson(style, text));
    EXPECT_EQ(style.charSize, 1024.0);
    EXPECT_EQ(style.charMargin, -512.0);
    EXPECT_EQ(style.lineMargin, 512.0);
    EXPECT_EQ(style.edgePixel, 0);
    EXPECT_EQ(style.dpi, 1u);
    EXPECT_EQ(style.align, 2);
    EXPECT_EQ(style.sizeUnit, 0);
    // The angle given is 4 pi, two full turns, which wraps to 0 except for rounding.
    EXPECT_NEAR(style.rot, 0.0, 1e-12);
}

TEST(TextStyleJson, ARefusedTextLeavesTheStyleAsItWas)
{
    // The entry with the array renames the old family object to x, so the text is still valid JSON
    // and is refused for the member's type alone. The long run of brackets checks that deep
    // nesting is refused without exhausting the stack.
    const std::string refused[] = {
        "",
        "{",
        "[1,2]",
        styleJsonWith(R"("bold":false)", R"("bold":1)"),
        styleJsonWith(R"("charSize":10)", R"("charSize":"10")"),
        styleJsonWith(R"("forceColumn":false)", R"("forceColumn":0)"),
        styleJsonWith(R"("charset":128)", R"("charset":"128")"),
        styleJsonWith(R"("fontFamily":{)", R"("fontFamily":[],"x":{)"),
        // A key late in the reading order is missing: nothing read before it may stick.
        styleJsonWith(R"(,"edgeRound":false)", ""),
        styleExampleJson + "x",
        std::string(100000, '['),
    };
    CFontFamilyBase own(u"Own", u"Own", 0, false);
    for (const std::string& text : refused) {
        TTextStyle style;
        style.setFamily(&own);
        // Size, weight and family differ from the sample's, so a value applied before the refusal
        // would show.
        style.charSize = 33;
        style.bold = true;
        style.addLine(u"line");
        // The message is cut to 80 characters because one of the texts is 100000 long.
        EXPECT_FALSE(tolv::textStyleFromJson(style, text)) << text.substr(0, 80);
        EXPECT_EQ(style.fontFamily, &own);
        EXPECT_EQ(style.fontName, u"Own");
        EXPECT_EQ(style.charSize, 33.0);
        EXPECT_TRUE(style.bold);
        EXPECT_FALSE(style.aa == false);
        EXPECT_EQ(style.lineCount(), 1);
    }
}

TEST(TextStyle, ConvertsBetweenPointsAndPixels)
{
    TTextStyle points;
    // 10 * 350 / 72 = 48.61; the next line would give 972.2 and is held to 512.
    EXPECT_NEAR(points.toPixels(10.0, 350), 48.61111111111111, 1e-12);
    EXPECT_EQ(points.toPixels(200.0, 350), 512.0);
    EXPECT_EQ(points.toPoints(48.0, 0), 48.0);
    TTextStyle pixels;
    pixels.sizeUnit = TTextStyle::unitPixels;
    EXPECT_EQ(pixels.toPixels(10.0, 350), 10.0);
    EXPECT_EQ(pixels.toPixels(200.0, 350), 200.0);
    // A resolution of 0 gives 0 instead of a division by zero; at 600 dpi, 50 * 72 / 600 = 6.
    EXPECT_EQ(pixels.toPoints(48.0, 0), 0.0);
    EXPECT_EQ(pixels.toPoints(50.0, 600), 6.0);
}

TEST(TextStyle, FamiliesSetNamesAndColumns)
{
    CFontFamilyBase column(u"@Face", u"@Face", 128, true);
    CFontFamilyBase plain(u"Face", u"Face", 0, false);
    TTextStyle style;
    style.setFamily(&column);
    EXPECT_TRUE(style.vertical);
    EXPECT_EQ(style.fontName, u"@Face");
    EXPECT_EQ(style.charset, 128);
    style.setFamily(&plain);
    EXPECT_TRUE(style.vertical); // an ordinary family does not turn columns off
    EXPECT_EQ(style.charset, 0);
    EXPECT_EQ(style.family(), &plain);

    TTextStyle copy = style;
    EXPECT_EQ(copy.fontFamily, &plain);
    copy.setFontName(u"Other", 1);
    // A new name no longer belongs to the old family, so the copy drops its pointer while the
    // original keeps its own.
    EXPECT_EQ(copy.fontFamily, nullptr);
    EXPECT_EQ(style.fontFamily, &plain);
}

TEST(TextStyle, JoinsItsLines)
{
    TTextStyle style;
    EXPECT_EQ(style.firstLine(), u"");
    EXPECT_EQ(style.joinedText(u"\n"), u"");
    style.addLine(u"a");
    style.addLine(u"");
    style.addLine(u"bc");
    EXPECT_EQ(style.firstLine(), u"a");
    // The empty middle line still counts, so two separators stand next to each other.
    EXPECT_EQ(style.joinedText(u"\r\n"), u"a\r\n\r\nbc");
    EXPECT_EQ(style.line(2), u"bc");
}
