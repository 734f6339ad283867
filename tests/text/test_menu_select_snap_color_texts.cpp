/*
 * Checks the Select, Snap and Color menu texts for empty ids and exact wording. Two Color menu
 * items get a test of their own because they have a text in Japanese alone, so their English
 * fallback is empty too.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_menu_color.h"
#include "text/str_menu_select.h"
#include "text/str_menu_snap.h"

namespace {

TEST(MenuSelectSnapColorTexts, IdsOutsideTheCatalogsAreEmptyInEveryLanguage)
{
    // The second id in each list is the first one past that catalog's end.
    expectEmptyInEveryLanguage(&StrMenuSelect, {-1, 12, 13, 100});
    expectEmptyInEveryLanguage(&StrMenuSnap, {-1, 14, 15, 100});
    expectEmptyInEveryLanguage(&StrMenuColor, {-1, 9, 10, 100});
}

TEST(MenuSelectSnapColorTexts, OnlyJapaneseNamesTheTriangleItems)
{
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        for (int id : {7, 8}) {
            // One comparison covers both sides: kind 1 must give a text, and each other kind must
            // give none. Code that shows these items has to cope with an empty name.
            EXPECT_EQ(StrMenuColor(TestLanguage(kind), id).isEmpty(), kind != 1) << kind << " " << id;
            // With translations off every language shows English, which has no text for them.
            EXPECT_TRUE(StrMenuColor(TestLanguage(kind, false), id).isEmpty()) << kind << " " << id;
        }
    }
    expectCatalogTexts({{&StrMenuColor, 1, 7, "三角カラーバー"}, {&StrMenuColor, 1, 8, "三角カラーホイール"}});
}

TEST(MenuSelectSnapColorTexts, EnglishKeepsItsQuirksAndJapaneseHasItsOwn)
{
    expectCatalogTexts({
        {&StrMenuColor, 0, 1, "Swap Swap Primary/Secondary(&S)"},
        {&StrMenuColor, 0, 6, "&Lock Palette"},
        {&StrMenuSnap, 0, 11, "Curved line (ellipse) (&L)"},
        {&StrMenuSelect, 0, 7, "Brightness Selection(&B)"},
        {&StrMenuSelect, 0, 9, "Draw Selection Border(&B)..."},
        // The name a new 3D layer gets in a Japanese run.
        {&StrMenuSnap, 1, 12, "3Dパース"},
        {&StrMenuSnap, 0, 12, "3D Perspective"},
        {&StrMenuSelect, 1, 0, "選択範囲(&S)"},
    });
}

} // namespace
