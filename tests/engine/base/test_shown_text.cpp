#include <gtest/gtest.h>

#include <string>

#include "engine/base/text_helpers.h"

namespace {

// What a widget is given of a text from outside: its first units, whole characters only, and an
// ellipsis when something was left out.
TEST(ShownText, KeepsWholeCharactersUpToTheBound)
{
    const struct {
        std::u16string text;
        size_t maxUnits;
        std::u16string shown;
    } cases[] = {
        {u"", 4, u""},
        {u"Ink", 4, u"Ink"},
        {u"Inks", 4, u"Inks"},
        {u"Inking", 4, u"Inki\u2026"},
        // A pair cut in two is left out whole.
        {u"abc\U0001F58C", 5, u"abc\U0001F58C"},
        {u"abc\U0001F58Cd", 4, u"abc\u2026"},
        {u"ab\U0001F58Cd", 4, u"ab\U0001F58C\u2026"},
        {u"xyz", 0, u"\u2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolv::shownText(c.text, c.maxUnits), c.shown);
        EXPECT_EQ(tolv::shownTextLength(c.text, c.maxUnits), c.shown.size() - (c.shown == c.text ? 0 : 1));
    }
}

// UTF-8 by the same count of UTF-16 units: a character's bytes stay together, a four-byte one counts
// two units, a stray byte one.
TEST(ShownText, Utf8CountsUnitsAndKeepsSequencesWhole)
{
    const struct {
        std::string text;
        size_t maxUnits;
        std::string shown;
    } cases[] = {
        {"Ink", 3, "Ink"},
        {"Inking", 3, "Ink\xE2\x80\xA6"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\xE2\x80\xA6"},
        {"a\xF0\x9F\x96\x8C", 2, "a\xE2\x80\xA6"},
        {"a\xF0\x9F\x96\x8C", 3, "a\xF0\x9F\x96\x8C"},
        {"\xFF\xFE\x80z", 3, "\xFF\xFE\x80\xE2\x80\xA6"},
        // A lead byte whose sequence the text cuts short ends the text as it is.
        {"ab\xE2\x80", 3, "ab\xE2\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tolv::shownTextUtf8(c.text, c.maxUnits), c.shown) << c.text;
    const std::string huge(16u << 20, 'E');
    EXPECT_EQ(tolv::shownTextUtf8(huge, tolv::kShownMessageUnits).size(), tolv::kShownMessageUnits + 3);
}

} // namespace
