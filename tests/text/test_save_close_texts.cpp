/*
 * Checks the messages shown around saving and closing, including the line breaks and blanks they
 * carry.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_child.h"

namespace {

TEST(SaveCloseTexts, IdsOutsideTheCatalogAreEmptyInEveryLanguage)
{
    // Id 1 is a gap inside the catalog, with texts at 0 and 3 around it; 11 is the first id past
    // the end.
    expectEmptyInEveryLanguage(&StrChild, {-1, 1, 11, 12, 100});
}

TEST(SaveCloseTexts, EnglishKeepsItsLineBreaksAndEndBlankAndJapaneseBreaksLikeIt)
{
    // The breaks are part of the stored texts: Japanese must break at the same points as English,
    // with a blank line in id 3 and a single break in id 5.
    expectCatalogTexts({
        {&StrChild, 0, 3, "Failed to save\n\n(There is a possibility to be saved under a different name)"},
        {&StrChild, 0, 5, "Memory Error (lack of memory).\nThere is a possibility the image is too large."},
        {&StrChild, 0, 6,
         "Saving as this file type will flatter the layers in this image. Draft layer contents will not be "
         "displayed. Would you like to continue? "},
        {&StrChild, 0, 8, "Image Export PSD (CMYK)"},
        {&StrChild, 1, 3, "保存できませんでした\n\n(別の名前でなら保存できる可能性があります)"},
        {&StrChild, 1, 5, "メモリエラー (メモリ不足) です。\n画像が大きすぎる可能性があります。"},
        {&StrChild, 1, 0, "閉じる前にデータを保存しますか？"},
    });
}

} // namespace
