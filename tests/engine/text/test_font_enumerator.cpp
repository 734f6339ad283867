/*
 * Enumerates the fonts installed on the machine, so it checks order and consistency rather than a
 * fixed list. The expected layout is a block of Japanese entries followed by a block of ANSI ones,
 * each sorted by family, and enumerate(false) must leave just the second block.
 */
#include "engine/text/font_enumerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Matches family and charset together, because one family may be listed once per character set.
bool fontTestHas(const std::vector<tolv::TFontDescription>& all, const std::u16string& family, uint8_t charset)
{
    return std::any_of(all.begin(), all.end(),
                       [&](const tolv::TFontDescription& d) { return d.family == family && d.charset == charset; });
}

} // namespace

TEST(FontEnumerator, ListsJapaneseFamiliesFirstThenLatinOnes)
{
    tolv::CFontEnumerator fonts;
    fonts.enumerate(true);
    if (fonts.count() == 0)
        GTEST_SKIP() << "no outline fonts installed";
    const std::vector<tolv::TFontDescription> all = fonts.descriptions();
    ASSERT_EQ(int32_t(all.size()), fonts.count());
    // Without any ANSI entry this is the end of the list, and the check below holds for the empty
    // range.
    const auto firstLatin = std::find_if(
        all.begin(), all.end(), [](const tolv::TFontDescription& d) { return d.charset == tolv::kCharsetAnsi; });
    EXPECT_TRUE(std::all_of(firstLatin, all.end(),
                            [](const tolv::TFontDescription& d) { return d.charset == tolv::kCharsetAnsi; }));
    for (int32_t i = 0; i < fonts.count(); ++i) {
        EXPECT_EQ(fonts.familyName(i), all[size_t(i)].family);
        EXPECT_FALSE(all[size_t(i)].family.empty());
        // Sorted and without repeats inside one character set.
        if (i > 0 && all[size_t(i)].charset == all[size_t(i - 1)].charset) {
            // Strictly less, so an equal neighbour fails as well as a wrong order.
            EXPECT_LT(all[size_t(i - 1)].family, all[size_t(i)].family);
        }
    }
    // The Japanese face the program installs stands in both passes.
    if (fontTestHas(all, u"Noto Sans CJK JP", tolv::kCharsetAnsi)) {
        EXPECT_TRUE(fontTestHas(all, u"Noto Sans CJK JP", tolv::kCharsetShiftJis));
    }

    // An index just outside either end gives an empty name.
    EXPECT_EQ(fonts.familyName(-1), u"");
    EXPECT_EQ(fonts.familyName(fonts.count()), u"");

    // Every enumeration starts from empty lists.
    fonts.enumerate(true);
    EXPECT_EQ(fonts.count(), int32_t(all.size()));
    fonts.enumerate(false);
    // The length of the ANSI block found in the first run.
    EXPECT_EQ(fonts.count(), int32_t(all.end() - firstLatin));
    EXPECT_FALSE(fontTestHas(fonts.descriptions(), u"Noto Sans CJK JP", tolv::kCharsetShiftJis));
}
