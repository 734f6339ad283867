/*
 * Checks the texts of the navigator panel and the transform tool at the ends of their ids and in
 * exact wording.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_navi_panel.h"
#include "text/str_transform.h"

namespace {

TEST(NavigatorTransformTexts, IdsOutsideTheCatalogsAreEmptyInEveryLanguage)
{
    // Ids 8 and 17 come directly after the last texts, at 7 and 16.
    expectEmptyInEveryLanguage(&StrNaviPanel, {-1, 8, 9});
    expectEmptyInEveryLanguage(&StrTransform, {-1, 17, 18});
}

TEST(NavigatorTransformTexts, EnglishAndJapaneseTexts)
{
    expectCatalogTexts({
        {&StrNaviPanel, 0, 7, "Actual Pixels"},
        {&StrNaviPanel, 1, 7, "等倍表示"},
        {&StrTransform, 0, 5, "Nearest neighbor (Jaggies)"},
        {&StrTransform, 1, 5, "ニアレストネイバー (ジャギー)"},
        {&StrTransform, 1, 1, "OK"},
        {&StrTransform, 1, 2, "キャンセル"},
        {&StrTransform, 0, 16, "Lock Corner"},
    });
}

} // namespace
