/*
 * Checks the StrReso catalog: empty ids, the English fallback, the number of entries in each
 * translated block, and wording that differs between languages in blanks, quotes and grammar.
 */
#include "text/str_reso.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/dialog_catalog_checks.h"
#include "tests/text/test_language.h"
#include "text/text_catalog_data.h"

namespace {

TEST(StrReso, TheGapAndIdsOutsideTheCatalogAreEmptyInEveryLanguage)
{
    expectEmptyInEveryLanguage(&StrReso, {2, 3, 15, -1, INT_MAX, INT_MIN});
}

TEST(StrReso, EnglishWhileUntranslatedAndEveryLanguageComplete)
{
    expectEnglishWhileUntranslated(&StrReso, textCatalogStrReso);
    // 13 is what remains of ids 0 to 14 without the gap at 2 and 3. A new id therefore changes
    // this count and needs an entry in each translated block. The loop starts at 1, leaving
    // English out.
    for (LanguageKind kind = 1; kind < languageKindCount; ++kind)
        EXPECT_EQ(textCatalogStrReso.blocks[kind].count, 13u) << kind;
}

TEST(StrReso, ThePercentageLabelsAndTheQuirksOfTheLanguages)
{
    // Ids 9 and 10 are two parts of one phrase: English puts the verb in 9 and leaves "%" alone,
    // while Japanese and Korean end the phrase in 10. The blank after "Aplicar" is part of the
    // expected text.
    expectTexts(&StrReso,
                {
                    {0, 10, "%"},
                    {7, 10, "%"},
                    {1, 10, "%にする"},
                    {4, 10, "%로 하기"},
                    {0, 9, "Set size to"},
                    {1, 9, "サイズを"},
                    {13, 11, "gZastosujh"},
                    {16, 11, "Uygula"},
                    {16, 12, "Uygula"},
                    {6, 11, "Aplicar "},
                    {4, 13, "\"dpi\" 변경"},
                    {2, 13, "更改“dpi”"},
                    {13, 13, "Zmień „dpi”"},
                    {9, 13, "Изменить «dpi»"},
                });
}

TEST(StrReso, TheResolutionTitleIsTwelveCharactersWithStraightQuotes)
{
    const QString title = StrReso(TestLanguage(0), 13);
    EXPECT_EQ(title, QStringLiteral("Change \"dpi\""));
    // Six letters, one blank and five characters for the quoted word make 12.
    EXPECT_EQ(title.size(), 12);
}

} // namespace
