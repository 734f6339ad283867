/*
 * Parses numbers with boost::lexical_cast. The empty text is tested first because the cast would
 * throw on it; the forms without a default pass 0 to the others.
 */
#include "engine/base/text_to_number.h"

namespace tolv {

int textToInt(std::string text)
{
    return textToIntOr(std::move(text), 0);
}

int textToIntOr(std::string text, int defaultValue)
{
    return text.empty() ? defaultValue : boost::lexical_cast<int>(text);
}

int64_t textToInt64Or(std::string text, int64_t defaultValue)
{
    return text.empty() ? defaultValue : boost::lexical_cast<int64_t>(text);
}

double textToDouble(std::string text)
{
    return textToDoubleOr(std::move(text), 0.0);
}

double textToDoubleOr(std::string text, double defaultValue)
{
    return text.empty() ? defaultValue : boost::lexical_cast<double>(text);
}

} // namespace tolv
