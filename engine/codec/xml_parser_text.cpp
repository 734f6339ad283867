/*
 * Copies the text into a zero-filled buffer four bytes longer, so NULs follow it.
 */
#include "engine/codec/xml_parser_text.h"

#include <algorithm>

namespace tolv {

std::vector<char> xmlParserText(std::string_view text)
{
    std::vector<char> copy(text.size() + xmlParserTextPadding, '\0');
    std::copy(text.begin(), text.end(), copy.begin());
    return copy;
}

} // namespace tolv
