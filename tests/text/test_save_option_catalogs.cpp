/*
 * Checks the PNG, rasterize and restore option catalogs in three steps: ids that hold nothing,
 * language coverage of the entries, and exact texts. The last test then fills and joins the texts
 * as the dialogs do, so a lost placeholder or blank shows up in the finished line.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/text/dialog_catalog_checks.h"
#include "tests/text/test_language.h"
#include "text/str_png.h"
#include "text/str_raster.h"
#include "text/str_restore_option.h"
#include "text/text_catalog_data.h"

namespace {

TEST(SaveOptionCatalogs, GapsAndIdsOutsideEachCatalogAreEmptyInEveryLanguage)
{
    // Ids 8 and 9 are a gap and 15 is past the end. The extreme int values would expose a lookup
    // that does arithmetic on the id before checking its range.
    expectEmptyInEveryLanguage(&StrPng, {8, 9, 15, -1, INT_MAX, INT_MIN});
    expectEmptyInEveryLanguage(&StrRaster, {14, -1, INT_MAX});
    // Id 0 is empty here, unlike in the other two catalogs, so a caller cannot count from zero.
    expectEmptyInEveryLanguage(&StrRestoreOption, {0, 6, -1, INT_MIN});
}

TEST(SaveOptionCatalogs, EnglishWhileUntranslatedAndJapaneseOfItsOwnForEveryId)
{
    expectEnglishWhileUntranslated(&StrPng, textCatalogStrPng);
    expectEnglishWhileUntranslated(&StrRaster, textCatalogStrRaster);
    expectEnglishWhileUntranslated(&StrRestoreOption, textCatalogStrRestoreOption);
    expectJapaneseForEveryId(&StrPng, textCatalogStrPng);
    expectJapaneseForEveryId(&StrRaster, textCatalogStrRaster);
    expectJapaneseForEveryId(&StrRestoreOption, textCatalogStrRestoreOption);
}

TEST(SaveOptionCatalogs, EnglishTextsKeepTheirBlanksAndSigns)
{
    expectTexts(&StrPng,
                {
                    {0, 6, "Don’t compress"},
                    {0, 10, "WebP files under %1 pixels in height and width cannot be saved. "},
                    {0, 11, "Check %1 if saving as a preserved file."},
                    {0, 14, "Grayscale PNG"},
                    // A kind the table does not know shows English.
                    {17, 3, "Quality"},
                });
    // Kind 17 is one past the last language, 16, and must fall back to English rather than read
    // beyond the blocks.
    expectTexts(&StrRaster, {{0, 0, "Rasterize Option"}, {0, 10, "Monochrome 2 tone (1bpp)"}, {17, 13, "Color mode"}});
    expectTexts(&StrRestoreOption, {{0, 2, "You are restoring \"%1\""}, {0, 3, "Please select how to use current:"}});
}

TEST(SaveOptionCatalogs, CallersFillThePlaceholdersAndBuildTheirLines)
{
    EXPECT_EQ(StrPng(TestLanguage(0), 10).arg(16383),
              QStringLiteral("WebP files under 16383 pixels in height and width cannot be saved. "));
    // Text 12 is the word put into text 11's placeholder. The single line break is counted after
    // filling, so it holds for the joined message.
    const QString twelve = StrPng(TestLanguage(1), 12);
    const QString japanese = StrPng(TestLanguage(1), 11).arg(twelve);
    EXPECT_EQ(japanese.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(japanese.contains(twelve));
    // The catalog holds only the word "Quality"; the range and the value are appended by the
    // caller, giving "Quality(5-100): 90".
    EXPECT_EQ(StrPng(TestLanguage(0), 3) + QStringLiteral("(5-100): ") + QString::number(90),
              QStringLiteral("Quality(5-100): 90"));
    EXPECT_EQ(StrRestoreOption(TestLanguage(1), 2).arg(QStringLiteral("Brush Settings")),
              QString::fromUtf8("「Brush Settings」を復元します"));
}

} // namespace
