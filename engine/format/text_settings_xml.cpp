/*
 * Reads and writes the text settings of a TTextStyle as attributes of one element, with a "Line"
 * child for each text line. The reader takes font, flags, unit, alignment and edge colour first,
 * then the numbers as a group with its own error handling, and the lines last. That order lets a
 * damaged number cost some of the settings while the text still arrives.
 */
#include "engine/format/text_settings_xml.h"

#include <string>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/codec/attribute_number.h"
#include "engine/codec/xml_attribute.h"
#include "engine/text/text_style.h"

namespace tolv {

namespace {

// Reads the numbers in a fixed order and stops at the first that does not convert. With cs="12"
// and cm="abc", charSize becomes 12, while the margins, edge width, rotation and edge rounding
// keep the values the style had. Moving a line changes which values survive such damage.
void textXmlReadNumbers(const TiXmlElement* element, TTextStyle& style)
{
    try {
        style.charSize = textToDouble(xmlAttributeString(element, "cs"));
        style.charMargin = textToDouble(xmlAttributeString(element, "cm"));
        style.lineMargin = textToDouble(xmlAttributeString(element, "lm"));
        const std::string edgePixel = xmlAttributeString(element, "edgePixel");
        // The writer leaves the edge attributes out for text without an edge, so a missing one
        // keeps the style's value and does not end the group as a bad number.
        if (!edgePixel.empty())
            style.edgePixel = textToInt(edgePixel);
        const std::string rot = xmlAttributeString(element, "rotRad");
        if (!rot.empty())
            style.rot = textToDouble(rot);
        const std::string edgeRound = xmlAttributeString(element, "edgeRound");
        if (!edgeRound.empty())
            style.edgeRound = stringToBool(edgeRound) ? 1 : 0;
    } catch (const boost::bad_lexical_cast&) {
        // A damaged number costs only the values from it on; the text itself is still worth reading.
    }
}

} // namespace

void readTextXml(const TiXmlElement* element, TTextStyle& style)
{
    style.setFontName(xmlAttributeWString(element, "font"), 0);
    style.vertical = stringToBool(xmlAttributeString(element, "column")) ? 1 : 0;
    style.bold = stringToBool(xmlAttributeString(element, "bold")) ? 1 : 0;
    style.italic = stringToBool(xmlAttributeString(element, "italic")) ? 1 : 0;
    style.strikeOut = stringToBool(xmlAttributeString(element, "strike")) ? 1 : 0;
    style.underLine = stringToBool(xmlAttributeString(element, "under")) ? 1 : 0;

    const std::string unit = xmlAttributeString(element, "unit");
    if (unit == "pt")
        style.sizeUnit = 0;
    else if (unit == "pixel")
        style.sizeUnit = 1;

    const std::string align = xmlAttributeString(element, "align");
    // Both "bottom" and "right" mean 2, the far end of the line, for vertical and horizontal text
    // alike; the writer uses "bottom" for either.
    if (align == "center")
        style.align = 1;
    else if (align == "bottom" || align == "right")
        style.align = 2;

    const std::string edgeColor = xmlAttributeString(element, "edgeColor");
    // Six hex digits carry no alpha, so the opaque byte is added: "ff0000" gives 0xffff0000.
    if (!edgeColor.empty())
        style.edgeColor = hexToInt(edgeColor) | 0xff000000u;

    textXmlReadNumbers(element, style);

    // Reached even when the number group broke off, because that error is caught inside the
    // helper.
    for (const TiXmlElement* line : xmlChildElements(element, "Line"))
        style.addLine(xmlAttributeWString(line, "text"));
}

void writeTextXml(TiXmlElement* element, const TTextStyle& style)
{
    element->SetAttribute("type", "text");
    xmlSetAttributeW(element, "font", style.fontName);
    element->SetAttribute("unit", style.sizeUnit == 1 ? "pixel" : "pt");
    element->SetAttribute("cs", formatDouble(style.charSize));
    element->SetAttribute("lm", formatDouble(style.lineMargin));
    element->SetAttribute("cm", formatDouble(style.charMargin));
    element->SetAttribute("column", boolToString(style.vertical != 0));
    element->SetAttribute("bold", boolToString(style.bold != 0));
    element->SetAttribute("italic", boolToString(style.italic != 0));
    element->SetAttribute("strike", boolToString(style.strikeOut != 0));
    element->SetAttribute("under", boolToString(style.underLine != 0));
    // Any alignment other than 1 or 2 is written as "top", just as any unit other than 1 is
    // written as "pt" above.
    element->SetAttribute("align", style.align == 1 ? "center" : style.align == 2 ? "bottom" : "top");
    // Width 0 means no edge, and its colour and rounding are then not stored either.
    if (style.edgePixel != 0) {
        element->SetAttribute("edgePixel", intToString(style.edgePixel));
        element->SetAttribute("edgeColor", hexString(style.edgeColor & 0xffffffu, 6));
        element->SetAttribute("edgeRound", boolToString(style.edgeRound != 0));
    }
    element->SetAttribute("rotRad", formatDouble(style.rot));
    for (int i = 0; i < style.lineCount(); ++i) {
        TiXmlElement line("Line");
        xmlSetAttributeW(&line, "text", style.line(i));
        // Inserts a copy, so the text has to be set on the line before this call.
        element->InsertEndChild(line);
    }
}

} // namespace tolv
