/*
 * Splits text, changes ASCII case and shortens text for display. The two shortening functions
 * count in UTF-16 units, so the same bound cuts a well-formed text at the same character in either
 * encoding.
 */
#include "engine/base/text_helpers.h"

#include <algorithm>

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
    // Two delimiters in a row give an empty piece: "a,,b" gives a, "" and b. A delimiter at the
    // end moves a to text.size(), which ends the loop without a last empty piece.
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

namespace {

constexpr char16_t kShownEllipsis = u'\u2026';
constexpr char kShownEllipsisUtf8[] = "\xE2\x80\xA6";

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The bytes of the UTF-8 character that begins with lead (a stray byte stands alone).
size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    // Bytes 0xF8 to 0xFF begin no UTF-8 character, so they count as stray.
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

size_t shownTextLength(std::u16string_view text, size_t maxUnits)
{
    if (text.size() <= maxUnits)
        return text.size();
    size_t length = maxUnits;
    // The unit after the cut would be the pair's second half, so the first half goes too. The
    // length check keeps a bound of 0 from reading before the text.
    if (length > 0 && isHighSurrogate(text[length - 1]))
        --length;
    return length;
}

// The ellipsis comes on top of the bound, so a cut text can hold maxUnits + 1 units.
std::u16string shownText(std::u16string_view text, size_t maxUnits)
{
    const size_t length = shownTextLength(text, maxUnits);
    std::u16string shown(text.substr(0, length));
    if (length < text.size())
        shown += kShownEllipsis;
    return shown;
}

std::string shownTextUtf8(std::string_view text, size_t maxUnits)
{
    size_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t bytes = utf8SequenceLength(static_cast<unsigned char>(text[at]));
        // A four-byte character is a surrogate pair in UTF-16. With a bound of 2, "a" followed by
        // such a character stops at 1 unit, since 1 + 2 is over the bound.
        const size_t width = bytes == 4 ? 2 : 1;
        if (units + width > maxUnits)
            break;
        units += width;
        // A last character whose bytes are incomplete is taken up to the end of the text.
        at += std::min(bytes, text.size() - at);
    }
    std::string shown(text.substr(0, at));
    if (at < text.size())
        shown += kShownEllipsisUtf8;
    return shown;
}

} // namespace tolv
