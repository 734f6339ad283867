/*
 * Runs the same checks over five small text catalogs through one table, which ties each lookup
 * function to the data behind it and to its last id. The loops ask for ids outside the range, for
 * English while untranslated and for Japanese at every id. Two further tests pin exact texts, with
 * language kind 0 for English and 1 for Japanese.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/text/dialog_catalog_checks.h"
#include "tests/text/test_language.h"
#include "text/str_border.h"
#include "text/str_palette.h"
#include "text/str_palette_add.h"
#include "text/str_print.h"
#include "text/str_rotate.h"
#include "text/text_catalog_data.h"

namespace {

struct TSmallDialogCatalog {
    const char* name;
    TextCatalogFunction catalog;
    const TextCatalog* data;
    // Highest id of the catalog, with ids counted from 0 without a gap. The English block must
    // therefore hold last + 1 entries: four for StrBorder, whose last is 3.
    int last;
};

const TSmallDialogCatalog smallDialogCatalogs[] = {
    {"StrBorder", &StrBorder, &textCatalogStrBorder, 3},
    {"StrRotate", &StrRotate, &textCatalogStrRotate, 2},
    {"StrPalette", &StrPalette, &textCatalogStrPalette, 2},
    {"StrPaletteAdd", &StrPaletteAdd, &textCatalogStrPaletteAdd, 4},
    {"StrPrint", &StrPrint, &textCatalogStrPrint, 3},
};

TEST(SmallDialogCatalogs, IdsAboveTheLastAndNegativeIdsAreEmptyInEveryLanguage)
{
    for (const TSmallDialogCatalog& c : smallDialogCatalogs) {
        // Asking for last + 1 catches a bound that is off by one: StrRotate ends at 2, so 3 and 4
        // must both be empty.
        SCOPED_TRACE(c.name);
        expectEmptyInEveryLanguage(c.catalog, {c.last + 1, c.last + 2, -1, INT_MAX, INT_MIN});
    }
}

TEST(SmallDialogCatalogs, EnglishWhileUntranslatedAndJapaneseOfItsOwnForEveryId)
{
    for (const TSmallDialogCatalog& c : smallDialogCatalogs) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.data->blocks[0].count), c.last + 1);
        expectEnglishWhileUntranslated(c.catalog, *c.data);
        expectJapaneseForEveryId(c.catalog, *c.data);
    }
}

TEST(SmallDialogCatalogs, TheTwoAddColorRowsAreSeparateEntries)
{
    EXPECT_EQ(StrPalette(TestLanguage(0), 0), QStringLiteral("Add Color"));
    EXPECT_EQ(StrPaletteAdd(TestLanguage(0), 0), QStringLiteral("Add Color"));
    // The Chinese and Korean texts of the two differ wherever both files hold them.
    for (LanguageKind kind : {2, 3, 4}) {
        const char* panel = catalogText(textCatalogStrPalette, kind, 0);
        const char* dialog = catalogText(textCatalogStrPaletteAdd, kind, 0);
        // A language may lack either entry, and a null pointer would make the comparison
        // meaningless, so only pairs that both exist are compared.
        if (panel && dialog) {
            EXPECT_STRNE(panel, dialog) << kind;
        }
    }
}

TEST(SmallDialogCatalogs, TextsAndTheNavigatorsAngleLabel)
{
    expectTexts(&StrBorder, {{0, 3, "On Boundary"}, {1, 1, "内側"}});
    expectTexts(&StrPrint, {{0, 1, "Print to Fit Paper"}, {1, 0, "印刷"}});
    expectTexts(&StrPaletteAdd, {{0, 3, "Previous Color"}, {0, 4, "Current Color"}, {1, 1, "色の編集"}});
    expectTexts(&StrPalette, {{0, 2, "Delete this color?"}});
    // The blank between number and unit belongs to the code that joins them; the catalog text
    // itself starts with the word.
    EXPECT_EQ(QStringLiteral("45 ") + StrRotate(TestLanguage(0), 2), QStringLiteral("45 Degree"));
    EXPECT_EQ(QStringLiteral("45 ") + StrRotate(TestLanguage(1), 2), QString::fromUtf8("45 度"));
}

} // namespace
