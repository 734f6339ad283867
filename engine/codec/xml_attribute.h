#pragma once

#include <string>

class TiXmlElement;

namespace tolv {

// Attribute values are UTF-8 in the document; absent attributes read as empty text.
std::string xmlAttributeString(const TiXmlElement* element, const char* name);
std::u16string xmlAttributeWString(const TiXmlElement* element, const char* name);
// Creates or replaces the attribute with the UTF-8 form of value, without the characters XML does
// not allow (C0 controls other than tab, line feed and carriage return; U+FFFE, U+FFFF) and without
// unpaired surrogates, so that every XML reader takes the document. Reading keeps whatever an
// older document holds.
void xmlSetAttributeW(TiXmlElement* element, const char* name, std::u16string value);
// The value without the characters XML does not allow, as xmlSetAttributeW writes it.
std::u16string xmlAllowedText(std::u16string value);

// Children with the given element name, in document order; children of other names are passed over.
int xmlChildElementCount(const TiXmlElement* element, const char* name);
TiXmlElement* xmlChildElementAt(const TiXmlElement* element, const char* name, int index);
TiXmlElement* xmlLastChildElement(const TiXmlElement* element, const char* name);
// Readers walk a list with xmlChildElements instead of calling xmlChildElementAt for every index,
// which would make long lists quadratic:  for (TiXmlElement* item : xmlChildElements(list, "item"))
class XmlChildRange {
public:
    class Iterator {
    public:
        Iterator(TiXmlElement* child, const char* name) : child_(child), name_(name) {}
        TiXmlElement* operator*() const { return child_; }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return child_ != other.child_; }

    private:
        TiXmlElement* child_;
        const char* name_;
    };

    XmlChildRange(const TiXmlElement* element, const char* name);
    Iterator begin() const { return Iterator(first_, name_); }
    Iterator end() const { return Iterator(nullptr, name_); }

private:
    TiXmlElement* first_;
    const char* name_;
};
inline XmlChildRange xmlChildElements(const TiXmlElement* element, const char* name)
{
    return XmlChildRange(element, name);
}

// The first such child whose attribute equals text byte for byte; a child without the attribute never matches.
TiXmlElement* xmlFindChildByAttribute(const TiXmlElement* element, const char* name, const char* attribute,
                                      const std::string& text);

} // namespace tolv
