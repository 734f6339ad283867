#include "engine/base/text_helpers.h"

namespace tolv {

std::vector<std::string> splitString(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    size_t a = 0;
    while (a < text.size()) {
        const size_t d = text.find(delimiter, a);
        if (d == std::string::npos) {
            pieces.push_back(text.substr(a));
            break;
        }
        pieces.push_back(text.substr(a, d - a));
        a = d + delimiter.size();
    }
    return pieces;
}

void toUpperW(std::u16string& text)
{
    for (char16_t& unit : text) {
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
}

void toLowerW(std::u16string& text)
{
    for (char16_t& unit : text) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
}

} // namespace tolv
