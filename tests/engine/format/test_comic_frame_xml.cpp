/*
 * Checks how comic frame settings are written to and read from the attributes of an XML element.
 * One test goes through writer and reader; the others parse hand-written elements to pin down
 * absent values, the spelling of the open flag and the state left by a bad number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "engine/codec/xml_parser_text.h"
#include "engine/format/comic_frame_xml.h"
#include "engine/page/comic_frame_settings.h"

namespace {

TiXmlElement comicXmlParse(const std::string& xml)
{
    const std::vector<char> text = tolv::xmlParserText(xml);
    TiXmlDocument document;
    document.Parse(text.data());
    // The document owns its root and destroys it on return, so a copy is handed out. Text without
    // a root gives an element with no attributes.
    return document.RootElement() ? *document.RootElement() : TiXmlElement("none");
}

TEST(ComicFrameXml, RoundTripsInWriterOrder)
{
    tolv::TComicFrameSettings settings;
    settings.innerWidth = 17.5;
    settings.cutSize = 0.25;
    settings.open = true;
    settings.openOffset = -2;
    TiXmlElement element("S");
    tolv::writeComicFrameXml(&element, settings);
    std::vector<std::string> names;
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        names.push_back(std::string(a->Name()) + "=" + a->Value());
    EXPECT_EQ(names,
              (std::vector<std::string>{"innerWidth=17.5", "innerHeight=27", "outerWidth=22", "outerHeight=31",
                                        "cutSize=0.25", "open=true", "openOffset=-2"}));
    tolv::TComicFrameSettings back;
    // Cleared first, so the true checked below must come from the element.
    back.open = false;
    tolv::readComicFrameXml(&element, back);
    EXPECT_EQ(back.innerWidth, 17.5);
    EXPECT_EQ(back.innerHeight, 27.0);
    EXPECT_EQ(back.outerWidth, 22.0);
    EXPECT_EQ(back.outerHeight, 31.0);
    EXPECT_EQ(back.cutSize, 0.25);
    EXPECT_TRUE(back.open);
    EXPECT_EQ(back.openOffset, -2.0);
}

TEST(ComicFrameXml, AbsentValuesReadAsZeroAndOpenOnlyForExactTrue)
{
    for (const char* xml : {"<S/>", "<S open='TRUE'/>", "<S open='1'/>"}) {
        SCOPED_TRACE(xml);
        const TiXmlElement element = comicXmlParse(xml);
        tolv::TComicFrameSettings settings;
        // Both fields start away from the expected result, which shows that absent attributes
        // overwrite old values.
        settings.open = true;
        settings.openOffset = 5;
        tolv::readComicFrameXml(&element, settings);
        EXPECT_EQ(settings.innerWidth, 0.0);
        EXPECT_EQ(settings.cutSize, 0.0);
        EXPECT_FALSE(settings.open);
        EXPECT_EQ(settings.openOffset, 0.0);
    }
}

TEST(ComicFrameXml, BadNumberReachesTheCallerWithEarlierFieldsRead)
{
    const TiXmlElement element =
        comicXmlParse("<S innerWidth='10' innerHeight='12' outerWidth='x' outerHeight='40' open='true'/>");
    tolv::TComicFrameSettings settings;
    // Fields are read in writer order, so 10 and 12 are stored before "x" throws. The valid 40 and
    // the open flag come later and are not reached: 22 and 31 are the defaults, and a caller that
    // catches this holds a partly filled record.
    EXPECT_THROW(tolv::readComicFrameXml(&element, settings), boost::bad_lexical_cast);
    EXPECT_EQ(settings.innerWidth, 10.0);
    EXPECT_EQ(settings.innerHeight, 12.0);
    EXPECT_EQ(settings.outerWidth, 22.0);
    EXPECT_EQ(settings.outerHeight, 31.0);
    EXPECT_FALSE(settings.open);
}

} // namespace
