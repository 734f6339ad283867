/*
 * Tests the three brush catalogs StrBrushList, StrBrushFolder and StrBrushBottom through their
 * lookup functions. The tests cover ids without a text, exact wordings in English and Japanese,
 * and the filling of placeholders by the caller.
 */
#include <gtest/gtest.h>

#include "tests/text/test_catalog_ids.h"
#include "text/str_brush_bottom.h"
#include "text/str_brush_folder.h"
#include "text/str_brush_list.h"

namespace {

TEST(BrushPanelTexts, IdsOutsideTheCatalogsAreEmptyInEveryLanguage)
{
    // 23 to 29 form a gap inside the catalog, not its end, as id 30 has a text that the next test
    // quotes.
    expectEmptyInEveryLanguage(&StrBrushList, {-1, 23, 24, 25, 26, 27, 28, 29, 33, 100});
    expectEmptyInEveryLanguage(&StrBrushFolder, {-1, 2, 3});
    expectEmptyInEveryLanguage(&StrBrushBottom, {-1, 20, 21});
}

TEST(BrushPanelTexts, EnglishKeepsItsFullWidthSignsAndBlanksAndJapaneseHasItsOwn)
{
    // The odd characters are part of the expected text: 13 has corner brackets and a trailing
    // blank, 11 a full-width question mark, and 18 a blank on each side of its line feed. Tidying
    // them here would break the match.
    expectCatalogTexts({
        {&StrBrushList, 0, 13, "「%1」still has brushes inside of it. "},
        {&StrBrushBottom, 0, 11, "Would you like to continue？\n\n The selected area will be converted into a brush."},
        {&StrBrushBottom, 0, 18, "Failed to add brush. Please try \n again."},
        {&StrBrushList, 0, 30, "Kestrova Redud Brush Format (*.kzb)"},
        {&StrBrushFolder, 0, 0, "Brush Group"},
        {&StrBrushList, 1, 0, "ペン"},
        {&StrBrushFolder, 1, 1, "名前"},
        {&StrBrushBottom, 1, 8, "キャンバスから"},
    });
}

TEST(BrushPanelTexts, TheCallerPutsTheNumberIntoTheOnePlaceholder)
{
    struct TCase {
        TextCatalogFunction catalog;
        LanguageKind kind;
        int id;
        const char* argument;
        const char* expected;
    };
    // The last case passes an argument that looks like a placeholder itself. QString::arg replaces
    // the lowest numbered marker, %1, and does not scan what it has inserted, so "%2 Inks" arrives
    // unchanged between the brackets.
    const TCase cases[] = {
        {&StrBrushBottom, 0, 10, "512", "The image is above the recommended (512pixel) size."},
        {&StrBrushBottom, 1, 10, "512", "画像が推奨サイズ (512ピクセル) を超えています。"},
        {&StrBrushBottom, 0, 16, "32",
         "Images you want to register as a Multi Brush should be 32 layer(s) below width and height."},
        {&StrBrushList, 1, 13, "%2 Inks", "「%2 Inks」にはまだブラシが入っています。"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.catalog(TestLanguage(c.kind), c.id).arg(QString::fromUtf8(c.argument)),
                  QString::fromUtf8(c.expected))
            << c.kind << " " << c.id;
    }
}

} // namespace
