/*
 * Checks the Window and Help menu texts, both where ids are empty and where wording is fixed.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_menu_help.h"
#include "text/str_menu_window.h"

namespace {

TEST(MenuWindowHelpTexts, IdsOutsideTheCatalogsAreEmptyInEveryLanguage)
{
    expectEmptyInEveryLanguage(&StrMenuWindow, {-1, 14, 15, 100});
    // The Help ids come in two groups, so the loop below adds the whole gap between the texts at 2
    // and 100 to the ends listed here.
    std::vector<int> helpIds = {-1, 121, 122, 200};
    for (int id = 3; id <= 99; ++id)
        helpIds.push_back(id);
    expectEmptyInEveryLanguage(&StrMenuHelp, helpIds);
}

TEST(MenuWindowHelpTexts, EnglishAndJapaneseTexts)
{
    expectCatalogTexts({
        {&StrMenuHelp, 0, 0, "Open Config Folder(&C)..."},
        {&StrMenuHelp, 0, 2, "Other"},
        {&StrMenuHelp, 0, 112, "Increase Brush Size"},
        {&StrMenuHelp, 0, 113, "Decrease Brush Size"},
        {&StrMenuWindow, 0, 13, "Brush Size"},
        {&StrMenuHelp, 1, 0, "設定フォルダーを開く(&C)..."},
        {&StrMenuHelp, 1, 100, "プリセットを復元"},
        {&StrMenuWindow, 1, 0, "ウィンドウ(&W)"},
    });
}

} // namespace
