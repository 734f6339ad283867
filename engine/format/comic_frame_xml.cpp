/*
 * Copies comic frame settings between a record and seven attributes of one XML element. The reader
 * and the writer share the attribute names, so a renamed or added attribute has to change in both.
 * The reader fills the caller's record directly and lets a failed conversion escape, which leaves
 * the caller to catch it, as the frame scan of the document summary does.
 */
#include "engine/format/comic_frame_xml.h"

#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/codec/attribute_number.h"
#include "engine/codec/xml_attribute.h"
#include "engine/page/comic_frame_settings.h"

namespace tolv {

void readComicFrameXml(const TiXmlElement* element, TComicFrameSettings& settings)
{
    settings.innerWidth = textToDouble(xmlAttributeString(element, "innerWidth"));
    settings.innerHeight = textToDouble(xmlAttributeString(element, "innerHeight"));
    settings.outerWidth = textToDouble(xmlAttributeString(element, "outerWidth"));
    settings.outerHeight = textToDouble(xmlAttributeString(element, "outerHeight"));
    settings.cutSize = textToDouble(xmlAttributeString(element, "cutSize"));
    settings.open = stringToBool(xmlAttributeString(element, "open"));
    settings.openOffset = textToDoubleOr(xmlAttributeString(element, "openOffset"), 0.0);
}

void writeComicFrameXml(TiXmlElement* element, const TComicFrameSettings& settings)
{
    // TinyXML appends attributes that are new to the element, so on a fresh element the order of
    // these calls is the order in the text.
    element->SetAttribute("innerWidth", formatDouble(settings.innerWidth));
    element->SetAttribute("innerHeight", formatDouble(settings.innerHeight));
    element->SetAttribute("outerWidth", formatDouble(settings.outerWidth));
    element->SetAttribute("outerHeight", formatDouble(settings.outerHeight));
    element->SetAttribute("cutSize", formatDouble(settings.cutSize));
    element->SetAttribute("open", boolToString(settings.open));
    element->SetAttribute("openOffset", formatDouble(settings.openOffset));
}

} // namespace tolv
