/*
 * Checks the View and Tool menu texts: empty results past their ends, zoom items that do not vary
 * by language, and exact English and Japanese wording.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_menu_tool.h"
#include "text/str_menu_view.h"

namespace {

TEST(MenuViewToolTexts, IdsOutsideTheCatalogsAreEmptyInEveryLanguage)
{
    expectEmptyInEveryLanguage(&StrMenuView, {-1, 30, 31, 100});
    expectEmptyInEveryLanguage(&StrMenuTool, {-1, 20, 21, 100});
}

TEST(MenuViewToolTexts, TheZoomItemsReadTheSameInEveryLanguage)
{
    // Going through each kind shows that neither a translation nor the fallback alters the plain
    // percentages.
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind) {
        EXPECT_EQ(StrMenuView(TestLanguage(kind), 28), QStringLiteral("100%")) << kind;
        EXPECT_EQ(StrMenuView(TestLanguage(kind), 29), QStringLiteral("200%")) << kind;
    }
}

TEST(MenuViewToolTexts, EnglishKeepsItsQuirksAndJapaneseHasItsOwn)
{
    // Ids 13 and 25 differ in English only by "Guide Lines" and "Guidelines", so exact comparison
    // is what tells them apart.
    expectCatalogTexts({
        {&StrMenuView, 0, 20, "Display both previous and next frame(s)"},
        {&StrMenuView, 0, 21, "Use and display the color profile."},
        {&StrMenuView, 0, 13, "Show Comic Guide Lines(&M)"},
        {&StrMenuView, 0, 25, "Show Comic Guidelines(&M)"},
        {&StrMenuTool, 0, 19, "Eraser(Lasso)"},
        {&StrMenuView, 1, 0, "表示(&V)"},
        {&StrMenuTool, 1, 0, "ツール(&T)"},
        {&StrMenuTool, 1, 13, "手のひら"},
    });
}

} // namespace
