/*
 * Turns attribute text into numbers, testing for emptiness first because boost::lexical_cast
 * throws on an empty string; the two functions without a fallback parameter pass zero to their Or
 * variants.
 */
#include "engine/codec/attribute_number.h"

#include <boost/lexical_cast.hpp>

namespace tolv {

int textToInt(std::string text)
{
    return textToIntOr(std::move(text), 0);
}

int textToIntOr(std::string text, int fallback)
{
    return text.empty() ? fallback : boost::lexical_cast<int>(text);
}

int64_t textToInt64Or(std::string text, int64_t fallback)
{
    return text.empty() ? fallback : boost::lexical_cast<int64_t>(text);
}

double textToDouble(std::string text)
{
    return textToDoubleOr(std::move(text), 0.0);
}

double textToDoubleOr(std::string text, double fallback)
{
    return text.empty() ? fallback : boost::lexical_cast<double>(text);
}

} // namespace tolv
