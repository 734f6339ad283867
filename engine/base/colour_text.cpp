/*
 * Formats the low 24 bits of a colour as hex digits and parses such text back, character by
 * character. The parser writes its result only once the whole text has been accepted.
 */
#include "engine/base/colour_text.h"

namespace tolv {

namespace {

int colourTextNibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string colorToHexText(uint32_t colour)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(7, '#');
    // The shift runs from 20 down to 0, so the top byte, alpha, never reaches the text.
    for (int i = 0; i < 6; ++i)
        text[1 + i] = digits[(colour >> (20 - 4 * i)) & 0xf];
    return text;
}

bool colorFromHexText(uint32_t& out, std::string_view text)
{
    if (text.size() == 4 || text.size() == 7) {
        if (text[0] != '#')
            return false;
        text.remove_prefix(1);
    } else if (text.size() != 3 && text.size() != 6) {
        return false;
    }
    uint32_t rgb = 0;
    for (char c : text) {
        const int nibble = colourTextNibble(c);
        if (nibble < 0)
            return false;
        // A short digit fills a whole byte: 'a' gives 10 * 17 = 170 = 0xaa.
        if (text.size() == 3)
            rgb = (rgb << 8) | static_cast<uint32_t>(nibble * 17);
        else
            rgb = (rgb << 4) | static_cast<uint32_t>(nibble);
    }
    out = 0xff000000u | rgb;
    return true;
}

} // namespace tolv
