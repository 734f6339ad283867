/*
 * Checks the text conversions for bools, integers, hexadecimal and doubles, and the splitting and
 * case helpers, by comparing fixed inputs with exact output. The cases share no state, so their
 * order does not matter. Much of the input sits at the edges: empty strings, zero or negative
 * counts, and numbers beyond the int range.
 */
#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/base/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

TEST(BoolText, ExactWholeWordsOnly)
{
    EXPECT_EQ(tolv::boolToString(true), "true");
    EXPECT_EQ(tolv::boolToString(false), "false");
    // The second argument is what comes back for unrecognised text. "True" yields true with one
    // fallback and false with the other, which shows that matching is case-sensitive.
    EXPECT_TRUE(tolv::parseBool("True", true));
    EXPECT_FALSE(tolv::parseBool("True", false));
    EXPECT_FALSE(tolv::parseBool("false", true));
    EXPECT_TRUE(tolv::parseBool("true", false));
    EXPECT_TRUE(tolv::parseBool("true ", true));
    EXPECT_FALSE(tolv::stringToBool("1"));
    EXPECT_FALSE(tolv::stringToBool(""));
    EXPECT_TRUE(tolv::stringToBool("true"));
}

TEST(NumberText, IntegersAndHexadecimal)
{
    EXPECT_EQ(tolv::intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(tolv::intToString(0), "0");
    EXPECT_EQ(tolv::intToWString(-42), u"-42");
    EXPECT_EQ(tolv::intToWString(INT_MAX), u"2147483647");

    EXPECT_EQ(tolv::hexString(0xFF8800, 6), "FF8800");
    EXPECT_EQ(tolv::hexString(10, 4), "000A");
    // The width is a minimum, capped at 32 characters: 40 gives 31 zeros and the 1. A width of 0
    // still leaves one digit, and 0xFFFFFFFF with width 2 keeps all eight.
    EXPECT_EQ(tolv::hexString(1, 40), std::string(31, '0') + "1");
    EXPECT_EQ(tolv::hexString(0, 0), "0");
    EXPECT_EQ(tolv::hexString(0, 3), "000");
    EXPECT_EQ(tolv::hexString(0xFFFFFFFF, 2), "FFFFFFFF");

    EXPECT_EQ(tolv::hexToInt("ff8800"), 0xFF8800u);
    EXPECT_EQ(tolv::hexToInt("FF8800"), 0xFF8800u);
    EXPECT_EQ(tolv::hexToInt(""), 0u);
    EXPECT_EQ(tolv::hexToInt("1FFFFFFFF"), 0xFFFFFFFFu); // ninth digit overflows 32 bits
    EXPECT_EQ(tolv::hexToInt("1g"), 0x11u);              // a non-digit counts as 1

    // Byte output is lower case, whereas hexString writes upper case.
    EXPECT_EQ(tolv::byteToHex(0x5F), "5f");
    const uint8_t bytes[] = {0x00, 0xAB, 0x09};
    EXPECT_EQ(tolv::bytesToHex(bytes, 2), "00ab");
    EXPECT_EQ(tolv::bytesToHex(bytes, 3), "00ab09");
    EXPECT_EQ(tolv::bytesToHex(bytes, 0), "");
    EXPECT_EQ(tolv::bytesToHex(bytes, -1), "");
}

TEST(NumberText, DoubleForms)
{
    EXPECT_EQ(tolv::formatDouble(0.5), "0.5");
    EXPECT_EQ(tolv::formatDouble(1234567.0), "1.23457e+06");
    EXPECT_EQ(tolv::formatDouble(21.0), "21");
    EXPECT_EQ(tolv::formatDouble(0.3), "0.3");
    EXPECT_EQ(tolv::formatDouble(-2.5), "-2.5");
    EXPECT_EQ(tolv::formatDouble(0.00001), "1e-05");

    struct TDoubleCase {
        double value;
        int n;
        const char* text;
    };
    // n limits the decimals and trailing zeros are dropped: 2.00001 with n = 3 rounds to 2.000 and
    // prints as "2". A negative n leaves no decimals.
    const TDoubleCase cases[] = {
        {3.0, 2, "3"},
        {1.25, 3, "1.25"},
        {0.1, 2, "0.1"},
        {1.0 / 3.0, 3, "0.333"},
        {2.00001, 3, "2"},
        {-2.00001, 3, "-2"},
        {-0.75, 2, "-0.75"},
        {1.5, 1, "1.5"},
        {0.5, -1, "0"},
        {2.0 / 3.0, 2, "0.67"},
        {-3000000000.0, 3, "-3000000000"}, // beyond the int range: full digits, not a wrapped value
    };
    for (const TDoubleCase& c : cases)
        EXPECT_EQ(tolv::doubleToString(c.value, c.n), c.text) << c.value << " with " << c.n;
    EXPECT_EQ(tolv::doubleToWString(1.25, 2), u"1.25");
}

TEST(TextHelpers, SplitAndCase)
{
    using Pieces = std::vector<std::string>;
    // A trailing separator adds no empty piece, but a leading or doubled one does.
    EXPECT_EQ(tolv::splitString("a,b,", ","), (Pieces{"a", "b"}));
    EXPECT_EQ(tolv::splitString(",a", ","), (Pieces{"", "a"}));
    EXPECT_EQ(tolv::splitString("", ","), Pieces{});
    EXPECT_EQ(tolv::splitString("a,,b", ","), (Pieces{"a", "", "b"}));
    EXPECT_EQ(tolv::splitString("a::b", "::"), (Pieces{"a", "b"}));
    EXPECT_EQ(tolv::splitString("ab", "abc"), Pieces{"ab"});
    EXPECT_EQ(tolv::splitString("ab", ""), Pieces{"ab"});

    // Both calls change the text in place and touch ASCII letters alone; the accented and Cyrillic
    // letters must survive each.
    std::u16string text = u"abZ\u00e9\u0444!";
    tolv::toUpperW(text);
    EXPECT_EQ(text, u"ABZ\u00e9\u0444!");
    tolv::toLowerW(text);
    EXPECT_EQ(text, u"abz\u00e9\u0444!");
}
