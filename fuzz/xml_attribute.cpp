// XML documents read through TinyXml and the attribute helpers. Every element's attributes are read
// as narrow and wide text and as the numbers and flags readers take from them, and the child walks
// are checked against each other. The input's bytes are also taken as UTF-16 units for the
// conversions, whose results must convert back to themselves.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/base/utf_convert.h"
#include "engine/codec/xml_attribute.h"
#include "engine/codec/xml_parser_text.h"

namespace {

// Deep enough for any real document; the walk below is recursive.
constexpr int kXmlFuzzMaxDepth = 256;

void xmlFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

void xmlFuzzUtf16(const std::u16string& wide)
{
    // Converted text is well formed: it comes back through both conversions unchanged.
    const std::string narrow = tolv::utf16ToUtf8(wide);
    const std::u16string clean = tolv::utf8ToUtf16(narrow);
    xmlFuzzCheck(tolv::utf16ToUtf8(clean) == narrow);
    xmlFuzzCheck(tolv::utf8ToUtf16(tolv::utf16ToUtf8(clean)) == clean);
    xmlFuzzCheck(tolv::utf16FromBigEndian(tolv::utf16ToBigEndian(wide)) == wide);
    xmlFuzzCheck(tolv::utf8FromBigEndianUtf16(tolv::bigEndianUtf16FromUtf8(narrow)) == narrow);
}

void xmlFuzzAttributes(const TiXmlElement* element)
{
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        const char* name = a->Name();
        const std::string value = tolv::xmlAttributeString(element, name);
        // A NUL made by a character reference (&#0;) ends the value, as it ends TinyXml's C text.
        xmlFuzzCheck(value == std::string(a->Value()));
        const std::u16string wide = tolv::xmlAttributeWString(element, name);
        xmlFuzzCheck(wide == tolv::utf8ToUtf16(value));
        xmlFuzzUtf16(wide);
        tolv::parseBool(value, true);
        tolv::stringToBool(value);
        tolv::hexToInt(value);

        // A wide value written back reads back the same, less the characters XML 1.0 forbids,
        // which the writer leaves out so that other readers take the file.
        TiXmlElement scratch("scratch");
        tolv::xmlSetAttributeW(&scratch, name, wide);
        const std::u16string allowed = tolv::xmlAllowedText(wide);
        xmlFuzzCheck(tolv::xmlAttributeWString(&scratch, name) == allowed);
    }
}

// The counted, indexed, ranged and searched walks over the children of one name agree.
void xmlFuzzChildren(const TiXmlElement* element, const char* name)
{
    const int count = tolv::xmlChildElementCount(element, name);
    int seen = 0;
    const TiXmlElement* last = nullptr;
    for (const TiXmlElement* child : tolv::xmlChildElements(element, name)) {
        xmlFuzzCheck(child->ValueStr() == name);
        if (seen == 0)
            xmlFuzzCheck(child == tolv::xmlChildElementAt(element, name, 0));
        last = child;
        ++seen;
    }
    xmlFuzzCheck(seen == count);
    xmlFuzzCheck(tolv::xmlLastChildElement(element, name) == last);
    xmlFuzzCheck(!last || tolv::xmlChildElementAt(element, name, count - 1) == last);
    xmlFuzzCheck(tolv::xmlChildElementAt(element, name, count) == nullptr);
    const TiXmlElement* first = element->FirstChildElement(name);
    const TiXmlAttribute* attribute = first ? first->FirstAttribute() : nullptr;
    if (attribute)
        xmlFuzzCheck(tolv::xmlFindChildByAttribute(element, name, attribute->Name(), attribute->ValueStr()) == first);
}

void xmlFuzzElement(const TiXmlElement* element, int depth)
{
    if (depth > kXmlFuzzMaxDepth)
        return;
    xmlFuzzAttributes(element);
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child == element->FirstChildElement(child->Value()))
            xmlFuzzChildren(element, child->Value());
        xmlFuzzElement(child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return 0;
    // Outside text reaches TinyXml as the engine's padded copy, exactly sized, so that a read past
    // its padding is caught.
    const std::vector<char> text = tolv::xmlParserText(std::string_view(reinterpret_cast<const char*>(data), size));
    TiXmlDocument document;
    document.Parse(text.data());
    if (!document.Error() && document.RootElement())
        xmlFuzzElement(document.RootElement(), 0);

    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    xmlFuzzUtf16(units);
    return 0;
}
