#pragma once

#include <cstdint>
#include <string>

#include <boost/lexical_cast.hpp>

namespace tolv {

// Attribute texts to numbers. An empty text gives 0 or the default; any other text must be a whole
// number of the result type (no blanks, no trailing letters, in range), otherwise
// boost::bad_lexical_cast is raised and not caught here: each reader decides whether a bad value
// fails the read or keeps a field's default.
int textToInt(std::string text);
int textToIntOr(std::string text, int defaultValue);
int64_t textToInt64Or(std::string text, int64_t defaultValue);
double textToDouble(std::string text);
double textToDoubleOr(std::string text, double defaultValue);

} // namespace tolv
