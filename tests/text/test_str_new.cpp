/*
 * Checks the StrNew catalog: which ids are empty, which languages fall back to English, and the
 * exact wording of chosen rows. Shared helpers take the lookup function, and in part the catalog
 * data behind it, and run the checks common to several catalogs. The remaining tests call StrNew
 * directly for the Webtoon presets and for the text that must span two lines.
 */
#include "text/str_new.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/dialog_catalog_checks.h"
#include "tests/text/test_language.h"
#include "text/text_catalog_data.h"

namespace {

TEST(StrNew, TheGapAndIdsOutsideTheCatalogAreEmptyInEveryLanguage)
{
    // 41 to 43 lie inside the catalog's range, since 36 and 44 both hold texts; 72 is the first id
    // after the last preset, 71.
    expectEmptyInEveryLanguage(&StrNew, {41, 42, 43, 72, -1, 100, INT_MAX, INT_MIN});
}

TEST(StrNew, EnglishWhileUntranslatedAndJapaneseOfItsOwnBesideTheWebtoonPresets)
{
    // The function and the data must belong to the same catalog, because the helper receives them
    // as separate arguments.
    expectEnglishWhileUntranslated(&StrNew, textCatalogStrNew);
    // Japanese keeps the product line of 66 and shows the English Webtoon presets.
    expectJapaneseForEveryId(&StrNew, textCatalogStrNew, {66, 68, 69, 70, 71});
}

TEST(StrNew, TheWebtoonPresetsAreNamedOnlyInSimplifiedChineseKoreanAndSpanish)
{
    for (int n = 0; n < 4; ++n) {
        // Ids run from 68 to 71 while the names count from 1: n = 2 gives id 70 and "Webtoon3".
        const int id = 68 + n;
        const QString english = QStringLiteral("Webtoon%1").arg(n + 1);
        // These kinds together with 2, 4 and 6 below cover 0 to 16. A language that gains its own
        // preset name has to leave this list.
        for (LanguageKind kind : {0, 1, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
            EXPECT_EQ(StrNew(TestLanguage(kind), id), english) << kind << " " << id;
        EXPECT_EQ(StrNew(TestLanguage(2), id), QString::fromUtf8("条漫%1").arg(n + 1));
        EXPECT_EQ(StrNew(TestLanguage(4), id), QString::fromUtf8("웹툰%1").arg(n + 1));
        EXPECT_EQ(StrNew(TestLanguage(6), id), QStringLiteral("Historieta Web%1").arg(n + 1));
    }
}

TEST(StrNew, RowsThatShareAnEnglishTextAndThePaperSizes)
{
    // Ids with equal English stay separate entries because translations differ: 10 and 64 are both
    // "Standard", yet Japanese has 標準 and イラスト. Near twins count too, as 36 and 47 differ only in
    // the capital M. The B4 rows fix the decimal comma of kind 7 and the missing blank before "cm"
    // in Japanese.
    expectTexts(&StrNew,
                {
                    {0, 10, "Standard"},
                    {0, 64, "Standard"},
                    {1, 10, "標準"},
                    {1, 64, "イラスト"},
                    {9, 10, "Иллюстрация"},
                    {9, 64, "Иллюстрация"},
                    {0, 18, "Yonkoma"},
                    {0, 44, "Yonkoma"},
                    {4, 18, "상업지 4칸"},
                    {4, 44, "4칸만화"},
                    {0, 36, "Manga (B4 manuscript)"},
                    {0, 47, "Manga (B4 Manuscript)"},
                    {0, 49, "B4 (25.7 cm x 36.4 cm)"},
                    {7, 49, "B4 (25,7 cm x 36,4 cm)"},
                    {1, 49, "B4 (25.7cm x 36.4cm)"},
                    {15, 49, "B4 (25.7 cm x 36.4 cm)"},
                    {1, 50, "A4 (21.0cm x 29.7cm)"},
                    {6, 59, "ppp"},
                    {8, 59, "ppp"},
                    {4, 59, "dpi"},
                    {16, 59, "dpi"},
                    {1, 59, "解像度"},
                    {0, 59, "Dpi"},
                    {0, 66, "Kestrova!\nFactory"},
                    {1, 66, "Kestrova!\nFactory"},
                    {0, 8, "Postcard (Japan)"},
                    {1, 8, "はがき"},
                    {4, 8, "엽서"},
                });
}

TEST(StrNew, EveryLanguageShowsTheProductLineOnTwoLines)
{
    // Exactly one line break is required, so a translation that drops it or adds a second fails.
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        EXPECT_EQ(StrNew(TestLanguage(kind), 66).count(QLatin1Char('\n')), 1) << kind;
}

} // namespace
