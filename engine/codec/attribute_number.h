#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// Attribute texts of the document format to numbers. Empty text gives 0 or the default; any other text
// must be exactly a number of the result type ("+5" is 5, "1e3" is 1000.0) or boost::bad_lexical_cast
// is thrown ("12px", " 5", "1e", a value out of range). Readers that keep a default catch it.
int textToInt(std::string text);
int textToIntOr(std::string text, int fallback);
int64_t textToInt64Or(std::string text, int64_t fallback);
double textToDouble(std::string text);
double textToDoubleOr(std::string text, double fallback);

} // namespace tolv
