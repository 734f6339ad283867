/*
 * Checks the Layer menu's texts at the edges of ids 0 to 71 and compares chosen entries letter by
 * letter.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_menu_layer.h"

namespace {

TEST(MenuLayerTexts, IdsOutsideZeroToSeventyOneAreEmptyInEveryLanguage)
{
    expectEmptyInEveryLanguage(&StrMenuLayer, {-1, -72, 72, 73, 100, 1000});
}

TEST(MenuLayerTexts, EnglishKeepsItsQuirksAndJapaneseHasItsOwn)
{
    // Spelling, brackets and end blanks are compared as stored, so tidying an English text also
    // means changing its row here.
    expectCatalogTexts({
        {&StrMenuLayer, 0, 39, "Transparent Background "},
        {&StrMenuLayer, 0, 53, "Move to New Folder(&l)"},
        {&StrMenuLayer, 0, 15, "Add/&8-bit Layer"},
        {&StrMenuLayer, 0, 56, "Line (Parallel..."},
        {&StrMenuLayer, 0, 71, "Aling Bottom Right"},
        {&StrMenuLayer, 1, 0, "レイヤー(&L)"},
        {&StrMenuLayer, 1, 32, "フィルター(&R)"},
        {&StrMenuLayer, 1, 15, "追加/8bitレイヤー(&8)"},
    });
}

} // namespace
