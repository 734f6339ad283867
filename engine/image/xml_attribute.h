#pragma once

#include <string>

class TiXmlElement;

namespace tolv {

// Attribute values are UTF-8 in the document; absent attributes read as empty text.
std::string xmlAttributeString(const TiXmlElement* element, const char* name);
std::u16string xmlAttributeWString(const TiXmlElement* element, const char* name);
// Creates or replaces the attribute with the UTF-8 form of value.
void xmlSetAttributeW(TiXmlElement* element, const char* name, std::u16string value);

// Children with the given element name, in document order; children of other names are passed over.
int xmlChildElementCount(const TiXmlElement* element, const char* name);
TiXmlElement* xmlChildElementAt(const TiXmlElement* element, const char* name, int index);
TiXmlElement* xmlLastChildElement(const TiXmlElement* element, const char* name);
// The first such child whose attribute equals text byte for byte; a child without the attribute never matches.
TiXmlElement* xmlFindChildByAttribute(const TiXmlElement* element, const char* name, const char* attribute,
                                      const std::string& text);

} // namespace tolv
