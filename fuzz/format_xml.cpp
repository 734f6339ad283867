// XML fragments read by the document's shared element readers: every element of the fragment is
// read as text settings and as comic frame settings. Text settings never fail; a comic frame
// number that does not convert reaches the caller as boost::bad_lexical_cast, which a document
// reader turns into a failed read. Whatever is read, written back and read again, gives the same
// words, flags and lines.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "engine/codec/xml_attribute.h"
#include "engine/codec/xml_parser_text.h"
#include "engine/format/comic_frame_xml.h"
#include "engine/format/layer_mode_names.h"
#include "engine/format/text_settings_xml.h"
#include "engine/page/comic_frame_settings.h"
#include "engine/text/text_style.h"

namespace {

constexpr int kFormatXmlFuzzMaxDepth = 256;

void formatXmlFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

void formatXmlFuzzText(const TiXmlElement* element)
{
    tolv::TTextStyle style;
    tolv::readTextXml(element, style);
    TiXmlElement written("S");
    tolv::writeTextXml(&written, style);
    tolv::TTextStyle back;
    tolv::readTextXml(&written, back);
    // Text comes back without the characters XML forbids, which the writer leaves out.
    formatXmlFuzzCheck(back.fontName == tolv::xmlAllowedText(style.fontName));
    formatXmlFuzzCheck(back.lines.size() == style.lines.size());
    for (size_t i = 0; i < style.lines.size(); ++i)
        formatXmlFuzzCheck(back.lines[i] == tolv::xmlAllowedText(style.lines[i]));
    formatXmlFuzzCheck(back.align == style.align && back.sizeUnit == style.sizeUnit);
    formatXmlFuzzCheck(back.bold == style.bold && back.vertical == style.vertical);
    formatXmlFuzzCheck(back.edgePixel == style.edgePixel);
}

void formatXmlFuzzComic(const TiXmlElement* element)
{
    tolv::TComicFrameSettings settings;
    try {
        tolv::readComicFrameXml(element, settings);
    } catch (const boost::bad_lexical_cast&) {
        return;
    }
    TiXmlElement written("S");
    tolv::writeComicFrameXml(&written, settings);
    tolv::TComicFrameSettings back;
    try {
        tolv::readComicFrameXml(&written, back);
    } catch (const boost::bad_lexical_cast&) {
        // Six significant digits of an infinity or NaN are not a number to read back.
        return;
    }
    formatXmlFuzzCheck(back.open == settings.open);
}

void formatXmlFuzzElement(const TiXmlElement* element, int depth)
{
    if (depth > kFormatXmlFuzzMaxDepth)
        return;
    formatXmlFuzzText(element);
    formatXmlFuzzComic(element);
    const int blend = tolv::blendModeFromName(element->Value());
    formatXmlFuzzCheck(tolv::blendModeFromName(tolv::blendModeToName(blend)) == blend);
    const int aa = tolv::aaModeFromName(element->Value());
    formatXmlFuzzCheck(tolv::aaModeFromName(tolv::aaModeToName(aa)) == aa);
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        formatXmlFuzzElement(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return 0;
    const std::vector<char> text = tolv::xmlParserText(std::string_view(reinterpret_cast<const char*>(data), size));
    TiXmlDocument document;
    document.Parse(text.data());
    if (!document.Error() && document.RootElement())
        formatXmlFuzzElement(document.RootElement(), 0);
    return 0;
}
