#include "engine/base/utf_convert.h"

#include <gtest/gtest.h>

#include <string>

TEST(UtfConvert, Utf16ToUtf8EncodesEveryLengthAndDropsBrokenSurrogates)
{
    struct TUtf16Case {
        std::u16string in;
        std::string out;
    };
    const TUtf16Case cases[] = {
        {u"A", "A"},
        {u"\u00e9", "\xC3\xA9"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
        {{0xDE00}, ""},                                // lone low surrogate
        {{u'a', 0xD83D}, "a"},                         // high surrogate left at the end
        {{0xD83D, 0xD83D, 0xDE00}, ""},                // two highs drop each other, then a lone low
        {{0xD83D, u'x', 0xDE00}, "x\xF0\x9F\x98\x80"}, // a plain unit keeps the pending high
    };
    for (const TUtf16Case& c : cases)
        EXPECT_EQ(tolv::utf16ToUtf8(c.in), c.out);
}

TEST(UtfConvert, Utf8ToUtf16DecodesAndDropsMalformedBytes)
{
    struct TUtf8Case {
        std::string in;
        std::u16string out;
    };
    const TUtf8Case cases[] = {
        {"A\xC3\xA9", u"A\u00e9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"\xC3\x41", u""}, // the byte that breaks a sequence is lost too
        {"\xC3\x41"
         "B",
         u"B"},
        {"\x80"
         "a",
         u"a"}, // stray continuation byte
        {"\xF8\x88\x80\x80\x80"
         "b",
         u"b"},                                         // 11111xxx lead, then four strays
        {"\xE0\xA0", u""},                              // truncated at the end
        {"\xED\xA0\xBD\xED\xB8\x80", {0xD83D, 0xDE00}}, // surrogates written in 3-byte form pair up
        {"\xED\xB8\x80", u""},                          // lone low surrogate in 3-byte form
        {"\xED\xA0\xBD\xED\xA0\xBD", u""},              // two highs drop each other
        {"\xED\xA0\xBD\xC3\x41\xED\xB8\x80", u""},      // a broken sequence also drops the pending high
        {"\xF4\x90\x80\x80"
         "c",
         u"c"},             // above U+10FFFF
        {"\xC1\x81", u"A"}, // overlong forms are accepted
    };
    for (const TUtf8Case& c : cases) {
        EXPECT_EQ(tolv::utf8ToUtf16(c.in), c.out) << ::testing::PrintToString(c.in);
    }
}

TEST(UtfConvert, RoundTripsAndNetworkOrder)
{
    const std::u16string text = u"Kestrova \u00e9\u4e2d\U0001F600\U0010FFFF";
    EXPECT_EQ(tolv::utf8ToUtf16(tolv::utf16ToUtf8(text)), text);

    const std::u16string big = tolv::utf16ToBigEndian(u"A\u00e9");
    ASSERT_EQ(big.size(), 2u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(big.data());
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x41);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0xE9);
    EXPECT_EQ(tolv::utf16FromBigEndian(big), u"A\u00e9");
    EXPECT_EQ(tolv::utf8FromBigEndianUtf16(big), "A\xC3\xA9");
    EXPECT_EQ(tolv::bigEndianUtf16FromUtf8("A\xC3\xA9"), big);

    char16_t units[2] = {u'A', u'B'};
    tolv::utf16ToBigEndian(units, 2);
    EXPECT_EQ(tolv::utf16FromBigEndian(units[1]), u'B');
    tolv::utf16FromBigEndian(units, 2);
    EXPECT_EQ(units[0], u'A');
}
