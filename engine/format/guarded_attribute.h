#pragma once

#include <cstdint>

class TiXmlElement;

namespace tolv {

// Number attributes read for readers that keep a default: an absent or empty attribute, and a text
// that does not convert, give the fallback.
int guardedIntAttribute(const TiXmlElement* element, const char* name, int fallback);
int64_t guardedInt64Attribute(const TiXmlElement* element, const char* name, int64_t fallback);
double guardedDoubleAttribute(const TiXmlElement* element, const char* name, double fallback);

} // namespace tolv
