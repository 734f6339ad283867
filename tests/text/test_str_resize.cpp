/*
 * Checks the StrResize catalog: empty ids, the English fallback, a Japanese text for each id, and
 * the wording of the anchor buttons and the other dialog texts.
 */
#include "text/str_resize.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/dialog_catalog_checks.h"
#include "tests/text/test_language.h"
#include "text/text_catalog_data.h"

namespace {

TEST(StrResize, TheGapsAndIdsOutsideTheCatalogAreEmptyInEveryLanguage)
{
    // 9 comes right after the last anchor button, 8, and 17 right after the last text checked
    // below, 16.
    expectEmptyInEveryLanguage(&StrResize, {9, 12, 17, -1, INT_MAX, INT_MIN});
}

TEST(StrResize, EnglishWhileUntranslatedAndJapaneseOfItsOwnForEveryId)
{
    expectEnglishWhileUntranslated(&StrResize, textCatalogStrResize);
    expectJapaneseForEveryId(&StrResize, textCatalogStrResize);
}

TEST(StrResize, TheAnchorButtonsInRowOrderAndTheOtherTexts)
{
    // The position in this array is the id, so the order matters: rows from top to bottom, each
    // from left to right. Index 4 is "Center", which agrees with the Japanese 中央 for id 4 below.
    const char* english[] = {"Top Left", "Top Center",  "Top Right",     "Left",        "Center",
                             "Right",    "Bottom Left", "Bottom Center", "Bottom Right"};
    for (int id = 0; id < 9; ++id)
        EXPECT_EQ(StrResize(TestLanguage(0), id), QString::fromUtf8(english[id])) << id;
    // Kind 17 selects no language, so its row expects English.
    expectTexts(&StrResize,
                {
                    {0, 13, "Canvas Size"},
                    {0, 14, "Fit to Comic Guidelines size"},
                    {0, 15, "Current size"},
                    {0, 16, "Delete the area outside the canvas"},
                    {1, 4, "中央"},
                    {1, 13, "キャンバスサイズ"},
                    {17, 16, "Delete the area outside the canvas"},
                });
}

} // namespace
