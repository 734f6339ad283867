#pragma once

#include <cstddef>
#include <string>

#include <picojson.h>

namespace tolv {

// Parses a JSON text of at most maxBytes with objects and arrays nested at most maxDepth deep.
// Never throws: a number beyond the double range becomes the largest finite value of its sign.
// False for a longer text, deeper nesting, a syntax error or anything but white space after the
// value.
bool parseBoundedJson(const std::string& text, picojson::value& out, size_t maxBytes, size_t maxDepth);

} // namespace tolv
