/*
 * Checks that StrReferencePanel holds texts for ids 0 to 12 alone, and compares a sample of them
 * in English and Japanese, with translation on and off.
 */
#include "text/str_reference_panel.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/test_language.h"

namespace {

TEST(StrReferencePanel, OnlyTheTwelveHintsAndTheOpenFailureHoldTexts)
{
    // Kinds -1 and 17 select no language, yet ids 0 to 12 must still show a text for them.
    for (LanguageKind kind = -1; kind <= 17; ++kind) {
        for (int id = 0; id <= 12; ++id)
            EXPECT_FALSE(StrReferencePanel(TestLanguage(kind), id).isEmpty()) << kind << " " << id;
        for (int id : {13, -1, 100, INT_MIN, INT_MAX})
            EXPECT_TRUE(StrReferencePanel(TestLanguage(kind), id).isNull()) << kind << " " << id;
    }
}

TEST(StrReferencePanel, HintsInEnglishAndJapanese)
{
    struct TCase {
        LanguageKind kind;
        bool translation;
        int id;
        const char* expected;
    };
    // The last two rows turn translation off: kinds 1 and 4 then both give the English text,
    // although kind 1 has its own wording for id 9.
    const TCase cases[] = {
        {0, true, 4, "Fit to Window Size"}, {0, true, 10, "Open from Cloud"},   {0, true, 11, "Hand"},
        {0, true, 12, "Open failed"},       {1, true, 5, "スポイト"},           {1, true, 9, "左右反転"},
        {1, false, 9, "Flip Horizontally"}, {4, false, 9, "Flip Horizontally"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(StrReferencePanel(TestLanguage(c.kind, c.translation), c.id), QString::fromUtf8(c.expected))
            << c.kind << " " << c.id;
    }
}

} // namespace
