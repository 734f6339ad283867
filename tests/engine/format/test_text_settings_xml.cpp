/*
 * Checks how a text style is stored as attributes and lines of an XML element, and how it is read
 * back. Reading changes a style that already exists, so an unknown word or a bad number can leave
 * the old value in place; several tests therefore fill in recognisable values first. Words and
 * flags are matched exactly. The numbers form a sequence that ends at the first one that does not
 * convert, while the lines are still read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/codec/xml_parser_text.h"
#include "engine/format/text_settings_xml.h"
#include "engine/text/text_style.h"

namespace {

// Parses one element from outside text, as a document reader would.
struct TextXmlFragment {
    // Owns the parsed tree. The pointer from element() goes into it, so the fragment must outlive
    // each use of that pointer.
    TiXmlDocument document;
    explicit TextXmlFragment(const std::string& xml)
    {
        // The buffer may end with the constructor, as TinyXML keeps its own copies of names and
        // values.
        const std::vector<char> text = tolv::xmlParserText(xml);
        document.Parse(text.data());
    }
    const TiXmlElement* element() const { return document.RootElement(); }
};

std::vector<std::string> textXmlAttributeNames(const TiXmlElement& element)
{
    std::vector<std::string> names;
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        names.push_back(a->Name());
    return names;
}

TEST(TextSettingsXml, WritesAttributesInOrderAndReadsThemBack)
{
    tolv::TTextStyle style;
    style.setFontName(u"Noto \u6f22", 3);
    style.sizeUnit = 1;
    style.charSize = 12.5;
    style.lineMargin = 0.5;
    style.charMargin = -1;
    style.vertical = 1;
    style.italic = 1;
    style.align = 2;
    style.edgePixel = 3;
    style.edgeColor = 0x1200ab34u;
    style.edgeRound = 1;
    style.rot = 0.25;
    style.addLine(u"one");
    // An empty line in the middle must survive, or the lines after it would move up.
    style.addLine(u"");
    style.addLine(u"\u4e09");

    TiXmlElement element("Layer");
    tolv::writeTextXml(&element, style);
    EXPECT_EQ(textXmlAttributeNames(element),
              (std::vector<std::string>{"type", "font", "unit", "cs", "lm", "cm", "column", "bold", "italic", "strike",
                                        "under", "align", "edgePixel", "edgeColor", "edgeRound", "rotRad"}));
    EXPECT_STREQ(element.Attribute("type"), "text");
    EXPECT_STREQ(element.Attribute("unit"), "pixel");
    EXPECT_STREQ(element.Attribute("cs"), "12.5");
    EXPECT_STREQ(element.Attribute("cm"), "-1");
    EXPECT_STREQ(element.Attribute("column"), "true");
    EXPECT_STREQ(element.Attribute("bold"), "false");
    // Alignment 2 is written as "bottom", while reading also accepts "right" for it, as a later
    // test shows.
    EXPECT_STREQ(element.Attribute("align"), "bottom");
    EXPECT_STREQ(element.Attribute("edgePixel"), "3");
    // Six upper-case hex digits with leading zeros kept: 0x1200ab34 loses its alpha 0x12 and
    // becomes 00AB34.
    EXPECT_STREQ(element.Attribute("edgeColor"), "00AB34");
    EXPECT_STREQ(element.Attribute("rotRad"), "0.25");

    tolv::TTextStyle back;
    // The charset has no attribute. Reading sets it to 0, so neither this 9 nor the 3 set on the
    // written style comes back.
    back.charset = 9;
    tolv::readTextXml(&element, back);
    EXPECT_EQ(back.fontName, style.fontName);
    EXPECT_EQ(back.charset, 0);
    EXPECT_EQ(back.sizeUnit, 1);
    EXPECT_EQ(back.charSize, 12.5);
    EXPECT_EQ(back.lineMargin, 0.5);
    EXPECT_EQ(back.charMargin, -1.0);
    EXPECT_EQ(back.vertical, 1);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.bold, 0);
    EXPECT_EQ(back.align, 2);
    EXPECT_EQ(back.edgePixel, 3);
    // The alpha of the edge colour is not stored: it reads back opaque.
    EXPECT_EQ(back.edgeColor, 0xff00ab34u);
    EXPECT_EQ(back.edgeRound, 1);
    EXPECT_EQ(back.rot, 0.25);
    EXPECT_EQ(back.lines, (std::vector<std::u16string>{u"one", u"", u"\u4e09"}));
}

TEST(TextSettingsXml, NoEdgeWritesNoEdgeAttributes)
{
    tolv::TTextStyle style;
    // A colour without an edge width is lost on writing: the style reads back 0xffffffff and not
    // 0xff123456.
    style.edgeColor = 0xff123456u;
    TiXmlElement element("S");
    tolv::writeTextXml(&element, style);
    EXPECT_EQ(element.Attribute("edgePixel"), nullptr);
    EXPECT_EQ(element.Attribute("edgeColor"), nullptr);
    EXPECT_EQ(element.Attribute("edgeRound"), nullptr);
    EXPECT_STREQ(element.Attribute("unit"), "pt");
    EXPECT_STREQ(element.Attribute("align"), "top");
    tolv::TTextStyle back;
    tolv::readTextXml(&element, back);
    EXPECT_EQ(back.edgeColor, 0xffffffffu);
    EXPECT_EQ(back.edgePixel, 0);
}

TEST(TextSettingsXml, WordsReadExactlyAndUnknownWordsKeepTheField)
{
    struct Case {
        const char* xml;
        int alignBefore, unitBefore;
        int align, unit;
    };
    // Where a word is expected to change nothing, the old value exposes a wrong match. "top" with
    // 1 before stays 1 and "left" with 2 before stays 2, so neither word is read as alignment 0.
    const Case cases[] = {
        {"<S align='right' unit='pixel'/>", 0, 0, 2, 1},
        {"<S align='center' unit='pt'/>", 0, 1, 1, 0},
        {"<S align='top' unit='px'/>", 1, 1, 1, 1},
        {"<S align='left' unit='PT'/>", 2, 1, 2, 1},
        {"<S align='Center'/>", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TextXmlFragment fragment(c.xml);
        tolv::TTextStyle style;
        style.align = c.alignBefore;
        style.sizeUnit = c.unitBefore;
        tolv::readTextXml(fragment.element(), style);
        EXPECT_EQ(style.align, c.align);
        EXPECT_EQ(style.sizeUnit, c.unit);
    }
}

TEST(TextSettingsXml, EdgeColourAloneAndMissingSizes)
{
    // The colour is taken even without edgePixel, and "TRUE" does not count as "true".
    TextXmlFragment fragment("<S edgeColor='00ff00' bold='TRUE' italic='true'/>");
    tolv::TTextStyle style;
    tolv::readTextXml(fragment.element(), style);
    EXPECT_EQ(style.edgeColor, 0xff00ff00u);
    EXPECT_EQ(style.edgePixel, 0);
    // An absent size is 0, not the default of a new style.
    EXPECT_EQ(style.charSize, 0.0);
    EXPECT_EQ(style.bold, 0);
    EXPECT_EQ(style.italic, 1);
}

TEST(TextSettingsXml, BadNumberEndsOnlyTheNumberGroup)
{
    // Each row gives the values expected after reading. The numbers are taken in the order cs, cm,
    // lm, edgePixel, rotRad, which is not the order they are written in. With lm='-', cs becomes
    // 12 and cm 3, but lm stays 2, edgePixel 4 and rot 0.5. Trailing letters, a leading space, a
    // fraction or overflow in edgePixel and an unfinished exponent all count as not converting.
    struct Case {
        const char* xml;
        double cs, cm, lm;
        int edgePixel;
        double rot;
    };
    // Old values: cs 10, cm 1, lm 2, edgePixel 4, rot 0.5.
    const Case cases[] = {
        {"<S cs='12pt' cm='3' lm='3' edgePixel='7' rotRad='1'>", 10, 1, 2, 4, 0.5},
        {"<S cs='12' cm='3' lm='-' edgePixel='7' rotRad='1'>", 12, 3, 2, 4, 0.5},
        {"<S cs='12' cm='3' lm='3' edgePixel='7.5' rotRad='1'>", 12, 3, 3, 4, 0.5},
        {"<S cs='12' cm='3' lm='3' edgePixel='99999999999' rotRad='1'>", 12, 3, 3, 4, 0.5},
        {"<S cs='12' cm='3' lm='3' edgePixel='7' rotRad='1e'>", 12, 3, 3, 7, 0.5},
        {"<S cs=' 12' cm='3' lm='3'>", 10, 1, 2, 4, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The rows leave "S" open so that the same children can follow each of them.
        const std::string xml = std::string(c.xml) + "<Line text='a'/><Other/><Line/></S>";
        TextXmlFragment fragment(xml);
        tolv::TTextStyle style;
        // The character size is not set, because the 10 expected in failing rows is what a new
        // style starts with.
        style.charMargin = 1;
        style.lineMargin = 2;
        style.edgePixel = 4;
        style.rot = 0.5;
        style.addLine(u"kept");
        tolv::readTextXml(fragment.element(), style);
        EXPECT_EQ(style.charSize, c.cs);
        EXPECT_EQ(style.charMargin, c.cm);
        EXPECT_EQ(style.lineMargin, c.lm);
        EXPECT_EQ(style.edgePixel, c.edgePixel);
        EXPECT_EQ(style.rot, c.rot);
        // Lines are read even after a number has failed. They are added behind the existing ones,
        // "Other" is passed over, and a "Line" without text gives an empty line.
        EXPECT_EQ(style.lines, (std::vector<std::u16string>{u"kept", u"a", u""}));
    }
}

} // namespace
