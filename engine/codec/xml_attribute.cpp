/*
 * Reads and writes attributes and looks up child elements of a TinyXml document, converting
 * between the document's UTF-8 and UTF-16 text. A null element or name reads as empty text, a
 * count of zero or no child, and makes a write do nothing, so lookups can be chained without
 * checks between them. Returned elements still belong to the document.
 */
#include "engine/codec/xml_attribute.h"

#include "engine/base/utf_convert.h"

#include <tinyxml.h>

#include <string>
#include <utility>

namespace tolv {

std::string xmlAttributeString(const TiXmlElement* element, const char* name)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    return value ? std::string(value) : std::string();
}

std::u16string xmlAttributeWString(const TiXmlElement* element, const char* name)
{
    return utf8ToUtf16(xmlAttributeString(element, name));
}

namespace {

// Characters XML 1.0 does not allow even as references: the C0 controls but tab, line feed and
// carriage return, and U+FFFE and U+FFFF. A document holding them is refused by standard readers.
bool xmlIsForbiddenCharacter(char16_t c)
{
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

std::u16string xmlAllowedText(std::u16string value)
{
    std::erase_if(value, xmlIsForbiddenCharacter);
    return value;
}

void xmlSetAttributeW(TiXmlElement* element, const char* name, std::u16string value)
{
    if (!element || !name)
        return;
    element->SetAttribute(std::string(name), utf16ToUtf8(xmlAllowedText(std::move(value))));
}

int xmlChildElementCount(const TiXmlElement* element, const char* name)
{
    if (!element || !name)
        return 0;
    int count = 0;
    for (const TiXmlElement* child = element->FirstChildElement(name); child; child = child->NextSiblingElement(name))
        ++count;
    return count;
}

TiXmlElement* xmlChildElementAt(const TiXmlElement* element, const char* name, int index)
{
    if (!element || !name || index < 0)
        return nullptr;
    // Walks from the first child on every call: index 2 takes two sibling steps, and an index past
    // the end runs into null.
    const TiXmlElement* child = element->FirstChildElement(name);
    for (; child && index > 0; --index)
        child = child->NextSiblingElement(name);
    return const_cast<TiXmlElement*>(child);
}

// Keeps the name pointer, not a copy, so the name has to outlive the range and its iterators.
XmlChildRange::XmlChildRange(const TiXmlElement* element, const char* name)
    : first_(element && name ? const_cast<TiXmlElement*>(element->FirstChildElement(name)) : nullptr), name_(name)
{
}

XmlChildRange::Iterator& XmlChildRange::Iterator::operator++()
{
    // The next sibling is found from the current child, so a loop must not remove that child
    // before stepping on.
    child_ = child_->NextSiblingElement(name_);
    return *this;
}

TiXmlElement* xmlLastChildElement(const TiXmlElement* element, const char* name)
{
    // Walks the list once to count and again to fetch: three children give index 2.
    const int count = xmlChildElementCount(element, name);
    return count > 0 ? xmlChildElementAt(element, name, count - 1) : nullptr;
}

TiXmlElement* xmlFindChildByAttribute(const TiXmlElement* element, const char* name, const char* attribute,
                                      const std::string& text)
{
    if (!element || !name || !attribute)
        return nullptr;
    for (const TiXmlElement* child = element->FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        const std::string* value = child->Attribute(std::string(attribute));
        if (value && *value == text)
            return const_cast<TiXmlElement*>(child);
    }
    return nullptr;
}

} // namespace tolv
