/*
 * Reads number attributes for loaders that must carry on when a value is missing or malformed, by
 * turning a failed conversion into the caller's fallback.
 */
#include "engine/format/guarded_attribute.h"

#include <boost/lexical_cast.hpp>

#include "engine/codec/attribute_number.h"
#include "engine/codec/xml_attribute.h"

namespace tolv {

int guardedIntAttribute(const TiXmlElement* element, const char* name, int fallback)
{
    // The converter is given the fallback as well, but can still throw on text that is not a
    // number; a dpi of "abc" with fallback 0 then reads as 0.
    try {
        return textToIntOr(xmlAttributeString(element, name), fallback);
    } catch (const boost::bad_lexical_cast&) {
        return fallback;
    }
}

int64_t guardedInt64Attribute(const TiXmlElement* element, const char* name, int64_t fallback)
{
    try {
        return textToInt64Or(xmlAttributeString(element, name), fallback);
    } catch (const boost::bad_lexical_cast&) {
        return fallback;
    }
}

double guardedDoubleAttribute(const TiXmlElement* element, const char* name, double fallback)
{
    try {
        return textToDoubleOr(xmlAttributeString(element, name), fallback);
    } catch (const boost::bad_lexical_cast&) {
        return fallback;
    }
}

} // namespace tolv
