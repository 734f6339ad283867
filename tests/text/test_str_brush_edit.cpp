/*
 * Checks StrBrushEdit, whose ids run from 0 to 48, with shared helpers for the empty, English and
 * Japanese lookups and with a table of exact texts.
 */
#include "text/str_brush_edit.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/text/dialog_catalog_checks.h"
#include "text/text_catalog_data.h"

namespace {

TEST(StrBrushEdit, IdsOutsideZeroToFortyEightAreEmptyInEveryLanguage)
{
    // 49 and -1 are the nearest ids on either side of the range, and the two INT limits cover the
    // extremes of the id type.
    expectEmptyInEveryLanguage(&StrBrushEdit, {49, -1, 50, 100, INT_MAX, INT_MIN});
}

TEST(StrBrushEdit, EnglishWhileUntranslatedAndJapaneseOfItsOwnForEveryId)
{
    expectEnglishWhileUntranslated(&StrBrushEdit, textCatalogStrBrushEdit);
    expectJapaneseForEveryId(&StrBrushEdit, textCatalogStrBrushEdit);
}

TEST(StrBrushEdit, TextsOfTheLanguagesWithTheTwoRandomRotateRows)
{
    // Each row is kind, id, text. Ids 20 and 42 read alike in English and Japanese but differ in
    // German (kind 7), so one cannot stand in for the other.
    expectTexts(&StrBrushEdit,
                {
                    {0, 20, "Random Rotate"},
                    {0, 42, "Random Rotate"},
                    {7, 20, "Beliebiges Rotieren"},
                    {7, 42, "Zufällig drehen"},
                    {1, 20, "ランダム回転"},
                    {1, 42, "ランダム回転"},
                    {15, 47, "Hue"},
                    {4, 47, "색상"},
                    {0, 47, "Hue"},
                    {9, 31, "Brush Script"},
                    {1, 31, "ブラシスクリプト"},
                    {1, 33, "ふちペン"},
                    {2, 33, "中空笔"},
                    {3, 33, "中空筆"},
                    {0, 33, "Edge Pen"},
                    {8, 44, "Dessine une fois."},
                    {0, 32, "Force Fade In/Out"},
                    {3, 32, "強制起筆/收筆"},
                    // A kind the table does not know shows English.
                    {17, 20, "Random Rotate"},
                    {-1, 0, "Name"},
                });
}

} // namespace
