#include "engine/io/psd_layer_name.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::u16string psdNameRepeat(const std::u16string& head, const std::u16string& unit, int times)
{
    std::u16string text = head;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

} // namespace

// The short name holds at most 255 bytes of UTF-8 and never ends inside a character.
TEST(PsdLayerName, ShortNamesAreCutAtACharacterBoundary)
{
    struct TCase {
        const char* what;
        std::u16string name;
        size_t bytes;
    };
    const TCase cases[] = {
        {"ASCII of 300", psdNameRepeat(u"", u"n", 300), 255},
        {"ASCII of 255", psdNameRepeat(u"", u"n", 255), 255},
        {"two-byte characters filling 255", psdNameRepeat(u"a", u"\u00e9", 127), 255},
        // "aa" + 127 x 2 bytes = 256: the last character would be cut in half.
        {"two-byte character across the end", psdNameRepeat(u"aa", u"\u00e9", 127), 254},
        {"three-byte characters filling 255", psdNameRepeat(u"", u"\u3042", 85), 255},
        // 1 + 85 x 3 = 256: the cut falls after the first byte of the last character.
        {"three-byte character across the end", psdNameRepeat(u"a", u"\u3042", 85), 253},
        // 64 x 4 = 256: the 64th emoji (a surrogate pair) is dropped whole.
        {"four-byte characters across the end", psdNameRepeat(u"", u"\U0001F600", 64), 252},
        {"empty", u"", 0},
    };
    for (const TCase& c : cases) {
        const std::string name = tolv::psdShortLayerName(c.name);
        EXPECT_EQ(name.size(), c.bytes) << c.what;
        const std::u16string back = QString::fromUtf8(name.data(), qsizetype(name.size())).toStdU16String();
        EXPECT_EQ(back, c.name.substr(0, back.size())) << c.what;
        EXPECT_EQ(back.find(u'\ufffd'), std::u16string::npos) << c.what;
    }
}

// Without a Unicode name block, the short name is Mac Roman text.
TEST(PsdLayerName, ShortNamesReadAsMacRoman)
{
    struct TCase {
        std::vector<uint8_t> bytes;
        std::u16string text;
    };
    const TCase cases[] = {
        {{'C', 'a', 'f', 0x8E}, u"Caf\u00e9"},
        {{0x80, 0x9F, 0xA5, 0xC9, 0xD2, 0xD3}, u"\u00c4\u00fc\u2022\u2026\u201c\u201d"},
        {{0xDB, 0xF0, 0xFF}, u"\u20ac\uf8ff\u02c7"},
        {{'p', 'l', 'a', 'i', 'n', ' ', '7'}, u"plain 7"},
        {{}, u""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(tolv::psdShortLayerNameText(c.bytes.data(), c.bytes.size()), c.text);
}
